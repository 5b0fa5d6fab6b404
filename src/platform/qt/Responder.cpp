/*
 * Routes events and named commands along chains of weakly linked responders and keeps a first
 * responder for a window. Dispatch calls the handler for an event's type, and the default handlers
 * send it through PassOn to the next responder's Dispatch. Commands are looked up first and run
 * afterwards: TargetForAction walks the chain, and TryToPerform, SendAction and ValidateAction
 * build on its answer. The first responder is held in a hidden child object of the window, which
 * MakeFirstResponder creates on demand and FirstResponder only reads.
 */
#include "platform/qt/Responder.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include "platform/core/MainQueue.h"
#include "platform/qt/PEvent.h"

namespace plx::platform {

namespace {

constexpr char kActionProperty[] = "plxAction";
constexpr char kSlotName[] = "plx.firstResponder";

// Keeps a window's first responder; a child of the window, so it goes with it.
class FirstResponderSlot final : public QObject {
public:
    explicit FirstResponderSlot(QWidget* window) : QObject(window) {
        setObjectName(QLatin1String(kSlotName));
    }
    Responder::Weak<Responder> responder;
};

// The name is compared first and the type confirmed afterwards, so another child with the same
// object name is passed over. With make false nothing is added, so a plain query leaves the
// window's children as they were.
FirstResponderSlot* SlotOf(QWidget const* window, bool make) {
    if (!window) return nullptr;
    for (QObject* child : window->children()) {
        if (child->objectName() == QLatin1String(kSlotName)) {
            if (auto* slot = dynamic_cast<FirstResponderSlot*>(child)) return slot;
        }
    }
    // A Qt child of the window, which owns it.
    return make ? new FirstResponderSlot(const_cast<QWidget*>(window)) : nullptr;
}

}  // namespace

// The cell holds this responder's address and is shared with each Weak made from it, so it can
// outlive the responder and still be read.
Responder::Responder() : self_(std::make_shared<Responder*>(this)) {}

// Clears the shared cell, which makes Weak::Get answer null. This runs after the destructors of
// derived classes, so weak references still find the responder while those run.
Responder::~Responder() { *self_ = nullptr; }

Responder* Responder::NextResponder() const { return next_.Get(); }

void Responder::SetNextResponder(Responder* next) { next_ = next; }

void Responder::PassOn(PEvent const& event) {
    if (Responder* next = NextResponder()) next->Dispatch(event);
}

void Responder::MouseDown(PEvent const& event) { PassOn(event); }
void Responder::MouseDragged(PEvent const& event) { PassOn(event); }
void Responder::MouseUp(PEvent const& event) { PassOn(event); }
void Responder::RightMouseDown(PEvent const& event) { PassOn(event); }
void Responder::RightMouseDragged(PEvent const& event) { PassOn(event); }
void Responder::RightMouseUp(PEvent const& event) { PassOn(event); }
void Responder::OtherMouseDown(PEvent const& event) { PassOn(event); }
void Responder::OtherMouseDragged(PEvent const& event) { PassOn(event); }
void Responder::OtherMouseUp(PEvent const& event) { PassOn(event); }
void Responder::MouseMoved(PEvent const& event) { PassOn(event); }
void Responder::MouseEntered(PEvent const& event) { PassOn(event); }
void Responder::MouseExited(PEvent const& event) { PassOn(event); }
void Responder::ScrollWheel(PEvent const& event) { PassOn(event); }
void Responder::KeyDown(PEvent const& event) { PassOn(event); }
void Responder::KeyUp(PEvent const& event) { PassOn(event); }
void Responder::FlagsChanged(PEvent const& event) { PassOn(event); }

void Responder::Dispatch(PEvent const& event) {
    switch (event.Type()) {
        case EventType::LeftMouseDown:
            return MouseDown(event);
        case EventType::LeftMouseDragged:
            return MouseDragged(event);
        case EventType::LeftMouseUp:
            return MouseUp(event);
        case EventType::RightMouseDown:
            return RightMouseDown(event);
        case EventType::RightMouseDragged:
            return RightMouseDragged(event);
        case EventType::RightMouseUp:
            return RightMouseUp(event);
        case EventType::OtherMouseDown:
            return OtherMouseDown(event);
        case EventType::OtherMouseDragged:
            return OtherMouseDragged(event);
        case EventType::OtherMouseUp:
            return OtherMouseUp(event);
        case EventType::MouseMoved:
            return MouseMoved(event);
        case EventType::MouseEntered:
            return MouseEntered(event);
        case EventType::MouseExited:
            return MouseExited(event);
        case EventType::KeyDown:
            return KeyDown(event);
        case EventType::KeyUp:
            return KeyUp(event);
        case EventType::FlagsChanged:
            return FlagsChanged(event);
        case EventType::ScrollWheel:
            return ScrollWheel(event);
        case EventType::ContextMenu:
            // Menus are asked for with MenuForEvent, not handled as events.
            return;
    }
}

QMenu* Responder::MenuForEvent(PEvent const&) { return nullptr; }

// An empty handler removes the name, so the table holds only handlers that can be called.
void Responder::SetAction(std::string name, ActionHandler handler) {
    if (handler) {
        actions_[std::move(name)] = std::move(handler);
    } else {
        actions_.erase(name);
    }
}

Responder::ActionHandler Responder::ActionFor(std::string_view name) const {
    auto found = actions_.find(name);
    return found == actions_.end() ? ActionHandler() : found->second;
}

Responder* Responder::TargetForAction(std::string_view name) {
    AssertMainThread();
    // A chain that loops back on itself ends where it would repeat.
    constexpr int kLongestChain = 1000;
    int steps = 0;
    // Counts steps instead of remembering who was visited: in a loop of two responders that lack
    // the name, each is asked 500 times before null is returned.
    for (Responder* r = this; r && steps < kLongestChain; r = r->NextResponder(), ++steps) {
        if (r->RespondsToAction(name)) return r;
    }
    return nullptr;
}

// True means a handler was called, not that it succeeded. ActionFor is asked twice, for the search
// and for the handler itself, so an override must give the same answer both times: calling an
// empty std::function throws.
bool Responder::TryToPerform(std::string_view name, QObject* sender) {
    Responder* target = TargetForAction(name);
    if (!target) return false;
    // Held by value: the handler may replace the responder's actions while it runs.
    ActionHandler handler = target->ActionFor(name);
    handler(sender);
    return true;
}

bool Responder::SendAction(std::string_view name, Responder* target, Responder& control,
                           QObject* sender) {
    if (name.empty()) return false;
    // The handler may destroy the control: the name is copied first.
    std::string const action(name);
    // An explicit target is final: when its chain has no handler, the control and the first
    // responder are not tried.
    if (target) return target->TryToPerform(action, sender);
    if (control.TryToPerform(action, sender)) return true;
    // Reached only when no handler ran for the control, so it can still be asked for its widget.
    QWidget* widget = control.ResponderWidget();
    Responder* first = widget ? FirstResponder(widget->window()) : nullptr;
    return first && first->TryToPerform(action, sender);
}

bool Responder::ValidateMenuItem(QAction&) { return true; }

void Responder::SetActionName(QAction& item, std::string_view name) {
    item.setProperty(kActionProperty, QString::fromUtf8(name.data(), qsizetype(name.size())));
}

std::string Responder::ActionName(QAction const& item) {
    return item.property(kActionProperty).toString().toStdString();
}

bool Responder::ValidateAction(QAction& item, Responder* start) {
    std::string name = ActionName(item);
    // An item that was never named gives an empty string here, and its enabled state stays as it
    // was set.
    if (name.empty()) return item.isEnabled();
    Responder* target = start ? start->TargetForAction(name) : nullptr;
    // Only the first responder that answers the name is asked; if it declines, the item is
    // disabled even when one further along would answer too.
    bool enabled = target && target->ValidateMenuItem(item);
    item.setEnabled(enabled);
    return enabled;
}

// The connection keeps its own copy of the name, so a later SetActionName changes what is
// validated but not what is performed.
QAction* Responder::AddCommandItem(QMenu& menu, QString const& title, std::string_view action) {
    QAction* item = menu.addAction(title);
    SetActionName(*item, action);
    // The connection goes with the item.
    QObject::connect(item, &QAction::triggered, item,
                     [this, item, name = std::string(action)] { TryToPerform(name, item); });
    return item;
}

void Responder::ValidateMenu(QMenu& menu, Responder* start) {
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu()) {
            ValidateMenu(*submenu, start);
        } else if (!item->isSeparator()) {
            ValidateAction(*item, start);
        }
    }
}

Responder* Responder::FirstResponder(QWidget const* window) {
    FirstResponderSlot* slot = SlotOf(window, false);
    return slot ? slot->responder.Get() : nullptr;
}

bool Responder::MakeFirstResponder(QWidget* window, Responder* responder) {
    AssertMainThread();
    if (!window) return false;
    FirstResponderSlot* slot = SlotOf(window, true);
    Responder* current = slot->responder.Get();
    if (current == responder) return true;
    if (current && !current->ResignFirstResponder()) return false;
    // Emptied before the newcomer is asked, so a refusal below leaves the window with none, and
    // BecomeFirstResponder does not see the old one recorded.
    slot->responder = {};
    if (!responder) {
        if (QWidget* had = current ? current->ResponderWidget() : nullptr) {
            // Focus is taken away only if the old widget holds it, so focus that has moved
            // elsewhere stays there.
            if (had->hasFocus()) had->clearFocus();
        }
        return true;
    }
    if (!responder->AcceptsFirstResponder() || !responder->BecomeFirstResponder()) return false;
    // Recorded before Qt's focus moves, so the widget's focus-in sees it is first responder.
    slot->responder = responder;
    // If the focus change calls MakeFirstResponder again with this responder, that call finds it
    // recorded and returns at once.
    if (QWidget* widget = responder->ResponderWidget()) widget->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace plx::platform
