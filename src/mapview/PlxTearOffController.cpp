/*
 * Runs the life of a torn-off window between a popover, the controller that owns the popover, and
 * the note's document. The popover asks for a window, and that one request drives preparation,
 * registration and the controller's before and after callbacks; the window's close later undoes
 * the registration. What was registered is remembered here, so closing works from those fields and
 * not from the controller, which may be gone or hold something else by then.
 */
#include "mapview/PlxTearOffController.h"

#include "document/PlxDocument.h"
#include "mapview/Tearable.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"

namespace plx {

std::shared_ptr<PlxTearOffController> PlxTearOffController::InitFor(Tearable& controller) {
    auto made = std::make_shared<PlxTearOffController>(controller);
    // The popover is given a plain pointer, so this call does not keep the new object alive: the
    // caller has to hold the returned pointer.
    if (platform::Popover* popover = controller.GetPopover()) popover->SetDelegate(made.get());
    return made;
}

PlxTearOffController::PlxTearOffController(Tearable& controller)
    : controller_(&controller), alive_(controller.Alive()) {
    platform::AssertMainThread();
}

// The popover may have been given another delegate since, so it is cleared only while it still
// points here.
PlxTearOffController::~PlxTearOffController() {
    if (Tearable* controller = Controller()) {
        platform::Popover* popover = controller->GetPopover();
        if (popover && popover->Delegate() == this) popover->SetDelegate(nullptr);
    }
}

// The raw pointer is handed out only while the token taken from the controller at construction has
// not expired, so callers test for null instead of touching a dead controller.
Tearable* PlxTearOffController::Controller() const {
    return alive_.expired() ? nullptr : controller_;
}

ChangeableWindow* PlxTearOffController::DetachedWindow() const {
    Tearable* controller = Controller();
    return controller ? controller->DetachedWindow() : nullptr;
}

QRect PlxTearOffController::TearOffContentRect() const {
    Tearable* controller = Controller();
    std::optional<QRect> const rect = controller ? controller->TearOffContentRect() : std::nullopt;
    return rect ? *rect : kDefaultContentRect;
}

void PlxTearOffController::WillTearOff() {
    if (Tearable* controller = Controller()) controller->WillTearOff();
}

void PlxTearOffController::DidTearOff() {
    if (Tearable* controller = Controller()) controller->DidTearOff();
}

void PlxTearOffController::PopoverDidClose() {
    if (Tearable* controller = Controller()) controller->PopoverDidClose();
}

bool PlxTearOffController::PopoverShouldDetach(platform::Popover&) { return true; }

QWidget* PlxTearOffController::DetachableWindowForPopover(platform::Popover&) {
    platform::AssertMainThread();
    // Without a window the answer comes before any callback, so the controller is not told of a
    // tear-off that cannot happen.
    if (!DetachedWindow()) return nullptr;
    WillTearOff();
    PrepareWindow();
    AddWindowToDocument();
    DidTearOff();
    // Asked afresh, because the callbacks above run the controller's code and the window it holds
    // may have changed.
    return DetachedWindow();
}

void PlxTearOffController::PrepareWindow() {
    ChangeableWindow* window = DetachedWindow();
    if (!window) return;
    window->setGeometry(TearOffContentRect());
    // Needs this object to be owned by a shared_ptr already, as InitFor arranges; otherwise
    // shared_from_this throws std::bad_weak_ptr.
    window->SetDelegate(shared_from_this());
}

void PlxTearOffController::AddWindowToDocument() {
    platform::AssertMainThread();
    Tearable* controller = Controller();
    ChangeableWindow* window = DetachedWindow();
    Hypertext* hypertext = controller ? controller->GetHypertext() : nullptr;
    Node* note = controller ? controller->GetNode() : nullptr;
    // A second call while registered does nothing, so the window is not added twice and the
    // remembered fields keep matching what was added.
    if (!window || !hypertext || !note || registered_) return;
    registered_ = true;
    hypertext_ = hypertext;
    note_ = note;
    window_ = window;
    view_ = window->Changeable();
    std::shared_ptr<PlxDocument> document = NodeFacade(note).GetDocument();
    document_ = document;
    // A weak pointer locks to null both when there was no document and when the document has since
    // died; this flag tells the two apart on removal.
    hadDocument_ = document != nullptr;
    if (document) document->WindowValet().Add(window, note);
    HypertextFacade(hypertext).AddView(view_);
}

void PlxTearOffController::RemoveWindowFromDocument(ChangeableWindow& window) {
    platform::AssertMainThread();
    if (!registered_ || window_ != &window) return;
    // Cleared before the calls below, so a close that arrives again during them returns at the
    // check above.
    registered_ = false;
    std::shared_ptr<PlxDocument> document = document_.lock();
    if (document) document->WindowValet().Remove(&window, note_);
    // A document object that has gone took its notes with it; a plain hypertext (no document
    // object) lives on its own.
    if ((document || !hadDocument_) && hypertext_) {
        // A change run asks its views holding this lock: once it is ours, none asks the window.
        ModelHold hold(hypertext_->Lock());
        HypertextFacade(hypertext_).RemoveView(view_);
    }
    view_ = nullptr;
    note_ = nullptr;
}

void PlxTearOffController::WindowWillClose(ChangeableWindow& window) {
    // Unregistering comes first and does not depend on the controller, so it happens even when the
    // controller has died.
    RemoveWindowFromDocument(window);
    if (Tearable* controller = Controller()) controller->WindowWillClose(window);
}

void PlxTearOffController::WindowDidResize(ChangeableWindow& window) {
    if (Tearable* controller = Controller()) controller->WindowDidResize(window);
}

}  // namespace plx
