/*
 * A small dialog that takes a project name and author and creates that project. The name is first
 * checked by newproject::refusal; only when it passes are the current project's windows asked to
 * let go, and only then are files written. On success the new project becomes current, the
 * dashboard appears and map 01 opens in the map editor before the dialog closes; on failure the
 * dialog stays open.
 */
#include "projects/ui/nouvprojet.h"

#include "platform/ansi.h"
#include "projects/newproject.h"
#include "projects/session.h"
#include "projects/storedtext.h"
#include "shell/controls.h"
#include "shell/mainform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

nouvprojet::nouvprojet(Session &session, Mainform &mainform) : Form(session, mainform)
{
    setWindowTitle(session.tx("Create a project", "Créer un projet..."));
    setClientSizeTwips(3735, 1455);
    Label1 = controls::label(this, "Label1", session.tx("Project's Name :", "Taper le nom du projet :"), 120, 120, 1935,
                             255);
    Text1 = controls::textBox(this, "Text1", session.tx("Untitled", "Jeu sans nom"), 1920, 120, 1695, 285);
    Label2 = controls::label(this, "Label2", session.tx("Project's Creator :", "Taper le nom de l'auteur :"), 120, 480,
                             1935, 255);
    Text2 = controls::textBox(this, "Text2", session.tx("Corvin", "Anonyme"), 2040, 480, 1575, 285);
    Command1 = controls::button(this, "Command1", session.tx("Create!", "C'est partie !"), 720, 960, 2295, 375);
    // A line edit is limited to 32767 characters by default; raising the limit keeps long names
    // and authors from being cut short.
    for (QLineEdit *box : {Text1, Text2})
        box->setMaxLength(std::numeric_limits<int>::max());
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    connect(Command1, &QPushButton::clicked, this, &nouvprojet::Command1_Click);
}

Qt::WindowFlags nouvprojet::frameFlags() const
{
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

void nouvprojet::Command1_Click()
{
    const QString name = Text1->text();
    // The author is converted to the form it is stored in; lost records whether any character
    // could not be kept, which is told to the user after success.
    const ansi::Stored author = ansi::store(Text2->text());
    // An empty result means the name is accepted; any other text is the reason for refusal and is
    // shown in the error below.
    QString failure = newproject::refusal(session().toolFolder(), name, session().edition());
    if (failure.isEmpty()) {
        // The windows of the current project are asked before anything is written; a No
        // leaves that project current and nothing made.
        if (!mainform().mayLeaveProject(name))
            return;
        failure = newproject::create(session().toolFolder(), name, author.text, session().edition());
    }
    if (!failure.isEmpty()) {
        // What was made stays; the dialog stays open for another try.
        session().dialogs().message(
            QStringLiteral("Erreur , des données essentiels au fonctionnement du programme sont manquantes ou "
                           "corrompus , veuillez réinstaller Tarnwick 3\r\n") +
                failure,
            MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // The project is made current before the dashboard appears, so the dashboard reads the new
    // project's projet.ini.
    session().setCurrentProject(name);
    mainform().showDashboard();
    mainform().openMapEditor(QStringLiteral("01"));
    // The dashboard shows the author as projet.ini holds it, and so does the box until the
    // dialog closes.
    Text2->setText(author.text);
    // Told only after the project exists, so a failed creation never reports a loss.
    storedtext::tellLoss(session(), storedtext::Field::Author, author.lost);
    closeForm();
}
