#pragma once

// The cursors of an item view's cursor rectangles: the platform's own, and the four diagonal
// resize cursors it does not offer, read from 16 x 16 images in the resources with the hot spot
// at their centre. A diagonal cursor is read on first request and kept until the process ends;
// an image that cannot be read leaves its slot empty, so the next request tries again.
//
// Main thread only.

#include <optional>
#include <string>

#include <QCursor>
#include <QPointF>

namespace plx {

// Which cursor a rectangle shows. Qt has no one-way resize cursors: up and down share the
// vertical one, left and right the horizontal one, but the rectangles keep what they ask for.
enum class ItemCursor {
    kArrow,
    kResizeUp,
    kResizeDown,
    kResizeLeft,
    kResizeRight,
    kResizeUpDown,
    kCrosshair,
    kDiagonal1,
    kDiagonal3,
    kDiagonal5,
    kDiagonal7,
};

class MapItemCursors {
public:
    static constexpr int kHotSpot = 8;

    // None when the file cannot be read.
    static std::optional<QCursor> CursorFromResourceFile(std::string const& name,
                                                         QPoint const& hotSpot);
    // The same cursor object on every request once read; null while it cannot be read.
    static QCursor const* Cursor1();
    static QCursor const* Cursor3();
    static QCursor const* Cursor5();
    static QCursor const* Cursor7();

    // The cursor to show; none for a diagonal whose image cannot be read.
    static std::optional<QCursor> For(ItemCursor cursor);
};

}  // namespace plx
