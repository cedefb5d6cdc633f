/*
 * Builds project folders and files on disk the way the program's new-project and new-map steps
 * leave them, and reads back what was written. Each path is the session's project folder or tool
 * folder with a part appended. layOutProject sets the current project first, so later projectPath
 * calls point into it. Map files are the tool's templates loaded and saved again through Module1,
 * and settings go into the project ini through writeini.
 */
#include "projectlayout.h"

#include "map_editor/mapdocument.h"
#include "map_editor/tilesets.h"
#include "projects/module1.h"
#include "projects/numbers.h"
#include "toolfolder.h"

#include <QDir>
#include <QFile>

using Module1::writeini;

void addMap(Session &session, const QString &map)
{
    QDir().mkpath(projectPath(session, QStringLiteral("/images/map") + map));
    QDir().mkpath(projectPath(session, QStringLiteral("/ev/map") + map));
    // The map's terrain sheet is tile set 01's sheet, which matches the texture value written for
    // the map below.
    QFile::copy(tilesets::sheetPath(session.toolFolder(), QStringLiteral("01")),
                projectPath(session, QStringLiteral("/images/map") + map + QStringLiteral("/terrain.png")));
    // Both map files are templates passed through loadfile and savefile, so templateCopy appends
    // CR LF when tests compare against them.
    Module1::savefile(Module1::loadfile(toolPath(session, QStringLiteral("/data/ftgmev.dat"))),
                      projectPath(session, QStringLiteral("/map") + map + QStringLiteral(".ev")), Within());
    Module1::savefile(Module1::loadfile(toolPath(session, QStringLiteral("/data/ftgmma.dat"))),
                      projectPath(session, QStringLiteral("/map") + map + QStringLiteral(".map")), Within());
    const QString ini = session.projectIni();
    writeini(QStringLiteral("Carte") + map, QStringLiteral("texture"), QStringLiteral("01"), ini, Within());
    writeini(QStringLiteral("Carte") + map, QStringLiteral("nom"), QStringLiteral("Carte 1"), ini, Within());
    // Sets [Jeu] cartes to this map's own name, for example "01".
    writeini(QStringLiteral("Jeu"), QStringLiteral("cartes"), map, ini, Within());
}

QString projectPath(const Session &session, const QString &part)
{
    return session.projectFolder() + part;
}

QString toolPath(const Session &session, const QString &part)
{
    return session.toolFolder() + part;
}

void layOutProject(Session &session, const QString &name, const QString &author)
{
    // This must come first, because projectFolder and projectIni are read after it and so name the
    // new project.
    session.setCurrentProject(name);
    QDir().mkpath(session.projectFolder());
    const QString ini = session.projectIni();
    writeini(QStringLiteral("Jeu"), QStringLiteral("nom"), name, ini, Within());
    writeini(QStringLiteral("Jeu"), QStringLiteral("auteur"), author, ini, Within());
    writeini(QStringLiteral("Jeu"), QStringLiteral("ver"), QStringLiteral("3.0.0"), ini, Within());
    writeini(QStringLiteral("Jeu"), QStringLiteral("cartes"), QStringLiteral("1"), ini, Within());
    writeini(QStringLiteral("Jeu"), QStringLiteral("combats"), QStringLiteral("0"), ini, Within());
    addMap(session, QStringLiteral("01"));
    // addMap left cartes as "01", and this line writes it back to "1".
    writeini(QStringLiteral("Jeu"), QStringLiteral("cartes"), QStringLiteral("1"), ini, Within());
    writeini(QStringLiteral("Variables"), QStringLiteral("nombre"), QStringLiteral("0"), ini, Within());
}

QByteArray mapBytes(const Session &session, const QString &map)
{
    return readBytes(projectPath(session, QStringLiteral("/map") + map + QStringLiteral(".map")));
}

QByteArray blockBytes(const Session &session, const QString &map)
{
    return readBytes(projectPath(session, QStringLiteral("/map") + map + QStringLiteral(".ev")));
}

QByteArray templateCopy(const Session &session, const QString &name)
{
    // Adds CR LF to the raw template so the result equals a file written by savefile.
    return readBytes(toolPath(session, QStringLiteral("/data/") + name)) + "\r\n";
}

void writeTileSet(const Session &session, const QString &set, int tiles)
{
    const QString folder = tilesets::folder(session.toolFolder(), set);
    QDir().mkpath(folder);
    writeini(QStringLiteral("texture"), QStringLiteral("nbimg"), QString::number(tiles),
             folder + QStringLiteral("/texture.ini"), Within());
}

void removeTileSetsFrom(const Session &session, int first)
{
    // Goes from first up to 99 and removes each of those tile-set folders recursively. A first of
    // 100 or more removes nothing.
    for (int n = first; n < 100; ++n)
        QDir(tilesets::folder(session.toolFolder(), pad2(n))).removeRecursively();
}

QByteArray rows(char cell, int count)
{
    QByteArray text;
    // Each row is 17 copies of cell followed by CR LF, so a count of 9 gives 9 × 19 = 171 bytes.
    for (int r = 0; r < count; ++r)
        text += QByteArray(17, cell) + "\r\n";
    return text;
}
