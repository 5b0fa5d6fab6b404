#pragma once

// The map view's command layer: what item views, their parts and fields, popovers and the
// selector ask of the rest of the window goes through here. Most requests pass unchanged to the
// view controller's action of the same name (nothing without a controller, or while it has no
// such action); a few are decided here: a new note laid out, selected and shown, a note's edit
// ended, expansion, the document's recent searches, and showing a container.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editing/WebLinkCreator.h"
#include "mapview/PlxMapHelper.h"
#include "model/NodeVector.h"

class QObject;

namespace plx {

namespace platform {
class PDragInfo;
class UndoManager;
}  // namespace platform

class PlxTextField;

class PlxMapCommands : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // --- Passed to the controller's action of the same name, with the sender. ---
    virtual void ChangeSettings(QObject* sender) { Forward("changeSettings:", sender); }
    virtual void ApplyStamp(QObject* sender) { Forward("applyStamp:", sender); }
    virtual void DeleteForward(QObject* sender) { Forward("deleteForward:", sender); }
    virtual void Delete(QObject* sender) { Forward("delete:", sender); }
    virtual void Roadmap(QObject* sender) { Forward("roadmap:", sender); }
    virtual void BrowseLinks(QObject* sender) { Forward("browseLinks:", sender); }
    virtual void ExportHTML(QObject* sender) { Forward("exportHTML:", sender); }
    virtual void ExportOutline(QObject* sender) { Forward("exportOutline:", sender); }
    virtual void ExportDocumentRTF(QObject* sender) { Forward("exportDocumentRTF:", sender); }
    virtual void TextWindow(QObject* sender) { Forward("textWindow:", sender); }
    virtual void HideKeyAttributes(QObject* sender) { Forward("hideKeyAttributes:", sender); }
    virtual void ExportNote(QObject* sender) { Forward("exportNote:", sender); }
    virtual void CoverPage(QObject* sender) { Forward("coverPage:", sender); }
    virtual void NavigateBack(QObject* sender) { Forward("navigateBack:", sender); }
    virtual void NavigateForward(QObject* sender) { Forward("navigateForward:", sender); }
    // The outline shows attribute columns: Tab and Shift-Tab move between them.
    virtual bool HasColumns() const { return false; }
    virtual void Indent(PlxTextField* field);
    virtual void Outdent(PlxTextField* field);
    virtual void NextColumn(PlxTextField* field);
    virtual void PreviousColumn(PlxTextField* field);
    // The outline's attribute columns: shown or hidden (the view state's setting inverted), and
    // the column string the header writes. A string equal to the view state's changes nothing;
    // another is taken, announced and drawn.
    virtual void ToggleUseColumns();
    virtual void UpdateColumns();
    virtual void SetColumnString(std::string const& columns);
    // Escape reached the document.
    virtual void CancelOperation() { Forward("cancelOperation:", nullptr); }

    // --- Passed to the controller's operation. ---
    // Files what is dragged into `father`, after `elder` (first when null).
    virtual void Import(platform::PDragInfo const& info, Node* father, Node* elder);
    // While a popover opened from the map is shown, clicks on notes pass on unhandled.
    virtual bool IgnoreClicks() const;
    virtual void IgnoreMouseDuringPopover();
    virtual void UpdateExpansionState();
    // The note being dragged on the map; null when none.
    virtual Node* Dragging() const;
    virtual void SetDragging(Node* note);
    virtual void DontTrackLink();
    // A link dragged from `source` (its text span from `start`, -1 for none) was released over
    // `destination`: the link popover opens for the prospective link, named by the last link type
    // used from the source. Released over no note: nothing.
    virtual void CreateLinkFor(WebLinkCreatorRef creator, Node* source, int64_t start,
                               int64_t length, Node* destination);
    // Opens the summary editor for the selected note.
    virtual void EditSummaryTable();
    // The note's hover text, through the window's hover part.
    virtual void DisplayHoverExpressionFor(LayoutInfo* info);
    virtual void HideHoverExpressionFor(LayoutInfo* info);

    // --- Answered here. ---
    // Any editing in the document's inspector is cancelled; the selector asks before every
    // change of the selection.
    virtual void CancelEditing();
    // Notes cast shadows in this view (its drawing policy's answer).
    virtual bool HasShadow() const;
    // Shows the container (none: nothing).
    virtual void FocusOn(Node* container);
    // Files one "Focus View" step back to the container shown now, before the view goes to
    // another; nothing without an undo manager.
    void FileFocusBack(platform::UndoManager* undo);
    // The note's edit ended: its title is measured again and its item view takes the keys back.
    virtual void Edited(Node* note);
    // Expands or collapses the notes in the view.
    virtual void DoExpand(NodeVector const& notes);
    // A note was just made: the view lays it out at once, then selects it (no undo step of its
    // own) and scrolls it into sight, so that its item view exists for editing its name.
    virtual void DidCreate(Node* note);
    // The document's recent searches.
    virtual std::vector<std::string> RecentSearches() const;
    virtual void SetRecentSearches(std::vector<std::string> const& searches);

protected:
    // Runs the controller's action of that name; nothing without a controller or an action.
    void Forward(std::string_view selector, QObject* sender) const;
};

}  // namespace plx
