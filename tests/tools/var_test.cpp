/*
 * Tests the variables window against exact bytes of the project ini. Adding a variable writes its
 * number before the start-value question is asked, then writes the value and the new count.
 * Picking a list item rewrites only that item's start value, and counts that are not whole numbers
 * from 0 to 32767 are reported and block writing. Other tests check that the single window rereads
 * the ini on each activation, how cancelled or dismissed boxes are treated, and the captions and
 * geometry of both editions. Answers are scripted through h.dialogs before each click.
 */
#include "harness.h"
#include "project.h"
#include "projects/ui/gameoptions.h"
#include "projects/ui/var.h"
#include "toolfolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The prompt that every start-value box is expected to show.
const QString kQuestion = QString::fromUtf8("Taper la valeur de départ de la variable");

// Label2 shows the count, List1 lists the variables, and Command1 adds one.
struct Editor {
    var *form;
    QLabel *count;
    QListWidget *list;
    QPushButton *add;
};

Editor showEditor(Harness &h)
{
    h.mainform->showVariables();
    h.settle();
    // value(0) gives null rather than failing when no var window exists, and the EXPECT then
    // reports that case.
    var *v = h.mainform->formsOf<var>().value(0);
    EXPECT_NE(v, nullptr);
    return {v, v->findChild<QLabel *>("Label2"), v->findChild<QListWidget *>("List1"),
            v->findChild<QPushButton *>("Command1")};
}

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QString item(int n, const char *value)
{
    // item(2, "v2") gives "2 | Valeur de départ : v2", which is the text of one list row.
    return QString::number(n) + QString::fromUtf8(" | Valeur de départ : ") + QString::fromUtf8(value);
}

// Lays out n variables whose start values are "v1", "v2", ...
void writeVariables(const QString &ini, int n)
{
    // Each section VariableN holds numero and valeur, and nombre is written last, once the
    // sections exist.
    for (int i = 1; i <= n; ++i) {
        Module1::writeini("Variable" + QString::number(i), "numero", QString::number(i), ini, Within());
        Module1::writeini("Variable" + QString::number(i), "valeur", "v" + QString::number(i), ini, Within());
    }
    Module1::writeini("Variables", "nombre", QString::number(n), ini, Within());
}

} // namespace

TEST(Variables, AddingWritesNumberValueAndCountAndListsTheVariable)
{
    Harness h;
    const QString ini = makeProject(h);
    Editor e = showEditor(h);
    EXPECT_EQ(e.count->text(), "0");
    EXPECT_EQ(e.list->count(), 0);

    h.dialogs.type("5");
    e.add->click();
    // chopped(3) strips the last three bytes of the new project's file, and "1" with CR LF takes
    // their place. This shows the count was rewritten in place before the new section was
    // appended.
    EXPECT_EQ(readBytes(ini), kNewProjectIni.chopped(3) + "1\r\n[Variable1]\r\nnumero=1\r\nvaleur=5\r\n");
    EXPECT_EQ(e.count->text(), "1");
    EXPECT_EQ(items(e.list), QStringList{item(1, "5")});
    ASSERT_EQ(h.dialogs.shown.size(), 1);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Input);
    EXPECT_EQ(h.dialogs.shown[0].text, kQuestion);
    EXPECT_EQ(h.dialogs.shown[0].title, QString());
}

TEST(Variables, TheNumberIsOnDiskBeforeTheQuestionIsAsked)
{
    // Boxes that note what projet.ini holds while the question is open.
    struct PeekingDialogs : ScriptedDialogs {
        QString ini;
        QByteArray seen;
        // The file is read before delegating, so seen holds its state at the moment the question
        // opens. The reply still comes from the queue.
        QString input(const QString &prompt, const QString &title) override
        {
            seen = readBytes(ini);
            return ScriptedDialogs::input(prompt, title);
        }
    };
    // The session is built by hand instead of with Harness so that it uses PeekingDialogs.
    ToolFolder tool;
    PeekingDialogs dialogs;
    FakeShell shell;
    Session session(tool.path(), Edition::English, dialogs, shell);
    Mainform mainform(session);
    mainform.show();
    // ini is set before the click so the override knows which file to read.
    dialogs.ini = makeProject(tool, session);
    mainform.showVariables();
    QApplication::processEvents();

    dialogs.type("5");
    mainform.formsOf<var>().value(0)->findChild<QPushButton *>("Command1")->click();
    // Only numero is on disk when the box opens, and the count still has its new-project value.
    // The start value and the new count are written after the answer.
    EXPECT_EQ(dialogs.seen, kNewProjectIni + "[Variable1]\r\nnumero=1\r\n");
}

TEST(Variables, CancellingTheQuestionStillAddsTheVariableWithAnEmptyValue)
{
    Harness h;
    const QString ini = makeProject(h);
    Editor e = showEditor(h);
    // cancel queues the empty text, and input() returns it as the answer.
    h.dialogs.cancel();
    e.add->click();
    EXPECT_EQ(readBytes(ini), kNewProjectIni.chopped(3) + "1\r\n[Variable1]\r\nnumero=1\r\nvaleur=\r\n");
    EXPECT_EQ(Module1::readini("Variable1", "valeur", ini), "");
    EXPECT_EQ(e.count->text(), "1");
    EXPECT_EQ(items(e.list), QStringList{item(1, "")});
}

TEST(Variables, SelectingAnItemReplacesOnlyThatStartValue)
{
    struct Case {
        const char *name;
        bool cancel;
        const char *answer;
        bool byMouse;
    };
    // Row 2 is changed three ways: by setCurrentRow with 42 typed, by setCurrentRow with the box
    // cancelled, and by a mouse click on the row's centre answered with 7.
    for (const Case c : {Case{"typed", false, "42", false}, Case{"cancelled", true, "", false},
                         Case{"clicked", false, "7", true}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString ini = makeProject(h);
        writeVariables(ini, 2);
        const QByteArray before = readBytes(ini);
        Editor e = showEditor(h);
        ASSERT_EQ(items(e.list), (QStringList{item(1, "v1"), item(2, "v2")}));

        if (c.cancel)
            h.dialogs.cancel();
        else
            h.dialogs.type(c.answer);
        if (c.byMouse) {
            // A press and a release on the viewport at the row's centre select the row the way a
            // user's click does.
            const QPoint at = e.list->visualItemRect(e.list->item(1)).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, e.list->viewport()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(e.list->viewport(), &event);
            }
        } else {
            e.list->setCurrentRow(1);
        }
        h.settle();
        EXPECT_EQ(h.dialogs.texts(), QStringList{kQuestion});
        QByteArray expected = before;
        // Only row 2's valeur line changes, and in the cancelled case it becomes "valeur=" with
        // nothing after it. The v1 line and the count stay as they were.
        expected.replace("valeur=v2", QByteArray("valeur=") + c.answer);
        EXPECT_EQ(readBytes(ini), expected);
        EXPECT_EQ(items(e.list), (QStringList{item(1, "v1"), item(2, c.answer)}));
        EXPECT_TRUE(e.list->selectedItems().isEmpty()) << "the rebuilt list has nothing selected";
        // A pending count of 0 shows the one queued answer was used, so selecting asked exactly
        // one question.
        EXPECT_EQ(h.dialogs.pending(), 0);
    }
}

TEST(Variables, TheTenthVariableTakesSectionVariable10)
{
    Harness h;
    const QString ini = makeProject(h);
    // Nine variables are written first, so this add crosses to two digits: section Variable10, a
    // nombre of 10, and row 10 at index 9.
    writeVariables(ini, 9);
    Editor e = showEditor(h);
    EXPECT_EQ(e.count->text(), "9");
    h.dialogs.type("dix");
    e.add->click();
    EXPECT_TRUE(readBytes(ini).endsWith("[Variable9]\r\nnumero=9\r\nvaleur=v9\r\n"
                                        "[Variable10]\r\nnumero=10\r\nvaleur=dix\r\n"));
    EXPECT_EQ(Module1::readini("Variables", "nombre", ini), "10");
    EXPECT_EQ(e.count->text(), "10");
    ASSERT_EQ(e.list->count(), 10);
    EXPECT_EQ(e.list->item(9)->text(), item(10, "dix"));
    EXPECT_EQ(e.list->item(8)->text(), item(9, "v9"));
}

TEST(Variables, ACountThatIsNoNumberIsReportedAndNothingIsWritten)
{
    struct Case {
        const char *count;
        const char *message;
    };
    // Text and fractions are reported as not a number, while whole numbers outside 0 to 32767 are
    // reported with the range.
    const Case cases[] = {
        {"abc", "Erreur : le nombre de variables « abc » n'est pas un nombre"},
        {"2.5", "Erreur : le nombre de variables « 2.5 » n'est pas un nombre"},
        {"-1", "Erreur : le nombre de variables « -1 » n'est pas compris entre 0 et 32767"},
        {"99999", "Erreur : le nombre de variables « 99999 » n'est pas compris entre 0 et 32767"},
        {"2000000000", "Erreur : le nombre de variables « 2000000000 » n'est pas compris entre 0 et 32767"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        Harness h(Edition::French);
        const QString ini = makeProject(h);
        writeVariables(ini, 1);
        Module1::writeini("Variables", "nombre", c.count, ini, Within());
        const QByteArray before = readBytes(ini);
        Editor e = showEditor(h);
        // The label shows the raw count text even when it is invalid, and the list stays empty.
        EXPECT_EQ(e.count->text(), c.count);
        EXPECT_EQ(e.list->count(), 0);
        ASSERT_EQ(h.dialogs.shown.size(), 1) << "the activation reports it";
        const ShownBox &box = h.dialogs.shown[0];
        EXPECT_EQ(box.kind, ShownBox::Message);
        EXPECT_EQ(box.text, QString::fromUtf8(c.message));
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(box.icon, MsgIcon::None);
        EXPECT_EQ(box.title, QString());

        // Adding shows the same message again and writes nothing.
        e.add->click();
        ASSERT_EQ(h.dialogs.shown.size(), 2) << "adding stops before the question";
        EXPECT_EQ(h.dialogs.shown[1].text, QString::fromUtf8(c.message));
        EXPECT_EQ(readBytes(ini), before);
    }
}

TEST(Variables, AnEmptyCountListsNothingSilentlyButAddingFailsBeforeWriting)
{
    Harness h;
    const QString ini = makeProject(h);
    // Replacing the whole file drops [Variables], so the count reads as empty. The activation then
    // lists nothing without a box, but adding reports the empty count.
    writeBytes(ini, "[Jeu]\r\nnom=Demo\r\n");
    Editor e = showEditor(h);
    EXPECT_EQ(e.count->text(), "");
    EXPECT_EQ(e.list->count(), 0);
    EXPECT_TRUE(h.dialogs.shown.isEmpty());

    e.add->click();
    EXPECT_EQ(h.dialogs.texts(), QStringList{"Erreur : le nombre de variables est vide"});
    EXPECT_EQ(readBytes(ini), QByteArray("[Jeu]\r\nnom=Demo\r\n"));
}

TEST(Variables, OneWindowThatRereadsProjetIniOnEachActivation)
{
    Harness h;
    const QString ini = makeProject(h);
    Editor e = showEditor(h);
    EXPECT_EQ(e.list->count(), 0);
    // Variables written while the window is open do not show until it is activated again.
    writeVariables(ini, 2);
    EXPECT_EQ(e.list->count(), 0) << "nothing is read between activations";

    // Activating another window and then coming back makes the same var form reread the file.
    h.mainform->showGameOptions();
    h.settle();
    Editor again = showEditor(h);
    EXPECT_EQ(again.form, e.form);
    EXPECT_EQ(h.mainform->formsOf<var>().size(), 1);
    EXPECT_EQ(again.count->text(), "2");
    EXPECT_EQ(items(again.list), (QStringList{item(1, "v1"), item(2, "v2")}));
}

TEST(Variables, CaptionsAndSizeOfEachEdition)
{
    struct Case {
        Edition edition;
        const char *title, *label1, *command1;
    };
    for (const Case c :
         {Case{Edition::English, "Variables of the game", "Number of variables :", "Add a variable"},
          Case{Edition::French, "Variables du jeu", "Nombre de variables :", "Ajouter une variable"}}) {
        Harness h(c.edition);
        makeProject(h);
        Editor e = showEditor(h);
        EXPECT_EQ(e.form->subWindow()->windowTitle(), c.title);
        EXPECT_EQ(e.form->size(), QSize(433, 166));
        EXPECT_EQ(e.form->findChild<QLabel *>("Label1")->text(), c.label1);
        EXPECT_EQ(e.add->text(), c.command1);
        EXPECT_EQ(e.form->findChild<QLabel *>("Label3")->text(), "Variables :");
        // The button and the list have the same geometry in both editions.
        EXPECT_EQ(e.add->geometry(), QRect(272, 8, 153, 25));
        EXPECT_EQ(e.list->geometry(), QRect(8, 48, 417, 108));
    }
}

// Backing out of the box (Cancel, Escape or the close box), whether the item was picked with
// the mouse or an arrow key, keeps the start value; an empty answer given with OK empties it.
TEST(Variables, BackingOutOfTheBoxKeepsTheStartValue)
{
    struct Case {
        const char *name;
        std::optional<QString> answer;
        bool byKey;
        int row;
        const char *value;
    };
    // Case one dismisses the box after setCurrentRow(1) and keeps v2. Case two dismisses it after
    // Down moved from no current row to row 0 and keeps v1. Case three types an empty answer,
    // which empties v2.
    for (const Case &c : {Case{"backed out", std::nullopt, false, 1, "v2"},
                          Case{"backed out after an arrow key", std::nullopt, true, 0, "v1"},
                          Case{"empty answer", QString(""), false, 1, ""}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString ini = makeProject(h);
        writeVariables(ini, 2);
        const QByteArray before = readBytes(ini);
        Editor e = showEditor(h);

        if (c.answer)
            h.dialogs.type(*c.answer);
        else
            h.dialogs.dismiss();
        if (c.byKey) {
            // The list needs focus for the Down key to move its current row.
            e.list->setFocus();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(e.list, &down);
        } else {
            e.list->setCurrentRow(c.row);
        }
        h.settle();
        EXPECT_EQ(h.dialogs.texts(), QStringList{kQuestion});
        // In the two dismissed cases value equals the old text, so expected stays the same as
        // before.
        const QByteArray old = "valeur=v" + QByteArray::number(c.row + 1);
        QByteArray expected = before;
        expected.replace(old, QByteArray("valeur=") + c.value);
        EXPECT_EQ(readBytes(ini), expected);
        QStringList listed{item(1, "v1"), item(2, "v2")};
        listed[c.row] = item(c.row + 1, c.value);
        EXPECT_EQ(items(e.list), listed);
        EXPECT_TRUE(e.list->selectedItems().isEmpty()) << "the list is rebuilt as after a change";
        EXPECT_EQ(h.dialogs.pending(), 0);
    }
}

// "Add a variable" keeps its rule: a box backed out of adds the variable with an empty value.
TEST(Variables, AddingTakesABoxBackedOutOfAsAnEmptyValue)
{
    Harness h;
    const QString ini = makeProject(h);
    Editor e = showEditor(h);
    // dismiss queues nullopt, and adding still writes valeur with an empty value.
    h.dialogs.dismiss();
    e.add->click();
    EXPECT_EQ(readBytes(ini), kNewProjectIni.chopped(3) + "1\r\n[Variable1]\r\nnumero=1\r\nvaleur=\r\n");
    EXPECT_EQ(items(e.list), QStringList{item(1, "")});
}
