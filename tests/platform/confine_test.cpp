/*
 * Checks where a write into a folder really lands when symbolic links lie on its path, through
 * confine::check and confine::makeFolder, and how Module1::whyNotSaved words each outcome in both
 * editions. Each test builds a real tree in a temporary folder and makes links with the local
 * helper. A result is a Saved value: a pass, a platform reason, or an outside record that names
 * the link, its target and the kind of folder left.
 */
#include "platform/confine.h"
#include "projects/module1.h"
#include "toolfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

void link(const QString &path, const QString &target)
{
    // symlink stores the target as given, so a relative target resolves from the link's own
    // folder. It fails on a path that already exists, and the message names that path.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0)
        << path.toStdString();
}

} // namespace

// Where a write to a path in a folder really lands, for each way a link can lie on the path: the
// write is let through only when it lands in the folder's real place, and a refusal names the
// link that leads out (as the caller spelled it) and where it leads.
TEST(Confine, AWriteLandsOnlyInTheRealPlaceOfItsFolder)
{
    QTemporaryDir dir;
    // Expected links and targets are built from this resolved path, so they compare equal to what
    // check reports even if the temporary folder itself lies behind a link.
    const QString top = QDir(dir.path()).canonicalPath();
    const QString project = top + "/project", out = top + "/out";
    // out/back gives a folder link somewhere real to point at, and the two files give the file
    // links targets that exist.
    QDir().mkpath(project + "/sub");
    QDir().mkpath(out + "/back");
    writeBytes(out + "/f", "outside");
    writeBytes(project + "/sub/b", "inside");

    // A case with an empty link expects the write to be let through; otherwise it expects the link
    // and target that check names.
    const struct {
        const char *name;
        std::function<void()> make;
        // The path written, in the project.
        const char *path;
        // The link named and where it leads; both empty when the write is let through.
        QString link, target;
    } cases[] = {
        {"a plain file", [] {}, "/sub/b", {}, {}},
        {"a file and folders not made yet", [] {}, "/new/newer/c", {}, {}},
        {"a link to a file inside", [&] { link(project + "/a", project + "/sub/b"); }, "/a", {}, {}},
        {"a relative link inside", [&] { link(project + "/a", "sub/b"); }, "/a", {}, {}},
        {"a link to a file outside", [&] { link(project + "/a", out + "/f"); }, "/a", project + "/a", out + "/f"},
        {"a relative link outside", [&] { link(project + "/a", "../out/f"); }, "/a", project + "/a", out + "/f"},
        {"a dangling link outside", [&] { link(project + "/a", out + "/none"); }, "/a", project + "/a", out + "/none"},
        {"a folder link outside", [&] { link(project + "/d", out); }, "/d/f", project + "/d", out},
        {"a folder link outside, a file not made yet", [&] { link(project + "/d", out); }, "/d/new/g", project + "/d",
         out},
        {"a link to the project's parent", [&] { link(project + "/up", ".."); }, "/up/x", project + "/up", top},
        {"a link inside to a link outside: the second is named",
         [&] {
             link(project + "/a", project + "/sub/c");
             link(project + "/sub/c", out + "/f");
         },
         "/a", project + "/sub/c", out + "/f"},
        {"out through a link, back in through another",
         [&] {
             link(project + "/d", out + "/back");
             link(out + "/back/in", project + "/sub");
         },
         "/d/in/b",
         {},
         {}},
        {"in and out again: the last link out is named, as the caller spelled it",
         [&] {
             link(project + "/d", out + "/back");
             link(out + "/back/in", project + "/sub");
             link(project + "/sub/e", out);
         },
         "/d/in/e/f", project + "/d/in/e", out},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing these resets the tree for every case, since a case may leave a link that would
        // make the next case's symlink call fail. QFile::remove on a link deletes the link, not
        // its target.
        for (const char *made : {"/a", "/d", "/up", "/sub/c", "/sub/e"})
            QFile::remove(project + made);
        QFile::remove(out + "/back/in");
        c.make();
        // check only decides and writes nothing, so several cases can share the same paths.
        const Saved saved = confine::check(project + c.path, {project, Within::Project});
        EXPECT_EQ(saved.ok, c.link.isEmpty());
        // No case here fails on the platform's side, so a refusal always comes with an outside
        // record and never with a reason.
        EXPECT_TRUE(saved.reason.isEmpty());
        if (c.link.isEmpty())
            continue;
        // Stops the case before the fields below are read from an empty outside record.
        ASSERT_TRUE(saved.outside);
        EXPECT_EQ(saved.outside->link, c.link);
        EXPECT_EQ(saved.outside->target, c.target);
        EXPECT_EQ(saved.outside->folder, Within::Project);
    }
}

TEST(Confine, AFolderReachedThroughALinkIsTheRealPlaceOfThatLink)
{
    QTemporaryDir dir;
    const QString top = QDir(dir.path()).canonicalPath();
    QDir().mkpath(top + "/disk/projets/P");
    QDir().mkpath(top + "/tool");
    QDir().mkpath(top + "/out");
    // The tool's projets folder is a link, so project P's real place is disk/projets/P, and its ev
    // folder leads out of that place.
    link(top + "/tool/projets", top + "/disk/projets");
    link(top + "/disk/projets/P/ev", top + "/out");
    const Within within{top + "/tool/projets/P", Within::Project};

    EXPECT_TRUE(confine::check(top + "/tool/projets/P/projet.ini", within));
    EXPECT_TRUE(confine::check(top + "/tool/projets/P", within)) << "the folder itself";
    EXPECT_TRUE(confine::check(top + "/tool/projets/Q", {top + "/tool/projets/Q", Within::Project}))
        << "a project folder not made yet";
    // Resolving ev/map01 gives out/map01, which lies outside disk/projets/P.
    const Saved out = confine::check(top + "/tool/projets/P/ev/map01/ev11", within);
    ASSERT_TRUE(out.outside);
    EXPECT_EQ(out.outside->link, top + "/tool/projets/P/ev") << "named as the caller spelled it";
    EXPECT_EQ(out.outside->target, top + "/out");

    // Without a folder, a file stays in the folder its path names.
    link(top + "/disk/projets/P/projet.ini", top + "/out/projet.ini");
    // A default Within has no folder, so the file's own folder bounds the write, and projet.ini
    // linking into out is refused as ItsFolder.
    const Saved own = confine::check(top + "/tool/projets/P/projet.ini", Within());
    ASSERT_TRUE(own.outside);
    EXPECT_EQ(own.outside->folder, Within::ItsFolder);

    // A loop of links is the platform's failure, and nothing is made.
    link(top + "/disk/projets/P/a", "b");
    link(top + "/disk/projets/P/b", "a");
    // Resolving a/x goes a to b and back to a, so the platform reports ELOOP with no outside
    // record.
    const Saved loop = confine::makeFolder(top + "/tool/projets/P/a/x", within);
    EXPECT_FALSE(loop.ok);
    EXPECT_FALSE(loop.outside);
    EXPECT_EQ(loop.reason, qt_error_string(ELOOP));
    // map02 would be made in out through ev; the refusal must leave nothing there.
    EXPECT_FALSE(confine::makeFolder(top + "/tool/projets/P/ev/map02", within).ok);
    EXPECT_FALSE(QFileInfo::exists(top + "/out/map02"));
    // A folder that is let through is made at the real place, under disk/projets/P.
    EXPECT_TRUE(confine::makeFolder(top + "/tool/projets/P/images", within));
    EXPECT_TRUE(QFileInfo(top + "/disk/projets/P/images").isDir());
}

TEST(Confine, EachEditionWordsTheLinkAndKeepsThePlatformsWords)
{
    // A platform reason is passed on word for word in both editions.
    const Saved full = Saved::failed(QStringLiteral("No space left on device"));
    for (const Edition edition : {Edition::English, Edition::French})
        EXPECT_EQ(Module1::whyNotSaved(edition, full), "No space left on device");
    const struct {
        Within::Kind folder;
        const char *english, *french;
    } cases[] = {
        {Within::Project, "/p/ev is a link to /o/ev: it leads outside the project; nothing was written",
         "/p/ev est un lien vers /o/ev : il mène hors du projet ; rien n'a été écrit"},
        {Within::ToolFolder, "/p/ev is a link to /o/ev: it leads outside the tool folder; nothing was written",
         "/p/ev est un lien vers /o/ev : il mène hors du dossier de l'outil ; rien n'a été écrit"},
        {Within::ItsFolder, "/p/ev is a link to /o/ev: it leads outside its folder; nothing was written",
         "/p/ev est un lien vers /o/ev : il mène hors de son dossier ; rien n'a été écrit"},
    };
    for (const auto &c : cases) {
        // One refusal per folder kind; only the clause naming the folder changes between kinds.
        const Saved refused = Saved::leadsOutside({"/p/ev", "/o/ev", c.folder});
        EXPECT_EQ(Module1::whyNotSaved(Edition::English, refused), QString::fromUtf8(c.english));
        EXPECT_EQ(Module1::whyNotSaved(Edition::French, refused), QString::fromUtf8(c.french));
    }
}
