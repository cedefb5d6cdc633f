/*
 * Routes INI reads and writes and whole-file loads and saves through the ini and ansi layers, and
 * words the failures. Every write takes a Within and passes it down unchanged, and the Saved it
 * returns goes to whyNotSaved or notSaved for the message. IniCache keeps only the last entry
 * read, with the file's stamp, so that reading the same entry again can skip the file.
 */
#include "projects/module1.h"

#include "platform/ansi.h"
#include "platform/ini.h"

#include <QDir>

namespace Module1 {

namespace {

// The buffer of 255 characters keeps one place for the terminating NUL.
constexpr int kIniBuffer = 255;

} // namespace

QString readini(const QString &section, const QString &key, const QString &file)
{
    return ini::read(section, key, file, kIniBuffer);
}

QString IniCache::readini(const QString &section, const QString &key, const QString &file)
{
    // The stamp is taken before the reading: a change in between shows at the next call.
    const FileStamp now = stampOf(file);
    // A hit needs the section, key and file to match and the stamp to be unchanged; asking for any
    // other entry, even in the same file, reads the file again and replaces the one cached value.
    if (file == m_file && section == m_section && key == m_key && unchangedSince(m_stamp, now))
        return m_value;
    m_value = Module1::readini(section, key, file);
    m_section = section;
    m_key = key;
    m_file = file;
    m_stamp = now;
    return m_value;
}

Saved writeini(const QString &section, const QString &key, const QString &value, const QString &file,
               const Within &within)
{
    return ini::write(section, key, value, file, within);
}

QString loadfile(const QString &path)
{
    QByteArray bytes;
    // A file that cannot be read gives an empty text, just as an empty file does.
    return ansi::readFile(path, bytes) ? ansi::decode(bytes) : QString();
}

Saved savefile(const QString &content, const QString &path, const Within &within)
{
    return savebytes(ansi::encode(content), path, within);
}

Saved savebytes(const QByteArray &content, const QString &path, const Within &within)
{
    // CR LF is always appended, so a content that already ends in CR LF is saved with two.
    return ansi::replaceFile(path, content + "\r\n", within);
}

QString whyNotSaved(Edition edition, const Saved &saved)
{
    // A failure that is not about a link is shown in the platform's words, unchanged.
    if (!saved.outside)
        return saved.reason;
    const Saved::Outside &out = *saved.outside;
    QString text;
    switch (out.folder) {
    case Within::Project:
        text = tx(edition, "%1 is a link to %2: it leads outside the project; nothing was written",
                  "%1 est un lien vers %2 : il mène hors du projet ; rien n'a été écrit");
        break;
    case Within::ToolFolder:
        text = tx(edition, "%1 is a link to %2: it leads outside the tool folder; nothing was written",
                  "%1 est un lien vers %2 : il mène hors du dossier de l'outil ; rien n'a été écrit");
        break;
    case Within::ItsFolder:
        text = tx(edition, "%1 is a link to %2: it leads outside its folder; nothing was written",
                  "%1 est un lien vers %2 : il mène hors de son dossier ; rien n'a été écrit");
        break;
    }
    return text.arg(QDir::toNativeSeparators(out.link), QDir::toNativeSeparators(out.target));
}

QString notSaved(Edition edition, const QString &path, const Saved &saved)
{
    return tx(edition, "%1: %2", "%1 : %2").arg(QDir::toNativeSeparators(path), whyNotSaved(edition, saved));
}

} // namespace Module1
