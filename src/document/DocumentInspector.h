#pragma once

// The application's one inspector as the document objects reach it: the interface installs it
// (none installed: the calls do nothing). The inspector inspects one hypertext at a time, hears of
// deleted notes as a view does, takes the undo manager of the window that is main, and rebuilds
// the Stamps menus the documents' stamps fill, with what it was made with.
//
// Main thread only.

#include <string>

namespace plx {

class Changeable;
class Hypertext;

namespace platform {
class UndoManager;
}

class DocumentInspector {
public:
    virtual ~DocumentInspector() = default;

    // Not owned; null for none.
    static DocumentInspector* Shared();
    static void SetShared(DocumentInspector* inspector);

    virtual void ForHypertext(Hypertext* hypertext) = 0;
    virtual void InspectHypertext(Hypertext* hypertext) = 0;
    // Shows the named pane ("stamps", "quickstamp" ...) for the hypertext.
    virtual void Inspect(std::string const& pane, Hypertext* hypertext) = 0;
    virtual bool WindowIsVisible() const = 0;
    virtual void OrderOut() = 0;
    virtual void CancelEditing() = 0;
    virtual void DontInspect() {}
    virtual void SetUndoManager(platform::UndoManager* /*undo*/) {}
    virtual void Update() {}
    // The Stamps menus, rebuilt for a hypertext (null: none is main).
    virtual void UpdateStampMenu(Hypertext* /*hypertext*/) {}
    // What hears of deletions; null for none.
    virtual Changeable* GetChangeable() { return nullptr; }
    // The hypertext is about to be written: it keeps where the inspector stands.
    virtual void PrepareToSave(Hypertext* /*saving*/) {}
    // The last open document is closing.
    virtual void PrepareToQuit() {}
};

}  // namespace plx
