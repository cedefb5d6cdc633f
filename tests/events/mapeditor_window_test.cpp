#include "generator/generator.h"
#include "harness.h"
#include "map_editor/ui/mapeditor.h"
#include "projectlayout.h"
#include "projects/module1.h"
#include "projects/numbers.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A project as a new project leaves it, with one variable.
void layOut(Session &s)
{
    layOutProject(s);
    const QString ini = s.projectIni();
    Module1::writeini("Variables", "nombre", "1", ini, Within());
    Module1::writeini("Variable1", "numero", "1", ini, Within());
    Module1::writeini("Variable1", "valeur", "0", ini, Within());
}

// Inside the cell at 0-based row and column.
void press(mapeditor *e, int r, int c)
{
    e->CarteImg_MouseDown(1, 0, 420.0f * c + 200, 435.0f * r + 200);
}

template <class T> T *find(mapeditor *e, const char *name)
{
    T *control = e->findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(control) << name;
    return control;
}

void click(mapeditor *e, const char *name)
{
    if (auto *b = find<QPushButton>(e, name))
        b->click();
}

} // namespace

TEST(EventsInTheMapEditor, EventModePressAddLinesSaveAndReopen)
{
    for (const Edition edition : {Edition::English, Edition::French}) {
        SCOPED_TRACE(edition == Edition::English ? "English" : "French");
        Harness h(edition);
        layOut(h.session);
        mapeditor *e = h.mainform->openMapEditor("01");
        ASSERT_TRUE(e);
        h.settle();

        e->Option1[2]->setChecked(true);
        press(e, 1, 4);
        // Heights go through whole pixels, so they hold to within one pixel (15 twips).
        EXPECT_NEAR(e->heightTwips(), e->openHeightTwips(), 15) << "the window shows the panel";
        EXPECT_FALSE(e->CarteImg->isEnabled());
        EXPECT_EQ(e->panel()->lines(), QStringList());

        h.dialogs.type("Bonjour \"toi\"");
        click(e, "Command8");
        click(e, "Command13");
        find<QComboBox>(e, "Combo1")->setCurrentIndex(0);
        find<QComboBox>(e, "Combo2")->setCurrentIndex(0);
        find<QLineEdit>(e, "Text3")->setText("3");
        click(e, "Command3");
        click(e, "Command15");

        // A hero move through the real canvas: the pick takes the pressed cell.
        h.dialogs.answer(MsgAnswer::Ok);
        click(e, "Command23");
        EXPECT_TRUE(e->CarteImg->isEnabled());
        press(e, 2, 6);
        EXPECT_FALSE(e->CarteImg->isEnabled());
        EXPECT_FALSE(e->heroMoveArmed());

        click(e, "Command2");
        EXPECT_TRUE(e->CarteImg->isEnabled());
        EXPECT_NEAR(e->heightTwips(), e->closedHeightTwips(), 15);
        EXPECT_LT(e->closedHeightTwips(), e->openHeightTwips());
        const QByteArray expected = QByteArray("\r\naffichertexte(\"Bonjour \\\"toi\\\"\")"
                                               "\r\nif var[1] == \"3\" then"
                                               "\r\nend"
                                               "\r\nhero.x = 7 -- D\xe9placement du h\xe9ro(vertical)"
                                               "\r\nhero.y = 3 -- D\xe9placelement du h\xe9ro(horizontal)\r\n");
        EXPECT_EQ(readBytes(projectPath(h.session, "/ev/map01/ev25")), expected);

        // Another cell, then back: the saved lines come back in order.
        press(e, 0, 0);
        EXPECT_EQ(e->panel()->lines(), QStringList());
        click(e, "Command20");
        press(e, 1, 4);
        EXPECT_EQ(e->panel()->lines().size(), 5);
        EXPECT_EQ(e->panel()->lines().first(), "affichertexte(\"Bonjour \\\"toi\\\"\")");
        EXPECT_EQ(find<QListWidget>(e, "listev")->count(), 5);
        EXPECT_EQ(h.dialogs.pending(), 0);
    }
}

// A line break pasted into the HP amount or typed into "Entrer code" once split the stored
// line, and after a reopening "6 de vie au héro" stood alone as a line that is no Lua. Every
// break becomes one blank, so each command stays one line through Save and reopening.
TEST(EventsInTheMapEditor, PastedLineBreaksStayInsideTheirLine)
{
    Harness h(Edition::French);
    layOut(h.session);
    mapeditor *e = h.mainform->openMapEditor("01");
    ASSERT_TRUE(e);
    h.settle();
    e->Option1[2]->setChecked(true);
    press(e, 0, 1);

    click(e, "Command17");
    auto *amount = find<QLineEdit>(e, "Text2");
    QApplication::clipboard()->setText("6\r\n");
    amount->selectAll();
    amount->paste();
    click(e, "Command22");
    for (const char *code : {"a = 1\r\nb = 2", "c = 3\nd = 4\re = 5"}) {
        h.dialogs.answer(MsgAnswer::Ok);
        h.dialogs.type(QString::fromLatin1(code));
        click(e, "Command24");
    }
    const QStringList lines = {QString::fromUtf8("hero.vie = hero.vie - 6  -- Retrait de 6  de vie au héro"),
                               "a = 1 b = 2", "c = 3 d = 4 e = 5"};
    EXPECT_EQ(e->panel()->lines(), lines);
    click(e, "Command2");
    EXPECT_EQ(readBytes(projectPath(h.session, "/ev/map01/ev12")),
              QByteArray("\r\nhero.vie = hero.vie - 6  -- Retrait de 6  de vie au h\xe9ro\r\na = 1 b = 2\r\n"
                         "c = 3 d = 4 e = 5\r\n"));

    press(e, 0, 0);
    click(e, "Command20");
    press(e, 0, 1);
    EXPECT_EQ(e->panel()->lines(), lines);
    EXPECT_EQ(h.dialogs.pending(), 0);
}

namespace {

// The statements of a Lua text, whatever its line ends: its lines, trimmed, without the blank ones.
QStringList statements(const QByteArray &lua)
{
    QStringList kept;
    for (const QString &line : QString::fromLatin1(lua).split(QRegularExpression("\r\n|\r|\n"))) {
        if (!line.trimmed().isEmpty())
            kept << line.trimmed();
    }
    return kept;
}

QByteArray generatedEvents(const Session &s)
{
    EXPECT_EQ(generator::compile(s).error.toStdString(), "");
    return readBytes(projectPath(s, "/ev.lua"));
}

} // namespace

// Files edited outside the program once lost statements when their cell was opened and saved:
// the text after the last CR LF, a first line without a CR LF before it, every line of a file
// with LF line ends.
TEST(EventsInTheMapEditor, OpeningAndSavingACellKeepsEveryStatementTheGameRuns)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"the stored layout", "\r\naffichertexte(\"a\")\r\nend\r\n", {"affichertexte(\"a\")", "end"}},
        {"a lone LF inside a line",
         "\r\nhero.vie = 0 -- lose all\nhero.x = 3\r\n",
         {"hero.vie = 0 -- lose all\nhero.x = 3"}},
        {"no final CR LF",
         "\r\naffichertexte(\"line1\")\r\naffichertexte(\"line2\")",
         {"affichertexte(\"line1\")", "affichertexte(\"line2\")"}},
        {"no leading CR LF",
         "affichertexte(\"line1\")\r\naffichertexte(\"line2\")\r\n",
         {"affichertexte(\"line1\")", "affichertexte(\"line2\")"}},
        {"LF line ends",
         "\naffichertexte(\"line1\")\naffichertexte(\"line2\")\n",
         {"affichertexte(\"line1\")", "affichertexte(\"line2\")"}},
        {"no CR LF at all", "affichertexte(\"x\")", {"affichertexte(\"x\")"}},
    };
    for (const Edition edition : {Edition::English, Edition::French}) {
        Harness h(edition);
        layOut(h.session);
        mapeditor *e = h.mainform->openMapEditor("01");
        e->Option1[2]->setChecked(true);
        const QString ev11 = projectPath(h.session, "/ev/map01/ev11");
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(edition == Edition::English ? "English, " : "French, ") + c.name);
            writeBytes(ev11, c.bytes);
            const QStringList pasted = statements(generatedEvents(h.session));

            press(e, 0, 0);
            EXPECT_EQ(e->panel()->lines(), c.lines);
            click(e, "Command2");

            EXPECT_EQ(statements(generatedEvents(h.session)), pasted);
            // Written back in the stored layout, which a file already in it keeps byte for byte.
            EXPECT_EQ(readBytes(ev11).toStdString(), ("\r\n" + c.lines.join("\r\n") + "\r\n").toStdString());
        }
        EXPECT_TRUE(h.dialogs.shown.isEmpty());
    }
}

// The panel's Save once wrote to the map the window had loaded since the cell was opened:
// map 01's lines replaced map 02's cell, and map 01's cell kept its old lines.
TEST(EventsInTheMapEditor, SaveWritesTheOpenedCellWhicheverMapTheWindowLoadedSince)
{
    const struct {
        const char *name;
        std::function<void(mapeditor *)> loadMap02;
    } gestures[] = {
        {"Load map",
         [](mapeditor *e) {
             click(e, "Command4");
             click(e, "Command6");
             e->HScroll1->setValue(2);
             click(e, "Command1");
         }},
        {"New Map",
         [](mapeditor *e) {
             click(e, "Command4");
             click(e, "Command5");
         }},
    };
    for (const Edition edition : {Edition::English, Edition::French})
        for (const auto &g : gestures) {
            SCOPED_TRACE(std::string(edition == Edition::English ? "English, " : "French, ") + g.name);
            Harness h(edition);
            Session &s = h.session;
            layOut(s);
            const bool load = QString(g.name) == "Load map";
            if (load) {
                addMap(s, "02");
                writeBytes(projectPath(s, "/ev/map02/ev55"), "\r\nend\r\n");
            }
            writeBytes(projectPath(s, "/ev/map01/ev55"), "\r\nend\r\n");
            mapeditor *e = h.mainform->openMapEditor("01");
            e->Option1[2]->setChecked(true);
            press(e, 4, 4);
            h.dialogs.type("Hi");
            click(e, "Command8");

            g.loadMap02(e);
            ASSERT_EQ(e->Tag(), "02");
            click(e, "Command2");
            EXPECT_EQ(readBytes(projectPath(s, "/ev/map01/ev55")), "\r\nend\r\naffichertexte(\"Hi\")\r\n");
            if (load)
                EXPECT_EQ(readBytes(projectPath(s, "/ev/map02/ev55")), "\r\nend\r\n");
            else
                EXPECT_FALSE(QFile::exists(projectPath(s, "/ev/map02/ev55")));
            EXPECT_NEAR(e->heightTwips(), e->closedHeightTwips(), 15);
            EXPECT_TRUE(e->CarteImg->isEnabled());
            EXPECT_EQ(h.dialogs.pending(), 0);
        }

    // Before any cell was opened, Save still writes ev00 of the map the window holds.
    Harness h;
    layOut(h.session);
    addMap(h.session, "02");
    mapeditor *e = h.mainform->openMapEditor("01");
    click(e, "Command6");
    e->HScroll1->setValue(2);
    click(e, "Command1");
    click(e, "Command2");
    EXPECT_EQ(readBytes(projectPath(h.session, "/ev/map02/ev00")), "\r\n-- Evenements\r\n");
    EXPECT_FALSE(QFile::exists(projectPath(h.session, "/ev/map01/ev00")));
}

// "Change map" once ended the program on any count that the dashboard would not list, and so
// lost every window's unsaved work for a fraction, a negative or a count past 32767.
TEST(EventsInTheMapEditor, ChangeMapEndsTheProgramOnlyWhenTheCountIsMissingEmptyNoNumberOrZero)
{
    const QString fatal = QString::fromUtf8(
        "Erreur : Fichier projet.ini corrompus ou introuvable, veuillez reporter ce bug sur le site de support de "
        "Tarnwick\r\nLe programme va s'arrêter");
    const struct {
        const char *cartes; // nullptr: no cartes key
        int maximum;        // 0: the fatal message
    } cases[] = {
        {"", 0},    {nullptr, 0},     {"abc", 0}, {"0", 0},   {"00", 0},  {"0.0", 0}, {"2.5", 2},
        {"3.5", 4}, {"40000", 32767}, {"-3", 1},  {" 7 ", 7}, {"0.4", 1}, {"3", 3},
    };
    for (const Edition edition : {Edition::English, Edition::French}) {
        Harness h(edition);
        Session &s = h.session;
        layOut(s);
        mapeditor *e = h.mainform->openMapEditor("01");
        e->Option1[2]->setChecked(true);
        press(e, 0, 0);
        auto *chooser = find<QScrollBar>(e, "HScroll3");
        const QByteArray ini = readBytes(s.projectIni());
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(edition == Edition::English ? "English, " : "French, ") +
                         (c.cartes ? "\"" + std::string(c.cartes) + "\"" : "missing"));
            if (c.cartes) {
                writeBytes(s.projectIni(), ini);
                Module1::writeini("Jeu", "cartes", c.cartes, s.projectIni(), Within());
            } else {
                writeBytes(s.projectIni(), QByteArray(ini).replace("cartes=1\r\n", ""));
            }
            ASSERT_EQ(Module1::readini("Jeu", "cartes", s.projectIni()), c.cartes ? c.cartes : "");
            chooser->setMaximum(9);
            const qsizetype boxes = h.dialogs.shown.size();
            const int terminated = h.shell.terminated;

            click(e, "Command19");
            if (c.maximum == 0) {
                ASSERT_EQ(h.dialogs.shown.size(), boxes + 1);
                EXPECT_EQ(h.dialogs.shown.last().text, fatal);
                EXPECT_EQ(h.dialogs.shown.last().icon, MsgIcon::Critical);
                EXPECT_EQ(h.dialogs.shown.last().title, "Erreur");
                EXPECT_EQ(h.shell.terminated, terminated + 1);
            } else {
                EXPECT_EQ(h.dialogs.shown.size(), boxes);
                EXPECT_EQ(h.shell.terminated, terminated);
                EXPECT_EQ(chooser->maximum(), c.maximum);
            }

            // Moving the chooser reads the count by the same rule and never ends the program.
            chooser->setValue(1);
            chooser->setValue(chooser->maximum());
            EXPECT_EQ(h.shell.terminated, terminated + (c.maximum == 0 ? 1 : 0));
            if (c.maximum != 0) {
                EXPECT_EQ(find<QLabel>(e, "Label12")->text(), pad2(c.maximum));
            }
        }
    }
}
