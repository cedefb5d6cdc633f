// A game is input from whoever made it: the player gives its scripts no way to run commands, to
// load C modules or precompiled chunks, to take the frame guard away, or to reach a file outside
// the folder it was started in.
#include "stage.h"

#include "toolfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <vector>

namespace {

// Every entry under a folder as it lies on the disk: a file's bytes, a link's target (not
// followed), a folder as such.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> entries;
    const QDir root(folder);
    // Hidden and System entries are listed too, and since FollowSymlinks is not set, the iterator
    // does not descend through a link to a folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Keys are relative to the root, so two snapshots of the same folder compare entry by
        // entry.
        const QString path = root.relativeFilePath(it.next());
        const QFileInfo info = it.fileInfo();
        // The link test comes first because isDir follows a link to a folder. A link is therefore
        // recorded by its target text, never by what it points to.
        if (info.isSymLink())
            entries[path] = "-> " + info.symLinkTarget().toUtf8();
        else
            entries[path] = info.isDir() ? QByteArray("<folder>") : readBytes(it.filePath());
    }
    return entries;
}

void link(const QString &target, const QString &at)
{
    // The link's own parent folder is created first; for example, disk/projets is created before
    // the link far is placed inside it.
    QDir().mkpath(QFileInfo(at).path());
    // ASSERT_TRUE is allowed here because the helper returns void.
    ASSERT_TRUE(QFile::link(target, at)) << at.toStdString();
}

// A precompiled chunk that would print "compiled" if it ran.
QByteArray precompiled(const Stage &s)
{
    // The source is compiled by the luac whose path the build gives as TARNWICK_LUAC, so the
    // loaders face a chunk made by the real compiler.
    s.put(QStringLiteral("compiled.lua"), "screen:print(0, 0, \"compiled\")\n");
    QProcess luac;
    luac.start(QStringLiteral(TARNWICK_LUAC),
               {QStringLiteral("-o"), s.file(QStringLiteral("compiled.out")), s.file(QStringLiteral("compiled.lua"))});
    // The compiler must finish with exit code 0; its error output is shown if it does not.
    EXPECT_TRUE(luac.waitForFinished() && luac.exitCode() == 0) << luac.readAllStandardError().toStdString();
    const QByteArray chunk = readBytes(s.file(QStringLiteral("compiled.out")));
    // The compiled file is removed, so the caller stores the bytes under names of its own.
    QFile::remove(s.file(QStringLiteral("compiled.out")));
    // The chunk starts with Lua's binary signature, so it is a true precompiled chunk.
    EXPECT_TRUE(chunk.startsWith("\x1bLua"));
    return chunk;
}

// This is the shared tail of every refusal message for a path: it follows "it " or a quoted name.
const std::string outside = "is outside the folder the player was started in";

} // namespace

// Each call ends the run with its error (a call that fails with nil and a message is asserted),
// and leaves every file inside and outside the folder as it was.
TEST(LuaPlayerSafety, RefusedCallsFailAndTouchNoFile)
{
    Stage s;
    // Snapshots are taken of the stage folder's parent, so a change made outside the stage shows
    // as well as one inside.
    const QString around = QFileInfo(s.folder()).path(); // the stage folder and "outside"
    const QString away = around + QStringLiteral("/outside");
    writeBytes(away + QStringLiteral("/secret.txt"), "secret\r\n");
    writeBytes(away + QStringLiteral("/code.lua"), "screen:print(0, 0, \"outside code\")\n");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(away + QStringLiteral("/picture.png")));
    s.put(QStringLiteral("inside.txt"), "inside\r\n");
    // There are three links: one to the outside folder, one to a file there, and one dangling to a
    // file not yet there, through which writing would create a file outside.
    link(QStringLiteral("../outside"), s.file(QStringLiteral("away")));
    link(QStringLiteral("../outside/secret.txt"), s.file(QStringLiteral("secret link")));
    link(QStringLiteral("../outside/new.txt"), s.file(QStringLiteral("dangling")));
    const QByteArray chunk = precompiled(s);
    s.put(QStringLiteral("chunk.out"), chunk);
    // Lua's loader skips a first line starting with "#", so the check must see the chunk behind
    // that line.
    s.put(QStringLiteral("hashed.out"), "#!/usr/bin/lua\n" + chunk);
    // An absolute name reaches outside without "..".
    const QByteArray absolute = (away + QStringLiteral("/secret.txt")).toUtf8();

    struct Case {
        QByteArray script;
        std::string error; // after "luaplayer: main.lua:1: "
    };
    // The groups are: functions taken away, metatables that getmetatable hides behind a boolean,
    // precompiled chunks, and names leading outside. For a rename, the message quotes whichever of
    // the two names lies outside.
    const Case cases[] = {
        {"os.execute(\"echo x > ../outside/ran\")", "attempt to call field 'execute' (a nil value)"},
        {"io.popen(\"echo x > ../outside/ran\")", "attempt to call field 'popen' (a nil value)"},
        {"os.tmpname()", "attempt to call field 'tmpname' (a nil value)"},
        {"package.loadlib(\"libc.so.6\", \"system\")", "attempt to index global 'package' (a nil value)"},
        {"require(\"lfs\")", "attempt to call global 'require' (a nil value)"},
        {"debug.sethook()", "attempt to index global 'debug' (a nil value)"},
        {"newproxy(true)", "attempt to call global 'newproxy' (a nil value)"},
        {"getmetatable(Image.createEmpty(1, 1)).__gc = print", "attempt to index a boolean value"},
        {"getmetatable(io.stdout).__gc = print", "attempt to index a boolean value"},
        // Precompiled chunks, through each loader.
        {"loadstring(string.dump(function() end))",
         "loadstring: cannot load a precompiled chunk, only Lua source text"},
        {"local c = string.dump(function() end) load(function() local p = c c = nil return p end)",
         "load: cannot load a precompiled chunk, only Lua source text"},
        {"loadfile(\"chunk.out\")",
         "loadfile: cannot load \"chunk.out\": it is a precompiled chunk, only Lua source text is loaded"},
        {"dofile(\"chunk.out\")",
         "dofile: cannot load \"chunk.out\": it is a precompiled chunk, only Lua source text is loaded"},
        {"dofile(\"hashed.out\")",
         "dofile: cannot load \"hashed.out\": it is a precompiled chunk, only Lua source text is loaded"},
        // Files outside: by "..", by an absolute name, through links inside the folder.
        {"assert(io.open(\"../outside/secret.txt\"))", "io.open: cannot open \"../outside/secret.txt\": it " + outside},
        {"assert(io.open(\"" + absolute + "\", \"w\"))",
         "io.open: cannot open \"" + absolute.toStdString() + "\": it " + outside},
        {"assert(io.open(\"away/secret.txt\", \"a\"))", "io.open: cannot open \"away/secret.txt\": it " + outside},
        {"assert(io.open(\"secret link\", \"r+\"))", "io.open: cannot open \"secret link\": it " + outside},
        {"assert(io.open(\"dangling\", \"w\"))", "io.open: cannot open \"dangling\": it " + outside},
        {"assert(io.open(\"away/new.txt\", \"w\"))", "io.open: cannot open \"away/new.txt\": it " + outside},
        {"System.currentDirectory(\"../outside\") assert(io.open(\"secret.txt\"))",
         "io.open: cannot open \"secret.txt\": it " + outside},
        {"io.lines(\"../outside/secret.txt\")", "io.lines: cannot open \"../outside/secret.txt\": it " + outside},
        {"io.input(\"away/secret.txt\")", "io.input: cannot open \"away/secret.txt\": it " + outside},
        {"io.output(\"../outside/new.txt\")", "io.output: cannot open \"../outside/new.txt\": it " + outside},
        {"dofile(\"away/code.lua\")", "dofile: cannot open \"away/code.lua\": it " + outside},
        {"assert(loadfile(\"../outside/code.lua\"))", "loadfile: cannot open \"../outside/code.lua\": it " + outside},
        {"Image.load(\"away/picture.png\")", "Image.load: cannot load \"away/picture.png\": it " + outside},
        {"assert(os.remove(\"../outside/secret.txt\"))",
         "os.remove: cannot remove \"../outside/secret.txt\": it " + outside},
        {"assert(os.remove(\"secret link\"))", "os.remove: cannot remove \"secret link\": it " + outside},
        {"assert(os.rename(\"away/secret.txt\", \"stolen.txt\"))",
         "os.rename: cannot rename \"away/secret.txt\" to \"stolen.txt\": \"away/secret.txt\" " + outside},
        {"assert(os.rename(\"inside.txt\", \"../outside/inside.txt\"))",
         "os.rename: cannot rename \"inside.txt\" to \"../outside/inside.txt\": \"../outside/inside.txt\" " + outside},
    };
    // The disk but the run's own records beside the stage folder.
    const auto files = [&around] {
        // The player's trace and shots beside the stage folder change on every run, so they are
        // dropped from the comparison; the prefix covers the shots folder and everything in it.
        std::map<QString, QByteArray> entries = snapshot(around);
        std::erase_if(entries, [](const auto &entry) {
            return entry.first == QLatin1String("trace.txt") || entry.first.startsWith(QLatin1String("shots"));
        });
        return entries;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        // Each refused call is followed by a print. An empty print list shows the error ended the
        // run rather than being caught. Calls that fail with nil and a message are wrapped in
        // assert, so they end the run too.
        s.put(QStringLiteral("main.lua"), c.script + "\nscreen:print(0, 0, \"went on\")\n");
        // The snapshot is retaken before each case, so a case is judged only on what it changed
        // itself.
        const std::map<QString, QByteArray> before = files();
        const Stage::Result r = s.start({QStringLiteral("main.lua")});
        EXPECT_EQ(r.code, 1);
        // The error is reported at main.lua:1 because every case script fits on its first line.
        EXPECT_EQ(r.err.toStdString(), "luaplayer: main.lua:1: " + c.error + "\n");
        EXPECT_TRUE(r.printed().isEmpty()) << r.printed().value(0).toStdString();
        EXPECT_EQ(files(), before);
    }

    // Nor does the script named on the command line run precompiled.
    const Stage::Result compiled = s.start({QStringLiteral("chunk.out")});
    EXPECT_EQ(compiled.code, 1);
    // No script is running yet, so the message carries no file and line prefix.
    EXPECT_EQ(compiled.err.toStdString(),
              "luaplayer: cannot load \"chunk.out\": it is a precompiled chunk, only Lua source text is loaded\n");
    EXPECT_TRUE(compiled.printed().isEmpty());
}

// Inside the folder, files open, write, rename and go as before, also through ".." and through
// a link that stays inside.
TEST(LuaPlayerSafety, FilesInsideTheFolderWorkAsBefore)
{
    Stage s;
    s.put(QStringLiteral("sub/gone.txt"), "gone");
    s.put(QStringLiteral("lib.lua"), "screen:print(0, 0, \"lib\")\nreturn 7\n");
    // This file is source text behind a "#" line, so a "#" first line alone does not mark a chunk.
    s.put(QStringLiteral("#lib.lua"), "#!/usr/bin/lua\nreturn 8\n");
    // The link target is relative and stays inside the stage.
    link(QStringLiteral("sub"), s.file(QStringLiteral("inner")));
    const Stage::Result r = s.run(R"(
local f = assert(io.open("inner/save.txt", "w"))
f:write("one\r\n")
f:close()
assert(os.rename("sub/save.txt", "saved.txt"))
for line in io.lines("saved.txt") do screen:print(0, 0, line) end
io.output("sub/../out.txt")
io.write("two")
io.output():close()
io.output(io.stdout)
io.input("out.txt")
screen:print(0, 0, io.read("*a"))
assert(os.remove("inner/gone.txt"))
screen:print(0, 0, dofile("lib.lua") + assert(loadfile("#lib.lua"))() + loadstring("return 1")())
System.currentDirectory("sub")
screen:print(0, 0, assert(io.open("../saved.txt")):read("*l"))
screen:print(0, 0, assert(io.open("../../stage folder/out.txt")):read("*a"))
screen:print(0, 0, tostring(io.open("missing.txt")))
)");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // io.lines drops "\n" but keeps "\r", shown as \x0d. "16" is 7 from lib.lua, plus 8 from
    // #lib.lua, plus 1 from loadstring. "../../stage folder/out.txt" climbs above the stage and
    // comes back in by its name. io.open of a missing file returns nil first, so tostring gives
    // "nil".
    EXPECT_EQ(r.printed(), (QList<QByteArray>{"one\\x0d", "two", "lib", "16", "one\\x0d", "two", "nil"}));
    // The saved file holds exactly the bytes written.
    EXPECT_EQ(readBytes(s.file(QStringLiteral("saved.txt"))), "one\r\n");
    EXPECT_EQ(readBytes(s.file(QStringLiteral("out.txt"))), "two");
    // save.txt was moved away by the rename, and gone.txt was removed through the inner link.
    EXPECT_FALSE(QFileInfo::exists(s.file(QStringLiteral("sub/save.txt"))));
    EXPECT_FALSE(QFileInfo::exists(s.file(QStringLiteral("sub/gone.txt"))));

    // A missing file fails as it always did, in the script's own words.
    const Stage::Result missing = s.run("\nio.lines(\"missing.txt\")\n");
    EXPECT_EQ(missing.err.toStdString(),
              "luaplayer: main.lua:2: bad argument #1 to 'lines' (missing.txt: No such file or directory)\n");
    const Stage::Result missingScript = s.run("dofile(\"missing.lua\")\n");
    EXPECT_EQ(missingScript.err.toStdString(),
              "luaplayer: main.lua:1: cannot open missing.lua: No such file or directory\n");
}

// The editor lets "projets" and each project folder be links to another disk: a game there still
// reads and writes its own files, and may still not leave its project's real place by a link.
TEST(LuaPlayerSafety, AGameInLinkedProjectsReachesItsOwnFiles)
{
    // The stage folder plays the tool folder; disk and other disk lie beside it.
    Stage s; // the tool folder
    const QString disk = QFileInfo(s.folder()).path() + QStringLiteral("/disk");
    const QString other = QFileInfo(s.folder()).path() + QStringLiteral("/other disk");
    // projets in the tool folder links to disk/projets, and far inside that links on to a second
    // disk.
    link(disk + QStringLiteral("/projets"), s.file(QStringLiteral("projets")));
    link(other + QStringLiteral("/far game"), disk + QStringLiteral("/projets/far"));
    s.put(QStringLiteral("decoy.txt"), "tool folder");
    writeBytes(disk + QStringLiteral("/decoy.txt"), "the disk");
    writeBytes(other + QStringLiteral("/secret.txt"), "secret");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Both games get the same files: one lies under the linked projets, the other behind a second
    // link.
    for (const QString &game : {disk + QStringLiteral("/projets/near"), other + QStringLiteral("/far game")}) {
        writeBytes(game + QStringLiteral("/index.lua"), R"(dofile("ram.lua")
screen:print(0, 0, assert(io.open("map.txt", "rb")):read("*a"))
screen:print(0, 0, Image.load("pic.png"):width())
local save = assert(io.open("save.txt", "w"))
save:write("saved")
save:close()
screen:print(0, 0, assert(io.open("../../decoy.txt")):read("*a"))
screen:print(0, 0, select(2, io.open("escape/secret.txt")))
)");
        writeBytes(game + QStringLiteral("/ram.lua"), "screen:print(0, 0, \"ram\")\n");
        writeBytes(game + QStringLiteral("/map.txt"), "0102\r\n");
        ASSERT_TRUE(picture.save(game + QStringLiteral("/pic.png")));
        // escape leads to other disk, which holds the far game's own folder, yet it is still
        // outside the game's real place.
        link(other + QStringLiteral("/"), game + QStringLiteral("/escape"));
    }
    for (const QString &name : {QStringLiteral("near"), QStringLiteral("far")}) {
        SCOPED_TRACE(name.toStdString());
        s.put(QStringLiteral("index.lua"),
              "System.currentDirectory(\"projets/" + name.toUtf8() + "\")\r\ndofile(\"index.lua\")\r\n");
        const Stage::Result r = s.start({QStringLiteral("index.lua")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // "*a" keeps both "\r" and "\n". ".." is taken from the path as walked, so
        // "../../decoy.txt" reaches the tool folder's decoy and not the disk's. The last entry is
        // io.open's second result, the refusal message.
        EXPECT_EQ(r.printed(), (QList<QByteArray>{"ram", "0102\\x0d\\x0a", "4", "tool folder",
                                                  QByteArray::fromStdString(
                                                      "io.open: cannot open \"escape/secret.txt\": it " + outside)}));
        // The save is read back through the link path, which confirms the write reached the game's
        // real folder.
        EXPECT_EQ(readBytes(s.file(QStringLiteral("projets/") + name + QStringLiteral("/save.txt"))), "saved");
    }
}

// The frame guard ends a frame that never ends, whatever the script does to catch its end: a
// loop that catches it, a coroutine, a load reader, an error handler. The frame limit too ends
// the run through a pcall.
TEST(LuaPlayerSafety, TheFrameGuardCannotBeTakenAway)
{
    // This advice ends every message the frame guard gives.
    const std::string advice = " without letting a frame pass, the most one frame may take without a window: a loop "
                               "that waits for a key or a frame must call screen.waitVblankStart() or "
                               "screen.flip(), and longer work must be split over several frames\n";
    const std::string at = "luaplayer: main.lua:1: ";
    struct Case {
        QByteArray script;
        bool endless;
    };
    // The six endless cases each try one way to catch or outlast the guard's end. The last two let
    // frames pass, so the ten-frame limit ends them with code 0 even inside pcall.
    const Case cases[] = {
        {"pcall(function() debug.sethook() end) while true do end", true},
        {"while true do pcall(function() while true do end end) end", true},
        {"while true do xpcall(function() while true do end end, function() while true do end end) end", true},
        {"while true do coroutine.resume(coroutine.create(function() while true do end end)) end", true},
        {"while true do pcall(coroutine.wrap(function() while true do end end)) end", true},
        {"while true do load(function() while true do end end) end", true},
        {"while true do pcall(screen.waitVblankStart) end", false},
        {"coroutine.wrap(function() while true do pcall(screen.flip) end end)()", false},
    };
    std::vector<std::future<Stage::Result>> results;
    for (const Case &c : cases) {
        // Each case runs in its own thread with its own Stage, so the endless cases wait out the
        // guard side by side. The cases array outlives every future, so capturing by reference
        // holds.
        results.push_back(std::async(std::launch::async, [&c] {
            Stage s;
            return s.run(c.script + "\nscreen:print(0, 0, \"went on\")\n",
                         {{QStringLiteral("LUAPLAYER_FRAMES"), QStringLiteral("10")}});
        }));
    }
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].script.toStdString());
        const Stage::Result r = results[i].get();
        const std::string err = r.err.toStdString();
        if (cases[i].endless) {
            EXPECT_EQ(r.code, 1);
            // Whichever limit comes first on the machine, instruction count or time, ends the run,
            // so both messages are accepted.
            EXPECT_TRUE(err == at + "the script ran 1000 million Lua instructions" + advice ||
                        err == at + "the script ran for 5 seconds" + advice)
                << err;
        } else {
            EXPECT_EQ(r.code, 0) << err;
        }
        // No case prints "went on", so no script got past its endless frame.
        EXPECT_TRUE(r.printed().isEmpty());
    }
}
