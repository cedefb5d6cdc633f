#include "generator/generator.h"
#include "map_editor/eventfile.h"
#include "map_editor/mapdocument.h"
#include "map_editor/tilesets.h"
#include "outside.h"
#include "projectlayout.h"
#include "projects/module1.h"
#include "projects/newproject.h"
#include "scripted.h"
#include "toolfolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

// A project is input from whoever made it: every writer, given a project whose files or folders
// are links, writes through the links that stay inside it (and into a project folder or a
// "projets" reached through a link) exactly as without links, and refuses to write through one
// that leads outside, touching nothing there and naming the link.

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

enum Kind {
    // The written file is a link to a file outside, or to a place outside where none is yet.
    FileOutside,
    DanglingOutside,
    // A folder of the file is a link to a folder outside.
    FolderOutside,
    // The written file is a link to a file inside the project.
    Inside,
    // The project folder, or "projets", is a link to a folder elsewhere.
    LinkedProject,
    LinkedProjets,
};

const char *kindName(Kind kind)
{
    static const char *const names[] = {"file outside", "dangling outside", "folder outside",
                                        "inside",       "linked project",   "linked projets"};
    return names[kind];
}

struct Tool {
    ToolFolder tool;
    ScriptedDialogs dialogs;
    FakeShell shell;
    Session session{tool.path(), Edition::English, dialogs, shell};

    Tool()
    {
        layOutProject(session);
        writeBytes(projectPath(session, "/ev/map01/ev11"), "\r\naffichertexte(\"old\")\r\n");
        writeBytes(projectPath(session, "/variables.lua"), "-- old variables\r\n");
        writeBytes(projectPath(session, "/ev.lua"), "-- old events\r\n");
        writeBytes(toolPath(session, "/index.lua"), "-- earlier boot\r\n");
        writeBytes(toolPath(session, "/luaplayer.exe"), "#!/bin/sh\n");
    }
};

QString why(const Saved &saved)
{
    return saved ? QString() : Module1::whyNotSaved(Edition::English, saved);
}

QString why(const QList<NotSaved> &failures)
{
    QStringList all;
    for (const NotSaved &f : failures)
        all << why(f);
    return all.join('\n');
}

struct Writer {
    const char *name;
    // The file it writes that a row makes a link, from the project folder (the tool folder for
    // the boot script), and a folder of it that lies below the project folder.
    QString file, folder;
    QList<Kind> kinds;
    // What the user is told was not written; "" when everything was.
    std::function<QString(Session &)> write;
    bool inTool = false;
};

} // namespace

TEST(Links, EveryWriterStaysInsideTheProjectAndWritesThroughLinksThatDo)
{
    const QList<Kind> all = {FileOutside, DanglingOutside, FolderOutside, Inside, LinkedProject, LinkedProjets};
    const QList<Kind> atTheTop = {FileOutside, DanglingOutside, Inside, LinkedProject, LinkedProjets};
    const QList<Writer> writers = {
        {"map save (a Blocks press)",
         "/map01.ev",
         {},
         atTheTop,
         [](Session &s) {
             mapdoc::MapState state;
             const mapdoc::Loaded map = mapdoc::load(s, "01", state);
             state.blocks[0] = QStringLiteral("1");
             return why(mapdoc::save(s, "01", map.name, map.heroColumn, map.heroRow, state).failures);
         }},
        {"the panel's cell file", "/ev/map01/ev11", "/ev/map01", all,
         [](Session &s) {
             return why(
                 eventfile::save({"affichertexte(\"new\")"}, s.files().eventFile("01", 1, 1), s.files().within()));
         }},
        {"reset's cell files", "/ev/map01/ev11", "/ev/map01", all,
         [](Session &s) {
             mapdoc::MapState state;
             return why(mapdoc::reset(s, "01", state).value(0));
         }},
        {"projet.ini",
         "/projet.ini",
         {},
         atTheTop,
         [](Session &s) {
             return why(Module1::writeini("Jeu", "nom", "Renamed", s.projectIni(), s.files().within()));
         }},
        {"New Map", "/map02.map", "/ev", all,
         [](Session &s) {
             const mapdoc::NewMap made = mapdoc::createMap(s);
             return made.outcome == mapdoc::NewMap::Created ? why(made.sheet.sheet) : why(made.failure);
         }},
        {"New Map's pictures folder",
         {},
         "/images",
         {FolderOutside},
         [](Session &s) { return why(mapdoc::createMap(s).failure); }},
        {"Change Texture's sheet", "/images/map01/terrain.png", "/images/map01", all,
         [](Session &s) {
             const tilesets::Change change = tilesets::apply(s, "02", "01");
             return change.entry ? why(change.sheet) : why(change.entry);
         }},
        {"variables.lua", "/variables.lua", {}, atTheTop, [](Session &s) { return generator::compile(s).error; }},
        {"ev.lua", "/ev.lua", {}, atTheTop, [](Session &s) { return generator::compile(s).error; }},
        {"the boot script",
         "/index.lua",
         {},
         {FileOutside, DanglingOutside, Inside, LinkedProject},
         [](Session &s) { return generator::testRun(s).error; },
         true},
        {"a new project",
         {},
         {},
         {LinkedProjets},
         [](Session &s) { return newproject::create(s.toolFolder(), "Fresh", "Ann", Edition::English); }},
    };

    for (const Writer &w : writers) {
        // What the writer leaves without any link.
        std::map<QString, QByteArray> plain;
        {
            Tool t;
            ASSERT_EQ(w.write(t.session), "") << w.name;
            plain = contents(t.tool.path());
        }
        for (const Kind kind : w.kinds) {
            SCOPED_TRACE(std::string(w.name) + ", " + kindName(kind));
            Tool t;
            Session &s = t.session;
            Elsewhere elsewhere;
            const QString base = w.inTool ? s.toolFolder() : s.projectFolder();
            const QString file = base + w.file;
            const QString name = QFileInfo(kind == FolderOutside ? w.folder : w.file).fileName();
            const QString target = elsewhere.path() + "/" + name;
            QString link = file;
            switch (kind) {
            case FileOutside:
                if (QFileInfo::exists(file))
                    moveAndLink(file, target);
                else {
                    writeBytes(target, "outside\r\n");
                    makeLink(file, target);
                }
                break;
            case DanglingOutside:
                makeLink(file, target);
                break;
            case FolderOutside:
                link = base + w.folder;
                moveAndLink(link, target);
                break;
            case Inside:
                if (!QFileInfo::exists(file))
                    writeBytes(file, "kept\r\n");
                moveAndLink(file, base + "/keep/" + name);
                break;
            case LinkedProject:
                moveAndLink(s.projectFolder(), elsewhere.path() + "/Demo");
                break;
            case LinkedProjets:
                moveAndLink(s.tool().projects(), elsewhere.path() + "/projets");
                break;
            }
            const auto before = elsewhere.contents();

            const QString told = w.write(s);

            if (kind == FileOutside || kind == DanglingOutside || kind == FolderOutside) {
                EXPECT_TRUE(told.contains(link + " is a link to " + target + ": it leads outside the " +
                                          (w.inTool ? "tool folder" : "project") + "; nothing was written"))
                    << told.toStdString();
                EXPECT_EQ(changed(before, elsewhere.contents()), QStringList());
                EXPECT_TRUE(QFileInfo(link).isSymLink());
                continue;
            }
            EXPECT_EQ(told, "");
            auto after = contents(t.tool.path());
            std::erase_if(after, [](const auto &entry) { return entry.first.contains("keep"); });
            EXPECT_EQ(changed(plain, after), QStringList());
            EXPECT_EQ(QFileInfo(file).isSymLink(), kind == Inside);
        }
    }
}
