#include "harness.h"
#include "map_editor/ui/mapeditor.h"
#include "outside.h"
#include "projectlayout.h"
#include "projects/ui/controlpanel.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

// A window whose save a link would take outside the project tells it as every failed save is
// told, naming the link and where it leads, and nothing outside changes.

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

TEST(LinksWindow, ASaveThatWouldLeaveTheProjectIsToldAndWritesNothingOutside)
{
    // The press at 200,200 falls in the first cell (press() in fullwindows.h gives 420*0+200,
    // 435*0+200), the cell the French message calls row 1, column 1; the option index picks which
    // of the editor's radio buttons is checked first.
    const auto pressCell = [](Harness &h, int option) {
        mapeditor *e = h.mainform->openMapEditor("01");
        e->Option1[option]->setChecked(true);
        e->CarteImg_MouseDown(1, 0, 200, 200);
        return e;
    };
    const struct {
        const char *name;
        Edition edition;
        // The file written, and the file or folder of the project that is a link outside.
        const char *file, *link;
        std::function<void(Harness &)> act;
        // <file>, <link> and <target> stand for the paths.
        const char *message;
    } cases[] = {
        {"a Blocks press", Edition::English, "/map01.ev", "/map01.ev", [&](Harness &h) { pressCell(h, 1); },
         "Map 01 could not be saved:\n<file>: <link> is a link to <target>: it leads outside the project; nothing was "
         "written\nThe window keeps your changes: the next press on the map that saves writes them all."},
        {"the panel's Save", Edition::French, "/ev/map01/ev11", "/ev/map01",
         [&](Harness &h) {
             mapeditor *e = pressCell(h, 2);
             e->findChild<QPushButton *>("Command15")->click();
             e->findChild<QPushButton *>("Command2")->click();
             EXPECT_FALSE(e->CarteImg->isEnabled()) << "the panel stays open";
             EXPECT_EQ(e->panel()->lines(), (QStringList{"old", "end"})) << "read through the link, as every read";
         },
         "Les événements de la case ligne 1, colonne 1 n'ont pas pu être sauvés :\n<file> : <link> est un lien vers "
         "<target> : il mène hors du projet ; rien n'a été écrit\nLe panneau reste ouvert avec ses lignes ; cliquez "
         "de nouveau sur « Sauver » pour les écrire."},
        {"Test Game", Edition::English, "/variables.lua", "/variables.lua",
         [](Harness &h) {
             h.mainform->showDashboard();
             h.settle();
             h.mainform->dashboard()->tester();
             // The failed write of variables.lua must stop the run before the shell starts
             // anything.
             EXPECT_TRUE(h.shell.started.isEmpty());
         },
         "<file> could not be written (<link> is a link to <target>: it leads outside the project; nothing was "
         "written).\nvariables.lua and ev.lua were not written."},
        {"New Map", Edition::English, "/ev/map02", "/ev",
         [](Harness &h) {
             h.mainform->openMapEditor("01")->Command5_Click();
             // The refused /ev folder must stop creation before the map's pictures folder is made.
             EXPECT_FALSE(QFileInfo::exists(projectPath(h.session, "/images/map02")));
         },
         "Map 02 cannot be created: the folder could not be made:\n<file>: <link> is a link to <target>: it leads "
         "outside the project; nothing was written\nNo map was created and nothing was written."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.edition);
        layOutProject(h.session);
        writeBytes(projectPath(h.session, "/ev/map01/ev11"), "\r\nold\r\n");
        writeBytes(projectPath(h.session, "/variables.lua"), "-- old\r\n");
        writeBytes(h.tool.file("/luaplayer.exe"), "#!/bin/sh\n");
        Elsewhere elsewhere;
        const QString link = projectPath(h.session, c.link);
        // The target keeps the link's own name, so a folder link such as /ev leads to
        // <elsewhere>/ev.
        const QString target = elsewhere.path() + "/" + QFileInfo(link).fileName();
        moveAndLink(link, target);
        // Taken after the link is made, so the comparison below only catches writes done by the
        // act.
        const auto before = elsewhere.contents();

        c.act(h);

        EXPECT_EQ(changed(before, elsewhere.contents()), QStringList());
        QString expected = QString::fromUtf8(c.message);
        // The markers are only filled after the act, once the expected text is needed, because
        // each run's temporary folders differ.
        expected.replace("<file>", projectPath(h.session, c.file)).replace("<link>", link).replace("<target>", target);
        // Exactly one dialog: a second message, or none, fails the case as well as a different
        // text.
        EXPECT_EQ(h.dialogs.texts(), QStringList{expected});
    }
}
