/*
 * Builds a project named Demo through the session, writes its ini keys (one map, three variables),
 * then opens an EventPanel inside a shown window. The helpers look up the window's child widgets
 * by object name to click buttons, read label texts and check visibility. The constructor's order
 * matters: the project and its keys exist before the panel is created and reads them.
 */
#include "panel_fixture.h"

#include "projects/module1.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

// The session is built from tool, dialogs and shell, which are declared before it in the header,
// so they are constructed first.
PanelFixture::PanelFixture(Edition edition) : session(tool.path(), edition, dialogs, shell)
{
    session.setCurrentProject(QStringLiteral("Demo"));
    // The project folder and its first map's event folder are created before any ini key is
    // written into the project.
    QDir().mkpath(projectFile("/ev/map01"));
    ini("Jeu", "nom", "Demo");
    ini("Jeu", "cartes", "1");
    ini("Carte01", "texture", "01");
    ini("Carte01", "nom", "Carte 1");
    ini("Variables", "nombre", "3");
    ini("Variable1", "valeur", "5");
    ini("Variable2", "valeur", "");
    ini("Variable3", "valeur", "abc");
    // Large enough to hold the panel where the map editor window puts it.
    window.resize(700, 700);
    // The panel is parented to the window, so the window owns it and deletes it.
    panel = new EventPanel(session, host, &window);
    window.show();
}

void PanelFixture::ini(const QString &section, const QString &key, const QString &value) const
{
    Module1::writeini(section, key, value, session.projectIni(), Within());
}

void PanelFixture::click(const char *button) const
{
    // A missing button has already failed the test's expectation in find, so the click is simply
    // skipped.
    if (QPushButton *b = find<QPushButton>(button))
        b->click();
}

QString PanelFixture::text(const char *labelName) const
{
    const QLabel *l = find<QLabel>(labelName);
    return l ? l->text() : QString();
}

bool PanelFixture::shown(const char *frameName) const
{
    const QWidget *w = find<QWidget>(frameName);
    // isHidden tells whether the frame was hidden itself, whatever the state of its parents.
    return w && !w->isHidden();
}
