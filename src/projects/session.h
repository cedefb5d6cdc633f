#pragma once

#include "platform/dialogs.h"
#include "platform/shell.h"
#include "projects/edition.h"
#include "projects/projectfiles.h"

#include <QObject>
#include <QString>

// What every window is given when it is made: the tool folder, the edition, the current
// project name and the boxes and shell it talks through. Project paths are built afresh from
// the current name at every access.
class Session : public QObject {
    Q_OBJECT
public:
    Session(QString toolFolder, Edition edition, Dialogs &dialogs, Shell &shell);

    const QString &toolFolder() const { return m_toolFolder; }
    Edition edition() const { return m_edition; }
    bool french() const { return m_edition == Edition::French; }
    QString tx(const char *english, const char *french) const { return ::tx(m_edition, english, french); }
    Dialogs &dialogs() const { return m_dialogs; }
    Shell &shell() const { return m_shell; }

    // Empty while no project has been created or opened.
    const QString &currentProject() const { return m_currentProject; }
    void setCurrentProject(const QString &name);

    // The files of the current project, named afresh from its name at every call.
    ProjectFiles files() const { return ProjectFiles(m_toolFolder, m_currentProject); }
    ToolFiles tool() const { return ToolFiles(m_toolFolder); }
    // Tool folder + "/projets/" + current project name, and its projet.ini.
    QString projectFolder() const { return files().folder(); }
    QString projectIni() const { return files().ini(); }

signals:
    // Emitted when another project becomes current; windows of the previous one close then.
    void currentProjectChanged(const QString &name);

private:
    QString m_toolFolder;
    Edition m_edition;
    Dialogs &m_dialogs;
    Shell &m_shell;
    QString m_currentProject;
};
