#pragma once

// The maker of a document's main windows: the interface's view manager implements it and the
// application gives the document its maker (DocumentServices). The windows it makes are
// added to the document, and own themselves: each goes when it is closed.
//
// Main thread only.

namespace plx {

class DocumentWindow;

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
    // The document closes: its settings window goes.
    virtual void CloseSettings() {}
};

}  // namespace plx
