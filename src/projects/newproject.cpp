#include "projects/newproject.h"

#include "platform/ansi.h"
#include "platform/confine.h"
#include "projects/module1.h"
#include "projects/projectfiles.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace newproject {

namespace {

const QString kForbidden = QStringLiteral("/\\<>:\"|?*");
// readini gives a value back as at most 254 characters; a longer name would be written into
// [Jeu] nom whole and read back cut, and the project could never be opened again.
constexpr int kLongestName = 254;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString alreadyThere(const QString &path, Edition edition)
{
    return tx(edition, "The folder %1 already exists.", "Le dossier %1 existe déjà.").arg(shown(path));
}

// Creates one folder; "" or why it could not be made.
QString makeFolder(const QString &path, const Within &within, Edition edition)
{
    const Saved saved = confine::makeFolder(path, within);
    if (saved)
        return {};
    if (!saved.outside && QFileInfo::exists(path))
        return alreadyThere(path, edition);
    return tx(edition, "The folder %1 could not be created: %2", "Le dossier %1 n'a pas pu être créé : %2")
        .arg(shown(path), Module1::whyNotSaved(edition, saved));
}

// "" or why a file was not written.
QString written(const Saved &saved, const QString &path, Edition edition)
{
    if (saved)
        return {};
    return tx(edition, "The file %1 could not be written: %2", "Le fichier %1 n'a pas pu être écrit : %2")
        .arg(shown(path), Module1::whyNotSaved(edition, saved));
}

// Copies a picture byte for byte, replacing the target as every save replaces its file.
QString copyFile(const QString &from, const QString &to, const Within &within, Edition edition)
{
    QByteArray bytes;
    if (!ansi::readFile(from, bytes))
        return tx(edition, "The file %1 is missing.", "Le fichier %1 est introuvable.").arg(shown(from));
    if (const Saved saved = ansi::replaceFile(to, bytes, within); !saved)
        return tx(edition, "The file %1 could not be copied to %2: %3",
                  "Le fichier %1 n'a pas pu être copié vers %2 : %3")
            .arg(shown(from), shown(to), Module1::whyNotSaved(edition, saved));
    return {};
}

QString copyText(const QString &from, const QString &to, const Within &within, Edition edition)
{
    return written(Module1::savefile(Module1::loadfile(from), to, within), to, edition);
}

} // namespace

bool isValidName(const QString &name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || kForbidden.contains(c))
            return false;
    }
    return ansi::canEncode(name);
}

QString refusal(const QString &toolFolder, const QString &name, Edition edition)
{
    if (name.isEmpty())
        return tx(edition, "The project has no name.", "Le projet n'a pas de nom.");
    if (!isValidName(name))
        return tx(edition,
                  "\"%1\" cannot name a project folder: it may not be \".\" or \"..\", nor hold / \\ < > : \" | ? * "
                  "or control characters, and each of its characters must be one that Windows-1252 holds.",
                  "« %1 » ne peut pas nommer un dossier de projet : ni « . » ni « .. », aucun des caractères "
                  "/ \\ < > : \" | ? * ni caractère de contrôle, et chacun de ses caractères doit exister "
                  "en Windows-1252.")
            .arg(name);
    if (name.size() > kLongestName)
        return tx(edition,
                  "The name has %1 characters; projet.ini gives back at most %2, so the project could never be "
                  "opened again. Choose a shorter name.",
                  "Le nom a %1 caractères ; projet.ini n'en rend que %2 au plus, et le projet ne pourrait plus "
                  "jamais être ouvert. Choisissez un nom plus court.")
            .arg(name.size())
            .arg(kLongestName);
    // An existing project is left alone; step 1 would find it too, by failing.
    if (const QString folder = ToolFiles(toolFolder).project(name).folder(); QFileInfo::exists(folder))
        return alreadyThere(folder, edition);
    return {};
}

QString create(const QString &toolFolder, const QString &name, const QString &author, Edition edition)
{
    const ToolFiles tool(toolFolder);
    const ProjectFiles files = tool.project(name);
    // The first map's number.
    const QString first = QStringLiteral("01");
    if (QString error = refusal(toolFolder, name, edition); !error.isEmpty())
        return error;

    // 1. The project folder: an existing project stops the creation before anything is written.
    // The check holds for the new folder too: only a linked "projets" can lead elsewhere, and the
    // project's real place is then wherever that leads.
    const Within within = files.within();
    if (QString error = makeFolder(files.folder(), within, edition); !error.isEmpty())
        return error;

    // 2. projet.ini, in the order its sections and keys are read back.
    const QString ini = files.ini();
    const QString jeu = QStringLiteral("Jeu");
    const QString map = ProjectFiles::mapSection(first);
    const struct {
        QString section;
        const char *key;
        QString value;
    } entries[] = {
        {jeu, "nom", name},
        {jeu, "auteur", author},
        {jeu, "ver", QStringLiteral("3.0.0")},
        {jeu, "cartes", QStringLiteral("1")},
        {jeu, "combats", QStringLiteral("0")},
        {map, "texture", QStringLiteral("01")},
        {map, "nom", QStringLiteral("Carte 1")},
        {QStringLiteral("Variables"), "nombre", QStringLiteral("0")},
    };
    for (const auto &e : entries) {
        const Saved saved = Module1::writeini(e.section, QLatin1String(e.key), e.value, ini, within);
        if (QString error = written(saved, ini, edition); !error.isEmpty())
            return error;
    }

    // 3. The folders.
    for (const QString &folder : {files.imagesRoot(), files.systemPictures(), files.characters(), files.heroSprites(),
                                  files.imagesFolder(first), files.eventsRoot(), files.eventFolder(first)}) {
        if (QString error = makeFolder(folder, within, edition); !error.isEmpty())
            return error;
    }

    // 4. The hero's sprites.
    for (const char *sprite : {"dos1.png", "dos2.png", "dos3.png", "face1.png", "face2.png", "face3.png", "droite1.png",
                               "droite2.png", "droite3.png", "gauche1.png", "gauche2.png", "gauche3.png", "mort.png"}) {
        const QString file = QLatin1String(sprite);
        if (QString error = copyFile(tool.stockHeroSprite(file), files.heroSprite(file), within, edition);
            !error.isEmpty())
            return error;
    }

    // 5. The system pictures: from "system" to "System".
    for (const char *picture : {"imgprinc.png", "menuingame.png", "menuprinc.png", "parler.png"}) {
        const QString file = QLatin1String(picture);
        if (QString error = copyFile(tool.stockSystemPicture(file), files.systemPicture(file), within, edition);
            !error.isEmpty())
            return error;
    }

    // 6. The game's scripts.
    for (const auto &[from, to] :
         {std::pair{"ftgr.dat", "ram.lua"}, std::pair{"ftgm.dat", "map.lua"}, std::pair{"ftgi.dat", "index.lua"},
          std::pair{"ftgms.dat", "menustart.lua"}, std::pair{"ftgev.dat", "ev.lua"}}) {
        if (QString error = copyText(tool.data(QLatin1String(from)), files.script(QLatin1String(to)), within, edition);
            !error.isEmpty())
            return error;
    }

    // 7. The first map's tile-set sheet.
    if (QString error = copyFile(tool.tileSheet(first), files.sheet(first), within, edition); !error.isEmpty())
        return error;

    // 8. The first map: block file, then map file.
    for (const auto &[from, to] : {std::pair{QStringLiteral("ftgmev.dat"), files.blockFile(first)},
                                   std::pair{QStringLiteral("ftgmma.dat"), files.mapFile(first)}}) {
        if (QString error = copyText(tool.data(from), to, within, edition); !error.isEmpty())
            return error;
    }

    // 9. The first variables.lua.
    const QString variables = files.variablesScript();
    return written(Module1::savefile(QStringLiteral("--Variables du jeu"), variables, within), variables, edition);
}

} // namespace newproject
