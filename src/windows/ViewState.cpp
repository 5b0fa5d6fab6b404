/*
 * Holds what one tab shows: the view type, the container note, selection, texts and colours, and
 * the three policies that draw, lay out and take commands for that type. A state starts with
 * placeholder policies; Become replaces them using the makers of a shared table and hands the new
 * ones the settings kept here. Much of the rest forwards to the drawing or layout policy and gives
 * a plain default when there is none. Copy clones the policies but shares the table, so copies can
 * change type independently.
 */
#include "windows/ViewState.h"

#include <algorithm>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutPolicy.h"
#include "graphics/PColor.h"
#include "mapdraw/NoDrawingPolicy.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "model/Node.h"
#include "windows/TabRecord.h"

namespace plx {

// SetViewTypeCode uses this constant as the upper end of the valid codes and casts up to it, so
// the two must stay equal.
static_assert(static_cast<int32_t>(ViewType::kNone) == ViewState::kNoViewTypeCode);

bool ViewState::PolicyTable::IsBuilt(ViewType type) const {
    auto const index = static_cast<std::size_t>(type);
    // The table may be shorter than the list of types or hold empty makers; both count as not
    // built. Become relies on this test before it indexes makers.
    return index < makers.size() && bool(makers[index]);
}

namespace {

// What a type without a maker gets, and what fills a maker's missing policy.
ViewState::Policies Placeholders(ViewState::Policies policies) {
    // Each gap is filled on its own, so a maker may supply a drawing policy and leave the layout
    // out, or the reverse.
    if (!policies.drawing) policies.drawing = std::make_unique<NoDrawingPolicy>();
    if (!policies.layout) policies.layout = std::make_unique<NoLayoutPolicy>();
    return policies;
}

std::unique_ptr<CommandPolicy> CommandPolicyFor(ViewType type) {
    switch (type) {
        case ViewType::kOutline:
        case ViewType::kChart:
        case ViewType::kAttributeBrowser:
        case ViewType::kTimeline:
            return std::make_unique<OutlineCommandPolicy>();
        case ViewType::kMap:
        case ViewType::kTreemap:
        case ViewType::kNone:
            break;
    }
    // Reached by the types that break above and by a value outside the enumeration, so the result
    // is never null.
    return std::make_unique<MapCommandPolicy>();
}

// The word of the view's titles; none for a state that is no view yet.
std::string TitleWord(ViewType type) {
    switch (type) {
        case ViewType::kMap:
            return "Map";
        case ViewType::kOutline:
            return "Outline";
        case ViewType::kChart:
            return "Chart";
        case ViewType::kAttributeBrowser:
            return "Attributes";
        case ViewType::kTimeline:
            return "Time";
        case ViewType::kTreemap:
        case ViewType::kNone:
            break;
    }
    return std::string();
}

}  // namespace

ViewState::ViewState(std::shared_ptr<PolicyTable const> table)
    : table_(std::move(table)), command_(std::make_unique<MapCommandPolicy>()) {
    // Gives a new state a drawing and a layout policy before it has any type, so calls that
    // forward to them work from the start.
    Policies policies = Placeholders(Policies{});
    drawing_ = std::move(policies.drawing);
    layout_ = std::move(policies.layout);
}
ViewState::~ViewState() = default;

IViewState::Maker ViewState::MakerWith(std::shared_ptr<PolicyTable const> table) {
    // The lambda holds the table, which therefore lives as long as the maker; each call makes a
    // new state sharing it.
    return [table = std::move(table)] { return std::make_shared<ViewState>(table); };
}

namespace {
ViewState::PolicyTable const& EmptyTable() {
    // A lasting empty table, so that Table and TableOf can return a reference even when there is
    // no table to refer to.
    static ViewState::PolicyTable const kEmpty;
    return kEmpty;
}
}  // namespace

ViewState::PolicyTable const& ViewState::Table() const { return table_ ? *table_ : EmptyTable(); }

ViewState::PolicyTable const& ViewState::TableOf(IViewState const* state) {
    // The cast gives null both for a null state and for another kind of IViewState; either way the
    // caller sees a table with nothing built.
    auto const* made = dynamic_cast<ViewState const*>(state);
    return made ? made->Table() : EmptyTable();
}

std::shared_ptr<IViewState> ViewState::Copy() const {
    // The copy is filled field by field, so a new member that should survive copying has to be
    // added here too. Policies are cloned because each state owns its own; the parent, selection
    // and expanded notes stay the same notes, not duplicates.
    auto copy = std::make_shared<ViewState>(table_);
    copy->viewType_ = viewType_;
    copy->typeCode_ = typeCode_;
    if (drawing_) copy->drawing_ = drawing_->Clone();
    if (layout_) copy->layout_ = layout_->Clone();
    if (command_) copy->command_ = command_->Clone();
    copy->scale_ = scale_;
    copy->scrollPos_ = scrollPos_;
    copy->textTab_ = textTab_;
    copy->parent_ = parent_;
    copy->selection_ = selection_;
    copy->checkbox_ = checkbox_;
    copy->splitRatio_ = splitRatio_;
    copy->showColumns_ = showColumns_;
    copy->expanded_ = expanded_;
    copy->treemapColorStart_ = treemapColorStart_;
    copy->treemapColorEnd_ = treemapColorEnd_;
    copy->borderExpression_ = borderExpression_;
    copy->texts_ = texts_;
    copy->sortDirection_ = sortDirection_;
    return copy;
}

// Builds fresh policies even if the state already has this type, dropping whatever the old ones
// held. A type without a maker is still recorded, with placeholders in place.
void ViewState::Become(ViewType type) {
    Policies policies;
    if (Table().IsBuilt(type)) policies = Table().makers[static_cast<std::size_t>(type)]();
    policies = Placeholders(std::move(policies));
    drawing_ = std::move(policies.drawing);
    layout_ = std::move(policies.layout);
    command_ = CommandPolicyFor(type);
    SetViewType(type);
    // The new policies know nothing of this state's checkbox setting, so it is passed on here, to
    // drawing and layout alike. Other types are not told.
    if (type == ViewType::kOutline || type == ViewType::kChart) {
        if (drawing_) drawing_->UseCheckbox(checkbox_);
        if (layout_) layout_->UseCheckbox(checkbox_);
    }
    if (type == ViewType::kTreemap) HandTreemapSettings();
}

namespace {
// A colour text the tab keeps; the default where it holds none.
PColor TreemapColour(std::string const& text, std::string_view fallback) {
    PColor colour;
    // Text that does not parse, such as one never set, leads to the fallback, so the treemap gets
    // a usable colour from both ends of its range.
    if (PColor::FromRGBAString(text, colour)) return colour;
    PColor::FromRGBAString(fallback, colour);
    return colour;
}
}  // namespace

// Uses both policies without a null test: Become calls it after Placeholders has filled them.
void ViewState::HandTreemapSettings() {
    layout_->SetWeightExpression(texts_.treemapExpression);
    drawing_->SetColorExpression(texts_.treemapColorExpression);
    drawing_->SetBorderColorExpression(borderExpression_);
    drawing_->SetTreemapColors(TreemapColour(treemapColorStart_, kTreemapColorStart),
                               TreemapColour(treemapColorEnd_, kTreemapColorEnd));
}

// Takes ownership. Null is ignored, so a caller cannot leave the state without a drawing policy.
void ViewState::SetDrawingPolicy(std::unique_ptr<DrawingPolicy> policy) {
    if (!policy) return;
    if (policy.get() == drawing_.get()) {
        // Already held: a second owner must not delete it.
        static_cast<void>(policy.release());
        return;
    }
    drawing_ = std::move(policy);
}

void ViewState::SetLayoutPolicy(std::unique_ptr<LayoutPolicy> policy) {
    if (!policy) return;
    // The same guard as for the drawing policy: without the release, the argument would delete the
    // object layout_ still holds when it goes out of scope.
    if (policy.get() == layout_.get()) {
        static_cast<void>(policy.release());
        return;
    }
    layout_ = std::move(policy);
}

void ViewState::SetCommandPolicy(std::unique_ptr<CommandPolicy> policy) {
    if (!policy) return;
    if (policy.get() == command_.get()) {
        static_cast<void>(policy.release());
        return;
    }
    command_ = std::move(policy);
}

Hypertext* ViewState::GetHypertext() const { return parent_ ? parent_->GetHypertext() : nullptr; }

std::string ViewState::ViewTypeString(ViewType type) {
    switch (type) {
        case ViewType::kMap:
            return "map";
        case ViewType::kOutline:
            return "outline";
        case ViewType::kChart:
            return "chart";
        case ViewType::kAttributeBrowser:
            return "attributeBrowser";
        case ViewType::kTimeline:
            return "timeline";
        case ViewType::kTreemap:
            return "treemap";
        case ViewType::kNone:
            return "---";
    }
    // For a value outside the enumeration, as distinct from kNone, which has its own mark.
    return "???";
}

std::string ViewState::ViewTypeString() const {
    if (viewType_ == ViewType::kNone && typeCode_ != kNoViewTypeCode) return "???";
    return ViewTypeString(viewType_);
}

// Returns a reference so that the getter and the setter share one mapping from setting to field. A
// new setting needs its case here, or it would read and write the container text.
std::string& ViewState::BrowserTextFor(BrowserText which) {
    switch (which) {
        case BrowserText::kContainer: return texts_.container;
        case BrowserText::kAttribute: return texts_.attribute;
        case BrowserText::kSortAttribute: return texts_.sortAttribute;
        case BrowserText::kQuery: return texts_.query;
        case BrowserText::kQueryLabel: return texts_.queryLabel;
        case BrowserText::kAction: return texts_.action;
        case BrowserText::kActionLabel: return texts_.actionLabel;
        case BrowserText::kSummaryAttribute: return texts_.summaryAttribute;
        case BrowserText::kSummaryMethod: return texts_.summaryMethod;
    }
    return texts_.container;
}

std::string ViewState::BrowserSetting(BrowserText which) const {
    // The cast only reuses the lookup above; the text is returned by value, so nothing of a const
    // state can be altered through it.
    return const_cast<ViewState*>(this)->BrowserTextFor(which);
}

void ViewState::SetBrowserSetting(BrowserText which, std::string const& text) {
    BrowserTextFor(which) = text;
}

void ViewState::SetViewType(ViewType type) {
    viewType_ = type;
    typeCode_ = static_cast<int32_t>(type);
}

void ViewState::SetViewTypeCode(int32_t code) {
    // The raw code is kept even when it matches no type, while viewType_ falls back to kNone, so
    // the code itself is not lost.
    typeCode_ = code;
    viewType_ =
        code >= 0 && code <= kNoViewTypeCode ? static_cast<ViewType>(code) : ViewType::kNone;
}

std::string ViewState::Title() const {
    if (viewType_ == ViewType::kAttributeBrowser) {
        std::string const& attribute = texts_.attribute;
        std::string const& container = texts_.container;
        // A container that is empty or "/" is left out of the title. Attribute "Width" in "/Plans"
        // gives "Width: /Plans"; with no attribute it is "Attributes in /Plans", and with neither
        // "Attribute Browser".
        if (container.empty() || container == "/")
            return attribute.empty() ? std::string("Attribute Browser") : attribute;
        if (!attribute.empty()) return attribute + ": " + container;
        return "Attributes in " + container;
    }
    if (!parent_) return TitleWord(viewType_);
    return TitleWord(viewType_) + ": " + parent_->DisplayName();
}

std::string ViewState::ShortTitle() const {
    return parent_ ? parent_->DisplayName() : TitleWord(viewType_);
}

std::string ViewState::SelectionString() const { return NoteListString(selection_); }
std::string ViewState::ExpandedString() const { return NoteListString(expanded_); }

NodeVector ViewState::NodesFromString(std::string_view text, Hypertext const* document) {
    return NotesFromString(text, document);
}

bool ViewState::TabHasSettingsWidget() const { return drawing_ && drawing_->HasSettingsWidget(); }

void ViewState::TabSettingsFor(VaskelTab* tab, PlxMapView* view) const {
    if (drawing_) drawing_->EditSettings(tab, view);
}

void ViewState::SetPolicies() {
    // Leaves a real drawing policy alone, so repeated calls do not throw away its settings; only a
    // state still on the placeholder is built.
    if (drawing_ && !drawing_->IsNoDrawingPolicy()) return;
    if (viewType_ == ViewType::kNone) return;
    Become(viewType_);
}

void ViewState::Activate() {
    if (drawing_) drawing_->UseCheckbox(checkbox_);
}

double ViewState::ViewMargin() const { return layout_ ? layout_->ViewMargin() : 0.0; }

bool ViewState::UsesBackdrop() const { return layout_ && layout_->UsesBackdrop(); }

int ViewState::ColumnCount() const { return layout_ ? layout_->ColumnCount() : 0; }

void ViewState::UpdateColumnLayout() {
    // The columns belong to the drawing policy, but the layout has to place them, so they are
    // handed across here; null stands for no drawing policy.
    if (layout_) layout_->WithColumnLayout(drawing_ ? drawing_->Columns() : nullptr);
}

void ViewState::UpdateScale(double scale, Hypertext const* document) {
    if (!drawing_) return;
    // The factor is 1/32: a base size of 16 stays 16 at scale 32 and becomes 32 at scale 64. The
    // layout gets the same size as the drawing, so that text is measured as it is drawn.
    double const size = drawing_->BaseTextSize(document) * scale * 0.03125;
    drawing_->SetTextSize(size);
    if (layout_) layout_->SetTextSize(size);
}

bool ViewState::HasAdornments() const { return drawing_ && drawing_->IsMap(); }
bool ViewState::CanZoom() const { return drawing_ && drawing_->CanZoom(); }
bool ViewState::DrawingLinks() const { return drawing_ && drawing_->DrawingLinks(); }
bool ViewState::HasShadow() const { return drawing_ && drawing_->HasShadow(); }
bool ViewState::HasColumns() const { return layout_ && layout_->HasColumns(); }

std::string ViewState::ColumnAttribute(int column) const {
    return drawing_ ? drawing_->ColumnAttribute(column) : std::string();
}

SRect ViewState::ColumnRectFor(LayoutInfo const* info, SRect const& body, int column) const {
    return drawing_ ? drawing_->ColumnRect(info, body, column) : SRect();
}

std::shared_ptr<PlatformFont const> ViewState::FontFor(LayoutInfo const* info) const {
    return drawing_ ? drawing_->GetFont(info) : nullptr;
}

void ViewState::WillDraw(SRect const* bounds) {
    // Both the policy and the bounds may be missing; the policy takes a reference, so null bounds
    // must stop here.
    if (drawing_ && bounds) drawing_->WillDraw(*bounds);
}

void ViewState::SetDC(DC* dc) {
    if (drawing_) drawing_->SetDC(dc);
}

bool ViewState::IsExpanded(Node const* note) const {
    // A linear search by identity, so its cost grows with the number of expanded notes; a note not
    // in the list counts as collapsed.
    return std::find(expanded_.begin(), expanded_.end(), note) != expanded_.end();
}

}  // namespace plx
