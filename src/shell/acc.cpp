/*
 * Shows the borderless welcome window with three picture buttons: create a project, open one, or
 * read the documentation. Each button is a stretched picture with a caption in front; pressing
 * either one shifts both by 10 twips, and clicking either one runs the button's action. The first
 * two actions hand over to the main window's dialogs and close this window; documentation opens
 * through the shell and leaves it open. The window hides itself whenever it loses activation, and
 * its paint draws the background and white connector lines.
 */
#include "shell/acc.h"

#include "art/art.h"
#include "platform/twips.h"
#include "projects/session.h"
#include "shell/controls.h"
#include "shell/mainform.h"

#include <QPainter>

Acc::Acc(Session &session, Mainform &mainform) : Form(session, mainform)
{
    setWindowTitle(QStringLiteral("Bienvenu"));
    setClientSizeTwips(3690, 3000);
    m_background = art::welcomeBackground();

    Label1 = controls::caption(
        this, "Label1",
        session.tx("Welcome to Tarnwick 3! What would you do?", "Bienvenu dans Tarnwick 3 ! Que voulez-vous faire ?"),
        360, 120, 2655, session.french() ? 375 : 495);

    struct Design {
        const char *picture;
        const char *caption;
        QString text;
        int top;
    };
    // Buttons are 600 twips apart; each caption sits 120 right of and 150 below its picture.
    const std::array<Design, 3> designs{{
        {"Image1", "Label2", session.tx("Create a new project", "Créer un nouveau projet"), 720},
        {"Image2", "Label3", session.tx("Open an existing project", "Ouvrir un projet existant"), 1320},
        {"Image3", "Label4", QStringLiteral("Documentation"), 1920},
    }};
    const QPixmap buttonArt = art::buttonPicture();
    for (size_t i = 0; i < designs.size(); ++i) {
        const Design &d = designs[i];
        // The caption is made after its picture, so it lies in front of it.
        controls::Picture *picture = controls::picture(this, d.picture, 960, d.top, 2295, 615);
        picture->setStretched(buttonArt);
        controls::Picture *caption =
            controls::clickCaption(this, d.caption, d.text, 1080, d.top + 150, 2115, 375, true);
        m_buttons[i] = {picture, caption};
    }

    // Actions follow the order of the designs above, so button i runs action i.
    const std::array<void (Acc::*)(), 3> actions{&Acc::newproject, &Acc::openproject, &Acc::opendoc};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const PictureButton button = m_buttons[i];
        const auto action = actions[i];
        for (controls::Picture *control : {button.picture, button.caption}) {
            // The button is captured by value, so each handler keeps its own pair of controls
            // after the loop ends.
            connect(control, &controls::Picture::mouseDown, this, [button] { press(button, 10); });
            connect(control, &controls::Picture::mouseUp, this, [button] { press(button, -10); });
            // Unlike the control panel, a click on the picture also runs the action.
            connect(control, &controls::Picture::clicked, this, action);
        }
    }
}

Qt::WindowFlags Acc::frameFlags() const
{
    return Qt::FramelessWindowHint;
}

void Acc::press(const PictureButton &button, int twips)
{
    controls::moveByTwips(button.picture, twips, twips);
    controls::moveByTwips(button.caption, twips, twips);
}

void Acc::Form_Deactivate()
{
    // Losing activation hides the window rather than closing it.
    hideForm();
}

void Acc::newproject()
{
    mainform().showNewProject();
    // The next dialog is shown before this window closes.
    closeForm();
}

void Acc::openproject()
{
    mainform().showOpenProject();
    closeForm();
}

void Acc::opendoc()
{
    // Leaves the welcome window open, since reading the documentation does not start a project.
    session().shell().open(session().tool().documentation());
}

void Acc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background is 4 pixels wider than the window; its right edge stays outside.
    painter.drawPixmap(0, 0, m_background);
    painter.setPen(QPen(Qt::white, 1));
    const auto line = [&painter](int x1, int y1, int x2, int y2) { painter.drawLine(px(x1), px(y1), px(x2), px(y2)); };
    // A vertical line with three branches; their heights lie 360 below each button top (720, 1320,
    // 1920) and they end at 840, short of the pictures at 960.
    line(240, 120, 240, 2280);
    line(240, 1080, 840, 1080);
    line(240, 1680, 840, 1680);
    line(240, 2280, 840, 2280);
}
