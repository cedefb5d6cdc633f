#include "harness.h"
#include "map_editor/ui/mapeditor.h"
#include "mouse.h"
#include "projectlayout.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every file of the project folder, byte for byte, by its path in the folder.
QMap<QString, QByteArray> projectFiles(const Session &s)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(s.projectFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(s.projectFolder().size()), readBytes(path));
    }
    return files;
}

void expectSameFiles(const QMap<QString, QByteArray> &actual, const QMap<QString, QByteArray> &expected)
{
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(actual.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

// What the window holds of its map and its picks.
QStringList windowState(mapeditor *e)
{
    QStringList tiles, blocks;
    for (int i = 0; i < mapdoc::kShownCells; ++i) {
        tiles << mapdoc::cellText(e->mapState().tiles[i]);
        blocks << mapdoc::cellText(e->mapState().blocks[i]);
    }
    return {tiles.join(','),
            blocks.join(','),
            e->Label4->text(),
            e->Label5->text(),
            e->Command9->property("Tag").toString(),
            e->CarteImg->isEnabled() ? "enabled" : "disabled",
            e->panel()->lines().join('|')};
}

// The middle of the cell at 0-based row and column, in pixels on the canvas.
QPoint cellPixel(int r, int c)
{
    return {28 * c + 14, 29 * r + 14};
}

const char *editionName(Edition edition)
{
    return edition == Edition::English ? "English" : "French";
}

} // namespace

// The second press of a double-click is the canvas's double-click, which does nothing: a
// double-click once blocked a cell and freed it again, painted and saved twice, or, right after
// "Change", also blocked or painted the new start cell.
TEST(CanvasDoubleClick, DoesWhatOnePressDoes)
{
    const struct {
        const char *name;
        std::function<void(mapeditor *)> arm;
    } cases[] = {
        {"Picture", [](mapeditor *e) { e->Choixtext->setValue(3); }},
        {"Blocks", [](mapeditor *e) { e->Option1[1]->setChecked(true); }},
        {"Event", [](mapeditor *e) { e->Option1[2]->setChecked(true); }},
        {"Blocks after Change",
         [](mapeditor *e) {
             e->Option1[1]->setChecked(true);
             e->Command9_Click();
         }},
        {"Picture after Change",
         [](mapeditor *e) {
             e->Choixtext->setValue(3);
             e->Command9_Click();
         }},
    };
    for (const Edition edition : {Edition::English, Edition::French})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(editionName(edition)) + ", " + c.name);
            Harness h(edition);
            Session &s = h.session;
            layOutProject(s);
            writeBytes(projectPath(s, "/ev/map01/ev35"), "\r\nend\r\n");
            mapeditor *e = h.mainform->openMapEditor("01");
            c.arm(e);
            const QMap<QString, QByteArray> before = projectFiles(s);

            // The first press of the double-click is one press: what it leaves is what the whole
            // double-click must leave.
            mouse::click(e->CarteImg, Qt::LeftButton, cellPixel(2, 4));
            const QMap<QString, QByteArray> onePress = projectFiles(s);
            const QStringList held = windowState(e);
            // A second save would write the map's two files again.
            const QStringList saved{"/map01.map", "/map01.ev"};
            for (const QString &file : saved)
                QFile::remove(projectPath(s, file));

            mouse::secondPress(e->CarteImg, cellPixel(2, 4));
            for (const QString &file : saved) {
                EXPECT_FALSE(QFile::exists(projectPath(s, file))) << file.toStdString();
                writeBytes(projectPath(s, file), onePress.value(file));
            }
            expectSameFiles(projectFiles(s), onePress);
            EXPECT_EQ(windowState(e), held);
            // Each case's press itself shows: a pick saves nothing, the others save the map.
            if (QString(c.name).endsWith("Change")) {
                expectSameFiles(onePress, before);
                EXPECT_EQ(e->Label4->text(), "5");
                EXPECT_EQ(e->Label5->text(), "3");
            } else {
                EXPECT_EQ(onePress.value("/map01.map").size(), 162);
            }
            if (QString(c.name) == "Blocks") {
                EXPECT_TRUE(mapdoc::isBlocked(e->mapState().blocks[2 * 17 + 4]));
            }
            if (QString(c.name) == "Event") {
                EXPECT_EQ(e->panel()->lines(), QStringList{"end"});
            }
        }
}

// A missing or short block file once came back with the next press as rows only as long as
// their set flags, and every reader, the game's too, then took later flags from other cells.
TEST(BlockFile, APressOnAMissingOrShortBlockFileKeepsEachFlagOnItsCell)
{
    const QByteArray free(17, '0');
    const struct {
        const char *name;
        const char *bytes; // nullptr: no block file
        // Rows 1 and 2 after the presses.
        QByteArray row1, row2;
    } cases[] = {
        {"missing", nullptr, free, "00100000000000000"},
        {"empty", "", free, "00100000000000000"},
        {"row 1 only, without its line end", "01000000000000001", "01000000000000001", "00100000000000000"},
        {"rows 1 and 2 only", "10000000000000000\r\n00000000000000001\r\n", "10000000000000000", "00100000000000001"},
    };
    for (const Edition edition : {Edition::English, Edition::French})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(editionName(edition)) + ", " + c.name);
            Harness h(edition);
            Session &s = h.session;
            layOutProject(s);
            const QString blocks = projectPath(s, "/map01.ev");
            QFile::remove(blocks);
            if (c.bytes)
                writeBytes(blocks, c.bytes);
            mapeditor *e = h.mainform->openMapEditor("01");
            EXPECT_TRUE(h.dialogs.shown.isEmpty());
            e->Option1[1]->setChecked(true);
            // Row 2, column 3 and row 3, column 5.
            mouse::click(e->CarteImg, Qt::LeftButton, cellPixel(1, 2));
            mouse::click(e->CarteImg, Qt::LeftButton, cellPixel(2, 4));

            // Rows 1 to 8 whole; row 9 as a window that never reset the map writes it, empty.
            const QByteArray expected = c.row1 + "\r\n" + c.row2 + "\r\n" + "00001000000000000\r\n" +
                                        (free + "\r\n").repeated(5) + "\r\n" + "\r\n";
            EXPECT_EQ(blockBytes(s, "01").toStdString(), expected.toStdString());

            mapeditor *reloaded = h.mainform->openMapEditor("01");
            for (int i = 0; i < mapdoc::kShownCells; ++i)
                EXPECT_EQ(mapdoc::isBlocked(reloaded->mapState().blocks[i]), expected.at(i / 17 * 19 + i % 17) == '1')
                    << "row " << i / 17 + 1 << ", column " << i % 17 + 1;
        }
}
