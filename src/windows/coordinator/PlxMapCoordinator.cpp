/*
 * Passes the calls of a window, its controller and its map on to helpers that each look after one
 * concern, such as tabs, text, hints, view state or tracking. The constructor makes the helpers
 * with a pointer back to the coordinator, so they can reach each other's services through it. The
 * view pane is the source of the map and the document for everyone else. Text tabs and the find
 * bar need a map and so come later, through UseMapView or UseTextTabs and MakeFindBar. Closing
 * lets go of the window's views, while the helpers stay until the destructor; a typical method
 * therefore checks its helper before using it.
 */
#include "windows/coordinator/PlxMapCoordinator.h"

#include <QWidget>

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/BreadcrumbView.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxProgressBarView.h"
#include "mapview/WithMap.h"
#include "platform/core/MainQueue.h"
#include "windows/coordinator/PlxMapCoordinatorBrowser.h"
#include "windows/coordinator/PlxMapCoordinatorHints.h"
#include "windows/coordinator/PlxMapCoordinatorHover.h"
#include "windows/coordinator/PlxMapCoordinatorParts.h"
#include "windows/coordinator/PlxMapCoordinatorPrinting.h"
#include "windows/coordinator/PlxMapCoordinatorText.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {

namespace {

// Makes a replaceable helper. An empty maker, or one that returns null, leads to a plain Part, so
// the member is set either way; Part must therefore be a concrete class that can be built from the
// coordinator alone.
template <class Part>
std::unique_ptr<Part> MakePart(
    std::function<std::unique_ptr<Part>(PlxMapCoordinator*)> const& maker,
    PlxMapCoordinator* coordinator) {
    std::unique_ptr<Part> made = maker ? maker(coordinator) : nullptr;
    return made ? std::move(made) : std::make_unique<Part>(coordinator);
}

}  // namespace

PlxMapCoordinator::PlxMapCoordinator(WindowParts parts)
    : parts_(std::move(parts)), life_(std::make_shared<PlxMapCoordinator*>(this)) {
    platform::AssertMainThread();
    // The order matters to a helper that calls back while it is being made: those further down are
    // still null. A tabs maker that asks for MapView(), for example, gets null, because viewPane_
    // is made last.
    tracking_ = std::make_unique<PlxMapCoordinatorTracking>(this);
    tabs_ = MakePart(parts_.tabs, this);
    browser_ = std::make_unique<PlxMapCoordinatorBrowser>(this);
    hints_ = std::make_unique<PlxMapCoordinatorHints>(this);
    text_ = std::make_unique<PlxMapCoordinatorText>(this);
    viewState_ = MakePart(parts_.viewState, this);
    hover_ = std::make_unique<PlxMapCoordinatorHover>(this);
    errors_ = MakePart(parts_.errors, this);
    printing_ = std::make_unique<PlxMapCoordinatorPrinting>(this);
    viewPane_ = MakePart(parts_.viewPane, this);
}

// Tells the helpers first, while all of them are still in place, and only then destroys them one
// by one. Closing() also calls WillClose on viewState_ and viewPane_, so both must bear being told
// twice.
PlxMapCoordinator::~PlxMapCoordinator() {
    if (viewState_) viewState_->WillClose();
    if (tabs_) tabs_->WillClose();
    if (viewPane_) viewPane_->WillClose();
    if (tracking_) tracking_->DidClose();
    // Dropped before the helpers go, so that nothing they do while being destroyed reaches the
    // controller through MapController().
    mapController_ = {};
    tracking_.reset();
    tabs_.reset();
    browser_.reset();
    hints_.reset();
    text_.reset();
    viewState_.reset();
    hover_.reset();
    printing_.reset();
    viewPane_.reset();
    textTabs_.reset();
    // Helpers held elsewhere, and blocks posted from other threads, find it gone from here on.
    life_.reset();
    // Goes last, so the error helper is still there while the other helpers are destroyed.
    errors_.reset();
}

// The weak handle pairs the interface pointer with the controller's responder. Null is handled
// apart because AsResponder() would otherwise be called through a null pointer; it clears the
// handle.
void PlxMapCoordinator::ForMapController(IMapViewController* controller) {
    mapController_ = controller ? platform::Responder::Weak<IMapViewController>(
                                      controller, &controller->AsResponder())
                                : platform::Responder::Weak<IMapViewController>();
}

IMapViewController* PlxMapCoordinator::MapController() const {
    return mapController_.Get();
}

PlxProgressBarView* PlxMapCoordinator::ProgressBarView() const { return progressBar_.Get(); }

void PlxMapCoordinator::SetProgressBarView(PlxProgressBarView* bar) { progressBar_ = bar; }

BreadcrumbView* PlxMapCoordinator::GetBreadcrumbView() const { return breadcrumbView_.Get(); }

void PlxMapCoordinator::SetBreadcrumbView(BreadcrumbView* bar) { breadcrumbView_ = bar; }

std::unique_ptr<IRubberBand> PlxMapCoordinator::MakeRubberBand() const {
    return parts_.rubberBand ? parts_.rubberBand() : nullptr;
}

std::unique_ptr<IAttributeBrowser> PlxMapCoordinator::MakeAttributeBrowser() {
    return parts_.attributeBrowser ? parts_.attributeBrowser(this) : nullptr;
}

void PlxMapCoordinator::AwakeFromNib() {
    if (tracking_) tracking_->Awake();
}

// Takes ownership and destroys the tabs held before. Passing null leaves none, after which
// SwitchToTextPane and SelectTextTab do nothing and IsReader answers false.
void PlxMapCoordinator::UseTextTabs(std::unique_ptr<ITextTabs> tabs) {
    textTabs_ = std::move(tabs);
}

// The pane comes first because GetHypertext() answers from it: whatever asks for the document
// while the tabs are being restored then asks a pane that has already been told of the new one.
void PlxMapCoordinator::SetDocument(Hypertext* document, std::string const& windowId) {
    if (viewPane_) viewPane_->SetDocument(document);
    if (tabs_) tabs_->RestoreTabsForDocument(document, windowId);
}

void PlxMapCoordinator::WindowDidLoad() {
    if (text_) text_->HideOrShowTextPaneSelector();
}

void PlxMapCoordinator::DidChangeSelection() {
    if (viewPane_) viewPane_->DidChangeSelection();
}

SPoint PlxMapCoordinator::CurrentScrollPosition() const {
    return tabs_ ? tabs_->CurrentScrollPosition() : SPoint();
}

void PlxMapCoordinator::WillDelete(Node const* note) {
    if (tabs_) tabs_->WillDelete(note);
}

void PlxMapCoordinator::WillExport() {
    if (viewPane_) viewPane_->WillExport();
}

void PlxMapCoordinator::SetSearchText(std::string const& text) {
    if (viewState_) viewState_->SetSearchText(text);
}

PlxMap* PlxMapCoordinator::MapView() const { return viewPane_ ? viewPane_->MapView() : nullptr; }

Hypertext* PlxMapCoordinator::GetHypertext() const {
    return viewPane_ ? viewPane_->GetHypertext() : nullptr;
}

void PlxMapCoordinator::ResetLayout() {
    WithMap(MapView(), [](PlxMap& map) { map.ResetLayout(); });
    if (textTabs_) textTabs_->Clear();
}

// Gives the keyboard to the item view of the selected note if it can, otherwise to the map itself.
void PlxMapCoordinator::SwitchToMapView() {
    WithMap(MapView(), [](PlxMap& map) {
        Node* selected = map.Selector().SelectedNote();
        // Without a selection the null object stands in, so ItemViewOf is handed a layout info
        // rather than a null pointer.
        LayoutInfo* info = selected ? map.InfoFor(selected) : LayoutInfo::NullObject();
        QWidget* window = map.window();
        MapItemView* item = map.ItemManager().ItemViewOf(info);
        // Returns only when the item accepts. A missing item and one that refuses the focus both
        // fall through to the map.
        if (item && platform::Responder::MakeFirstResponder(window, item)) return;
        platform::Responder::MakeFirstResponder(window, &map);
    });
}

void PlxMapCoordinator::SwitchToTextPane() {
    if (textTabs_) textTabs_->SwitchToTextPane();
}

void PlxMapCoordinator::Park(LinkRecord const* record) {
    if (IParkingSpace* space = ParkingSpace()) space->Park(record);
}

bool PlxMapCoordinator::IsReader() const { return textTabs_ && textTabs_->IsReading(); }

// Runs while the coordinator lives on. The helpers are told before the text tabs are destroyed,
// and clearing findBarView_ makes FindBar() answer null from then on.
void PlxMapCoordinator::Closing() {
    if (viewPane_) viewPane_->WillClose();
    if (hints_) hints_->WillClose();
    if (viewState_) viewState_->WillClose();
    textTabs_.reset();
    findBar_ = nullptr;
    findBarView_ = nullptr;
    hintView_ = nullptr;
    backdrop_ = nullptr;
}

// With a maker, its result replaces any earlier text tabs, even if it is null; without one, those
// set by UseTextTabs stay.
void PlxMapCoordinator::UseMapView(PlxMap& map) {
    if (parts_.textTabs) textTabs_ = parts_.textTabs(map);
}

void PlxMapCoordinator::TextWillClose() {
    if (text_) text_->WillClose();
}

void PlxMapCoordinator::UpdateTextPane(NodeVector const& selected) {
    if (text_) text_->UpdateFor(selected);
}

void PlxMapCoordinator::UpdateText() {
    if (text_) text_->UpdateText();
}

void PlxMapCoordinator::HighlightText(std::string const& text) {
    if (text_) text_->Highlight(text);
}

void PlxMapCoordinator::TextWillChangeSelection() {
    if (text_) text_->WillChangeSelection();
}

void PlxMapCoordinator::AddMapItem(IItemView& view) {
    if (viewState_) viewState_->AddMapItem(view);
}

void PlxMapCoordinator::TextSplitViewDidResize() {
    if (text_) text_->SplitViewDidResize();
}

bool PlxMapCoordinator::RulerIsVisible() const { return text_ && text_->RulerIsVisible(); }

void PlxMapCoordinator::ShowRuler() {
    if (text_) text_->ShowRuler();
}

void PlxMapCoordinator::SelectTextTab(int index) {
    if (textTabs_) textTabs_->SelectTextTab(index);
}

void PlxMapCoordinator::TextFlagsChanged(platform::PEvent const& event) {
    if (text_) text_->FlagsChanged(event);
}

// Goes to text_ and not to textTabs_: SelectTextTab is the call that changes the tab, this one
// only passes the index on.
void PlxMapCoordinator::DidSelectTextTabAtIndex(int index) {
    if (text_) text_->DidSelectTextTabAtIndex(index);
}

void PlxMapCoordinator::DidSetParent(Node* container) {
    if (viewState_) viewState_->DidSetParent(container);
}

void PlxMapCoordinator::PerformFindPanelAction(Node* chosen) {
    if (viewState_) viewState_->PerformFindPanelAction(chosen);
}

void PlxMapCoordinator::UpdateRecentSearches() {
    if (viewState_) viewState_->UpdateRecentSearches();
}

// Makes at most one bar at a time: a second call returns the bar already there, and without a
// maker the answer is null unless one exists.
IFindBar* PlxMapCoordinator::MakeFindBar(PlxMap& map, QWidget* parent) {
    if (!parts_.findBar || FindBar()) return FindBar();
    findBar_ = parts_.findBar(map, parent);
    // FindBar() gives out findBar_ only while this is set, so the two must be set and cleared
    // together, as Closing() does.
    findBarView_ = findBar_ ? &findBar_->Widget() : nullptr;
    return findBar_;
}

IFindBar* PlxMapCoordinator::FindBar() const { return findBarView_ ? findBar_ : nullptr; }

void PlxMapCoordinator::ViewStateHasChanged(IViewState* state) {
    // A tab put back may show the browser, or leave it: the pane shows the view its type asks.
    if (state) UseAttributeBrowser(state->GetViewType() == ViewType::kAttributeBrowser);
    // Told after the browser pane has been switched. A null state leaves the pane as it is but is
    // still passed on here.
    if (viewState_) viewState_->ViewStateHasChanged(state);
}

void PlxMapCoordinator::WillRestoreViewState(IViewState* state) {
    if (viewState_) viewState_->WillRestoreViewState(state);
}

void PlxMapCoordinator::SelectionHasChanged(IViewState* state) {
    if (viewState_) viewState_->SelectionHasChanged(state);
}

double PlxMapCoordinator::SplitViewRatio() const {
    // The qualified name runs the interface's own version as the default; unqualified, the call
    // would come back to this method without end.
    return viewState_ ? viewState_->SplitViewRatio() : IMapCoordinator::SplitViewRatio();
}

void PlxMapCoordinator::SplitViewDidResize() {
    if (viewState_) viewState_->SplitViewDidResize();
}

// False means that NewTab was not called, for want of a tabs helper or because it allows no tabs.
// True means only that it was called.
bool PlxMapCoordinator::OpenNewTab() {
    if (!tabs_ || !tabs_->CanOpenTabs()) return false;
    tabs_->NewTab();
    return true;
}

void PlxMapCoordinator::NextTab() {
    if (tabs_) tabs_->NextTab();
}

void PlxMapCoordinator::PreviousTab() {
    if (tabs_) tabs_->PreviousTab();
}

// The helper is asked for its own wish, which is then handed back to it as an explicit show or
// hide.
void PlxMapCoordinator::UpdateHints() {
    if (hints_) hints_->ShowHints(hints_->WantsHints() ? Hints::kShow : Hints::kHide);
}

void PlxMapCoordinator::TellHints(std::string const& text) {
    if (hints_) hints_->Tell(text);
}

void PlxMapCoordinator::UpdateBackdrop(Node* container) {
    if (hints_) hints_->UpdateBackdrop(container);
}

// Reduces the focus to a flag: kActive is true and any other value false. The overload without a
// focus leaves that choice to the helper.
void PlxMapCoordinator::UpdateBackdrop(Node* container, BackdropFocus focus) {
    if (hints_) hints_->UpdateBackdrop(container, focus == BackdropFocus::kActive);
}

void PlxMapCoordinator::NeedsBackdrop(bool needs) {
    if (hints_) hints_->NeedsBackdrop(needs);
}

void PlxMapCoordinator::DisplayHoverExpressionFor(LayoutInfo* info) {
    if (hover_) hover_->DisplayHoverExpressionFor(info);
}

void PlxMapCoordinator::HideHoverExpressionFor(LayoutInfo* info) {
    if (hover_) hover_->HideHoverExpressionFor(info);
}

void PlxMapCoordinator::HideHoverExpression() {
    if (hover_) hover_->HideHoverExpression();
}

// Lent, not handed over: the tracking helper is destroyed with the coordinator, so callers must
// not delete it or keep it longer.
ILinkTracking* PlxMapCoordinator::LinkTracking() { return tracking_.get(); }

void PlxMapCoordinator::UseAttributeBrowser(bool use) {
    // Made on the first use only, not to be hidden.
    if (browser_ && (use || browser_->HasAttributeBrowser())) browser_->UseAttributeBrowser(use);
}

// Never makes a browser, so an update before the first use does nothing; AttributeBrowserNodeAt
// likewise answers null until there is one.
void PlxMapCoordinator::UpdateAttributeBrowser() {
    if (browser_ && browser_->HasAttributeBrowser()) browser_->UpdateAttributeBrowser();
}

Node* PlxMapCoordinator::AttributeBrowserNodeAt(SPoint const& point) {
    return browser_ && browser_->HasAttributeBrowser() ? browser_->AttributeBrowserNodeAt(point)
                                                       : nullptr;
}

}  // namespace plx
