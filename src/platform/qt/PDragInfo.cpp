#include "platform/qt/PDragInfo.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace plx::platform {

namespace {

// Stands in for the data of an event that carries none.
QMimeData const& NoData() {
    static QMimeData const* none = new QMimeData;  // never destroyed, as a null object
    return *none;
}

}  // namespace

DragOperation DragOperationsFrom(Qt::DropActions actions) {
    DragOperation operations = DragOperation::None;
    if (actions.testFlag(Qt::CopyAction)) operations = operations | DragOperation::Copy;
    if (actions.testFlag(Qt::MoveAction)) {
        operations = operations | DragOperation::Move | DragOperation::Generic;
    }
    if (actions.testFlag(Qt::LinkAction)) operations = operations | DragOperation::Link;
    return operations;
}

Qt::DropAction DropActionFor(DragOperation operation) {
    if (Has(operation, DragOperation::Copy)) return Qt::CopyAction;
    if (Has(operation, DragOperation::Move) || Has(operation, DragOperation::Generic)) {
        return Qt::MoveAction;
    }
    if (Has(operation, DragOperation::Link)) return Qt::LinkAction;
    // A private operation is the destination's own business; Qt sees a copy.
    if (Has(operation, DragOperation::Private)) return Qt::CopyAction;
    return Qt::IgnoreAction;
}

PDragInfo::PDragInfo(QDropEvent const& event, QWidget const& receiver, DragOperation lastAnswer)
    : data_(event.mimeData() ? event.mimeData() : &NoData()),
      windowPoint_(receiver.mapTo(receiver.window(), event.position())),
      sourceMask_(DragOperationsFrom(event.possibleActions())),
      modifiers_(ModifierFlagsFrom(event.modifiers())),
      source_(event.source()),
      lastAnswer_(lastAnswer) {}

}  // namespace plx::platform
