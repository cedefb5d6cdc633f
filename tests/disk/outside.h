#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

// A project passed on as an archive may hold links to anywhere. These helpers lay such links and
// keep what lies outside the project, to see that no write reached it.

// Every entry under a folder (links followed) but its read-only data/ and Doc/, with the bytes of
// each file: relative path -> bytes, "<folder>" for anything else. What a refused or failed write
// must leave exactly as it was, temporary files included.
std::map<QString, QByteArray> contents(const QString &folder);
// The entries that differ between two such lists, sorted.
QStringList changed(const std::map<QString, QByteArray> &before, const std::map<QString, QByteArray> &after);

// A folder outside the tool folder.
struct Elsewhere {
    QTemporaryDir dir;
    // Its real place, as a refusal names it.
    QString path() const;
    std::map<QString, QByteArray> contents() const { return ::contents(path()); }
};

// Makes `path` a link to `target`, replacing what was there; the test fails when it cannot.
void makeLink(const QString &path, const QString &target);
// Moves a file or folder to `target` and leaves a link to it in its place.
void moveAndLink(const QString &path, const QString &target);
