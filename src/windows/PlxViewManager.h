#pragma once

// The document's factory of main windows. A window is a PlxWindowController, made for the
// document and added to it; a window for a view state opens on that state alone, one without
// shows the document's root. The caller shows the window.
//
// Windows own themselves (each is deleted when it closes); the manager keeps weak references
// and forgets a window as it leaves the document. It owns the document's error list popover,
// which its windows' error buttons show, and remembers the document's one settings window
// (made by the services' maker), forgetting it as it closes.
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "document/DocumentViewManager.h"

namespace plx {

class PlxDocument;
class PlxErrorViewController;
class PlxWindowController;
class ViewState;
struct WindowServices;

class PlxViewManager : public DocumentViewManager {
public:
    // The document owns the manager; its windows are made with the services (none: the maps'
    // plain stand-ins and the coordinators' neutral helpers).
    explicit PlxViewManager(PlxDocument& document,
                            std::shared_ptr<WindowServices const> services = nullptr);
    ~PlxViewManager() override;
    // The manager of the document's windows, null without one (or another kind).
    static PlxViewManager* Of(PlxDocument* document);

    // What makes each document's view manager (DocumentServices), whose windows are made with
    // the services.
    static std::function<std::unique_ptr<DocumentViewManager>(PlxDocument&)> MakerWith(
        WindowServices services);
    WindowServices const& Services() const { return *services_; }

    DocumentWindow* NewWindowForDocument() override;
    PlxWindowController* NewWindowController();
    DocumentWindow* NewWindow() override;
    // Loaded; on a copy of the state when one is given, else on the root.
    PlxWindowController* NewWindowFor(ViewState const* state);
    void Closing(DocumentWindow* window) override;
    // Each listed note found again gets its text window, at the frame the file kept.
    void ReopenTextWindows(std::vector<UtilityWindowRecord>& requested) override;
    // The document's windows that are still open, in the order they were made.
    std::vector<PlxWindowController*> Windows() const;
    PlxErrorViewController& Errors() { return *errors_; }
    // The settings window: made on first use, else brought to the front.
    void EditSettings() override;
    void CloseSettings() override;
    QWidget* SettingsWindow() const { return settings_.data(); }

private:
    PlxDocument& document_;
    std::shared_ptr<WindowServices const> services_;
    std::unique_ptr<PlxErrorViewController> errors_;
    std::vector<QPointer<PlxWindowController>> windows_;
    QPointer<QWidget> settings_;
};

}  // namespace plx
