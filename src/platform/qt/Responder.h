#pragma once

// An object that takes part in our responder chain: views, their controllers and whatever the
// window hangs after them.
//
// Events and commands travel this chain, never Qt's parent propagation. A handler that does not
// take an event passes it on (the default of every handler here): a view passes to its next
// responder, which is its superview unless a controller was put between them, and so on until
// someone takes it or the chain ends.
//
// Commands are found by name ("copy:", "zoomIn:"): a responder answers a name with a handler
// (its own table, filled with SetAction, or its own lookup when it overrides ActionFor).
// TryToPerform walks the chain from a responder to the first that answers; menu items carry the
// command's name (SetActionName) and are enabled when someone in the chain answers it and, asked
// with ValidateMenuItem, agrees.
//
// Each window has one first responder, where key events and menu commands start
// (MakeFirstResponder); a view that takes keyboard focus from Qt becomes it too.
//
// Links between responders are weak: a next responder or a first responder that is destroyed
// reads as null afterwards.
//
// Main thread only.

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class QAction;
class QMenu;
class QString;
class QWidget;

namespace plx::platform {

class PEvent;

class Responder {
public:
    using ActionHandler = std::function<void(QObject* sender)>;

    Responder();
    virtual ~Responder();
    Responder(Responder const&) = delete;
    Responder& operator=(Responder const&) = delete;

    Responder* NextResponder() const;
    void SetNextResponder(Responder* next);

    // Mouse, key and scroll events. Each passes the event to the next responder unless overridden.
    virtual void MouseDown(PEvent const& event);
    virtual void MouseDragged(PEvent const& event);
    virtual void MouseUp(PEvent const& event);
    virtual void RightMouseDown(PEvent const& event);
    virtual void RightMouseDragged(PEvent const& event);
    virtual void RightMouseUp(PEvent const& event);
    virtual void OtherMouseDown(PEvent const& event);
    virtual void OtherMouseDragged(PEvent const& event);
    virtual void OtherMouseUp(PEvent const& event);
    virtual void MouseMoved(PEvent const& event);
    virtual void MouseEntered(PEvent const& event);
    virtual void MouseExited(PEvent const& event);
    virtual void ScrollWheel(PEvent const& event);
    virtual void KeyDown(PEvent const& event);
    virtual void KeyUp(PEvent const& event);
    virtual void FlagsChanged(PEvent const& event);
    // Hands a mouse, key or scroll event to the handler its type names.
    void Dispatch(PEvent const& event);

    // The contextual menu for a click; null when this responder has none (the chain is asked on).
    // The menu stays owned by whoever answers it.
    virtual QMenu* MenuForEvent(PEvent const& event);

    // Commands by name.
    void SetAction(std::string name, ActionHandler handler);
    virtual ActionHandler ActionFor(std::string_view name) const;
    bool RespondsToAction(std::string_view name) const { return bool(ActionFor(name)); }
    // The first responder in the chain from this one that answers the name; null when none does.
    Responder* TargetForAction(std::string_view name);
    // Performs the command with the first responder of the chain that answers it; false when none
    // does.
    bool TryToPerform(std::string_view name, QObject* sender);
    // Whether the item may be chosen now; may also retitle or check it. True unless overridden.
    virtual bool ValidateMenuItem(QAction& item);

    // A control's action: performed from its target when it has one, else along the chain from
    // the control itself, else from its window's first responder; false when nobody took it.
    static bool SendAction(std::string_view name, Responder* target, Responder& control,
                           QObject* sender);

    // Menu items name their command.
    static void SetActionName(QAction& item, std::string_view name);
    static std::string ActionName(QAction const& item);
    // Enables the item when the chain from `start` has a target for its command that validates
    // it; answers whether it is enabled.
    static bool ValidateAction(QAction& item, Responder* start);
    // ValidateAction for every item of the menu and its submenus.
    static void ValidateMenu(QMenu& menu, Responder* start);
    // Appends an item naming the command, which, chosen, is performed along the chain from this
    // responder with the item as sender. The menu must not outlive this responder.
    QAction* AddCommandItem(QMenu& menu, QString const& title, std::string_view action);

    // First responder.
    virtual bool AcceptsFirstResponder() const { return false; }
    // Asked when becoming and when ceasing to be first responder; false refuses.
    virtual bool BecomeFirstResponder() { return true; }
    virtual bool ResignFirstResponder() { return true; }
    // The widget that takes keyboard focus for this responder; null for responders that are not
    // views.
    virtual QWidget* ResponderWidget() { return nullptr; }

    // The window's first responder; null when none (the window itself).
    static Responder* FirstResponder(QWidget const* window);
    // Makes `responder` the window's first responder (null: none). The current one may refuse to
    // resign; `responder` must accept and may refuse to become it, in which case the window is
    // left with none. Answers whether `responder` is first responder now.
    static bool MakeFirstResponder(QWidget* window, Responder* responder);

    // A reference that reads as null once the responder is gone, typed as what it refers to: a
    // responder's own class, or an interface that a responder answers (then made from the object
    // and the responder whose life it shares). The type is always written where one is made (it
    // is not deduced from the pointer), so a reader sees what is held.
    template <class T>
    class Weak {
    public:
        Weak() = default;
        // For a responder's own class.
        Weak(std::type_identity_t<T>* object) : Weak(object, object) {}
        Weak(std::type_identity_t<T>* object, Responder const* responder)
            : object_(responder ? object : nullptr), ref_(responder ? responder->self_ : nullptr) {}
        T* Get() const { return ref_ && *ref_ ? object_ : nullptr; }

    private:
        T* object_ = nullptr;
        std::shared_ptr<Responder*> ref_;
    };

private:
    // Hands the event to the next responder's handler of the same kind.
    void PassOn(PEvent const& event);

    std::shared_ptr<Responder*> self_;
    Weak<Responder> next_;
    std::map<std::string, ActionHandler, std::less<>> actions_;
};

}  // namespace plx::platform
