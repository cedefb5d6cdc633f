/*
 * Builds every path of a project and of the tool folder by joining fixed names onto one stored
 * root with forward slashes. ProjectFiles takes its root from ToolFiles::projects, so a project
 * always sits at toolFolder/projets/name. The per-map paths take the map number as the text they
 * are given, so "1" and "01" name different files. Nothing here touches the disk or checks that a
 * name can be used.
 */
#include "projects/projectfiles.h"

ProjectFiles::ProjectFiles(const QString &toolFolder, const QString &project)
    : m_folder(ToolFiles(toolFolder).projects() + QLatin1Char('/') + project)
{
}

QString ProjectFiles::ini() const
{
    return m_folder + QStringLiteral("/projet.ini");
}

QString ProjectFiles::mapSection(const QString &map)
{
    // Map "01" gives "Carte01"; the number text is used unchanged.
    return QStringLiteral("Carte") + map;
}

QString ProjectFiles::mapFile(const QString &map) const
{
    return m_folder + QStringLiteral("/map") + map + QStringLiteral(".map");
}

QString ProjectFiles::blockFile(const QString &map) const
{
    return m_folder + QStringLiteral("/map") + map + QStringLiteral(".ev");
}

QString ProjectFiles::eventFolder(const QString &map) const
{
    return eventsRoot() + QStringLiteral("/map") + map;
}

QString ProjectFiles::eventFile(const QString &map, const QString &row, const QString &column) const
{
    // Row 3, column 4 gives "ev34" in the map's event folder.
    return eventFolder(map) + QStringLiteral("/ev") + row + column;
}

QString ProjectFiles::eventFile(const QString &map, int row, int column) const
{
    // The numbers are written in plain decimal with no padding, so row 1 stays "1", unlike pad2's
    // "01".
    return eventFile(map, QString::number(row), QString::number(column));
}

QString ProjectFiles::imagesFolder(const QString &map) const
{
    return imagesRoot() + QStringLiteral("/map") + map;
}

QString ProjectFiles::sheet(const QString &map) const
{
    return imagesFolder(map) + QStringLiteral("/terrain.png");
}

QString ProjectFiles::imagesRoot() const
{
    return m_folder + QStringLiteral("/images");
}

// "System" with a capital, though the stock pictures come from "system".
QString ProjectFiles::systemPictures() const
{
    return imagesRoot() + QStringLiteral("/System");
}

QString ProjectFiles::characters() const
{
    return imagesRoot() + QStringLiteral("/personnages");
}

QString ProjectFiles::heroSprites() const
{
    return characters() + QStringLiteral("/hero");
}

QString ProjectFiles::eventsRoot() const
{
    return m_folder + QStringLiteral("/ev");
}

QString ProjectFiles::systemPicture(const QString &name) const
{
    return systemPictures() + QLatin1Char('/') + name;
}

QString ProjectFiles::heroSprite(const QString &name) const
{
    return heroSprites() + QLatin1Char('/') + name;
}

QString ProjectFiles::script(const QString &name) const
{
    // Scripts sit directly in the project folder, beside projet.ini.
    return m_folder + QLatin1Char('/') + name;
}

QString ProjectFiles::variablesScript() const
{
    return script(QStringLiteral("variables.lua"));
}

QString ProjectFiles::eventsScript() const
{
    return script(QStringLiteral("ev.lua"));
}

QString ToolFiles::projects() const
{
    return m_folder + QStringLiteral("/projets");
}

QString ToolFiles::bootScript() const
{
    return m_folder + QStringLiteral("/index.lua");
}

QString ToolFiles::player() const
{
    return m_folder + QStringLiteral("/luaplayer.exe");
}

QString ToolFiles::documentation() const
{
    return m_folder + QStringLiteral("/Doc/index.html");
}

QString ToolFiles::data(const QString &name) const
{
    return m_folder + QStringLiteral("/data/") + name;
}

QString ToolFiles::stockSystemPicture(const QString &name) const
{
    // Stock pictures always come from one fixed set: theme01 here, and perso01 for the hero.
    return data(QStringLiteral("images/system/theme01/") + name);
}

QString ToolFiles::stockHeroSprite(const QString &name) const
{
    return data(QStringLiteral("images/personnages/perso01/") + name);
}

QString ToolFiles::tileSet(const QString &set) const
{
    return data(QStringLiteral("images/terrains/terrain") + set);
}

QString ToolFiles::tileSetIni(const QString &set) const
{
    return tileSet(set) + QStringLiteral("/texture.ini");
}

QString ToolFiles::tilePicture(const QString &set, long long number) const
{
    // The number follows the fixed "terrain0" as written, so a negative number would give
    // "terrain0-1.JPG"; the upper-case extension matters on a case-sensitive file system.
    return tileSet(set) + QStringLiteral("/terrain0") + QString::number(number) + QStringLiteral(".JPG");
}

QString ToolFiles::tileSheet(const QString &set) const
{
    // The sheet is always the set's terrain01.png, whatever tile pictures the set holds.
    return tileSet(set) + QStringLiteral("/terrain01.png");
}
