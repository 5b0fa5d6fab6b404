#pragma once

// Get Info in a torn-off window: the same list and panels as the popover, with a registry of its
// own, inside the ChangeableWindow that the popover tears off into. It is that window's change
// receiver: every change refreshes it, and once its note is gone (deleted, hidden, its document
// closed) the window closes. Its title reads the panel's name, ": " and the note's display name.
//
// Held by the popover's controller, and from the tear-off on by the window's change adapter, so
// it lives as long as the window shows it. Main thread only, except as InfoController says.

#include <QPointer>

#include <memory>

#include "inspectors/InfoController.h"
#include "platform/core/NotificationCenter.h"

namespace plx {

class InfoTearOffController : public InfoController,
                              public std::enable_shared_from_this<InfoTearOffController> {
public:
    // Makes the window, hidden, with the view inside it; its common-words panel finds a clicked
    // word through `words`, and its value cells open `pickers`.
    explicit InfoTearOffController(PlxCommonWordsInfoController::WordFinder words = {},
                                   ValuePickers pickers = {});
    ~InfoTearOffController() override;

    ChangeableWindow* DetachedWindow() const override { return detachedWindow_; }
    // The popover tears off: this controller shows the note on the row's panel.
    void WillTearOffFor(Node* note, int row);
    void UpdateWindowTitle() override;
    void WindowDidResize(ChangeableWindow& window) override;
    void WindowWillClose(ChangeableWindow& window) override;

protected:
    void CloseForGoneNote() override;

private:
    QPointer<ChangeableWindow> detachedWindow_;
    platform::Observation willClose_;
    platform::Observation didResize_;
};

}  // namespace plx
