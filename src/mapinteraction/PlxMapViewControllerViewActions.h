#pragma once

// The map's commands on a note's own settings and on the view: showing an alias's original,
// smart quotes, checkboxes, attribute columns, built-in prototypes and templates, stamps, find,
// the split between view and text, key attributes, text windows, guides, following links forward
// and back, and the cover page. Each is disabled while no container is shown.
//
// Find, built-in templates and the outline's column editing have no window or field to open yet:
// those commands validate and do the rest of their steps. Text windows open through the opener
// in the map's services (the text pane lies above this folder). Showing an original
// in a new tab waits for a tab command.
//
// Main thread only.

#include <cstddef>
#include <memory>
#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"
#include "model/NodeVector.h"

namespace plx {

class PlxMapViewStateUndo;

#define PLX_VIEW_COMMAND(Class, selector)                                      \
    class Class : public PlxMapViewControllerAction {                          \
    public:                                                                    \
        static constexpr std::string_view kSelector = selector;                \
        using PlxMapViewControllerAction::PlxMapViewControllerAction;          \
        std::string_view SelectorString() const override { return kSelector; } \
        bool ValidateMenuItem(QAction* item) override;                         \
        void Do(QObject* sender) override;                                     \
    }

// As above, in a new tab (nothing when no tab can be opened).
PLX_VIEW_COMMAND(PlxMapViewControllerShowOriginalInNewTab, "showOriginalInNewTab:");
// Flips the one selected note's SmartQuotes; checked when it is on.
PLX_VIEW_COMMAND(PlxMapViewControllerSmartQuotes, "smartQuotes:");
// Flips the view's checkboxes where the drawing policy can draw them.
PLX_VIEW_COMMAND(PlxMapViewControllerCheckboxAction, "useCheckbox:");
// The outline's attribute columns; checked while shown.
PLX_VIEW_COMMAND(PlxMapViewControllerColumnAction, "useColumns:");
// The outline's first and last attribute columns of the selected row.
PLX_VIEW_COMMAND(PlxMapViewControllerNextColumn, "nextColumn:");
PLX_VIEW_COMMAND(PlxMapViewControllerPreviousColumn, "previousColumn:");
// Adds the built-in prototype named by the menu item.
PLX_VIEW_COMMAND(PlxMapViewControllerBuiltInPrototype, "builtInPrototype:");
// Built-in export templates: disabled until templates can be added.
PLX_VIEW_COMMAND(PlxMapViewControllerBuiltInTemplate, "builtInTemplate:");
// Applies the stamp named by the menu item to the selected notes, counting on the progress bar.
PLX_VIEW_COMMAND(PlxMapViewControllerStamp, "applyStamp:");
PLX_VIEW_COMMAND(PlxMapViewControllerFind, "performFindPanelAction:");
// The split between text pane and view: text only, view only, half each.
PLX_VIEW_COMMAND(PlxMapViewControllerTextOnly, "textOnly:");
PLX_VIEW_COMMAND(PlxMapViewControllerViewOnly, "viewOnly:");
PLX_VIEW_COMMAND(PlxMapViewControllerViewAndText, "textAndView:");
// Flips the selected note's HideKeyAttributes; titled for what it will do.
PLX_VIEW_COMMAND(PlxMapViewControllerHideKeyAttributes, "hideKeyAttributes:");
// One text window per selected note; from one to nine notes, adornments not counted.
PLX_VIEW_COMMAND(PlxMapViewControllerTextWindow, "textWindow:");
// The document's guides on the map.
PLX_VIEW_COMMAND(PlxMapViewControllerUseGuides, "useGuides:");
// Follows the selected note's default link.
PLX_VIEW_COMMAND(PlxMapViewControllerNavigateAction, "navigateForward:");
// Steps the navigation history back.
PLX_VIEW_COMMAND(PlxMapViewControllerNavigateBackAction, "navigateBack:");
// Enabled; changes nothing.
PLX_VIEW_COMMAND(PlxMapViewControllerCoverPageAction, "coverPage:");

#undef PLX_VIEW_COMMAND

// The selected alias's original is shown in its container, selected and scrolled to; undone as
// "Show Original", which puts the view back as it was.
class PlxMapViewControllerShowOriginal : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "showOriginal:";
    explicit PlxMapViewControllerShowOriginal(Actionable* controller);
    ~PlxMapViewControllerShowOriginal() override;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

private:
    // What the undo records restore through; kept while they may be undone.
    std::shared_ptr<PlxMapViewStateUndo> undoView_;
};

// The text windows command's count: selected notes that are not adornments.
std::size_t TextWindowNoteCount(NodeVector const& selected);

}  // namespace plx
