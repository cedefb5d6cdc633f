/*
 * Converts between one map's two fixed-layout text files and the in-memory MapState, and carries
 * out the map-level file work of an editor window. load reads the projet.ini entries and both
 * files, and readRows copies one character per cell from fixed offsets; save turns the state back
 * into text through mapText and blockText, which share rowsText, and writes each file on its own,
 * collecting failures. reset, the map-count readers and createMap take their paths from the
 * session's ProjectFiles and pass the project's Within to the folder and file writes made here.
 * createMap checks, makes and undoes in a fixed order, so [Jeu] cartes counts a map only once all
 * its parts exist.
 */
#include "map_editor/mapdocument.h"

#include "map_editor/tilesets.h"
#include "platform/confine.h"
#include "projects/module1.h"
#include "projects/numbers.h"
#include "projects/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace mapdoc {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// A row of a file: 17 characters and its CR LF.
constexpr int kLineLength = kColumns + 2;
// The map file's rows start after the hero start line.
constexpr int kMapRowsStart = 6;

// Accepts only what wholeNumber reads as a whole number and what fits an int, so the narrowing
// below never changes the value; anything else makes mapText refuse the save.
std::optional<int> heroNumber(const QString &caption)
{
    const std::optional<long long> n = wholeNumber(caption);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

} // namespace

QString cellText(const Cell &cell)
{
    if (const auto *text = std::get_if<QString>(&cell))
        return *text;
    if (const auto *number = std::get_if<long long>(&cell))
        return QString::number(*number);
    return QString();
}

bool isBlocked(const Cell &cell)
{
    const auto *text = std::get_if<QString>(&cell);
    return text && *text == QLatin1String("1");
}

// A number gives its value plus 1 (4 gives 5), a text its parsed value plus 1 ("7" gives 8, "a"
// gives nothing), and an unset cell gives 1, the picture of code 0.
std::optional<long long> pictureNumber(const Cell &tile)
{
    if (const auto *number = std::get_if<long long>(&tile))
        return *number + 1;
    if (const auto *text = std::get_if<QString>(&tile)) {
        const std::optional<long long> code = wholeNumber(*text);
        return code ? std::optional<long long>(*code + 1) : std::nullopt;
    }
    return 1;
}

std::optional<int> hitCell(float x, float y)
{
    // The widening is added to the point instead of to the rectangle: a cell accepts x from 150
    // twips left of its left edge up to its right edge, and y likewise. Widened areas overlap, and
    // the row-major scan returns the first match: x = 400 lies in the bands of columns 0 and 1 and
    // picks 0, x = 500 picks 1, and x = -100 still picks 0. Only the 8 shown rows are tested.
    const float xs = x + float(kHitWidening);
    const float ys = y + float(kHitWidening);
    for (int r = 0; r < kShownRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (xs > float(kCellWidth * c) && x < float(kCellWidth * c + kCellWidth) && ys > float(kCellHeight * r) &&
                y < float(kCellHeight * r + kCellHeight))
                return cellIndex(r, c);
    return std::nullopt;
}

void readRows(const QString &mapText, const QString &blockText, MapState &state)
{
    for (int r = 0; r < kShownRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int i = cellIndex(r, c);
            // For row 2, column 3 the tile is character 6 + 2 * 19 + 3 = 47 of the map text and
            // the flag is character 41 of the block text.
            state.tiles[i] = mapText.mid(kMapRowsStart + r * kLineLength + c, 1);
            state.blocks[i] = blockText.mid(r * kLineLength + c, 1);
        }
}

// An empty cell of rows 1 to 8 is written as shownEmpty; row 9 is never read back.
static QString rowsText(const std::array<Cell, kCells> &cells, const QString &shownEmpty = QString())
{
    QString text;
    // All 9 file rows are written, so the offsets readRows uses stay put. Rows 1 to 8 put
    // shownEmpty in place of an empty cell, while row 9 writes each cell as it stands, so an unset
    // row-9 cell makes its row shorter. Cells from 153 on are never written.
    for (int r = 0; r < kFileRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QString cell = cellText(cells[cellIndex(r, c)]);
            text += cell.isEmpty() && r < kShownRows ? shownEmpty : cell;
        }
        text += kCrLf;
    }
    return text;
}

std::optional<QString> mapText(const QString &heroColumn, const QString &heroRow, const MapState &state)
{
    const std::optional<int> column = heroNumber(heroColumn);
    const std::optional<int> row = heroNumber(heroRow);
    if (!column || !row)
        return std::nullopt;
    // load takes the first two characters of this text as the column and the next two as the row,
    // and readRows skips kMapRowsStart characters past them.
    return pad2(*column) + pad2(*row) + kCrLf + rowsText(state.tiles);
}

QString blockText(const MapState &state)
{
    return rowsText(state.blocks, QStringLiteral("0"));
}

Loaded load(const Session &session, const QString &map, MapState &state)
{
    const ProjectFiles files = session.files();
    const QString section = ProjectFiles::mapSection(map);
    Loaded loaded;
    loaded.texture = Module1::readini(section, QStringLiteral("texture"), files.ini());
    const QString m = Module1::loadfile(files.mapFile(map));
    const QString e = Module1::loadfile(files.blockFile(map));
    loaded.name = Module1::readini(section, QStringLiteral("nom"), files.ini());
    loaded.heroColumn = m.left(2);
    loaded.heroRow = m.mid(2, 2);
    // An empty map text leaves the cells untouched. An empty block text alone still loads the
    // tiles, and every block cell then reads as the empty text.
    loaded.valid = !m.isEmpty();
    if (loaded.valid)
        readRows(m, e, state);
    return loaded;
}

SaveResult save(const Session &session, const QString &map, const QString &name, const QString &heroColumn,
                const QString &heroRow, const MapState &state)
{
    SaveResult result;
    const std::optional<QString> tiles = mapText(heroColumn, heroRow, state);
    // The refusal comes before any write, so the three files are never left half updated by it:
    // outcome stays Refused and failures stays empty.
    if (map.isEmpty() || !tiles)
        return result;
    // keep records a failed write with its path and lets the next write go ahead, so one file that
    // cannot be written does not stop the others.
    const auto keep = [&result](const QString &path, const Saved &saved) {
        if (!saved)
            result.failures.append(NotSaved{saved, path});
    };
    const ProjectFiles files = session.files();
    const QString ini = files.ini();
    keep(ini, Module1::writeini(ProjectFiles::mapSection(map), QStringLiteral("nom"), name, ini, files.within()));
    const QString blocks = files.blockFile(map);
    keep(blocks, Module1::savefile(blockText(state), blocks, files.within()));
    const QString cells = files.mapFile(map);
    keep(cells, Module1::savefile(*tiles, cells, files.within()));
    result.outcome = result.failures.isEmpty() ? SaveResult::Written : SaveResult::NotWritten;
    return result;
}

QList<NotSaved> reset(const Session &session, const QString &map, MapState &state)
{
    // fill covers all 201 cells, row 9 and the cells past it included, while the loop below
    // empties only the event files of rows 1 to 8.
    state.tiles.fill(QStringLiteral("0"));
    state.blocks.fill(QStringLiteral("0"));
    QList<NotSaved> failures;
    const ProjectFiles files = session.files();
    for (int r = 1; r <= kShownRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const QString cell = files.eventFile(map, r, c);
            // A failure is collected and the loop goes on, so one unwritable cell file does not
            // leave the rest as they were.
            if (const Saved saved = Module1::savefile(QString(), cell, files.within()); !saved)
                failures.append(NotSaved{saved, cell});
        }
    return failures;
}

FileCount mapCount(const Session &session)
{
    return fileCount(Module1::readini(QStringLiteral("Jeu"), QStringLiteral("cartes"), session.projectIni()));
}

std::optional<int> chooserMaximum(const Session &session)
{
    const FileCount count = mapCount(session);
    // A count of 0 is valid, but there is no map to load then.
    if (!count.valid() || count.value < 1)
        return std::nullopt;
    return count.value;
}

std::optional<int> changeMapMaximum(const Session &session)
{
    const std::optional<double> count =
        toNumber(Module1::readini(QStringLiteral("Jeu"), QStringLiteral("cartes"), session.projectIni()));
    if (!count || *count == 0)
        return std::nullopt;
    // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2, 3.5 gives
    // 4, 0.4 gives 0 and is raised to 1, -3 becomes 1, and 100000 becomes kLargestCount.
    return int(std::clamp(std::nearbyint(*count), 1.0, double(kLargestCount)));
}

NewMap createMap(const Session &session)
{
    NewMap result;
    const FileCount count = mapCount(session);
    if (!count.valid())
        return result;
    // The new number must still fit kLargestCount, so a count at or above it is Full.
    if (count.value >= kLargestCount) {
        result.outcome = NewMap::Full;
        return result;
    }
    // The new map takes the number after the count: cartes 5 makes map pad2(6).
    const QString map = pad2(count.value + 1);
    result.map = map;

    // Both folders are looked at before anything is made, so a map left half-made by an
    // earlier failure is reported instead of being written over.
    const ProjectFiles files = session.files();
    const Within within = files.within();
    const QString images = files.imagesFolder(map);
    const QString events = files.eventFolder(map);
    for (const QString &folder : {images, events})
        if (QFileInfo::exists(folder)) {
            result.outcome = NewMap::FolderExists;
            result.folder = folder;
            return result;
        }
    for (const QString &folder : {images, events})
        if (const Saved saved = confine::makeFolder(folder, within); !saved) {
            // When the events folder fails, the images folder made a moment before is removed;
            // rmdir removes only an empty folder, so nothing else goes with it.
            if (folder == events)
                QDir().rmdir(images);
            result.outcome = NewMap::FolderFailed;
            result.folder = folder;
            result.failure = NotSaved{saved, folder};
            return result;
        }

    // A failure undoes only what this call made, each thing made by a write that the project's
    // folder confined, so no undo reaches outside the project: a file that was there before (a
    // link too, even one that leads nowhere) stays.
    QStringList made;
    // undo removes only the files listed in made, then both folders; rmdir leaves a folder that
    // still holds anything, so content this call did not make stays. It returns the result, so
    // each failure ends the function in one statement.
    const auto undo = [&](const QString &path, const Saved &saved) {
        for (const QString &file : made)
            QFile::remove(file);
        QDir().rmdir(events);
        QDir().rmdir(images);
        result.outcome = NewMap::NotWritten;
        result.failure = NotSaved{saved, path};
        return result;
    };

    // A failed sheet copy is neither fatal nor undone: it is reported in result.sheet and the map
    // is made all the same. A copied sheet is listed, so a later failure removes it again.
    result.sheet = tilesets::copySheet(session, QStringLiteral("01"), map);
    if (result.sheet.sheet)
        made << files.sheet(map);
    const auto copyTemplate = [&](const QString &name, const QString &target) {
        const QFileInfo before(target);
        // exists follows links and is false for a link that leads nowhere, so isSymLink is asked
        // too; only a target that was absent before is recorded as made.
        const bool existed = before.exists() || before.isSymLink();
        const Saved saved = Module1::savefile(Module1::loadfile(session.tool().data(name)), target, within);
        if (saved && !existed)
            made << target;
        return saved;
    };
    const QString blocks = files.blockFile(map);
    const QString cells = files.mapFile(map);
    if (const Saved saved = copyTemplate(QStringLiteral("ftgmev.dat"), blocks); !saved)
        return undo(blocks, saved);
    if (const Saved saved = copyTemplate(QStringLiteral("ftgmma.dat"), cells); !saved)
        return undo(cells, saved);
    // [Jeu] cartes goes last: until it is written the project does not count the map, and
    // entries of its section left by a failure are written over by the next "New Map".
    const QString ini = files.ini();
    // Texture 01 matches the sheet copied from tile set 01 above.
    for (const auto &[key, value] : {std::pair{QStringLiteral("texture"), QStringLiteral("01")},
                                     std::pair{QStringLiteral("nom"), QStringLiteral("Carte 1")}})
        if (const Saved saved = Module1::writeini(ProjectFiles::mapSection(map), key, value, ini, within); !saved)
            return undo(ini, saved);
    if (const Saved saved = Module1::writeini(QStringLiteral("Jeu"), QStringLiteral("cartes"), map, ini, within);
        !saved)
        return undo(ini, saved);
    result.outcome = NewMap::Created;
    return result;
}

} // namespace mapdoc
