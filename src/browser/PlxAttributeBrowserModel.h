#pragma once

// The attribute browser's model, between its view controller and table and the grouping engine.
// It keeps the browser's settings in a view state of its own (a copy of the tab's, handed back to
// the tab through the controller after each change), rebuilds the engine's groups when its
// settings or the document have changed, forwards the table's row questions, fills the browser's
// container and summary menus, and carries out the table's edits: a cell's value with undo, a new
// note beside a row, a row's note deleted, a note moved into another group.
//
// The update cycle: whatever changes the browser's inputs marks needsSort; Update rebuilds then
// (the table asks it before it counts rows), so several changes cost one rebuild.
// UpdateInBackground queues a step on the document's agent queue that posts the rebuild to the
// main queue, so the rebuild sees the notes as the agent work queued before it left them; the
// posted rebuild holds the model and the controller weakly and does nothing once either has gone.
//
// Main thread only (asserted); it takes the document's model lock around a rebuild.

#include <functional>
#include <memory>
#include <string>

#include "browser/PlxAttributeBrowserCategories.h"
#include "graphics/PColor.h"
#include "graphics/SFont.h"
#include "mapview/IViewState.h"
#include "platform/core/AttributedString.h"
#include "widgets/AttributePicker.h"

namespace plx {

class Hypertext;
class FontConverter;
class Node;
class NodeFacade;
class PlxAttributePicker;
class SMenu;

namespace platform {
class CellTable;
class UndoManager;
}

// What the model, the column manager and the popovers ask of the browser's view controller.
class IAttributeBrowserController {
public:
    virtual ~IAttributeBrowserController() = default;
    // Expires when the controller goes.
    virtual std::weak_ptr<void> Life() const = 0;
    // Copies the model's view state back into the tab's.
    virtual void UpdateViewState() = 0;
    // Reloads the table.
    virtual void Update() = 0;
    virtual void ClearSelection() = 0;
    // The window's; null without one.
    virtual platform::UndoManager* UndoManager() const = 0;

    // The browser's table; null before it is made.
    virtual platform::CellTable* Table() const { return nullptr; }
    virtual Hypertext* GetHypertext() const { return nullptr; }
    // The tab's column string; setting it updates the tab.
    virtual std::string ColumnString() const { return {}; }
    virtual void SetColumnString(std::string const& /*columns*/) {}
    // The query and the action with their labels, as the popovers edit them.
    virtual std::string GetQuery() const { return {}; }
    virtual std::string GetQueryLabel() const { return {}; }
    virtual void SetQuery(std::string const& /*query*/, std::string const& /*label*/) {}
    virtual std::string GetAction() const { return {}; }
    virtual std::string GetActionLabel() const { return {}; }
    virtual void SetAction(std::string const& /*action*/, std::string const& /*label*/) {}
};

// What an edited cell hands the model: its attribute, its row and its new value.
struct BrowserCellEdit {
    std::string attribute;
    long row = -1;
    bool checkboxValue = false;
    PColor colorWellValue;
    std::string text;  // the text, or a list's items joined with ";"
};

class PlxAttributeBrowserModel : public Hypertextable,
                                 public std::enable_shared_from_this<PlxAttributeBrowserModel> {
public:
    PlxAttributeBrowserModel();
    PlxAttributeBrowserModel(PlxAttributeBrowserModel const&) = delete;
    PlxAttributeBrowserModel& operator=(PlxAttributeBrowserModel const&) = delete;
    ~PlxAttributeBrowserModel() override;

    // --- Setting up and updating ---
    // Loads a tab's settings: a state without a container gets its parent's path (in the given
    // state itself), and the model keeps a copy.
    void For(IViewState& state);
    // Rebuilds the groups when they need it and a note is shown.
    void Update();
    void UpdateInBackground();
    void PickNotes() { categories_.Pick(); }
    // The shown note (the tab's parent), its document, and the browsed container (the root when
    // the container path names no note).
    Node* GetNode() const;
    Hypertext* GetHypertext() const override;
    Node* ContainerNode() const;
    PlxAttributeBrowserCategories& Categories() { return categories_; }

    // --- Settings ---
    std::string Attribute() const;
    void SetAttribute(std::string const& name);
    std::string SortAttribute() const { return secondaryAttribute_; }
    void SetSortAttribute(std::string const& name);
    bool SortDirection() const;
    void ChangeSorting(bool descending);
    std::string Container() const;
    void SetContainer(std::string const& path);
    std::string Query() const;
    void SetQuery(std::string const& query);
    // The label, or "untitled" for a query without one, or "no query".
    std::string QueryLabel() const;
    void SetQueryLabel(std::string const& label);
    std::string Action() const;
    void SetAction(std::string const& action);
    // The label, or "untitled" for an action without one, or "no action".
    std::string ActionLabel() const;
    void SetActionLabel(std::string const& label);
    std::string SummaryAttribute() const;
    void SetSummaryAttribute(std::string const& name);
    std::string SummaryMethod() const;
    // "none" is kept as the empty text.
    void SetSummaryMethod(std::string const& method);
    std::string ColumnString() const;
    void SetColumnString(std::string const& columns);

    bool NeedsSort() const { return needsSort_; }
    void SetNeedsSort(bool flag) { needsSort_ = flag; }
    bool IgnoreClicks() const { return ignoreClicks_; }
    void SetIgnoreClicks(bool flag) { ignoreClicks_ = flag; }
    bool MouseClicksAreInhibited() const { return ignoreClicks_; }
    std::string const& Category() const { return category_; }
    void SetCategory(std::string const& category) { category_ = category; }
    std::string const& SortCategory() const { return sortCategory_; }
    void SetSortCategory(std::string const& category) { sortCategory_ = category; }
    std::string const& SecondaryAttribute() const { return secondaryAttribute_; }
    void SetSecondaryAttribute(std::string const& name) { secondaryAttribute_ = name; }
    IAttributeBrowserController* Controller() const;
    // Held weakly: the model never outlives its use of it.
    void SetController(IAttributeBrowserController* controller);
    // The model's own copy; null before For.
    IViewState* ViewState() const { return viewState_.get(); }
    void SetViewState(IViewState const& state) { viewState_ = state.Copy(); }

    // --- Row questions (the engine's) ---
    long Rows() const { return categories_.NodeCount() + categories_.CategoryCount(); }
    std::string TextForRow(long row) const { return categories_.TextForRow(row); }
    std::string GroupInfoForRow(long row) const { return categories_.GroupInfoForRow(row); }
    std::string TextForRow(long row, std::string const& attribute) const {
        return categories_.TextForRow(row, attribute);
    }
    bool StrikeThroughForRow(long row) const { return categories_.StrikeThroughForRow(row); }
    bool BooleanForRow(long row, std::string const& attribute) const {
        return categories_.BooleanForRow(row, attribute);
    }
    PColor ColorForRow(long row, std::string const& attribute) const {
        return categories_.ColorForRow(row, attribute);
    }
    bool IsGroupRow(long row) const { return categories_.IsGroupRow(row); }
    Node* NodeForRow(long row) const { return categories_.NodeForRow(row); }
    long RowForNode(Node const* note) const { return categories_.RowForNode(note); }
    // A note row's outline colour; grey (#777777) for a group row.
    PColor ColorForRow(long row) const;
    // A note row's name font at the size; the plain interface font for any other row.
    SFont FontForRow(long row, double size) const;
    // The attribute's type code in the shown note's registry; 0 for a missing name.
    int AttributeType(std::string const& name) const;
    bool IsBooleanAttribute(std::string const& name) const;
    bool IsColorAttribute(std::string const& name) const;
    bool IsURLAttribute(std::string const& name) const;
    bool IsListAttribute(std::string const& name) const;

    // --- Selection ---
    Node* SelectedNode() const;
    // A negative row clears the document's selection, a note row selects its note alone.
    void SelectNodeAtRow(long row);

    // Shows the selected note's name font in the font panel.
    void UpdateCurrentFont() const;

    // --- Fonts and stamps ---
    // The font panel's choice on each selected note's name font, with undo ("Change Font").
    void ChangeFont(FontConverter const& converter);
    // The stamp of that title on the selected notes (no undo record).
    void ApplyStamp(std::string const& title);

    // --- Menus ---
    // "entire document" and the path of every note below the root with children (no aliases, no
    // adornments); the container's item selected.
    void UpdateContainer(SMenu& popup) const;
    // The columns' attributes, and the summary methods the chosen attribute allows.
    void UpdateSummary(SMenu& attributePopup, SMenu& methodPopup);
    void UpdateAttributeCategoryButton(PlxAttributePicker& picker);
    void UpdateSortAttributeCategoryButton(PlxAttributePicker& picker);
    void UpdateAttributes(PlxAttributePicker& picker);
    void UpdateSortAttributes(PlxAttributePicker& picker);

    // --- Edits ---
    void BooleanEdited(BrowserCellEdit const& cell);
    void ColorEdited(BrowserCellEdit const& cell);
    void ListEdited(BrowserCellEdit const& cell);
    void TextEdited(BrowserCellEdit const& cell);
    // "Change " (with its blank), a blank, the attribute.
    static std::string UndoMessageFor(std::string const& attribute);
    // A note beside the row's, in its group; its row, or -1 on a group row.
    long CreateNodeAtRow(long row);
    void PerformActionOn(Node* note);
    void DeleteNodeAtRow(long row);
    // Gives the note the target's value of the grouping attribute, with undo ("Move").
    void Move(Node* note, Node* target);

    // --- Export ---
    // One line per row: group rows their label and summary, note rows their name and the
    // columns' values, separated by tabs.
    platform::AttributedString ExportString();

private:
    // Writes a setting into the view state copy.
    void Store(BrowserText which, std::string const& text);
    std::string Stored(BrowserText which) const;
    // Stores, marks for sorting and hands the view state back.
    void StoreAndSort(BrowserText which, std::string const& text);
    void AskUpdateViewState() const;
    // The stored label, or "untitled" for a text without one, or `none`.
    std::string LabelOr(BrowserText label, BrowserText text, char const* none) const;
    // On a note row with an attribute: registers the undo record, then writes.
    void Edited(BrowserCellEdit const& cell, std::function<void(NodeFacade&)> const& write);
    std::string CategoryOf(std::string const& attribute) const;

    PlxAttributeBrowserCategories categories_;
    bool needsSort_ = false;
    bool ignoreClicks_ = false;
    std::shared_ptr<IViewState> viewState_;
    IAttributeBrowserController* controller_ = nullptr;
    std::weak_ptr<void> controllerLife_;
    std::string secondaryAttribute_ = "DisplayName";
    std::string category_;
    std::string sortCategory_;
};

}  // namespace plx
