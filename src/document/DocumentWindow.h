#pragma once

// What the document object asks of one of its main windows. The window controller of the
// interface implements it; tests give fakes. The document never owns its windows: a window adds
// itself when it is made and leaves through RemoveWindowController.
//
// Thread safety: main thread only; the document asserts it where it calls a window.

#include <cstdint>
#include <ostream>
#include <string>

namespace plx {

class Node;
struct WindowRecord;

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

    // The window's number among the document's windows (0 for the first): it finds the
    // window's saved frame and tabs.
    virtual void SetWindowID(int64_t /*id*/) {}
    // Shown and made the key window.
    virtual void ShowWindow() {}
    // The document's edited state changed.
    virtual void UpdateEditedMark() {}
    // A save of the document failed (an autosave, where nobody asked for it): shown as a failed
    // Save is.
    virtual void ShowSaveFailure(std::string const& /*message*/) {}
    // The window's edited mark, as PlxDocumentUpdates reads and sets it.
    virtual bool EditedMark() const { return false; }
    virtual void SetEditedMark(bool /*edited*/) {}
    // A menu command the document passes on, by its action name ("becomeOutline:"); false when
    // the window has no such command.
    virtual bool ForwardCommand(std::string const& /*action*/) { return false; }
    // A tab on the note in the named view ("map", "outline", "chart" ...), selected or made.
    virtual void OpenTab(std::string const& /*view*/, Node* /*note*/) {}
    virtual void ScrollTo(Node* /*note*/) {}
    // Before the document is written: what the window shows that notes keep (the map's place in
    // its container) is recorded in them.
    virtual void RecordShownPlaces() {}
    // The window's "tab" elements, appended to the stream.
    virtual void ExportTabs(std::ostream& /*out*/) const {}
    virtual bool RulerIsVisible() const { return false; }
    // What the document file keeps of the window; false for a window that keeps nothing.
    virtual bool Record(WindowRecord& /*record*/) const { return false; }
};

}  // namespace plx
