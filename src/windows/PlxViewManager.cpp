/*
 * Makes and tracks the windows of one document, together with its error controller and settings
 * window. New windows go through NewWindowController(), which records them here and with the
 * document; Closing() takes them out of the record again. Windows are held by QPointer, so one
 * destroyed elsewhere leaves a null entry rather than a dangling pointer.
 */
#include "windows/PlxViewManager.h"

#include <algorithm>

#include "document/PlxDocument.h"
#include "document/Qelvo.h"
#include "mapview/MapServices.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/TopLevelWindow.h"
#include "textpane/PlxTextWindowController.h"
#include "windows/PlxErrorViewController.h"
#include "windows/PlxWindowController.h"
#include "windows/WindowServices.h"

namespace plx {

// Null services are replaced by default ones, so services_ is set from here on.
PlxViewManager::PlxViewManager(PlxDocument& document,
                               std::shared_ptr<WindowServices const> services)
    : document_(document),
      services_(services ? std::move(services) : std::make_shared<WindowServices const>()),
      errors_(std::make_unique<PlxErrorViewController>(document)) {}

// The settings window is not owned here, so it has to be closed explicitly.
PlxViewManager::~PlxViewManager() { CloseSettings(); }

PlxViewManager* PlxViewManager::Of(PlxDocument* document) {
    // Also null when the document's view manager is of another type.
    return document ? dynamic_cast<PlxViewManager*>(document->ViewManager()) : nullptr;
}

std::function<std::unique_ptr<DocumentViewManager>(PlxDocument&)> PlxViewManager::MakerWith(
    WindowServices services) {
    // Every document's windows share one copy.
    return
        [shared = std::make_shared<WindowServices const>(std::move(services))](
            PlxDocument& document) { return std::make_unique<PlxViewManager>(document, shared); };
}

DocumentWindow* PlxViewManager::NewWindowForDocument() { return NewWindowController(); }

PlxWindowController* PlxViewManager::NewWindowController() {
    platform::AssertMainThread();
    // shared_from_this() requires the document to be held by a shared_ptr already, so no window
    // can be made from within its constructor.
    auto* window =
        platform::MakeTopLevelWindow<PlxWindowController>(document_.shared_from_this(), this);
    windows_.emplace_back(window);
    document_.AddWindowController(window);
    return window;
}

DocumentWindow* PlxViewManager::NewWindow() { return NewWindowFor(nullptr); }

PlxWindowController* PlxViewManager::NewWindowFor(ViewState const* state) {
    // The window is recorded before its content is loaded, so it is already listed while it loads.
    PlxWindowController* window = NewWindowController();
    if (state)
        window->UseViewState(*state);
    else
        window->LoadWindow();
    return window;
}

void PlxViewManager::Closing(DocumentWindow* window) {
    // Entries of windows already destroyed are swept out in the same pass.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [window](QPointer<PlxWindowController> const& held) {
                                      return !held || held.data() == window;
                                  }),
                   windows_.end());
}

// Tries each record as a text window. Those reopened are taken out of requested, and the rest stay
// in their order for the caller.
void PlxViewManager::ReopenTextWindows(std::vector<UtilityWindowRecord>& requested) {
    std::vector<UtilityWindowRecord> kept;
    // Declared ahead of the reference below, which may bind to it for the rest of the function.
    MapServices const none;
    MapServices const& map = services_ ? services_->map : none;
    for (UtilityWindowRecord const& record : requested) {
        if (!PlxTextWindowController::Reopen(document_, record, map.info, map.valuePickers,
                                             map.iconPolicy))
            kept.push_back(record);
    }
    requested = std::move(kept);
}

void PlxViewManager::EditSettings() {
    platform::AssertMainThread();
    // Null again once the window is destroyed, so the next call makes a new one; until then the
    // existing window is brought to the front.
    if (settings_) {
        settings_->show();
        settings_->raise();
        settings_->activateWindow();
        return;
    }
    // Without a maker for the window, the command does nothing.
    if (services_->settingsWindow) settings_ = services_->settingsWindow(document_.GetHypertext());
}

void PlxViewManager::CloseSettings() {
    // The window owns itself: closed, it goes.
    if (QWidget* window = settings_.data()) {
        // Cleared before closing, so a nested call finds no window to close a second time.
        settings_ = nullptr;
        window->close();
    }
}

// Leaves out destroyed windows. The result holds plain pointers, so it should be used at once and
// not kept.
std::vector<PlxWindowController*> PlxViewManager::Windows() const {
    std::vector<PlxWindowController*> open;
    for (QPointer<PlxWindowController> const& held : windows_)
        if (held) open.push_back(held.data());
    return open;
}

}  // namespace plx
