/*
 * Snapshots a folder tree as a map from relative path to file bytes and compares two snapshots, so
 * a test can prove a write left a place untouched. It also lays symbolic links for such tests,
 * failing the running gtest test when the platform refuses.
 */
#include "outside.h"

#include "toolfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

std::map<QString, QByteArray> contents(const QString &folder)
{
    std::map<QString, QByteArray> entries;
    const QDir root(folder);
    // Hidden and system entries are listed and links are followed, so a temporary file, or a file
    // reached only through a link, counts as a change.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        // The check is on the start of the relative path, so any entry whose path begins with
        // these letters is skipped too.
        if (path.startsWith(QLatin1String("data")) || path.startsWith(QLatin1String("Doc")))
            continue;
        entries[path] = it.fileInfo().isFile() ? readBytes(it.filePath()) : QByteArray("<folder>");
    }
    return entries;
}

QStringList changed(const std::map<QString, QByteArray> &before, const std::map<QString, QByteArray> &after)
{
    QStringList paths;
    for (const auto &[path, bytes] : before)
        if (!after.count(path) || after.at(path) != bytes)
            paths << path;
    for (const auto &[path, bytes] : after)
        if (!before.count(path))
            paths << path;
    paths.sort();
    return paths;
}

QString Elsewhere::path() const
{
    // canonicalPath resolves links, giving the same spelling a refusal message uses.
    return QDir(dir.path()).canonicalPath();
}

void makeLink(const QString &path, const QString &target)
{
    // symlink fails on an existing path, so whatever stood there is removed first.
    QFile::remove(path);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0)
        << path.toStdString();
}

void moveAndLink(const QString &path, const QString &target)
{
    // rename does not create folders, so the target's parent is made first.
    QDir().mkpath(QFileInfo(target).path());
    ASSERT_TRUE(QDir().rename(path, target)) << path.toStdString();
    makeLink(path, target);
}
