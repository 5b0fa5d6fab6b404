#pragma once

// The command layer behind the map view's menu actions and the item views' keys and drops. The
// map interaction fills it in; until then each command does nothing and each question answers
// no, except FocusOn, which shows the container so that an undone zoom still goes back.
//
// Main thread only.

#include "mapview/PlxMapHelper.h"

namespace plx {

namespace platform {
class PDragInfo;
}

class PlxTextField;

class PlxMapCommands : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // The outline shows attribute columns: Tab and Shift-Tab move between them.
    virtual bool HasColumns() const { return false; }
    virtual void Indent(PlxTextField* /*field*/) {}
    virtual void Outdent(PlxTextField* /*field*/) {}
    virtual void NextColumn(PlxTextField* /*field*/) {}
    virtual void PreviousColumn(PlxTextField* /*field*/) {}
    // Escape reached the document.
    virtual void CancelOperation() {}
    // Files what is dragged into `father`, after `elder` (first when null).
    virtual void Import(platform::PDragInfo const& /*info*/, Node* /*father*/, Node* /*elder*/) {}
    // The note's hover text.
    virtual void DisplayHoverExpressionFor(LayoutInfo* /*info*/) {}
    virtual void HideHoverExpressionFor(LayoutInfo* /*info*/) {}
    // While a popover opened from the map is shown, clicks on notes pass on unhandled.
    virtual bool IgnoreClicks() const { return false; }
    virtual void IgnoreMouseDuringPopover() {}
    // Shows the container (none: nothing).
    virtual void FocusOn(Node* container);
    // Opens the summary editor for the selected note, through the view controller.
    virtual void EditSummaryTable();
};

}  // namespace plx
