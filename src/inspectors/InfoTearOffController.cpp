/*
 * Shows the same list and panels inside a hidden window that is ready before the tear-off. The
 * constructor builds the window and view; WillTearOffFor then sets the note, gives the window its
 * change adapter, makes fresh panels and starts watching the window's close and resize notices.
 * When the note is gone, CloseForGoneNote closes the window, and WindowWillClose lets the panels
 * and the note go.
 */
#include "inspectors/InfoTearOffController.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <utility>

#include "inspectors/GetInfoPanels.h"
#include "mapview/ChangeableView.h"
#include "mapview/ChangeableWindow.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/TopLevelWindow.h"

namespace plx {

InfoTearOffController::InfoTearOffController(PlxCommonWordsInfoController::WordFinder words,
                                             ValuePickers pickers)
    : InfoController(Role::kTearOff, std::move(words), std::move(pickers)) {
    detachedWindow_ = platform::MakeTopLevelWindow<ChangeableWindow>();
    auto* layout = new QVBoxLayout(detachedWindow_);
    layout->setContentsMargins(0, 0, 0, 0);
    LoadView(detachedWindow_);
    layout->addWidget(View());
}

InfoTearOffController::~InfoTearOffController() = default;

void InfoTearOffController::WillTearOffFor(Node* note, int row) {
    platform::AssertMainThread();
    SetNote(note);
    ChangeableWindow* window = detachedWindow_;
    if (!window) return;
    // shared_from_this needs a shared owner to exist already, so the adapter is made here and not
    // in the constructor. A window that has an adapter keeps it.
    if (!window->Changeable())
        window->SetChangeable(std::make_unique<ChangeableView>(shared_from_this()));
    MakePanels();
    if (QListWidget* list = PaneList()) {
        filling_ = true;
        list->setCurrentRow(row);
        filling_ = false;
    }
    InstallPaneForRow(row);
    ReloadList();
    UpdateWindowTitle();
    Update();
    // The window pointer is just compared with the notice's object, since the default centre can
    // carry notices from other windows too.
    auto mine = [window](platform::Notification const& notice) {
        return notice.object == static_cast<void const*>(window);
    };
    willClose_ =
        platform::Observation(platform::NotificationCenter::Default(), kChangeableWindowWillClose,
                              [this, mine](platform::Notification const& notice) {
                                  if (mine(notice) && detachedWindow_)
                                      WindowWillClose(*detachedWindow_);
                              });
    didResize_ =
        platform::Observation(platform::NotificationCenter::Default(), kChangeableWindowDidResize,
                              [this, mine](platform::Notification const& notice) {
                                  if (mine(notice) && detachedWindow_)
                                      WindowDidResize(*detachedWindow_);
                              });
}

void InfoTearOffController::UpdateWindowTitle() {
    int const row = SelectedPanel();
    if (!detachedWindow_ || row < 0 || !Panels()) return;
    Node* note = GetNode();
    detachedWindow_->setWindowTitle(
        QString::fromStdString(Panels()->NameAtIndex(row) + ": " + NodeFacade(note).DisplayName()));
}

void InfoTearOffController::WindowDidResize(ChangeableWindow& window) {
    if (&window == detachedWindow_) Resized();
}

void InfoTearOffController::WindowWillClose(ChangeableWindow& window) {
    if (&window != detachedWindow_) return;
    // The observations end first, so no resize notice reaches the controller while its panels are
    // being released.
    willClose_.Reset();
    didResize_.Reset();
    ReleasePanels();
    SetNote(nullptr);
}

void InfoTearOffController::CloseForGoneNote() {
    // Closing goes through the window, whose close notice leads to WindowWillClose; there is no
    // popover here for the base Close to act on.
    if (ChangeableWindow* window = detachedWindow_) window->close();
}

}  // namespace plx
