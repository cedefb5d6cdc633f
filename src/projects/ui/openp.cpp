/*
 * Lets the user browse folders and open the project whose projet.ini is in the listed folder.
 * FolderList shows the current path as a chain from the root down, each level indented further by
 * a delegate, followed by the subfolders one level deeper; double-clicking any item lists that
 * folder instead. Opening reads the project name from projet.ini, checks it, and rebuilds the
 * folder from the tool folder and that name. Only when that folder exists and the current
 * project's windows agree to close does the project become current, and the dashboard and map 01
 * open.
 */
#include "projects/ui/openp.h"

#include "platform/twips.h"
#include "projects/module1.h"
#include "projects/newproject.h"
#include "projects/session.h"
#include "shell/controls.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// The full path an item stands for; double-clicking an item lists this path.
constexpr int kFolderRole = Qt::UserRole;
// How many levels deep an item is; the delegate turns it into an indent.
constexpr int kDepthRole = Qt::UserRole + 1;
// Each level of the path stands this many pixels further in.
constexpr int kIndent = 8;

class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        // The item is drawn shifted right by depth times 8 pixels: an item at depth 3 starts 24
        // pixels in.
        shifted.rect.adjust(index.data(kDepthRole).toInt() * kIndent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};

} // namespace

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-clicking navigates to the item's folder, including a parent in the chain, which
    // climbs back up.
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { setPath(folderOf(item)); });
}

QString FolderList::folderOf(const QListWidgetItem *item)
{
    // A null item gives an empty path.
    return item ? item->data(kFolderRole).toString() : QString();
}

void FolderList::setPath(const QString &path)
{
    // Relative paths and "." or ".." parts are resolved, so the chain below is built from a clean
    // absolute path.
    m_path = QDir::cleanPath(QDir(path).absolutePath());
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const QString &text, const QString &folder, int depth, const QIcon &icon) {
        auto *item = new QListWidgetItem(icon, text, this);
        item->setData(kFolderRole, folder);
        item->setData(kDepthRole, depth);
    };

    // The root, then every folder down to the current one.
    QStringList chain;
    // Climbs one level at a time until cdUp fails at the root, prepending each level: for
    // /home/a/b the chain is /, /home, /home/a, /home/a/b.
    for (QDir dir(m_path);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &folder = chain[depth];
        // Only the root shows its full path, in native separators; every deeper level shows just
        // its own name.
        add(depth == 0 ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName(), folder, depth, open);
    }
    // Selects the last chain entry, the listed folder itself, before the subfolders are appended
    // after it.
    setCurrentRow(count() - 1);

    const QFileInfoList subFolders =
        QDir(m_path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subFolders)
        add(sub.fileName(), sub.absoluteFilePath(), int(chain.size()), closed);
    scrollToItem(currentItem());
}

openp::openp(Session &session, Mainform &mainform) : Form(session, mainform)
{
    setWindowTitle(session.tx("Open", "Ouvrir un projet"));
    setClientSizeTwips(2775, 2535);
    Label1 = controls::label(this, "Label1", session.tx("Choose the project's folder:", "Choississez votre jeu :"), 0,
                             0, session.french() ? 1695 : 2655, 255);
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(twipsRect(0, 240, 2775, 1890));
    Dir1->setFont(controls::arial());
    Command1 = controls::button(this, "Command1", session.tx("Open", "Ouvrir"), 0, 2160, 2775, 375);
    setTabOrder(Dir1, Command1);
    connect(Command1, &QPushButton::clicked, this, &openp::Command1_Click);
    // Called last, once Dir1 exists, so the list starts filled.
    Form_Load();
}

Qt::WindowFlags openp::frameFlags() const
{
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

void openp::Form_Load()
{
    // Start-up makes "projets"; when it could not, the tool folder is the nearest place to look.
    const QString projects = session().tool().projects();
    // Falls back to the tool folder when "projets" is missing or is not a folder.
    Dir1->setPath(QFileInfo(projects).isDir() ? projects : session().toolFolder());
}

void openp::Command1_Click()
{
    // The name comes from projet.ini in the listed folder, not from that folder's own name.
    const QString nom =
        Module1::readini(QStringLiteral("Jeu"), QStringLiteral("nom"), Dir1->path() + QStringLiteral("/projet.ini"));
    // A name no project folder can have would lead every path out of "projets".
    if (nom.isEmpty() || !newproject::isValidName(nom)) {
        session().dialogs().message(QStringLiteral("Erreur : Projet invalide !"));
        return;
    }
    // The folder opened is rebuilt from the tool folder and the name, so a projet.ini found
    // anywhere else still opens the project of that name in "projets".
    const QString folder = session().tool().project(nom).folder();
    if (!QFileInfo(folder).isDir()) {
        session().dialogs().message(
            session()
                .tx("The project \"%1\" has no folder %2.\nA project's folder in \"projets\" must bear the name "
                    "that its projet.ini gives it; was the folder renamed or moved?",
                    "Le projet « %1 » n'a pas de dossier %2.\nLe dossier d'un projet dans « projets » doit porter "
                    "le nom que lui donne son projet.ini ; a-t-il été renommé ou déplacé ?")
                .arg(nom, QDir::toNativeSeparators(folder)),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // A No keeps the current project and leaves this dialog open.
    if (!mainform().mayLeaveProject(nom))
        return;
    session().setCurrentProject(nom);
    mainform().showDashboard();
    mainform().openMapEditor(QStringLiteral("01"));
    closeForm();
}
