#pragma once

// The maker of a document's main windows: the interface's view manager implements it and the
// application gives the document its maker (DocumentServices). The windows it makes are
// added to the document, and own themselves: each goes when it is closed.
//
// Main thread only.

#include <vector>

namespace plx {

class DocumentWindow;
struct UtilityWindowRecord;

class DocumentViewManager {
public:
    virtual ~DocumentViewManager() = default;
    // A new main window of the document, added to its windows, neither loaded nor shown; its
    // number is 0 until the document gives it another.
    virtual DocumentWindow* NewWindowForDocument() = 0;
    // A new main window on the document's root, loaded, not yet shown.
    virtual DocumentWindow* NewWindow() = 0;
    // One of the document's windows left it.
    virtual void Closing(DocumentWindow* /*window*/) {}
    // Opens the document's settings window, or brings it to the front; nothing here.
    virtual void EditSettings() {}
    // The document closes: its settings window goes.
    virtual void CloseSettings() {}
    // The text windows the file lists, opened again after the main windows are shown; those
    // opened leave the list (open windows are written from themselves).
    virtual void ReopenTextWindows(std::vector<UtilityWindowRecord>& /*requested*/) {}
};

}  // namespace plx
