#pragma once

// What a drag destination learns of a drag passing over it: the dragged data, where the pointer
// is in the window, what the source allows, the modifier keys, and what this destination last
// answered for this drag.
//
// Lives for one call of a destination's handler; do not keep it.

#include <QPointF>

#include <cstdint>

#include "platform/qt/PEvent.h"

class QDropEvent;
class QMimeData;
class QObject;
class QWidget;

namespace plx::platform {

enum class DragOperation : std::uint32_t {
    None = 0,
    Copy = 1,
    Link = 2,
    Generic = 4,
    Private = 8,
    Move = 16,
    Delete = 32,
};

template <>
struct IsFlagSet<DragOperation> : std::true_type {};

// The operations a Qt drag offers, and the Qt action an answer becomes (none: the drop is refused).
DragOperation DragOperationsFrom(Qt::DropActions actions);
Qt::DropAction DropActionFor(DragOperation operation);

class PDragInfo {
public:
    PDragInfo(QDropEvent const& event, QWidget const& receiver, DragOperation lastAnswer);

    // The dragged data; never null.
    QMimeData const& Pasteboard() const { return *data_; }
    QPointF LocationInWindow() const { return windowPoint_; }
    DragOperation SourceOperationMask() const { return sourceMask_; }
    ModifierFlags Modifiers() const { return modifiers_; }
    // The object the drag started from when it started in this program; null otherwise.
    QObject* Source() const { return source_; }
    // What this destination answered last for this drag (None before its first answer).
    DragOperation LastAnswer() const { return lastAnswer_; }

private:
    QMimeData const* data_;
    QPointF windowPoint_;
    DragOperation sourceMask_;
    ModifierFlags modifiers_;
    QObject* source_;
    DragOperation lastAnswer_;
};

}  // namespace plx::platform
