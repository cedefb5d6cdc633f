#include "fullwindows.h"
#include "harness.h"
#include "map_editor/ui/mapeditor.h"
#include "projectlayout.h"
#include "projects/module1.h"
#include "projects/newproject.h"
#include "projects/ui/controlpanel.h"
#include "projects/ui/nouvprojet.h"
#include "projects/ui/openp.h"
#include "projects/ui/var.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

// A window that keeps edits its last save could not write (a full disk, or a map whose hero
// start is no number) tries once more when it closes, and asks before it drops them; No keeps
// it open, stops a quit and stops another project from becoming current. The disk is full
// while a FileSizeLimit lives.

namespace {

// What a map's three files hold.
struct MapFiles {
    QByteArray ini, map, blocks;
    bool operator==(const MapFiles &) const = default;
};

MapFiles filesIn(const QString &project)
{
    return {readBytes(project + "/projet.ini"), readBytes(project + "/map01.map"), readBytes(project + "/map01.ev")};
}

MapFiles mapFiles(const Session &s)
{
    return filesIn(s.projectFolder());
}

void PrintTo(const MapFiles &f, std::ostream *os)
{
    *os << f.ini.toStdString() << "|" << f.map.toStdString() << "|" << f.blocks.toStdString();
}

struct Closing : ::testing::Test {
    explicit Closing(Edition edition = Edition::English) : h(edition) { layOutProject(s); }

    // A map editor on map 01 whose press (tile 1 on the first cell) the full disk refused.
    mapeditor *editorWithFailedSave()
    {
        mapeditor *e = h.mainform->openMapEditor("01");
        const FileSizeLimit full(kFull);
        e->Choixtext->setValue(2);
        press(e, 0, 0);
        return e;
    }
    // The variables editor with variable 1 ("v1") whose new start value the full disk refused.
    var *variablesWithKeptValue(const QString &typed)
    {
        Module1::writeini("Variable1", "numero", "1", s.projectIni(), Within());
        Module1::writeini("Variable1", "valeur", "v1", s.projectIni(), Within());
        Module1::writeini("Variables", "nombre", "1", s.projectIni(), Within());
        h.mainform->showVariables();
        h.settle();
        var *v = h.mainform->formsOf<var>().value(0);
        const FileSizeLimit full(kFull);
        h.dialogs.type(typed);
        v->findChild<QListWidget *>("List1")->setCurrentRow(0);
        h.settle();
        return v;
    }
    // Closes the window on a full disk, answering the question if one comes.
    bool closeOnFullDisk(Form *form, std::optional<MsgAnswer> answer)
    {
        if (answer)
            h.dialogs.answer(*answer);
        const FileSizeLimit full(kFull);
        const bool closed = form->subWindow()->close();
        h.settle();
        return closed;
    }

    Harness h;
    Session &s = h.session;
};

struct FrenchClosing : Closing {
    FrenchClosing() : Closing(Edition::French) {}
};

QString mapQuestion(const Session &s)
{
    return "Your changes to map 01 are not on disk. They could not be saved:\n" + tooLarge(s.projectIni()) + "\n" +
           tooLarge(projectPath(s, "/map01.ev")) + "\n" + tooLarge(projectPath(s, "/map01.map")) +
           "\nClose the window and lose them?";
}

} // namespace

TEST_F(Closing, MapEditorAfterAFailedSaveAsksAndYesDropsTheEdits)
{
    const MapFiles before = mapFiles(s);
    QPointer<mapeditor> e = editorWithFailedSave();
    ASSERT_EQ(h.dialogs.shown.size(), 1) << "the failed save's own report";

    EXPECT_TRUE(closeOnFullDisk(e, MsgAnswer::Yes));
    ASSERT_EQ(h.dialogs.shown.size(), 2);
    const ShownBox &question = h.dialogs.shown[1];
    EXPECT_EQ(question.text, mapQuestion(s));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Exclamation);
    EXPECT_EQ(question.title, QString());
    EXPECT_TRUE(h.mainform->formsOf<mapeditor>().isEmpty());
    EXPECT_EQ(mapFiles(s), before);
}

TEST_F(Closing, MapEditorAfterAFailedSaveNoKeepsTheWindowAndTheNextSaveWritesTheEdits)
{
    const MapFiles before = mapFiles(s);
    mapeditor *e = editorWithFailedSave();
    e->Text1->setText("Cave");

    EXPECT_FALSE(closeOnFullDisk(e, MsgAnswer::No));
    EXPECT_EQ(h.mainform->formsOf<mapeditor>(), QList<mapeditor *>{e});
    EXPECT_EQ(mapFiles(s), before);
    // No keeps the promise: the window still asks at its next closing.
    EXPECT_FALSE(closeOnFullDisk(e, MsgAnswer::No));
    EXPECT_EQ(h.dialogs.shown.size(), 3);

    // Once the disk has room, the next press writes the kept tile with the typed name.
    e->Option1[1]->setChecked(true);
    press(e, 1, 1);
    EXPECT_EQ(mapBytes(s, "01").at(6), '1');
    EXPECT_EQ(blockBytes(s, "01").at(19 + 1), '1');
    EXPECT_EQ(Module1::readini("Carte01", "nom", s.projectIni()), "Cave");
    EXPECT_TRUE(e->subWindow()->close()) << "nothing kept any more: no question";
    EXPECT_EQ(h.dialogs.shown.size(), 3);
}

// When the disk has room again by the time the window closes, the close writes the edits,
// exactly as a press would have, and asks nothing.
TEST_F(Closing, MapEditorWhoseSaveSucceedsAtCloseWritesTheEditsAndAsksNothing)
{
    const MapFiles before = mapFiles(s);
    mapeditor *e = editorWithFailedSave();
    EXPECT_TRUE(e->subWindow()->close());
    h.settle();
    EXPECT_EQ(h.dialogs.shown.size(), 1);
    EXPECT_TRUE(h.mainform->formsOf<mapeditor>().isEmpty());
    // Rows 1 to 8 as loaded, with the painted cell; row 9 is never loaded, so it is empty.
    QByteArray map = before.map.left(6 + 8 * 19) + "\r\n\r\n";
    map[6] = '1';
    EXPECT_EQ(mapBytes(s, "01"), map);
    EXPECT_EQ(blockBytes(s, "01"), before.blocks.left(8 * 19) + "\r\n\r\n");
    EXPECT_EQ(readBytes(s.projectIni()), before.ini);
}

// A hero start that is not a number keeps every press's edits in the window until it is set.
TEST_F(Closing, MapEditorWhoseSaveWasRefusedAsksAndSettingTheStartLetsItClose)
{
    const QString mapFile = projectPath(s, "/map01.map");
    QByteArray damaged = mapBytes(s, "01");
    damaged.replace(0, 2, "ab");
    writeBytes(mapFile, damaged);
    const MapFiles before = mapFiles(s);
    const QString question = "Your changes to map 01 are not on disk. They cannot be saved while its hero start is "
                             "not a number (X: \"ab\", Y: \"01\").\nClose the window and lose them?";

    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        h.dialogs.shown.clear();
        QPointer<mapeditor> e = h.mainform->openMapEditor("01");
        e->Choixtext->setValue(2);
        press(e, 0, 0);
        ASSERT_EQ(h.dialogs.shown.size(), 1) << "the refusal's own message";

        h.dialogs.answer(answer);
        EXPECT_EQ(e->subWindow()->close(), answer == MsgAnswer::Yes);
        h.settle();
        ASSERT_EQ(h.dialogs.shown.size(), 2);
        EXPECT_EQ(h.dialogs.shown[1].text, question);
        EXPECT_EQ(h.dialogs.shown[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(h.dialogs.shown[1].icon, MsgIcon::Exclamation);
        EXPECT_EQ(mapFiles(s), before);
        if (answer == MsgAnswer::Yes) {
            EXPECT_TRUE(h.mainform->formsOf<mapeditor>().isEmpty());
            continue;
        }
        // The start picked after the refusal: the close's save takes it with the kept tile.
        e->Command9_Click();
        press(e, 2, 4);
        EXPECT_TRUE(e->subWindow()->close());
        h.settle();
        EXPECT_EQ(h.dialogs.shown.size(), 3) << "only the hint of \"Change\"";
        EXPECT_EQ(mapBytes(s, "01").left(7), "0503\r\n1");
    }
}

// Only a press that saves makes kept edits: a name typed or a start picked and never followed
// by a press goes with the window, as does a window that another load has replaced.
TEST_F(Closing, WindowsWithNothingKeptCloseWithoutAQuestion)
{
    const MapFiles before = mapFiles(s);
    struct Case {
        const char *name;
        std::function<void(mapeditor *)> act;
    };
    const Case cases[] = {
        {"fresh", [](mapeditor *) {}},
        {"typed name and picked start",
         [](mapeditor *e) {
             e->Text1->setText("Cave");
             e->Command9_Click();
             press(e, 2, 4);
         }},
        {"a save that succeeded after a failed one",
         [&](mapeditor *e) {
             {
                 const FileSizeLimit full(kFull);
                 press(e, 0, 0);
             }
             press(e, 0, 1);
             writeBytes(s.projectIni(), before.ini);
             writeBytes(projectPath(s, "/map01.map"), before.map);
             writeBytes(projectPath(s, "/map01.ev"), before.blocks);
         }},
        {"another load after a failed save",
         [](mapeditor *e) {
             {
                 const FileSizeLimit full(kFull);
                 press(e, 0, 0);
             }
             e->Command1_Click();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mapeditor *e = h.mainform->openMapEditor("01");
        c.act(e);
        const int shown = int(h.dialogs.shown.size());
        EXPECT_TRUE(closeOnFullDisk(e, std::nullopt));
        EXPECT_EQ(h.dialogs.shown.size(), shown);
        EXPECT_TRUE(h.mainform->formsOf<mapeditor>().isEmpty());
        EXPECT_EQ(mapFiles(s), before);
    }

    h.mainform->showVariables();
    h.settle();
    const int shown = int(h.dialogs.shown.size());
    EXPECT_TRUE(closeOnFullDisk(h.mainform->formsOf<var>().value(0), std::nullopt));
    EXPECT_EQ(h.dialogs.shown.size(), shown);
    EXPECT_TRUE(h.mainform->formsOf<var>().isEmpty());
}

TEST_F(Closing, VariablesEditorWithAKeptValueAsks)
{
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        h.dialogs.shown.clear();
        QPointer<var> v = variablesWithKeptValue("changed");
        const QByteArray one = readBytes(s.projectIni());

        EXPECT_EQ(closeOnFullDisk(v, answer), answer == MsgAnswer::Yes);
        ASSERT_EQ(h.dialogs.shown.size(), 3) << "question, report, close question";
        const ShownBox &question = h.dialogs.shown[2];
        EXPECT_EQ(question.text, "The start value \"changed\" of variable 1 is not on disk. projet.ini could not be "
                                 "written:\n" +
                                     tooLarge(s.projectIni()) + "\nClose the window and lose it?");
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_EQ(question.icon, MsgIcon::Exclamation);
        EXPECT_EQ(readBytes(s.projectIni()), one);
        EXPECT_EQ(h.mainform->formsOf<var>().isEmpty(), answer == MsgAnswer::Yes);
        if (answer == MsgAnswer::Yes)
            continue;
        // Room again: the next close writes the value, byte for byte as a press would, and asks
        // nothing.
        EXPECT_TRUE(v->subWindow()->close());
        h.settle();
        EXPECT_EQ(h.dialogs.shown.size(), 3);
        QByteArray expected = one;
        expected.replace("valeur=v1", "valeur=changed");
        EXPECT_EQ(readBytes(s.projectIni()), expected);
        EXPECT_TRUE(h.mainform->formsOf<var>().isEmpty());
    }
}

// The event panel keeps its lines after a Save that did not reach the disk, so a closing window
// writes them once more and asks before they are lost; Cancel drops them on purpose.
TEST_F(Closing, EventPanelWithLinesASaveCouldNotWrite)
{
    const struct {
        const char *name;
        // The answer to the question; none when the close writes the lines or Cancel dropped them.
        std::optional<MsgAnswer> answer;
        bool diskFullAtClose, cancelFirst;
        bool closes;
        bool written;
    } cases[] = {
        {"Yes drops the lines", MsgAnswer::Yes, true, false, true, false},
        {"No keeps the window", MsgAnswer::No, true, false, false, false},
        {"a save that succeeds at close", std::nullopt, false, false, true, true},
        {"Cancel dropped them", std::nullopt, true, true, true, false},
    };
    int column = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a cell of its own: row 1, columns 2, 3 ...
        ++column;
        const QString cell = projectPath(s, "/ev/map01/ev1" + QString::number(column));
        writeBytes(cell, "\r\nold\r\n");
        h.dialogs.shown.clear();
        mapeditor *e = h.mainform->openMapEditor("01");
        e->Option1[2]->setChecked(true);
        press(e, 0, column - 1);
        click(e, "Command15");
        {
            const FileSizeLimit full(kFull);
            click(e, "Command2");
        }
        ASSERT_EQ(h.dialogs.shown.size(), 1) << "the failed Save's own report";
        if (c.cancelFirst)
            click(e, "Command20");
        QPointer<mapeditor> window = e;
        bool closed = false;
        if (c.diskFullAtClose) {
            closed = closeOnFullDisk(e, c.answer);
        } else {
            closed = e->subWindow()->close();
            h.settle();
        }
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(h.mainform->formsOf<mapeditor>().isEmpty(), c.closes);
        EXPECT_EQ(readBytes(cell), c.written ? "\r\nold\r\nend\r\n" : "\r\nold\r\n");
        if (c.answer) {
            ASSERT_EQ(h.dialogs.shown.size(), 2);
            EXPECT_EQ(h.dialogs.shown[1].text, "The events of the cell in row 1, column " + QString::number(column) +
                                                   " of map 01 are not on disk. They could not be saved:\n" +
                                                   tooLarge(cell) + "\nClose the window and lose them?");
            EXPECT_EQ(h.dialogs.shown[1].buttons, MsgButtons::YesNo);
            EXPECT_EQ(h.dialogs.shown[1].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_EQ(h.dialogs.shown.size(), 1);
        }
        if (!c.closes) {
            // The lines are still there, and the next Save writes them once the disk has room.
            EXPECT_EQ(window->panel()->lines(), (QStringList{"old", "end"}));
            click(window, "Command2");
            EXPECT_EQ(readBytes(cell), "\r\nold\r\nend\r\n");
            EXPECT_TRUE(window->subWindow()->close()) << "nothing kept any more";
            h.settle();
        }
    }
}

TEST_F(FrenchClosing, TheQuestionsInFrench)
{
    mapeditor *e = editorWithFailedSave();
    EXPECT_FALSE(closeOnFullDisk(e, MsgAnswer::No));
    EXPECT_EQ(h.dialogs.shown.last().text,
              QString::fromUtf8("Vos modifications de la carte 01 ne sont pas sur le disque. Elles n'ont pas pu être "
                                "sauvées :\n") +
                  tooLarge(s.projectIni(), Edition::French) + "\n" +
                  tooLarge(projectPath(s, "/map01.ev"), Edition::French) + "\n" +
                  tooLarge(projectPath(s, "/map01.map"), Edition::French) +
                  QString::fromUtf8("\nFermer la fenêtre et les perdre ?"));

    // An addition whose number went in, not its value.
    h.mainform->showVariables();
    h.settle();
    var *v = h.mainform->formsOf<var>().value(0);
    {
        const FileSizeLimit nearlyFull(readBytes(s.projectIni()).size() + 25);
        h.dialogs.type("7");
        click(v, "Command1");
    }
    EXPECT_FALSE(closeOnFullDisk(v, MsgAnswer::No));
    EXPECT_EQ(h.dialogs.shown.last().text,
              QString::fromUtf8("La variable 1, de valeur de départ « 7 », n'a pas été ajoutée. projet.ini n'a pas "
                                "pu être écrit :\n") +
                  tooLarge(s.projectIni(), Edition::French) + QString::fromUtf8("\nFermer la fenêtre et la perdre ?"));
    EXPECT_EQ(h.dialogs.shown.last().icon, MsgIcon::Exclamation);
}

// The dashboard asks first, as always; then each window with kept edits. Nothing closes until
// all have agreed.
TEST_F(Closing, QuittingAsksTheWindowsWithKeptEditsAndNoClosesNothing)
{
    h.mainform->showDashboard();
    h.settle();
    editorWithFailedSave();
    variablesWithKeptValue("changed");
    const QList<Form *> before = h.mainform->forms();
    const MapFiles files = mapFiles(s);
    h.dialogs.shown.clear();

    const struct {
        const char *name;
        QList<MsgAnswer> answers;
        int asked;
    } refusals[] = {
        {"No to the dashboard", {MsgAnswer::No}, 1},
        {"No to the map editor", {MsgAnswer::Yes, MsgAnswer::No}, 2},
        {"No to the variables editor", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No}, 3},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        h.dialogs.shown.clear();
        for (const MsgAnswer a : c.answers)
            h.dialogs.answer(a);
        {
            const FileSizeLimit full(kFull);
            EXPECT_FALSE(h.mainform->close());
        }
        h.settle();
        ASSERT_EQ(h.dialogs.shown.size(), c.asked);
        EXPECT_EQ(h.dialogs.shown[0].text, "Quitter Tarnwick ?");
        if (c.asked > 1) {
            EXPECT_EQ(h.dialogs.shown[1].text, mapQuestion(s));
        }
        if (c.asked > 2) {
            EXPECT_TRUE(h.dialogs.shown[2].text.startsWith("The start value \"changed\" of variable 1"));
        }
        EXPECT_TRUE(h.mainform->isVisible());
        EXPECT_EQ(h.mainform->forms(), before);
        EXPECT_TRUE(h.mainform->dashboard());
        EXPECT_EQ(mapFiles(s), files);
    }

    h.dialogs.shown.clear();
    for (int i = 0; i < 3; ++i)
        h.dialogs.answer(MsgAnswer::Yes);
    {
        const FileSizeLimit full(kFull);
        EXPECT_TRUE(h.mainform->close());
    }
    h.settle();
    EXPECT_EQ(h.dialogs.shown.size(), 3);
    EXPECT_TRUE(h.mainform->forms().isEmpty());
    EXPECT_EQ(mapFiles(s), files);
}

// No to a window of the current project leaves that project current with its windows, and
// the other project untouched; Yes opens it, and the edits go nowhere.
TEST_F(Closing, OpeningAnotherProjectAsksFirst)
{
    ASSERT_EQ(newproject::create(h.tool.path(), "Other", "Bea", Edition::English), "");
    const QString other = h.tool.file("/projets/Other");
    const QByteArray otherIni = readBytes(other + "/projet.ini"), otherMap = readBytes(other + "/map01.map");
    h.mainform->showDashboard();
    h.settle();
    QPointer<mapeditor> e = editorWithFailedSave();
    const QString demo = s.projectFolder();
    const MapFiles files = filesIn(demo);
    const QString question = mapQuestion(s);
    h.mainform->showOpenProject();
    h.settle();
    openp *dialog = h.mainform->formsOf<openp>().value(0);
    ASSERT_TRUE(dialog);
    dialog->findChild<FolderList *>("Dir1")->setPath(other);

    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        h.dialogs.shown.clear();
        h.dialogs.answer(answer);
        {
            const FileSizeLimit full(kFull);
            click(dialog, "Command1");
            h.settle();
        }
        ASSERT_EQ(h.dialogs.texts(), QStringList{question});
        EXPECT_EQ(readBytes(other + "/projet.ini"), otherIni);
        EXPECT_EQ(readBytes(other + "/map01.map"), otherMap);
        EXPECT_EQ(filesIn(demo), files);
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(s.currentProject(), "Demo");
            EXPECT_EQ(h.mainform->formsOf<mapeditor>(), QList<mapeditor *>{e.data()});
            EXPECT_EQ(h.mainform->formsOf<openp>(), QList<openp *>{dialog});
        }
    }
    EXPECT_EQ(s.currentProject(), "Other");
    EXPECT_TRUE(h.mainform->formsOf<openp>().isEmpty());
    const QList<mapeditor *> editors = h.mainform->formsOf<mapeditor>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_TRUE(!e || e->isClosed()) << "the one open is Other's";
}

// A new project asks before anything is written, after the checks of its name: a name that
// is refused asks nothing.
TEST_F(Closing, CreatingAProjectAsksFirstAndNoWritesNothing)
{
    mapeditor *e = editorWithFailedSave();
    const MapFiles files = mapFiles(s);
    h.mainform->showNewProject();
    h.settle();
    nouvprojet *dialog = h.mainform->formsOf<nouvprojet>().value(0);
    ASSERT_TRUE(dialog);
    auto *name = dialog->findChild<QLineEdit *>("Text1");

    for (const char *refused : {"a/b", "Demo", ""}) {
        SCOPED_TRACE(refused);
        h.dialogs.shown.clear();
        name->setText(refused);
        click(dialog, "Command1");
        ASSERT_EQ(h.dialogs.shown.size(), 1);
        EXPECT_EQ(h.dialogs.shown[0].icon, MsgIcon::Critical) << "the refusal alone";
    }
    EXPECT_TRUE(h.dialogs.shown[0].text.endsWith("The project has no name."));

    h.dialogs.shown.clear();
    name->setText("Fresh");
    h.dialogs.answer(MsgAnswer::No);
    {
        const FileSizeLimit full(kFull);
        click(dialog, "Command1");
        h.settle();
    }
    EXPECT_EQ(h.dialogs.texts(), QStringList{mapQuestion(s)});
    EXPECT_FALSE(QFileInfo::exists(h.tool.file("/projets/Fresh")));
    EXPECT_EQ(s.currentProject(), "Demo");
    EXPECT_EQ(h.mainform->formsOf<mapeditor>(), QList<mapeditor *>{e});
    EXPECT_EQ(h.mainform->formsOf<nouvprojet>(), QList<nouvprojet *>{dialog});
    EXPECT_EQ(mapFiles(s), files);

    // With room again the window's save succeeds, into its own project, before the new one is
    // made; nothing is asked.
    h.dialogs.shown.clear();
    const QString demo = s.projectFolder();
    click(dialog, "Command1");
    h.settle();
    EXPECT_TRUE(h.dialogs.shown.isEmpty());
    EXPECT_EQ(s.currentProject(), "Fresh");
    EXPECT_EQ(readBytes(demo + "/map01.map").at(6), '1');
    EXPECT_EQ(mapBytes(s, "01"), templateCopy(s, "ftgmma.dat"));
}
