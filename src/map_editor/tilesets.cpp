/*
 * Resolves where the tool folder keeps each tile set's folder, pictures, sheet and picture count,
 * and binds a tile set to a map of the current project. Each path helper builds a fresh ToolFiles
 * from the tool folder, so nothing is remembered between calls except through the IniCache
 * overload of mapTileSet. apply writes the map's texture entry in the project ini first and copies
 * the set's sheet only when that write succeeded. The Change it returns records which of the two
 * steps went through.
 */
#include "map_editor/tilesets.h"

#include "platform/ansi.h"
#include "projects/module1.h"
#include "projects/numbers.h"
#include "projects/session.h"

#include <algorithm>

namespace tilesets {

QString folder(const QString &toolFolder, const QString &set)
{
    return ToolFiles(toolFolder).tileSet(set);
}

QString picturePath(const QString &toolFolder, const QString &set, long long number)
{
    return ToolFiles(toolFolder).tilePicture(set, number);
}

QString sheetPath(const QString &toolFolder, const QString &set)
{
    return ToolFiles(toolFolder).tileSheet(set);
}

QString tileCountText(const QString &toolFolder, const QString &set)
{
    return Module1::readini(QStringLiteral("texture"), QStringLiteral("nbimg"), ToolFiles(toolFolder).tileSetIni(set));
}

int count(const QString &toolFolder)
{
    int k = 0;
    // Probes sets 01, 02, 03 and so on in turn and stops at the first whose nbimg reads empty;
    // with 01 and 02 present and 03 missing the result is 2, even when 04 exists.
    while (!tileCountText(toolFolder, pad2(k + 1)).isEmpty())
        ++k;
    return k;
}

int brushMaximum(const QString &toolFolder, const QString &set)
{
    // Traced: nbimg "4" gives 4, "25" is clamped to kMaxBrush and gives 10, and an empty or
    // non-numeric text fails valid() and gives 1.
    const FileCount n = fileCount(tileCountText(toolFolder, set));
    if (!n.valid() || n.value < 1)
        return 1;
    return std::min(n.value, kMaxBrush);
}

QString mapTileSet(const Session &session, const QString &map)
{
    return Module1::readini(ProjectFiles::mapSection(map), QStringLiteral("texture"), session.projectIni());
}

QString mapTileSet(const Session &session, const QString &map, Module1::IniCache &cache)
{
    // Same section and key as the overload above, read through the caller's cache instead of
    // directly from the file.
    return cache.readini(ProjectFiles::mapSection(map), QStringLiteral("texture"), session.projectIni());
}

Change copySheet(const Session &session, const QString &set, const QString &map)
{
    Change change;
    QByteArray bytes;
    // When the set's sheet cannot be read, sheetFound stays false and change.sheet keeps its
    // default failed value with an empty reason, which callers read as "no sheet to copy".
    change.sheetFound = ansi::readFile(sheetPath(session.toolFolder(), set), bytes);
    if (const ProjectFiles files = session.files(); change.sheetFound)
        change.sheet = ansi::replaceFile(files.sheet(map), bytes, files.within());
    return change;
}

Change apply(const Session &session, const QString &set, const QString &map)
{
    const ProjectFiles files = session.files();
    const Saved entry =
        Module1::writeini(ProjectFiles::mapSection(map), QStringLiteral("texture"), set, files.ini(), files.within());
    // On a failed entry, the Change carries only that failure; the sheet is never read or copied,
    // so the old sheet stays consistent with the old entry.
    if (!entry) {
        Change change;
        change.entry = entry;
        return change;
    }
    return copySheet(session, set, map);
}

} // namespace tilesets
