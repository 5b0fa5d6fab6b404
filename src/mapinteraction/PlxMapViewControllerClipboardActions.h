#pragma once

// The map's clipboard commands: copying the selected notes ("copy:"), cutting them ("cut:"),
// copying the view as a PDF picture ("copyAsImage:") and copying the view's document URL
// ("copyURL:"). Each writes the general pasteboard (the desktop's clipboard) unless a test gave
// it another one.
//
// Main thread only.

#include <string>
#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

namespace platform {
class Pasteboard;
class PasteboardItem;
}  // namespace platform

class Hypertext;
class PlxMap;

// What the clipboard commands share: where they write.
class PlxMapViewControllerClipboardAction : public PlxMapViewControllerAction {
public:
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    // The pasteboard written instead of the general one (tests); null goes back to the general one.
    void SetPasteboard(platform::Pasteboard* pasteboard) { pasteboard_ = pasteboard; }

protected:
    // Clears the pasteboard and puts the one item on it.
    void Write(platform::PasteboardItem item) const;

private:
    platform::Pasteboard* pasteboard_ = nullptr;
};

// The selected notes, in outline order, as the document's clipping with their names as plain
// text. Enabled with a selection; files nothing for undo.
class PlxMapViewControllerCopy : public PlxMapViewControllerClipboardAction {
public:
    static constexpr std::string_view kSelector = "copy:";
    using PlxMapViewControllerClipboardAction::PlxMapViewControllerClipboardAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

protected:
    // False when nothing was written (no selection in the document, no clipping format).
    bool CopySelection() const;
};

// Copy, then the notes shrink and fade away and are deleted as one step undone as "Cut". The
// deletion waits for the animation: notes deleted meanwhile are skipped, and once the window
// has gone nothing happens. A copy that wrote nothing deletes nothing.
class PlxMapViewControllerCut : public PlxMapViewControllerCopy {
public:
    static constexpr std::string_view kSelector = "cut:";
    using PlxMapViewControllerCopy::PlxMapViewControllerCopy;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

// Everything the view draws as one PDF page on the pasteboard. Enabled while a container is
// shown; with nothing drawn the pasteboard is left alone.
class PlxMapViewControllerCopyAsImage : public PlxMapViewControllerClipboardAction {
public:
    static constexpr std::string_view kSelector = "copyAsImage:";
    using PlxMapViewControllerClipboardAction::PlxMapViewControllerClipboardAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// The URL that opens this view again (its container, view type and selection), as plain text.
// Enabled while a note is selected and the map's services make view-state URLs.
class PlxMapViewControllerCopyURL : public PlxMapViewControllerClipboardAction {
public:
    static constexpr std::string_view kSelector = "copyURL:";
    using PlxMapViewControllerClipboardAction::PlxMapViewControllerClipboardAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    // The state's URL from the map's services, made under the document's lock; empty without
    // a map, its maker or a document.
    static std::string URLFor(PlxMap const* map, IViewState const& state, Hypertext* document);
};

}  // namespace plx
