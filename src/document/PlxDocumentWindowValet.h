#pragma once

// The registry of a document's secondary windows: utility windows that belong to one note each
// (a note has at most one: registering a second replaces the first in the registry), and text
// windows (a note's text in a window of its own), in the order they registered. It closes the
// utility windows when their note, or a container holding it, is about to be deleted, or when the
// document is about to close, and orders them just below the document's main window when that
// one comes forward.
//
// The valet never owns a window: windows register and unregister themselves through the
// document as they open and close.
//
// Main thread only.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace plx {

class DocumentWindow;
class Node;
struct UtilityWindowRecord;

// A window the valet can close and order.
class UtilityWindow {
public:
    virtual ~UtilityWindow() = default;
    // Asks the window to close; it unregisters itself through the document.
    virtual void Close() = 0;
    // Puts the window directly below the main window.
    virtual void OrderBelow(DocumentWindow* window) = 0;
};

// A note's text window, as the document file's "utilityWindows" element lists it.
class TextWindow {
public:
    virtual ~TextWindow() = default;
    // The note's ID and the window's frame, as the file keeps them; false when it keeps none.
    virtual bool Record(UtilityWindowRecord& /*record*/) const { return false; }
};

class PlxDocumentWindowValet {
public:
    static constexpr std::size_t kInitialCapacity = 10;

    PlxDocumentWindowValet();

    void Add(UtilityWindow* window, Node* note);
    // Removes the note's entry, whatever window it holds.
    void Remove(UtilityWindow* window, Node* note);
    // The note is about to be deleted: the utility windows of the note and of every note inside
    // it are asked to close.
    void WillDelete(Node* note);
    void CloseAll();
    // Orders every utility window below the main window; false (nothing ordered) without any.
    bool BringToFront(DocumentWindow* window);
    std::vector<UtilityWindow*> Windows() const;
    UtilityWindow* WindowFor(Node* note) const;

    void AddTextWindow(TextWindow* window);
    // Removes every occurrence.
    void RemoveTextWindow(TextWindow* window);
    std::vector<TextWindow*> const& TextWindows() const { return textWindows_; }

private:
    std::unordered_map<Node*, UtilityWindow*> utilityWindows_;
    std::vector<TextWindow*> textWindows_;
};

}  // namespace plx
