/*
 * Tests the cell event file: the path ProjectFiles builds for one map cell, and how
 * eventfile::save and eventfile::load turn a list of lines into bytes and back. Save writes a
 * leading CR LF, then each non-empty line followed by CR LF, in Windows-1252. Load also accepts
 * files written elsewhere, and a load followed by a save must give back the same bytes.
 */
#include "map_editor/eventfile.h"
#include "projects/module1.h"
#include "projects/projectfiles.h"
#include "toolfolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The name is "ev" followed by the row and then the column, with no separator, under ev/map<map>.
// For example, row 3 and column 11 of map 02 give ev311.
TEST(CellEventFile, NameRunsRowAndColumnTogether)
{
    const ProjectFiles files("T", "P");
    EXPECT_EQ(files.eventFile("02", "3", "11"), "T/projets/P/ev/map02/ev311");
    EXPECT_EQ(files.eventFile("01", "1", "12"), "T/projets/P/ev/map01/ev112");
    EXPECT_EQ(files.eventFile("01", "2", "1"), "T/projets/P/ev/map01/ev21");
    EXPECT_EQ(files.eventFile("10", "0", "0"), "T/projets/P/ev/map10/ev00");
}

// Empty lines vanish on saving, so {"", ""} stores only the leading CR LF and loads back as an
// empty list. é is stored as 0xe9 and € as 0x80.
TEST(CellEventFile, SavedListsReadBackByteForByte)
{
    const struct {
        const char *name;
        QStringList lines;
        QByteArray bytes;
        QStringList readBack;
    } cases[] = {
        {"two lines", {"end", "x"}, QByteArray::fromHex("0d0a656e640d0a780d0a"), {"end", "x"}},
        {"empty list", {}, "\r\n", {}},
        {"only empty lines", {"", ""}, "\r\n", {}},
        {"empty lines dropped", {"", "a", "", "b", ""}, "\r\na\r\nb\r\n", {"a", "b"}},
        {"one character line", {"x"}, "\r\nx\r\n", {"x"}},
        {"one character lines", {"x", "y", "end"}, "\r\nx\r\ny\r\nend\r\n", {"x", "y", "end"}},
        {"condition, text, end",
         {"if var[1] == \"2\" then", "affichertexte(\"Hi\")", "end"},
         "\r\nif var[1] == \"2\" then\r\naffichertexte(\"Hi\")\r\nend\r\n",
         {"if var[1] == \"2\" then", "affichertexte(\"Hi\")", "end"}},
        {"Windows-1252 text",
         {QString::fromUtf8("héro \u0081 €")},
         "\r\nh\xe9ro \x81 \x80\r\n",
         {QString::fromUtf8("héro \u0081 €")}},
        {"a lone CR or lone LF inside a line is written as it stands",
         {"hero.vie = 0 -- lose all\nhero.x = 3", "a\rb", "\n\r"},
         "\r\nhero.vie = 0 -- lose all\nhero.x = 3\r\na\rb\r\n\n\r\r\n",
         {"hero.vie = 0 -- lose all\nhero.x = 3", "a\rb", "\n\r"}},
    };
    // Each save rewrites the whole file, so one path serves every case without bytes carrying over
    // from the previous case.
    QTemporaryDir dir;
    const QString f = dir.path() + "/ev11";
    for (const auto &c : cases) {
        eventfile::save(c.lines, f, Within());
        EXPECT_EQ(readBytes(f), c.bytes) << c.name;
        EXPECT_EQ(eventfile::load(f), c.readBack) << c.name;
    }
}

// When the bytes hold a CR LF, only CR LF ends a line and a lone LF stays inside it. Without any
// CR LF, LF ends lines. A lone CR never ends a line. A leading or final line end opens or closes
// no line, so "\na\n\nb\n" keeps only the inner empty line.
TEST(CellEventFile, OtherLayoutsLoseNoText)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"no final CR LF: the text after the last CR LF is a last line", "\r\nend\r\nx", {"end", "x"}},
        {"no CR LF after the only line", "\r\nend", {"end"}},
        {"no leading CR LF: the first line stays whole", "end\r\nx\r\n", {"end", "x"}},
        {"a short first line is a line", "x\r\ny\r\n", {"x", "y"}},
        {"no leading or final CR LF, a lone LF inside a line", "a\nb\r\nc", {"a\nb", "c"}},
        {"LF line ends: a leading and a final LF end no line", "\na\n\nb\n", {"a", "", "b"}},
        {"LF line ends without a final one", "a\nb", {"a", "b"}},
        {"a lone LF", "\n", {}},
        {"no line end at all: one line", "x", {"x"}},
        {"lone CRs only: one line", "a\rb\r", {"a\rb\r"}},
        {"two CR LF make one empty line", "\r\n\r\n", {""}},
        {"lone CR and lone LF stay inside a line", "\r\na\rb\nc\r\n", {"a\rb\nc"}},
        {"an empty file", "", {}},
    };
    QTemporaryDir dir;
    const QString f = dir.path() + "/ev11";
    for (const auto &c : cases) {
        writeBytes(f, c.bytes);
        EXPECT_EQ(eventfile::load(f), c.lines) << c.name;
    }
    EXPECT_EQ(eventfile::load(dir.path() + "/missing"), QStringList()) << "a missing file is an empty list";
}

// Save makes no folders: with ev/map03 absent nothing is written, not even the ev folder.
TEST(CellEventFile, SaveIntoAMissingMapFolderWritesNothing)
{
    QTemporaryDir dir;
    eventfile::save({"end"}, dir.path() + "/ev/map03/ev11", Within());
    EXPECT_FALSE(QDir(dir.path() + "/ev").exists());
}

// A lone LF inside a stored line is Lua's own line break: "hero.x = 3" after it is a statement.
// Re-saving once joined the two and made it part of the comment.
TEST(CellEventFile, ReSavingKeepsEveryLinesBytes)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/ev11";
    for (const QByteArray &bytes : {QByteArray("\r\nhero.vie = 0 -- lose all\nhero.x = 3\r\n"),
                                    QByteArray("\r\na = 1\rb = 2\r\n\n\r\nend\r\n")}) {
        writeBytes(f, bytes);
        // The second file loads as {"a = 1\rb = 2", "\n", "end"}. Saving must write that "\n" line
        // and the inner CR untouched to match the original bytes.
        eventfile::save(eventfile::load(f), f, Within());
        EXPECT_EQ(readBytes(f), bytes);
    }
}
