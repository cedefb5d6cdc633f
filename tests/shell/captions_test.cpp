#include "harness.h"
#include "projectlayout.h"

#include "map_editor/ui/mapeditor.h"
#include "projects/module1.h"
#include "shell/controls.h"
#include "shell/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace {

// A caption as its control draws it, in the control's font: the rectangle the style gives it and
// the drawing flags.
struct Drawn {
    QRect rect;
    int flags;
    QString text;
};

QRect buttonContents(const QAbstractButton *b, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    if (auto *push = qobject_cast<const QPushButton *>(b); push && push->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return b->style()->subElementRect(element, &option, b);
}

std::optional<Drawn> drawnCaption(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty())
            return std::nullopt;
        return Drawn{l->contentsRect(), int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text()};
    }
    if (auto *b = qobject_cast<const QPushButton *>(w))
        return Drawn{buttonContents(b, QStyle::SE_PushButtonContents), Qt::AlignCenter | Qt::TextWordWrap, b->text()};
    if (auto *b = qobject_cast<const QCheckBox *>(w))
        return Drawn{buttonContents(b, QStyle::SE_CheckBoxContents), Qt::AlignLeft | Qt::AlignVCenter, b->text()};
    if (auto *b = qobject_cast<const QRadioButton *>(w))
        return Drawn{buttonContents(b, QStyle::SE_RadioButtonContents), Qt::AlignLeft | Qt::AlignVCenter, b->text()};
    if (auto *c = qobject_cast<const QComboBox *>(w)) {
        if (c->currentText().isEmpty())
            return std::nullopt;
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.currentText = c->currentText();
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
        return Drawn{field.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, c->currentText()};
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        // The rectangle that the caption may fill, before the style cuts it to the frame.
        return Drawn{QRect(label.topLeft(), QSize(g->width() - 2 * label.left(), label.height())),
                     Qt::AlignLeft | Qt::AlignTop, g->title()};
    }
    return std::nullopt;
}

// Where the caption's letters go, in the control's coordinates: the caption drawn without
// clipping, pixel by pixel.
QList<QPoint> inkOf(const QWidget *w, const Drawn &d)
{
    const QRect area = d.rect.adjusted(-300, -300, 300, 300);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(w->font());
        painter.setPen(Qt::black);
        painter.translate(-area.topLeft());
        painter.drawText(d.rect, d.flags | Qt::TextDontClip | Qt::TextHideMnemonic, d.text);
    }
    QList<QPoint> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            // The faint edge that smooths a letter is no ink that anyone misses.
            if (qAlpha(image.pixel(x, y)) >= 64)
                ink.append(area.topLeft() + QPoint(x, y));
    return ink;
}

// What the platform paints over a control: its own children, and every control stacked above
// it or above one of its containers. A transparent label hides nothing.
QList<const QWidget *> stackedAbove(const QWidget *w, const QWidget *form)
{
    QList<const QWidget *> above;
    const auto add = [&](QObject *o) {
        auto *c = qobject_cast<const QWidget *>(o);
        if (!c || !c->isVisibleTo(form))
            return;
        if (auto *l = qobject_cast<const QLabel *>(c); l && !l->autoFillBackground() && l->pixmap().isNull())
            return;
        above.append(c);
    };
    for (QObject *child : w->children())
        add(child);
    for (const QWidget *a = w; a != form; a = a->parentWidget()) {
        const QObjectList &siblings = a->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(a) + 1; i < siblings.size(); ++i)
            add(siblings[i]);
    }
    return above;
}

struct Shown {
    QString text;
    bool clipped = false;
    bool covered = false;
};

// Every caption that shows in the form now, by control name.
std::map<QString, Shown> captionsOf(const QWidget *form)
{
    std::map<QString, Shown> found;
    for (const QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(form))
            continue;
        const std::optional<Drawn> d = drawnCaption(w);
        if (!d)
            continue;
        const QList<const QWidget *> above = stackedAbove(w, form);
        Shown shown{d->text};
        for (const QPoint &p : inkOf(w, *d)) {
            bool inside = d->rect.contains(p);
            for (const QWidget *a = w; inside && a != form; a = a->parentWidget())
                inside = a->rect().contains(w->mapTo(a, p));
            shown.clipped |= !inside;
            const QPoint inForm = w->mapTo(form, p);
            for (const QWidget *c : above)
                shown.covered |= inside && QRect(c->mapTo(form, QPoint(0, 0)), c->size()).contains(inForm);
        }
        found[w->objectName()] = shown;
    }
    return found;
}

// The program with a project of two variables, every window open, and a way to look at each.
struct AllWindows {
    explicit AllWindows(Edition edition) : h(edition)
    {
        h.mainform->startUp();
        h.mainform->showNewProject();
        h.mainform->showOpenProject();
        layOutProject(h.session);
        const QString ini = h.session.projectIni();
        Module1::writeini("Variables", "nombre", "2", ini, Within());
        Module1::writeini("Variable1", "valeur", "5", ini, Within());
        Module1::writeini("Variable2", "valeur", "abc", ini, Within());
        h.mainform->showDashboard();
        editor = h.mainform->openMapEditor("01");
        h.mainform->showVariables();
        h.mainform->openFightEditor();
        h.mainform->showGameOptions();
        h.settle();
    }

    // Every window once, and the map editor with each of its frames shown in turn.
    void visit(const std::function<void(const Form *)> &look)
    {
        for (const Form *f : h.mainform->forms())
            if (f != editor)
                look(f);
        editor->setPanelOpen(true);
        editor->Command4_Click();
        editor->Command6_Click();
        editor->Command11_Click();
        look(editor);
        EventPanel *panel = editor->panel();
        const std::array<void (EventPanel::*)(), 4> frames{&EventPanel::Command13_Click, &EventPanel::Command17_Click,
                                                           &EventPanel::Command18_Click, &EventPanel::Command19_Click};
        for (const auto toggle : frames) {
            (panel->*toggle)();
            // The condition shows its first variable and operator once they are chosen.
            for (const char *combo : {"Combo1", "Combo2"})
                panel->findChild<QComboBox *>(combo)->setCurrentIndex(0);
            look(editor);
            (panel->*toggle)();
        }
    }

    Harness h;
    mapeditor *editor = nullptr;
};

enum class In { Both, English, French };
enum class Fault { Clipped, Covered };

// Captions that the designed geometry cannot show whole, and why.
const struct Exception {
    In edition;
    const char *window, *control;
    Fault fault;
    const char *why;
} kKnownExceptions[] = {
    {In::French, "mapeditor", "Label7", Fault::Clipped,
     "\"Nom de la carte :\" takes 83 pixels in Arial 8.25 pt; the label is 1215 twips, 81 pixels: the colon is cut"},
    {In::Both, "mapeditor", "Combo1", Fault::Clipped,
     "a chosen condition variable reads \"Variable 1 de valeur initale : 5\", 140 pixels; the combo box of 1575 "
     "twips leaves 80 beside its arrow"},
    {In::Both, "mapeditor", "Frame5", Fault::Covered,
     "the brush frame's title lies under the option button Option1(0) stacked above it, whose own caption "
     "stands for it"},
    {In::Both, "mapeditor", "Label8", Fault::Covered, "\"Position :\" lies under the button Command19"},
    {In::Both, "mapeditor", "co", Fault::Covered, "the cell's column lies under the button Command19"},
    {In::Both, "mapeditor", "ln", Fault::Covered, "the cell's row lies under the button Command19"},
    {In::Both, "mapeditor", "Label1", Fault::Covered,
     "the map number starts 15 twips inside \"Map No. :\", stacked in front: its first pixel column is hidden"},
    {In::Both, "mapeditor", "Label12", Fault::Covered,
     "the map number starts 15 twips inside \"Map # :\", stacked in front: its first pixel column is hidden"},
    {In::Both, "mapeditor", "Label4", Fault::Covered,
     "the hero's column starts 15 twips inside \"X :\", stacked in front: its first pixel column is hidden"},
    {In::Both, "mapeditor", "Label5", Fault::Covered,
     "the hero's row starts 15 twips inside \"Y :\", stacked in front: its first pixel column is hidden"},
    {In::Both, "combateditor", "Label2", Fault::Covered,
     "the number lies behind the selector's caption Label1, which overlaps its left end"},
    {In::Both, "combateditor", "hactive_0", Fault::Clipped,
     "the check box is 255 twips square: its caption is not meant to show"},
    {In::Both, "combateditor", "hactive_1", Fault::Clipped,
     "the check box is 255 twips square: its caption is not meant to show"},
    {In::Both, "combateditor", "hactive_2", Fault::Clipped,
     "the check box is 255 twips square: its caption is not meant to show"},
};

} // namespace

// At 96 dpi, in the font each control draws with, every caption of every window of both editions
// lies wholly in the place its control gives it and under no control stacked above it, except
// the known exceptions of the designed geometry.
TEST(Captions, EveryCaptionShowsWholeButTheKnownExceptions)
{
    for (const Edition edition : {Edition::English, Edition::French}) {
        SCOPED_TRACE(edition == Edition::English ? "English" : "French");
        const In mine = edition == Edition::English ? In::English : In::French;
        AllWindows program(edition);
        std::map<QString, Shown> all;
        program.visit([&](const Form *form) {
            for (const auto &[control, shown] : captionsOf(form)) {
                Shown &seen = all[QString(form->metaObject()->className()) + "/" + control];
                seen.text = shown.text;
                seen.clipped |= shown.clipped;
                seen.covered |= shown.covered;
            }
        });
        ASSERT_GT(all.size(), 130u);
        for (const auto &[control, shown] : all) {
            const auto known = std::find_if(std::begin(kKnownExceptions), std::end(kKnownExceptions), [&](auto &e) {
                return (e.edition == In::Both || e.edition == mine) &&
                       control == QString(e.window) + "/" + e.control;
            });
            if (known == std::end(kKnownExceptions)) {
                EXPECT_TRUE(!shown.clipped && !shown.covered)
                    << control.toStdString() << " \"" << shown.text.toStdString() << "\""
                    << (shown.clipped ? " is clipped" : "") << (shown.covered ? " is covered" : "");
            } else {
                EXPECT_EQ(shown.clipped, known->fault == Fault::Clipped) << control.toStdString();
                EXPECT_EQ(shown.covered, known->fault == Fault::Covered) << control.toStdString();
            }
        }
    }
}

// Labels are drawn in a layer behind the other controls, whatever the designed order: where a
// label overlaps a button, a box, a bar or a frame, the label is the one hidden.
TEST(Stacking, LabelsLieBehindTheControlsTheyOverlap)
{
    for (const Edition edition : {Edition::English, Edition::French}) {
        AllWindows program(edition);
        program.visit([](const Form *form) {
            for (const QLabel *label : form->findChildren<QLabel *>()) {
                if (!label->pixmap().isNull())
                    continue;
                const QObjectList &siblings = label->parentWidget()->children();
                for (qsizetype i = 0; i < siblings.indexOf(label); ++i) {
                    auto *below = qobject_cast<const QWidget *>(siblings[i]);
                    if (below && !qobject_cast<const QLabel *>(below) && below->isVisibleTo(form) &&
                        label->isVisibleTo(form) && below->geometry().intersects(label->geometry()))
                        ADD_FAILURE() << form->metaObject()->className() << ": " << label->objectName().toStdString()
                                      << " lies in front of " << below->objectName().toStdString();
                }
            }
        });
    }
}

// A frame is opaque in the window's colour, its etched border runs through the middle of its
// caption and stops on either side of it, and the controls inside stay where they are placed.
TEST(Frames, OpaqueWithTheBorderThroughTheCaption)
{
    QWidget window;
    window.resize(200, 120);
    auto *behind = new QWidget(&window);
    behind->setGeometry(0, 0, 200, 120);
    behind->setAutoFillBackground(true);
    QPalette paint = behind->palette();
    paint.setColor(QPalette::Window, Qt::red);
    behind->setPalette(paint);
    QGroupBox *frame = controls::frame(&window, "Frame8", QStringLiteral("Variables"), 300, 300, 2400, 1200);
    QLabel *inside = controls::label(frame, "Label1", QStringLiteral("x"), 120, 240, 255, 255);
    const QImage shot = window.grab().toImage();

    const QRect r = frame->geometry();
    const QColor background = frame->palette().color(QPalette::Window);
    int red = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            red += shot.pixelColor(x, y) == Qt::red;
    EXPECT_EQ(red, 0) << "what lies behind shows through";
    EXPECT_EQ(shot.pixel(r.left() + 40, r.bottom() - 20), background.rgb());

    // The border's top line, and the caption's rows of ink above and below it.
    const QFontMetrics metrics(frame->font());
    const int line = r.top() + ProgramStyle::frameBorderTop(metrics);
    const int captionLeft = r.left() + ProgramStyle::kFrameCaptionLeft;
    const int captionRight = captionLeft + metrics.horizontalAdvance(frame->title());
    const auto ink = [&](int x, int y) { return shot.pixelColor(x, y).lightness() < background.lightness() - 60; };
    const QRgb border = shot.pixel(r.left() + 2, line);
    EXPECT_LT(QColor(border).lightness(), background.lightness()) << "no shadow line";
    EXPECT_EQ(shot.pixel(r.right() - 2, line), border);
    // A pixel of the window's colour on either side of the caption, the border beyond.
    EXPECT_EQ(shot.pixel(captionLeft - 1, line), background.rgb());
    EXPECT_EQ(shot.pixel(captionRight, line), background.rgb());
    EXPECT_EQ(shot.pixel(captionLeft - 3, line), border);
    EXPECT_EQ(shot.pixel(captionRight + 2, line), border);
    int inkAbove = 0, inkBelow = 0;
    for (int x = captionLeft; x < captionRight; ++x) {
        for (int y = r.top(); y < line; ++y)
            inkAbove += ink(x, y);
        for (int y = line + 1; y < r.top() + metrics.height(); ++y)
            inkBelow += ink(x, y);
    }
    EXPECT_GT(inkAbove, 20);
    EXPECT_GT(inkBelow, 20);
    EXPECT_EQ(inside->geometry(), QRect(8, 16, 17, 17));
    EXPECT_LT(line + 2, r.top() + inside->y()) << "the first control inside sits on the border";
}
