#pragma once

#include <QString>

#include <optional>
#include <utility>

// The folder that a write must stay in, and what the user calls it. A project comes from
// whoever made it and any name in it may be a link: a write lands only where its path leads,
// every link followed, lies in the real place of this folder.
struct Within {
    enum Kind { Project, ToolFolder, ItsFolder };
    QString folder;
    Kind kind = ItsFolder;
};

// What a write did: the file was replaced whole, or it was left byte for byte as it was and
// `reason` says why in the platform's words (for example "No space left on device"), or,
// with `outside` and no reason, the write was refused because it would have left its folder.
// whyNotSaved() words either for the user.
struct Saved {
    // The link on the way that leads out of the folder, and the real place it leads to.
    struct Outside {
        QString link;
        QString target;
        Within::Kind folder = Within::ItsFolder;
    };

    bool ok = true;
    QString reason;
    std::optional<Outside> outside;

    Saved() = default;
    Saved(bool ok, QString reason) : ok(ok), reason(std::move(reason)) {}

    explicit operator bool() const { return ok; }
    static Saved failed(const QString &reason) { return {false, reason}; }
    static Saved leadsOutside(Outside outside)
    {
        Saved saved(false, QString());
        saved.outside = std::move(outside);
        return saved;
    }
};

// A file that a save left as it was, and why.
struct NotSaved : Saved {
    QString path;
};
