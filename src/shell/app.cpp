/*
 * Starts the program: sets the icon and style, installs the toolkit's French translation for the
 * French edition, builds the session around the real dialogs and shell, and runs the main window.
 */
#include "shell/app.h"

#include "icon/icon.h"
#include "platform/ui/qtdialogs.h"
#include "platform/ui/qtshell.h"
#include "projects/session.h"
#include "shell/controls.h"
#include "shell/mainform.h"
#include "shell/style.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

void setProgramIcon()
{
    QApplication::setWindowIcon(tarnwickIcon());
}

void setProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
}

std::unique_ptr<QTranslator> toolkitTranslation(Edition edition)
{
    // Only the French edition loads a toolkit translation; null leaves the toolkit's own texts in
    // English.
    if (edition != Edition::French)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // A translation that fails to load is dropped silently, which also gives null.
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

int runTarnwick(int argc, char **argv, Edition edition)
{
    QApplication app(argc, argv);
    setProgramIcon();
    setProgramStyle();
    // Declared after the application, so the translation lives until the event loop ends and goes
    // before the application does.
    const std::unique_ptr<QTranslator> translation = toolkitTranslation(edition);
    if (translation)
        QCoreApplication::installTranslator(translation.get());
    // The tool folder is the folder of the program file.
    const QString toolFolder = QCoreApplication::applicationDirPath();
    QtDialogs dialogs(controls::arial());
    QtShell shell;
    Session session(toolFolder, edition, dialogs, shell);
    Mainform mainform(session);
    // The dialogs are parented to the main window only once that window exists.
    dialogs.setParent(&mainform);
    mainform.startUp();
    return app.exec();
}
