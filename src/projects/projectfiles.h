#pragma once

#include "platform/saved.h"

#include <QString>

// The one place that names the files and folders of a project and of the tool folder. Every
// reader and writer asks here, so that two of them cannot disagree on a name, and so that each
// path is known to lie in the folder it belongs to.

// A project folder, "projets/" + name under the tool folder, and everything in it.
class ProjectFiles {
public:
    ProjectFiles(const QString &toolFolder, const QString &project);

    const QString &folder() const { return m_folder; }
    // The folder every write into the project must stay in: the real place of the project
    // folder, which may itself be a link (or lie in a linked "projets").
    Within within() const { return {m_folder, Within::Project}; }
    QString ini() const;

    // Map NN's section in projet.ini, "Carte" + NN; section names match without regard to case.
    static QString mapSection(const QString &map);

    // "map" + NN + ".map": the hero start and the tile codes.
    QString mapFile(const QString &map) const;
    // "map" + NN + ".ev": the block flags, despite the extension.
    QString blockFile(const QString &map) const;
    // "ev/map" + NN: the map's cell event files.
    QString eventFolder(const QString &map) const;
    // "ev/map" + NN + "/ev" + row + column, run together with no separator and no leading zero:
    // row 1, column 12 is "ev112".
    QString eventFile(const QString &map, const QString &row, const QString &column) const;
    QString eventFile(const QString &map, int row, int column) const;
    // "images/map" + NN and the tile-set sheet the game draws the map from.
    QString imagesFolder(const QString &map) const;
    QString sheet(const QString &map) const;

    // The folders a new project is made of, in the order they are made.
    QString imagesRoot() const;
    QString systemPictures() const;
    QString characters() const;
    QString heroSprites() const;
    QString eventsRoot() const;
    QString systemPicture(const QString &name) const;
    QString heroSprite(const QString &name) const;

    // The game's scripts: ram.lua, map.lua, index.lua, menustart.lua, from the templates, and the
    // two that generation rewrites.
    QString script(const QString &name) const;
    QString variablesScript() const;
    QString eventsScript() const;

private:
    QString m_folder;
};

// The tool folder: the program's folder, with "data", "Doc", "projets", the player and the boot
// script that a test run writes.
class ToolFiles {
public:
    explicit ToolFiles(const QString &folder) : m_folder(folder) {}

    const QString &folder() const { return m_folder; }
    // The folder the boot script must stay in.
    Within within() const { return {m_folder, Within::ToolFolder}; }
    QString projects() const;
    ProjectFiles project(const QString &name) const { return ProjectFiles(m_folder, name); }
    // The boot script, the one file the program writes outside a project.
    QString bootScript() const;
    QString player() const;
    QString documentation() const;
    // A script or map template, "data/" + name.
    QString data(const QString &name) const;
    QString stockSystemPicture(const QString &name) const;
    QString stockHeroSprite(const QString &name) const;
    // Tile set TT: "data/images/terrains/terrain" + TT, its texture.ini, its tile pictures
    // ("terrain0" + i + ".JPG": "terrain01.JPG" for 1, "terrain010.JPG" for 10) and the sheet the
    // game draws from, "terrain01.png".
    QString tileSet(const QString &set) const;
    QString tileSetIni(const QString &set) const;
    QString tilePicture(const QString &set, long long number) const;
    QString tileSheet(const QString &set) const;

private:
    QString m_folder;
};
