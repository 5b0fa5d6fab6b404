/*
 * Carries out the commands that restyle titles and text, tidy the shown container, hoist a note,
 * open or close rows and strike names through. ValidateMenuItem answers from the container, the
 * selection and the view; Do reads the selection again and returns early when there is nothing to
 * act on. Where a command changes attributes, text or chosen rows, it registers its undo record
 * first, while the notes still hold their old values. Expand and Collapse share one Do and differ
 * in the rows that Changing() collects.
 */
#include "mapinteraction/PlxMapViewControllerTextActions.h"

#include <QFontInfo>

#include <cmath>
#include <memory>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "editing/NodeCleanupAction.h"
#include "editing/UndoableAttributeBundle.h"
#include "editing/UndoableLAction.h"
#include "editing/UndoableViewRecords.h"
#include "mapinteraction/FontConverter.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Localized.h"

namespace plx {

namespace {

// The point size the drawing policy draws the record's title at; 0 without one.
double DrawnPointSize(DrawingPolicy* policy, LayoutInfo const* info) {
    // A missing policy and a missing font both end as 0. QFont gives -1 for a font sized in
    // pixels, which is why ChangeFontFor tests for a size above 0 and not just for 0.
    std::shared_ptr<PlatformFont const> font = policy ? policy->GetFont(info) : nullptr;
    return font ? font->font.pointSizeF() : 0;
}

// A selection, and the view opens and closes rows (the outline and the chart).
bool ViewExpands(PlxMapViewControllerAction const& command) {
    // The shared gate of Expand, Collapse, Expand All and Collapse All, so the two All commands
    // need a selection to be enabled as well.
    return command.Parent() && command.HasSelection() &&
           command.WithMap(false, [](PlxMap& map) { return map.CanExpandAll(); });
}

}  // namespace

// ---- Change Font -----------------------------------------------------------------------------

bool PlxMapViewControllerFontAction::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasSelection();
}

// Converts note by note: the font the title is drawn with now is rebuilt from its record, the
// panel applies its choice to that font, and ChangeFontFor stores the outcome. Starting from the
// note's own font lets a mixed selection keep the differences the panel's choice does not touch.
void PlxMapViewControllerFontAction::Do(QObject* sender) {
    auto const* panel = dynamic_cast<FontConverter const*>(sender);
    NodeVector const notes = SelectedNotes();
    DrawingPolicy* policy = GetDrawingPolicy();
    // Tested before the undo record is made, so a foreign sender or an empty selection leaves no
    // empty step behind.
    if (!panel || notes.empty() || !policy) return;
    // The view's size attribute is named here because ChangeFontFor rewrites it along with the
    // font.
    UndoableFontChange::UndoFor(notes, UndoManager(), policy->FontSizeAttribute(),
                                platform::Localized("Change Font"));
    // Lives to the end of the function and so spans the writes of the whole loop; front() relies
    // on the empty test above.
    StChanges batch(notes.front());
    for (Node* note : notes) {
        LayoutInfo* info = InfoFor(note);
        // A note with no valid record in this view is passed over and keeps its font.
        if (!info || !info->IsValid()) continue;
        // Bold as the note is: a choice that leaves the weight alone leaves the note's.
        std::shared_ptr<PlatformFont const> named =
            PlatformFont::Make(info->GetString("NameFont"), DrawnPointSize(policy, info),
                               info->GetBoolean("NameBold"), false);
        QFont const converted = panel->ConvertFont(named->font);
        ChangeFontFor(info, converted, panel->TraitsOfFont(converted));
    }
}

void PlxMapViewControllerFontAction::ChangeFontFor(LayoutInfo* info, QFont const& font,
                                                   int traits) {
    DrawingPolicy* policy = GetDrawingPolicy();
    if (!info || !info->IsValid() || !policy) return;
    std::string const sizeAttribute = policy->FontSizeAttribute();
    // Both readings come before the first write, so the ratio below compares the picked size with
    // the size drawn before the change.
    double const old = DrawnPointSize(policy, info);
    double const percent = info->GetDouble(sizeAttribute);
    info->SetString("NameFont", font.family().toStdString());
    info->DiscardStyleCache();
    info->SetBoolean("NameBold", (traits & FontConverter::kBoldTrait) != 0);
    // The percentage scales with the size picked over the size drawn; a note drawn at no size
    // gives no ratio, and a font sized in pixels (point size -1) no size: both keep the
    // percentage.
    if (old > 0 && font.pointSizeF() > 0) {
        // At 80 percent, drawn at 10 points, picking 15 gives 0.8 * 15 / 10 * 100, so 120 is
        // stored. Rounding to a whole percentage also removes the small error the float step
        // brings in.
        double const factor = double(float(percent / 100.0));
        info->SetDouble(sizeAttribute, std::round(factor * font.pointSizeF() / old * 100.0));
    }
    // Runs even when the percentage was kept, since the face or the weight may have changed.
    info->ResetTitleCache();
    info->AdjustView();
}

// ---- Standard size and font ------------------------------------------------------------------

bool PlxMapViewControllerTextActions::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && SelectedNotes().size() == 1;
}

// Works on a separate styled copy of the note's text: the runs are changed there, and the result
// is written back in one step. The subclass decides through What() how much of a run is reset.
void PlxMapViewControllerTextActions::Do(QObject* /*sender*/) {
    Node* note = SelectedNote();
    NodeText const text(note);
    if (!note || text.Invalid()) return;
    platform::AttributedString styled = text.CreateAttributedString();
    if (styled.Empty()) return;
    double const size = double(text.TextFontSize());
    std::string const standardFont = text.TextFont();
    Reset const what = What();
    platform::TextRange const whole{0, styled.Length()};
    styled.ModifyAttributes(whole, [&](platform::TextAttributes& run) {
        // A name or a size alone counts as having a font. A run with neither is given no font, and
        // under kSize a run with a size but no name gets the new size and stays nameless.
        bool const hasFont = !run.fontName.empty() || run.fontSize > 0;
        if (hasFont) {
            run.fontSize = size;
            if (what == Reset::kFont) {
                run.fontName = standardFont;
                run.bold = false;
                run.italic = false;
            }
        }
        // Stands outside the font test, so runs without a font lose their colours and paragraph
        // style too.
        if (what == Reset::kFont) {
            run.hasForeground = false;
            run.foreground = {};
            run.hasBackground = false;
            run.background = {};
            run.paragraph = {};
        }
    });
    // Comes after the early returns, so empty text makes no undo step, and before SetRTFD replaces
    // the old text.
    UndoableTextChange::UndoFor(note, UndoManager(), platform::Localized(UndoName()));
    NodeText(note).SetRTFD(&styled);
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->UpdateText();
}

// ---- Cleanups --------------------------------------------------------------------------------

bool PlxMapViewControllerCleanup::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && ShowsMap();
}

// Picks the action for the subclass's shape and hands it over; the undo call takes ownership, so
// the pointer here must not be used afterwards.
void PlxMapViewControllerCleanup::Do(QObject* /*sender*/) {
    Node* container = Parent();
    if (!container) return;
    std::unique_ptr<LAction> action;
    // The four cases cover Shape completely, which keeps the action from being null below. A new
    // shape needs its own case here.
    switch (Arrangement()) {
        case Shape::kGrid:
            action = std::make_unique<NodeCleanupAction>(container, 1.0, false);
            break;
        case Shape::kRow:
            action = std::make_unique<NodeCleanupRowAction>(container, 1.0);
            break;
        case Shape::kColumn:
            action = std::make_unique<NodeCleanupColumnAction>(container, 1.0);
            break;
        case Shape::kBox:
            action = std::make_unique<NodeCleanupBoxAction>(container, 1.0);
            break;
    }
    UndoableLAction::UndoFor(std::move(action), UndoManager(), platform::Localized("Cleanup"));
}

// ---- Hoist -----------------------------------------------------------------------------------

bool PlxMapViewControllerHoistAction::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasSelection();
}

void PlxMapViewControllerHoistAction::Do(QObject* /*sender*/) {
    // With several notes selected, the one SelectedNote() returns is hoisted.
    Node* note = SelectedNote();
    if (note) WithMap([note](PlxMap& map) { map.SetParentSafely(note); });
}

// ---- Rows ------------------------------------------------------------------------------------

NodeVector PlxMapViewControllerExpand::Changing() const {
    return SelectedNotes().Collect([this](Node* note) {
        LayoutInfo* row = InfoFor(note);
        // The null and validity tests must come first, as Son() and Expanded() are asked of the
        // record itself.
        return row && row->IsValid() && row->Son() && !row->Expanded();
    });
}

NodeVector PlxMapViewControllerCollapse::Changing() const {
    return SelectedNotes().Collect([this](Node* note) {
        LayoutInfo* row = InfoFor(note);
        // Children are not asked for here: an open row qualifies even without them.
        return row && row->IsValid() && row->Expanded();
    });
}

bool PlxMapViewControllerExpand::ValidateMenuItem(QAction* /*item*/) {
    // The state of SelectedNote() alone enables the item, while Do opens what Changing() finds in
    // the whole selection.
    if (!ViewExpands(*this)) return false;
    LayoutInfo* row = InfoFor(SelectedNote());
    return row && row->IsValid() && row->Son() && !row->Expanded();
}

bool PlxMapViewControllerCollapse::ValidateMenuItem(QAction* /*item*/) {
    // Open rows are not looked for here; when none is selected, Do finds Changing() empty and
    // stops before the undo record.
    return ViewExpands(*this);
}

void PlxMapViewControllerExpand::Do(QObject* /*sender*/) {
    // Only views with rows: a map's records are never opened or closed.
    WithMap([&](PlxMap& map) {
        if (!map.CanExpandAll()) return;
        NodeVector const rows = Changing();
        if (rows.empty()) return;
        UndoableExpand::UndoFor(rows, map.ExpandTarget(), UndoManager(),
                                platform::Localized(UndoString()));
        // A toggle flips whatever it is given. It works in one direction here because Changing()
        // has already dropped the rows in the wanted state.
        map.ToggleExpand(rows);
    });
}

bool PlxMapViewControllerExpandAll::ValidateMenuItem(QAction* /*item*/) {
    return ViewExpands(*this);
}

void PlxMapViewControllerExpandAll::Do(QObject* /*sender*/) {
    WithMap([&](PlxMap& map) {
        map.ExpandAll();
        if (IMapViewController* controller = map.ViewController())
            controller->UpdateExpansionState();
        map.ItemHasMoved();
    });
}

bool PlxMapViewControllerCollapseAll::ValidateMenuItem(QAction* /*item*/) {
    return ViewExpands(*this);
}

void PlxMapViewControllerCollapseAll::Do(QObject* /*sender*/) {
    WithMap([&](PlxMap& map) {
        // Copied before the rows close, so the filter below starts from the selection as it stood
        // when the command was chosen.
        NodeVector const selected = SelectedNotes();
        map.CollapseAll();
        if (IMapViewController* controller = map.ViewController())
            controller->UpdateExpansionState();
        map.ItemHasMoved();
        Node* container = Parent();
        // With the rows closed, just the container's direct children still show. If B is a child
        // of the container and C a child of B, a selection of B and C becomes B alone.
        map.Selector().SetSelection(selected.Collect(
            [container](Node* note) { return NodeFacade(note).Father() == container; }));
    });
}

// ---- Strike-through --------------------------------------------------------------------------

bool PlxMapViewControllerStrikeThrough::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasSelection();
}

void PlxMapViewControllerStrikeThrough::Do(QObject* /*sender*/) {
    NodeVector notes = SelectedNotes();
    if (notes.empty()) return;
    UndoableAttribute::UndoFor(notes, UndoManager(), "NameStrike",
                               platform::Localized("Strike Through"));
    // SharedBoolean: 0 all clear, 1 all struck, 2 mixed.
    bool const noneStruck = notes.SharedBoolean("NameStrike") == 0;
    // One struck note among two reads as 2, so both are cleared; running the command again reads 0
    // and strikes both.
    notes.SetBoolean("NameStrike", noneStruck);
}

}  // namespace plx
