#include "platform/confine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace confine {

namespace {

// As many links as the platform follows on one path before it gives up with ELOOP.
constexpr int kMostLinks = 40;

QString joined(const QString &folder, const QString &name)
{
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString &place)
{
    const qsizetype slash = place.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : place.left(slash);
}

bool lies(const QString &place, const QString &root)
{
    return root == QLatin1String("/") || place == root || place.startsWith(root + QLatin1Char('/'));
}

// Follows a path one name at a time from "/", as the platform does, reading each link it meets;
// with a root, it keeps the last link met in the root whose target lies outside it.
class Walk {
public:
    explicit Walk(QString root = QString()) : m_root(std::move(root)) {}

    // `given` is the path as the caller wrote it up to here, so that a link is named as the user
    // knows it; a link met inside another link's target is named by its real place.
    void follow(const QString &path, QString given)
    {
        for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (m_loop)
                return;
            if (!given.isNull())
                given = joined(given, name);
            if (name == QLatin1String("."))
                continue;
            if (name == QLatin1String("..")) {
                m_place = parentOf(m_place);
                continue;
            }
            const QString here = joined(m_place, name);
            struct stat st;
            // Below a name that does not exist (or is no folder) no link can lie.
            if (m_missing || ::lstat(QFile::encodeName(here).constData(), &st) != 0) {
                m_missing = true;
                m_place = here;
                continue;
            }
            if (!S_ISLNK(st.st_mode)) {
                m_place = here;
                continue;
            }
            if (++m_links > kMostLinks) {
                m_loop = true;
                return;
            }
            const QString target = QFile::decodeName(linkTarget(here));
            const int outsBefore = m_outs;
            if (target.startsWith(QLatin1Char('/')))
                m_place = QStringLiteral("/");
            follow(target, QString());
            // A link further along the target that leads out is the one to name.
            if (!m_root.isNull() && m_outs == outsBefore && lies(here, m_root) && !lies(m_place, m_root)) {
                m_out = {given.isNull() ? here : given, m_place};
                ++m_outs;
            }
        }
    }

    const QString &place() const { return m_place; }
    bool loop() const { return m_loop; }
    bool inside() const { return lies(m_place, m_root); }
    // The link that leads out, and its real place; nothing when none was met.
    const std::optional<std::pair<QString, QString>> &out() const { return m_out; }

private:
    static QByteArray linkTarget(const QString &link)
    {
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
        target.truncate(n < 0 ? 0 : n);
        return target;
    }

    QString m_root;
    QString m_place = QStringLiteral("/");
    bool m_missing = false;
    bool m_loop = false;
    int m_links = 0;
    int m_outs = 0;
    std::optional<std::pair<QString, QString>> m_out;
};

// Absolute without cleaning: ".." must go up from where a link led, as the platform goes.
QString absolute(const QString &path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

} // namespace

Saved check(const QString &path, const Within &within)
{
    const QString folder = within.folder.isEmpty() ? QFileInfo(path).path() : within.folder;
    Walk root;
    root.follow(absolute(folder), QString());
    Walk walk(root.place());
    if (!root.loop())
        walk.follow(absolute(path), QStringLiteral("/"));
    if (root.loop() || walk.loop())
        return Saved::failed(qt_error_string(ELOOP));
    if (walk.inside())
        return {};
    const auto out = walk.out().value_or(std::pair{path, walk.place()});
    return Saved::leadsOutside({out.first, out.second, within.kind});
}

Saved makeFolder(const QString &path, const Within &within)
{
    if (const Saved allowed = check(path, within); !allowed)
        return allowed;
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        return Saved::failed(qt_error_string(errno));
    return {};
}

} // namespace confine
