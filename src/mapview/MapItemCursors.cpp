/*
 * Answers a cursor kind with a Qt cursor. For gives the stock shapes directly and sends the
 * diagonal kinds to Cursor1, Cursor3, Cursor5 and Cursor7, which share Cached but each bring a
 * static slot of their own. Those four return a pointer into the slot, while For returns a copy.
 */
#include "mapview/MapItemCursors.h"

#include <QImage>
#include <QPixmap>

#include "foundation/SFile.h"

namespace plx {

std::optional<QCursor> MapItemCursors::CursorFromResourceFile(std::string const& name,
                                                              QPoint const& hotSpot) {
    QImage image(QString::fromStdString(SFile::ResourceFile(name).UnixPath()));
    // A null image is how QImage reports a missing or undecodable file. The pixmap made next needs
    // the application object to exist already.
    if (image.isNull()) return std::nullopt;
    return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}

namespace {
QCursor const* Cached(std::optional<QCursor>& slot, char const* name) {
    if (!slot) {
        slot = MapItemCursors::CursorFromResourceFile(
            name, QPoint(MapItemCursors::kHotSpot, MapItemCursors::kHotSpot));
    }
    // The slot must outlive this pointer, hence the statics in the callers. A filled slot is not
    // assigned again, so the address stays good.
    return slot ? &*slot : nullptr;
}
}  // namespace

QCursor const* MapItemCursors::Cursor1() {
    static std::optional<QCursor> slot;
    return Cached(slot, "resizecursor1.tiff");
}
QCursor const* MapItemCursors::Cursor3() {
    static std::optional<QCursor> slot;
    return Cached(slot, "resizecursor3.tiff");
}
QCursor const* MapItemCursors::Cursor5() {
    static std::optional<QCursor> slot;
    return Cached(slot, "resizecursor5.tiff");
}
QCursor const* MapItemCursors::Cursor7() {
    static std::optional<QCursor> slot;
    return Cached(slot, "resizecursor7.tiff");
}

std::optional<QCursor> MapItemCursors::For(ItemCursor cursor) {
    auto image = [](QCursor const* c) { return c ? std::optional<QCursor>(*c) : std::nullopt; };
    switch (cursor) {
        case ItemCursor::kArrow:
            return QCursor(Qt::ArrowCursor);
        case ItemCursor::kResizeUp:
        case ItemCursor::kResizeDown:
        case ItemCursor::kResizeUpDown:
            return QCursor(Qt::SizeVerCursor);
        case ItemCursor::kResizeLeft:
        case ItemCursor::kResizeRight:
            return QCursor(Qt::SizeHorCursor);
        case ItemCursor::kCrosshair:
            return QCursor(Qt::CrossCursor);
        case ItemCursor::kDiagonal1:
            return image(Cursor1());
        case ItemCursor::kDiagonal3:
            return image(Cursor3());
        case ItemCursor::kDiagonal5:
            return image(Cursor5());
        case ItemCursor::kDiagonal7:
            return image(Cursor7());
    }
    // Every enumerator returns above; only a value cast from outside the enum gets here.
    return std::nullopt;
}

}  // namespace plx
