/*
 * Shows the current project's facts and map list, read from projet.ini at each activation, and
 * offers five tiles that open that project's tools. The constructor lays out every control in
 * twips; Form_Activate fills the labels and the list, or closes the window when no project is
 * current. Pressing a tile's picture or caption shifts both by 10 twips, and releasing shifts them
 * back; only a click on the caption reaches Label9_Click, which picks the tool by tile index.
 * Double-clicks on the list are caught by an event filter and open the selected map in the map
 * editor. Test runs replace the shown facts with those the generator reports.
 */
#include "projects/ui/controlpanel.h"

#include "art/art.h"
#include "generator/generator.h"
#include "platform/ini.h"
#include "projects/module1.h"
#include "projects/numbers.h"
#include "projects/session.h"
#include "shell/controls.h"
#include "shell/mainform.h"

#include <QEvent>
#include <QListWidget>
#include <QPainter>

// Labels start with placeholder texts; Form_Activate overwrites the four facts before the window
// is used.
Controlpanel::Controlpanel(Session &session, Mainform &mainform) : Form(session, mainform)
{
    setWindowTitle(session.tx("Control Panel", "Panneau de Control"));
    setClientSizeTwips(3735, 8895);
    m_background = art::dashboardBackground();

    const auto text = [&session](const char *en, const char *fr) { return session.tx(en, fr); };
    Label1 = controls::caption(this, "Label1", text("Game Name:", "Nom du jeu :"), 240, 120, 975, 255);
    Label5 = controls::caption(this, "Label5", text("Untitled", "jeu sans nom"), 1200, 120, 2055, 255, true);
    Label2 = controls::caption(this, "Label2", text("Creator:", "Auteur :"), 240, 360, 615, 255);
    Label6 = controls::caption(this, "Label6", text("Anonymous", "Anonyme"), 960, 360, 1695, 255);
    Label3 = controls::caption(this, "Label3", text("Number of maps:", "Nombre de cartes :"), 240, 600, 1455, 255);
    Label7 = controls::caption(this, "Label7", text("Many", "beaucoup"), 1680, 600, 1935, 255);
    Label4 = controls::caption(this, "Label4", text("Number of fights:", "Nombre de combats :"), 240, 840, 1575, 255);
    Label8 = controls::caption(this, "Label8", text("less", "un peu moins"), 1800, 840, 1455, 255);
    Label10 = controls::caption(this, "Label10", QStringLiteral("Menu"), 960, 1320, 1695, 255);

    // The order here is the tile index that Label9_Click switches on: 0 fights, 1 variables, 2
    // setup, 3 test, 4 publish.
    const std::array<QString, 5> tiles{
        text("Fight Editor", "Editeur de combats"),           text("Editor of variables", "Editeur de variables"),
        text("Game Setup", "Configuration du jeu"),           text("Test Game", "     Tester le jeu"),
        text("Finalize and publish", "Finaliser et publier"),
    };
    const QPixmap buttonArt = art::buttonPicture();
    for (int i = 0; i < 5; ++i) {
        const QByteArray picture = "Image1_" + QByteArray::number(i);
        const QByteArray caption = "Label9_" + QByteArray::number(i);
        // Each tile sits 480 twips below the previous one, and its caption sits 120 twips lower
        // and 240 further right than its picture; for i = 2 the picture top is 2520 and the
        // caption top is 2640.
        Image1[i] = controls::picture(this, picture.constData(), 960, 1560 + 480 * i, 1935, 495);
        Image1[i]->setStretched(buttonArt);
        // Made after its picture, so the caption lies in front of it.
        Label9[i] = controls::clickCaption(this, caption.constData(), tiles[i], 1200, 1680 + 480 * i, 1455, 255);
        for (controls::Picture *control : {Image1[i], Label9[i]}) {
            // Down moves both controls 10 twips right and down, and up moves them back by the same
            // amount, so a full press leaves them where they were.
            connect(control, &controls::Picture::mouseDown, this, [this, i] { press(i, 10); });
            connect(control, &controls::Picture::mouseUp, this, [this, i] { press(i, -10); });
        }
        // Only the caption opens the tile's tool; the picture around it just looks pressed.
        connect(Label9[i], &controls::Picture::clicked, this, [this, i] { Label9_Click(i); });
    }

    Picture1 = controls::picture(this, "Picture1", 0, 4440, 3855, 4575);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(art::mapListPanel());
    // The list is a child of the panel picture, so its position is relative to that picture, not
    // to the window.
    List1 = controls::listBox(Picture1, "List1", 120, 120, 3375, 4125);
    // Mouse double-clicks on a list widget arrive at its viewport, not at the widget itself, so
    // the filter is installed there.
    List1->viewport()->installEventFilter(this);
}

Qt::WindowFlags Controlpanel::frameFlags() const
{
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

void Controlpanel::paintEvent(QPaintEvent *)
{
    // The background is drawn unscaled from the top-left corner.
    QPainter(this).drawPixmap(0, 0, m_background);
}

void Controlpanel::Form_Activate()
{
    // With no project current there is nothing to show, so the panel closes itself rather than
    // showing stale facts.
    if (session().currentProject().isEmpty()) {
        closeForm();
        return;
    }
    // One reading of projet.ini for the facts and every map name; nothing here writes it.
    const ini::Snapshot project(session().projectIni());
    // The map count is read once and used both for its label and for how many map names are
    // listed.
    const QString maps = project.value(QStringLiteral("Jeu"), QStringLiteral("cartes"));
    Label5->setText(session().currentProject());
    Label6->setText(project.value(QStringLiteral("Jeu"), QStringLiteral("Auteur")));
    Label7->setText(maps);
    Label8->setText(project.value(QStringLiteral("Jeu"), QStringLiteral("combats")));
    // An empty author is no load error: the new-project dialog lets the author be left empty.
    if (Label5->text().isEmpty() || Label7->text().isEmpty() || Label8->text().isEmpty()) {
        // Raised when the project name, the map count or the fight count is empty; the list is
        // still filled below.
        session().dialogs().message(
            QStringLiteral("Erreur : Une donnée de votre jeu n'a pu être chargée , le programme risque d'être "
                           "instable , il est conseillé de le redémarrer , si le problème persiste , veuillez "
                           "contacter les auteurs de Tarnwick en joignant le fichier projet.ini de votre jeu."));
    }

    List1->clear();
    // A count that is not a whole number from 0 to 32767 lists nothing; the message above has
    // covered a missing one.
    const int count = fileCount(maps).value;
    for (int i = 1; i <= count; ++i) {
        const QString name = project.value(ProjectFiles::mapSection(pad2(i)), QStringLiteral("nom"));
        // Each item is its 1-based position followed directly by the map name, with no separator:
        // the third map named "Foret" shows as "3Foret". Row r therefore always holds map r + 1.
        List1->addItem(QString::number(List1->count() + 1) + name);
    }

    // Once a project's panel is shown, the welcome window is no longer needed.
    mainform().hideWelcome();
    // Every activation puts the panel back in the top-left corner of the screen.
    setTopTwips(0);
    setLeftTwips(0);
}

bool Controlpanel::Form_Unload()
{
    // True lets the window close; only a Yes to quitting does that.
    return session().dialogs().message(QStringLiteral("Quitter Tarnwick ?"), MsgButtons::YesNo) == MsgAnswer::Yes;
}

bool Controlpanel::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click anywhere in the list opens the map selected, as the first click left it.
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        List1_DblClick();
    // The double-click is passed on, not consumed, so the list still handles it as usual.
    return Form::eventFilter(watched, event);
}

void Controlpanel::List1_DblClick()
{
    const int index = List1->currentRow();
    // A current row can remain after its selection is cleared; only a selected item opens a map.
    if (index < 0 || !List1->currentItem()->isSelected())
        return;
    // Row 0 is map 1, matching how Form_Activate numbers the items.
    mainform().openMapEditor(pad2(index + 1));
}

void Controlpanel::press(int index, int twips)
{
    controls::moveByTwips(Image1[index], twips, twips);
    controls::moveByTwips(Label9[index], twips, twips);
}

void Controlpanel::Label9_Click(int index)
{
    // An index outside 0 to 4 does nothing.
    switch (index) {
    case 0:
        mainform().openFightEditor();
        break;
    case 1:
        mainform().showVariables();
        break;
    case 2:
        mainform().showGameOptions();
        break;
    case 3:
        tester();
        break;
    case 4:
        publish();
        break;
    default:
        break;
    }
}

void Controlpanel::publish()
{
    session().dialogs().message(session().tx("Creation ...", "En création..."));
}

// Replaces what projet.ini showed with the facts the generator reports, until the next activation
// rereads them.
void Controlpanel::showFacts(const generator::Facts &facts)
{
    Label5->setText(facts.name);
    Label6->setText(facts.author);
    Label7->setText(facts.maps);
    Label8->setText(facts.fights);
}

void Controlpanel::report(const QString &error)
{
    // An empty error means success: nothing is shown.
    if (!error.isEmpty())
        session().dialogs().message(error, MsgButtons::Ok, MsgIcon::Exclamation);
}

void Controlpanel::compiler()
{
    // Compiles the current project, then shows its facts before any error message.
    const generator::CompileResult result = generator::compile(session());
    showFacts(result.facts);
    report(result.error);
}

void Controlpanel::tester()
{
    // Tile 3: runs the game through the generator, which first compiles it; both the compile facts
    // and errors are shown.
    const generator::TestRunResult result = generator::testRun(session());
    showFacts(result.compile.facts);
    report(result.compile.error);
    // A failed generation is the run's failure too; say it once.
    if (result.error != result.compile.error)
        report(result.error);
}
