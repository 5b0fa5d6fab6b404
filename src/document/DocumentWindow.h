#pragma once

// What the document object asks of one of its main windows. The window controller of the
// interface implements it; tests give fakes. The document never owns its windows: a window adds
// itself when it is made and leaves through RemoveWindowController.
//
// Thread safety: main thread only; the document asserts it where it calls a window.

namespace plx {

class Node;

class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    // The window is about to close: its view coordinator closes.
    virtual void WillClose() {}
    // The document goes: the window closes its coordinator and drops it.
    virtual void Closing() {}
    // Runs the window's close road (which reaches PlxDocument::CanClose and Closing).
    virtual void PerformClose() {}
    // A read is about to replace the hypertext; then the window shows the new root.
    virtual void ResetLayout() {}
    virtual void SetParent(Node* /*root*/) {}
    // The document's name changed.
    virtual void UpdateTabs() {}
};

}  // namespace plx
