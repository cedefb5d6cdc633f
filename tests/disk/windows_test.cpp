/*
 * Drives the real editor windows through a Harness while a FileSizeLimit makes writes fail, then
 * checks each window's message boxes, the bytes left on disk, and that a later action with room
 * writes what the window kept. The Window fixture lays out a project before every test; the
 * standalone tests build their own Harness when they need the French edition or the start-up path.
 * Each test reads the old bytes before its limited block, and the block's closing brace is where
 * writes may succeed again. Message texts are compared whole, including the platform's reason
 * built by tooLarge or fileTooLarge.
 */
#include "fullwindows.h"
#include "harness.h"
#include "map_editor/mapdocument.h"
#include "map_editor/tilesets.h"
#include "map_editor/ui/mapeditor.h"
#include "projectlayout.h"
#include "projects/module1.h"
#include "projects/ui/controlpanel.h"
#include "projects/ui/nouvprojet.h"
#include "projects/ui/var.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

// Every window whose save did not reach the disk says so once, names the file and the
// platform's reason, leaves the old files as they were, and keeps what the user made so that
// the next press or Save, once there is room, writes it all. The disk is full while a
// FileSizeLimit lives.

namespace {

// Sends one mouse-down to the map picture with fixed arguments; the tests use it as one more press
// whose save writes what the window kept.
void pressBeside(mapeditor *e)
{
    e->CarteImg_MouseDown(2, 0, 7150, 100);
}

struct Window : ::testing::Test {
    Harness h;
    Session &s = h.session;
    // Every test starts from the laid-out project, so bytes read at the top of a test are the
    // state before any window acted.
    void SetUp() override { layOutProject(s); }
    // Shorthand for a path inside this session's project folder.
    QString project(const QString &part) const { return projectPath(s, part); }
};

} // namespace

TEST_F(Window, MapEditorPressesAreToldOnceAndTheNextSaveWritesThemAll)
{
    // The editor opens before the limit, so whatever it reads or writes while opening happens with
    // room.
    mapeditor *e = h.mainform->openMapEditor("01");
    // Snapshot of the three files a map save touches; after the failing stretch each must match it
    // byte for byte.
    const QByteArray ini = readBytes(s.projectIni()), map = mapBytes(s, "01"), blocks = blockBytes(s, "01");
    {
        // Every write inside these braces runs under the limit, which the destructor lifts at the
        // closing brace.
        const FileSizeLimit full(kFull);
        e->Choixtext->setValue(2);
        press(e, 0, 0);
        e->Option1[1]->setChecked(true);
        press(e, 1, 1);
        e->Text1->setText("Cave");
        e->Command9_Click();
        press(e, 2, 4);
        pressBeside(e);
    }
    EXPECT_EQ(readBytes(s.projectIni()), ini);
    EXPECT_EQ(mapBytes(s, "01"), map);
    EXPECT_EQ(blockBytes(s, "01"), blocks);
    // Five failing actions give a single failure box; the other box is the one the assertion's own
    // message names.
    ASSERT_EQ(h.dialogs.shown.size(), 2) << "one message for the stretch, and the hero start's hint";
    // The box names each file that failed, in the order projet.ini, the .ev file and the .map
    // file, each with the platform's reason.
    EXPECT_EQ(h.dialogs.shown[0].text, "Map 01 could not be saved:\n" + tooLarge(s.projectIni()) + "\n" +
                                           tooLarge(project("/map01.ev")) + "\n" + tooLarge(project("/map01.map")) +
                                           "\nThe window keeps your changes: the next press on the map that saves "
                                           "writes them all.");
    EXPECT_EQ(h.dialogs.shown[0].icon, MsgIcon::Exclamation);

    // With room again one press writes everything kept: tiles, blocks and the name typed before
    // Command9_Click, checked by the three lines below, with no new box.
    pressBeside(e);
    EXPECT_EQ(mapBytes(s, "01").left(7), "0503\r\n1");
    EXPECT_EQ(blockBytes(s, "01").at(19 + 1), '1');
    EXPECT_EQ(Module1::readini("Carte01", "nom", s.projectIni()), "Cave");
    EXPECT_EQ(h.dialogs.shown.size(), 2);

    // A save that succeeded lets the next failure be told again.
    {
        // The successful save above re-arms the message, so this stretch of two failing presses
        // adds exactly one box, making three.
        const FileSizeLimit full(kFull);
        press(e, 0, 1);
        press(e, 0, 2);
    }
    EXPECT_EQ(h.dialogs.shown.size(), 3);
}

TEST(FullDiskWindow, EventPanelSaveKeepsThePanelOpenWithItsLines)
{
    // The French edition is used so the panel's failure message is checked in its French wording.
    Harness h(Edition::French);
    layOutProject(h.session);
    const QString cell = projectPath(h.session, "/ev/map01/ev12");
    // Known old contents, which the failed save must leave as they are.
    writeBytes(cell, "\r\nold\r\n");
    mapeditor *e = h.mainform->openMapEditor("01");
    e->Option1[2]->setChecked(true);
    press(e, 0, 1);
    // Command15 appends an "end" line to the opened panel; that unsaved line is what the failing
    // save must keep.
    click(e, "Command15");
    {
        const FileSizeLimit full(kFull);
        click(e, "Command2");
    }
    EXPECT_EQ(readBytes(cell), "\r\nold\r\n");
    ASSERT_EQ(h.dialogs.shown.size(), 1);
    EXPECT_EQ(h.dialogs.shown[0].text, QString::fromUtf8("Les événements de la case ligne 1, colonne 2 n'ont pas pu "
                                                         "être sauvés :\n") +
                                           tooLarge(cell, Edition::French) +
                                           QString::fromUtf8("\nLe panneau reste ouvert avec ses lignes ; cliquez de "
                                                             "nouveau sur « Sauver » pour les écrire."));
    // The panel still holds both the old line and the unsaved "end".
    EXPECT_EQ(e->panel()->lines(), (QStringList{"old", "end"}));
    EXPECT_FALSE(e->CarteImg->isEnabled()) << "the panel is still open";

    // With room, the same button writes the lines with CRLF endings and closes the panel,
    // re-enabling the map without a new box.
    click(e, "Command2");
    EXPECT_EQ(readBytes(cell), "\r\nold\r\nend\r\n");
    EXPECT_TRUE(e->CarteImg->isEnabled());
    EXPECT_EQ(h.dialogs.shown.size(), 1);
}

TEST_F(Window, VariablesEditorKeepsATypedValueForTheNextPress)
{
    h.mainform->showVariables();
    h.settle();
    // value(0) yields null when no such form exists, hence the ASSERT before use.
    var *v = h.mainform->formsOf<var>().value(0);
    ASSERT_TRUE(v);
    auto *list = v->findChild<QListWidget *>("List1");
    const QString ini = s.projectIni();
    const QByteArray before = readBytes(ini);
    const QString notWritten = "projet.ini could not be written:\n" + tooLarge(ini) + "\n";
    const QString kept = "The start value you typed is kept: the next press on \"Add a variable\" or on a variable "
                         "writes it.";

    // No room for the number: nothing is asked and nothing changes.
    {
        const FileSizeLimit full(kFull);
        // With no room the first write already fails, so no start value is asked and projet.ini is
        // unchanged.
        click(v, "Command1");
    }
    EXPECT_EQ(readBytes(ini), before);
    ASSERT_EQ(h.dialogs.texts(), QStringList{"Variable 1 was not added: " + notWritten + "Nothing was changed."});

    // Room for the number, not for the typed value: the value is kept, and the next press
    // writes it without asking again.
    const QString typed(40, QLatin1Char('v'));
    {
        // Old size plus 25 bytes fits the 23 bytes of "[Variable1]\r\nnumero=1\r\n" but not the
        // further "valeur=" line holding the 40 typed characters plus CRLF, 49 bytes.
        const FileSizeLimit nearlyFull(before.size() + 25);
        // The answer is queued before the press because the start-value box is shown while the
        // press is handled.
        h.dialogs.type(typed);
        click(v, "Command1");
    }
    EXPECT_EQ(readBytes(ini), before + "[Variable1]\r\nnumero=1\r\n");
    // Three boxes: the first failure, the start-value prompt, and this failure.
    ASSERT_EQ(h.dialogs.shown.size(), 3);
    EXPECT_EQ(h.dialogs.shown[2].text, "Variable 1 was not added: " + notWritten + kept);
    // With room, this press writes the kept value without asking again; in the file the old last
    // three bytes become "1\r\n".
    click(v, "Command1");
    EXPECT_EQ(readBytes(ini),
              before.chopped(3) + "1\r\n[Variable1]\r\nnumero=1\r\nvaleur=" + typed.toLatin1() + "\r\n");
    EXPECT_EQ(h.dialogs.shown.size(), 3) << "nothing asked again";
    EXPECT_EQ(list->count(), 1);

    // A changed start value is kept the same way, and written by the next addition.
    const QByteArray one = readBytes(ini);
    {
        const FileSizeLimit full(kFull);
        h.dialogs.type("changed");
        // Choosing a row asks for a new start value, answered by the queued "changed", whose save
        // fails under the limit.
        list->setCurrentRow(0);
        // Pending events are run while the limit still holds, so the save they trigger fails.
        h.settle();
    }
    EXPECT_EQ(readBytes(ini), one);
    EXPECT_EQ(h.dialogs.shown.last().text, "The start value of variable 1 was not saved: " + notWritten + kept);
    h.dialogs.type("2");
    // The next addition writes the kept "changed" for variable 1 and the new "2" for variable 2,
    // and raises the count to 2.
    click(v, "Command1");
    EXPECT_EQ(Module1::readini("Variable1", "valeur", ini), "changed");
    EXPECT_EQ(Module1::readini("Variable2", "valeur", ini), "2");
    EXPECT_EQ(Module1::readini("Variables", "nombre", ini), "2");
    // Every queued answer was used, so no box asked for more than the test supplied.
    EXPECT_EQ(h.dialogs.pending(), 0);
}

TEST_F(Window, NewMapLeavesNothingOfAMapItCouldNotWrite)
{
    mapeditor *e = h.mainform->openMapEditor("01");
    const QByteArray ini = readBytes(s.projectIni());
    {
        const FileSizeLimit full(kFull);
        e->Command5_Click();
    }
    EXPECT_EQ(readBytes(s.projectIni()), ini);
    // None of the folders or files made for map 02 remain after the failure.
    for (const char *made : {"/images/map02", "/ev/map02", "/map02.ev", "/map02.map"})
        EXPECT_FALSE(QFileInfo::exists(project(made))) << made;
    ASSERT_EQ(h.dialogs.texts(),
              QStringList{"Map 02 was not created: a file could not be written:\n" + tooLarge(project("/map02.ev")) +
                          "\nThe folders and files made for it were removed, and projet.ini still counts the maps it "
                          "had."});
    // The editor stays on map 01, since map 02 was never made.
    EXPECT_EQ(e->Tag(), "01");

    // With room the same button creates map 02, whose map file equals the template copy of
    // ftgmma.dat.
    e->Command5_Click();
    EXPECT_EQ(e->Tag(), "02");
    EXPECT_EQ(mapBytes(s, "02"), templateCopy(s, "ftgmma.dat"));
    EXPECT_EQ(h.dialogs.shown.size(), 1);
}

TEST_F(Window, ChangeTextureTellsWhatOfProjetIniAndTheSheetWasWritten)
{
    mapeditor *e = h.mainform->openMapEditor("01");
    const QString sheet = projectPath(s, "/images/map01/terrain.png");
    const QByteArray oldSheet = readBytes(sheet), ini = readBytes(s.projectIni());
    e->Command11_Click();
    // Moving the bar to 2 before pressing Command14 selects tile set 02, the value later read from
    // projet.ini.
    e->HScroll2->setValue(2);
    {
        const FileSizeLimit full(kFull);
        // With no room neither projet.ini nor the sheet changes.
        e->Command14_Click();
    }
    EXPECT_EQ(readBytes(s.projectIni()), ini);
    EXPECT_EQ(readBytes(sheet), oldSheet);
    {
        // Room for projet.ini, not for the sheet.
        const FileSizeLimit nearlyFull(2000);
        // A 2000-byte limit lets projet.ini be written but not the sheet, so the map switches set
        // while its old sheet stays.
        e->Command14_Click();
    }
    EXPECT_EQ(Module1::readini("Carte01", "texture", s.projectIni()), "02");
    EXPECT_EQ(readBytes(sheet), oldSheet);
    // texts() holds both boxes, the first from the fully blocked press.
    EXPECT_EQ(h.dialogs.texts(),
              (QStringList{"Map 01 keeps its tile set: projet.ini could not be written:\n" + tooLarge(s.projectIni()) +
                               "\nNeither projet.ini nor the map's sheet was changed.",
                           "Map 01 now uses tile set 02, but its sheet could not be copied:\n" + tooLarge(sheet) +
                               "\nThe map's sheet in the project was not replaced."}));

    // With room the sheet is copied from the tool folder's set 02, and no new box appears.
    e->Command14_Click();
    EXPECT_EQ(readBytes(sheet), readBytes(tilesets::sheetPath(s.toolFolder(), "02")));
    EXPECT_EQ(h.dialogs.shown.size(), 2);
}

TEST_F(Window, ResetToldOnceForTheCellsItCouldNotEmpty)
{
    mapeditor *e = h.mainform->openMapEditor("01");
    const QString first = project("/ev/map01/ev11");
    // One cell gets contents, which the failed reset must leave in place.
    writeBytes(first, "\r\nscreen.waitVblankStart(1)\r\n");
    {
        const FileSizeLimit full(kFull);
        // Yes is queued for the confirmation box, which becomes shown[0].
        h.dialogs.answer(MsgAnswer::Yes);
        e->Command10_Click();
    }
    EXPECT_EQ(readBytes(first), "\r\nscreen.waitVblankStart(1)\r\n");
    // A failed reset creates no cell file that was absent.
    EXPECT_FALSE(QFileInfo::exists(project("/ev/map01/ev12")));
    ASSERT_EQ(h.dialogs.shown.size(), 2);
    // The message gives the count of cells that failed and names only the first one.
    EXPECT_EQ(h.dialogs.shown[1].text, "Map 01 was set to zero in the window, but 136 of its 136 cell event files "
                                       "could not be emptied and keep their events; the first:\n" +
                                           tooLarge(first) + "\nPress \"Reset the map to zero\" again to empty them.");

    // With room the reset empties the cell that had events and also writes cells that had no file,
    // such as ev817; only the confirmation box is added.
    h.dialogs.answer(MsgAnswer::Yes);
    e->Command10_Click();
    EXPECT_EQ(readBytes(first), "\r\n");
    EXPECT_EQ(readBytes(project("/ev/map01/ev817")), "\r\n");
    EXPECT_EQ(h.dialogs.shown.size(), 3);
}

TEST(FullDiskWindow, CreateTakesItsFailurePathWithThePlatformsReason)
{
    Harness h;
    // Start-up and the new-project dialog each need settle() to run their queued events before the
    // dialog can be found.
    h.mainform->startUp();
    h.settle();
    h.mainform->showNewProject();
    h.settle();
    nouvprojet *dialog = h.mainform->formsOf<nouvprojet>().value(0);
    ASSERT_TRUE(dialog);
    auto *name = dialog->findChild<QLineEdit *>("Text1");
    const QString data = h.tool.file("/data/images/personnages/perso01/dos1.png");
    const QString projets = h.tool.file("/projets/");
    // Each case pairs a project name with a limit and the failure text expected after the generic
    // message.
    const struct {
        const char *name;
        rlim_t limit;
        QString failure;
    } cases[] = {
        {"First", kFull, "The file " + projets + "First/projet.ini could not be written: " + fileTooLarge()},
        // Room for projet.ini, not for the first sprite.
        {"Second", 300,
         "The file " + data + " could not be copied to " + projets +
             "Second/images/personnages/hero/dos1.png: " + fileTooLarge()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        name->setText(c.name);
        {
            const FileSizeLimit full(c.limit);
            click(dialog, "Command1");
        }
        ASSERT_FALSE(h.dialogs.shown.isEmpty());
        // The fixed generic text is followed after CRLF by the case's own failure line.
        EXPECT_EQ(h.dialogs.shown.last().text,
                  QString::fromUtf8("Erreur , des données essentiels au fonctionnement du programme sont manquantes ou "
                                    "corrompus , veuillez réinstaller Tarnwick 3\r\n") +
                      c.failure);
        EXPECT_EQ(h.dialogs.shown.last().icon, MsgIcon::Critical);
        // A failed Create opens no project and leaves the same dialog instance open.
        EXPECT_TRUE(h.session.currentProject().isEmpty());
        EXPECT_EQ(h.mainform->formsOf<nouvprojet>().value(0), dialog) << "the dialog stays open";
    }

    // With no limit a third name succeeds: the project opens and exactly one map editor is shown.
    name->setText("Third");
    click(dialog, "Command1");
    h.settle();
    EXPECT_EQ(h.session.currentProject(), "Third");
    EXPECT_EQ(h.mainform->formsOf<mapeditor>().size(), 1);
}

TEST(FullDiskWindow, TestGameNamesOnlyWhatIsOnDiskAndStartsNoPlayer)
{
    // cartes is the map count written to projet.ini; the message uses placeholders filled once the
    // harness knows its paths.
    const struct {
        const char *name;
        rlim_t limit;
        const char *cartes;
        QString message;
    } cases[] = {
        {"variables.lua", kFull, "1",
         "<project>/variables.lua could not be written (<reason>).\nvariables.lua and ev.lua were not written."},
        // variables.lua fits; ev.lua, three maps of it, is over 16 KB.
        {"ev.lua", 1000, "3",
         "<project>/ev.lua could not be written (<reason>).\nvariables.lua was written; ev.lua was not."},
        // Both scripts of a project without maps fit; the boot script does not.
        {"boot script", 60, "0",
         "The boot script could not be written: <tool>/index.lua (<reason>)\nLua Player was not started."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Harness per case, so boxes and player starts are counted from zero.
        Harness h;
        layOutProject(h.session);
        // Maps 02 and 03 always exist on disk; the case's cartes decides how many maps the project
        // counts.
        for (int m = 2; m <= 3; ++m)
            addMap(h.session, pad2(m));
        Module1::writeini("Jeu", "cartes", c.cartes, h.session.projectIni(), Within());
        // A player file is put in the tool folder so the run with room has something to start.
        writeBytes(h.tool.file("/luaplayer.exe"), "#!/bin/sh\n");
        h.mainform->showDashboard();
        h.settle();
        Controlpanel *dashboard = h.mainform->dashboard();
        ASSERT_TRUE(dashboard);
        {
            const FileSizeLimit full(c.limit);
            dashboard->tester();
        }
        QString expected = c.message;
        expected.replace("<project>", h.session.projectFolder())
            .replace("<tool>", h.tool.path())
            .replace("<reason>", fileTooLarge());
        EXPECT_EQ(h.dialogs.texts(), QStringList{expected});
        // No player is started when a script could not be written.
        EXPECT_TRUE(h.shell.started.isEmpty());

        // With room the same call writes the scripts and starts one player, without another box.
        dashboard->tester();
        EXPECT_EQ(h.shell.started.size(), 1);
        EXPECT_EQ(h.dialogs.shown.size(), 1);
    }
}
