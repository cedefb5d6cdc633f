#include "folder.h"

#include "platform/ansi.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<QByteArray> realPath(const QByteArray &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
    if (real == nullptr)
        return std::nullopt;
    return QByteArray(real.get());
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Where a path lands once every link on it is followed; for a file that does not exist yet,
// where it would be made: its folder's real place. A link to a file that does not exist yet
// leads where a write through it would land. Nothing when the path leads nowhere.
std::optional<QByteArray> realPlace(QByteArray path)
{
    if (path.isEmpty())
        return std::nullopt;
    for (int links = 0; links < 40; ++links) {
        if (std::optional<QByteArray> real = realPath(path))
            return real;
        struct stat status = {};
        if (::lstat(path.constData(), &status) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            const std::optional<QByteArray> folder = realPath(folderOf(path));
            if (!folder)
                return std::nullopt;
            const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
            return *folder == "/" ? '/' + name : *folder + '/' + name;
        }
        if (!S_ISLNK(status.st_mode))
            return std::nullopt;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || size_t(length) >= sizeof target)
            return std::nullopt;
        const QByteArray to(target, qsizetype(length));
        path = to.startsWith('/') ? to : folderOf(path) + '/' + to;
    }
    return std::nullopt;
}

bool within(const QByteArray &path, const QByteArray &folder)
{
    if (folder.isEmpty())
        return false;
    if (folder == "/")
        return true;
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == '/');
}

QByteArray workingFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? QByteArray(buffer) : QByteArray();
}

} // namespace

GameFolder::GameFolder() : m_start(workingFolder()), m_current(m_start) {}

QByteArray GameFolder::lexical(const QByteArray &name) const
{
    QList<QByteArray> parts;
    for (const QByteArray &part : (name.startsWith('/') ? name : m_current + '/' + name).split('/')) {
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (!part.isEmpty() && part != ".") {
            parts.append(part);
        }
    }
    return '/' + parts.join('/');
}

std::optional<QByteArray> GameFolder::allowedPlace(const QByteArray &path) const
{
    const QList<QByteArray> below = path.mid(m_start == "/" ? 1 : m_start.size() + 1).split('/');
    if (below.size() >= 3 && below[0] == "projets")
        return realPath(m_start + "/projets/" + below[1]);
    return m_start;
}

std::optional<QByteArray> GameFolder::reach(const QByteArray &name) const
{
    const QByteArray path = lexical(name);
    if (!within(path, m_start))
        return std::nullopt;
    const std::optional<QByteArray> real = realPlace(path);
    if (real) {
        const std::optional<QByteArray> allowed = allowedPlace(path);
        if (!allowed || !within(*real, *allowed))
            return std::nullopt;
    }
    // The name as the script gave it reaches the same file, but where ".." follows a link, and
    // keeps the system's messages in the script's words. A name that leads nowhere is refused
    // by the system itself.
    const std::optional<QByteArray> named = realPlace(name);
    return !named || named == real ? name : path;
}

QByteArray GameFolder::spelling(const QByteArray &bytes) const
{
    struct stat status = {};
    const QByteArray ansiName = QFile::encodeName(ansi::decode(bytes));
    if (::stat(lexical(ansiName).constData(), &status) == 0)
        return ansiName;
    const QByteArray utf8Name = QFile::encodeName(QString::fromUtf8(bytes));
    return ::stat(lexical(utf8Name).constData(), &status) == 0 ? utf8Name : ansiName;
}

bool GameFolder::enter(const QByteArray &name)
{
    const QByteArray path = lexical(name);
    if (::chdir(path.constData()) != 0)
        return false;
    m_current = path;
    return true;
}
