#pragma once

#include <QByteArray>

#include <optional>

// The files a game reaches by name. A game is input from whoever made it, so, as the console's
// player reaches only its memory card, a game reaches only the files under the folder the player
// was started in: where a file really lies (links followed) decides. The editor lets "projets"
// and each project folder "projets/<name>" be links to another disk, so a file under
// "projets/<name>/" may lie anywhere under that project folder's real place.
//
// Names are the bytes the script gave, as the system reads them. The current folder is kept as
// the script named it: once a link has been entered the system's own current folder is the
// link's target, from which ".." would lead elsewhere.
class GameFolder {
public:
    // The working folder now is the start.
    GameFolder();

    // The name as the system should be given it to reach the file, or nothing when the file
    // lies outside. A path that leads nowhere (a missing folder) is handed on as it is: the
    // system fails to reach it too, with its own message.
    std::optional<QByteArray> reach(const QByteArray &name) const;
    // The name as a script writes it in Windows-1252, or in UTF-8 when only that spelling names
    // something that exists.
    QByteArray spelling(const QByteArray &bytes) const;
    // Moves the current folder; false, and nothing moved, when the folder cannot be entered.
    bool enter(const QByteArray &name);

private:
    // The name from the root, "." and ".." taken by the names alone.
    QByteArray lexical(const QByteArray &name) const;
    // Where a file under the start folder may really lie.
    std::optional<QByteArray> allowedPlace(const QByteArray &path) const;

    QByteArray m_start; // the working folder at start, as the system gave it: its real place
    QByteArray m_current;
};
