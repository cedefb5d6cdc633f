/*
 * Implements the map picture widget, a cache of decoded tile pictures and the painter that draws
 * the grid. MapCanvas owns an off-screen RGB surface that only the painter writes to; paintEvent
 * copies the exposed rectangle from it, and mouse presses are passed on in twips. MapPainter::draw
 * first compares the request with a snapshot of its last painting. Only when something differs
 * does it resolve each distinct picture's path and stamp, draw through TilePictures, store the new
 * snapshot and ask the widget to repaint.
 */
#include "map_editor/ui/mapcanvas.h"

#include "map_editor/tilesets.h"
#include "platform/twips.h"
#include "shell/controls.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <map>

MapCanvas::MapCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CarteImg"));
    setGeometry(twipsRect(0, 0, 7215, 3735));
    // The surface takes the widget's size once, here; the painter draws into it and nothing clears
    // it afterwards.
    m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(Qt::black);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    // paintEvent covers its whole rectangle from the surface, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_surface, event->rect());
}

void MapCanvas::mousePressEvent(QMouseEvent *event)
{
    // Pixel position converted to twips, the unit the editor's hit test works in.
    const QPointF at = event->position() * kTwipsPerPixel;
    // Qt's Shift, Control and Alt flags sit at bits 25, 26 and 27, so the shift is 1 for Shift
    // alone and 3 for Shift with Control.
    emit mouseDown(int(event->button()), int(event->modifiers() >> 25), float(at.x()), float(at.y()));
}

// The second press of a double-click is the control's double-click, not a press of its own, and
// the map has no double-click: Qt's default would take it as a press, blocking a cell and freeing
// it again, or painting and saving twice.
void MapCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

const QImage &TilePictures::picture(const QString &path, const FileStamp &stamp)
{
    auto it = m_entries.find(path);
    // An unseen path or a changed stamp triggers a new decode; a missing file is stored as a null
    // image and not counted as a decode.
    if (it == m_entries.end() || it->stamp != stamp) {
        Entry entry{stamp, stamp.exists ? QImage(path) : QImage()};
        if (stamp.exists)
            ++m_decodes;
        // insert replaces the earlier entry for the same path.
        it = m_entries.insert(path, std::move(entry));
    }
    return it->image;
}

bool MapPainter::sameAsDrawn(const QString &tileSet, const mapdoc::MapState &state) const
{
    // Only the first kShownCells cells are compared; the state may hold more than the grid shows.
    const auto shown = [](const auto &cells) { return cells.begin() + mapdoc::kShownCells; };
    // Each stamp is taken again, so a picture file that changed on disk forces a repaint even when
    // the cells are the same.
    return m_drawn && m_drawn->tileSet == tileSet &&
           std::equal(m_drawn->tiles.begin(), m_drawn->tiles.end(), state.tiles.begin(), shown(state.tiles)) &&
           std::equal(m_drawn->blocks.begin(), m_drawn->blocks.end(), state.blocks.begin(), shown(state.blocks)) &&
           std::all_of(m_drawn->pictures.begin(), m_drawn->pictures.end(),
                       [](const auto &picture) { return stampOf(picture.first) == picture.second; });
}

bool MapPainter::draw(MapCanvas &canvas, const QString &tileSet, const mapdoc::MapState &state)
{
    if (sameAsDrawn(tileSet, state))
        return false;

    Drawn drawn;
    drawn.tileSet = tileSet;
    std::copy_n(state.tiles.begin(), mapdoc::kShownCells, drawn.tiles.begin());
    std::copy_n(state.blocks.begin(), mapdoc::kShownCells, drawn.blocks.begin());
    // Each distinct picture is looked at once per redraw.
    std::map<long long, std::pair<QString, FileStamp>> pictures;
    for (const mapdoc::Cell &tile : drawn.tiles)
        if (const auto number = mapdoc::pictureNumber(tile); number && !pictures.contains(*number)) {
            const QString path = tilesets::picturePath(m_toolFolder, tileSet, *number);
            pictures.emplace(*number, std::pair(path, stampOf(path)));
        }

    QPainter painter(&canvas.surface());
    painter.setFont(controls::arial(false, 14));
    painter.setPen(Qt::white);
    for (int r = 0; r < mapdoc::kShownRows; ++r)
        for (int c = 0; c < mapdoc::kColumns; ++c) {
            const int i = mapdoc::cellIndex(r, c);
            const int x = mapdoc::kCellWidth * c;
            const int y = mapdoc::kCellHeight * r;
            // A cell whose picture cannot be named or loaded keeps what it showed.
            if (const auto number = mapdoc::pictureNumber(drawn.tiles[i])) {
                const auto &[path, stamp] = pictures.at(*number);
                const QImage &image = m_pictures.picture(path, stamp);
                if (!image.isNull())
                    painter.drawImage(QPoint(px(x), px(y)), image);
            }
            // Drawn 75 twips right of the cell's left edge, over whatever picture the cell shows.
            if (mapdoc::isBlocked(drawn.blocks[i]))
                painter.drawText(QRect(px(x + 75), px(y), px(mapdoc::kCellWidth), px(mapdoc::kCellHeight)),
                                 Qt::AlignLeft | Qt::AlignTop, QStringLiteral("X"));
        }
    painter.end();
    // The snapshot lists the pictures in ascending picture number, each with the stamp it was
    // drawn with.
    for (auto &[number, picture] : pictures)
        drawn.pictures.push_back(std::move(picture));
    m_drawn = std::move(drawn);
    canvas.update();
    return true;
}
