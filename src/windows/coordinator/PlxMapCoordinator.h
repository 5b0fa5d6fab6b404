#pragma once

// The switchboard of one document window: it holds weak references to the window's pieces (the
// map view controller, the chrome around the map) and owns the text tabs and the helpers, one per
// concern, and forwards each request to the helper or piece that handles it. It does almost no
// work itself.
//
// Helpers are made in a fixed order (tracking, tabs, browser, hints, text, view state, hover,
// errors, printing, view pane);
// those the document window brings (tabs, view state, view pane, errors) come from the makers it
// is made with, and are neutral bases without them. The text tabs come from their own maker when
// the map view asks for them.
//
// Closing (Closing): the view pane, the hints and the view state close, in that order; then the
// text tabs, the hint view and the backdrop are let go. On destruction the view state, the tabs
// and the view pane close, tracking ends, and the helpers go.
//
// Main thread only, except the text helper's UpdateFor.

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "graphics/SPoint.h"
#include "mapview/IMapViewController.h"
#include "mapview/IMapWindowParts.h"
#include "windows/coordinator/IFindBar.h"

namespace plx {

class Hypertext;
class IMapCoordinatorErrors;
class IMapCoordinatorTabs;
class IMapCoordinatorViewPane;
class IMapCoordinatorViewState;
class LayoutInfo;
class Node;
class PlxMap;
class BreadcrumbView;
class PlxMapCoordinatorBrowser;
class PlxMapCoordinatorHints;
class PlxMapCoordinatorHover;
class PlxMapCoordinatorPrinting;
class PlxMapCoordinatorText;
class PlxMapCoordinatorTracking;
class PlxProgressBarView;

class PlxMapCoordinator : public IMapCoordinator {
public:
    // The makers of the helpers the document window brings, and of the text tabs.
    struct WindowParts {
        std::function<std::unique_ptr<IMapCoordinatorTabs>(PlxMapCoordinator*)> tabs;
        std::function<std::unique_ptr<IMapCoordinatorViewState>(PlxMapCoordinator*)> viewState;
        std::function<std::unique_ptr<IMapCoordinatorViewPane>(PlxMapCoordinator*)> viewPane;
        std::function<std::unique_ptr<IMapCoordinatorErrors>(PlxMapCoordinator*)> errors;
        std::function<std::unique_ptr<ITextTabs>(PlxMap&)> textTabs;
        std::function<std::unique_ptr<IRubberBand>()> rubberBand;
        std::function<std::unique_ptr<IAttributeBrowser>(PlxMapCoordinator*)> attributeBrowser;
        // The window's find bar over its map, a child of `parent` (none: no find bar).
        std::function<IFindBar*(PlxMap& map, QWidget* parent)> findBar;
    };

    // With the window's makers (an empty one: the neutral base, or none).
    explicit PlxMapCoordinator(WindowParts parts = {});
    ~PlxMapCoordinator() override;
    PlxMapCoordinator(PlxMapCoordinator const&) = delete;
    PlxMapCoordinator& operator=(PlxMapCoordinator const&) = delete;

    // What the helpers hold: reads as empty once the coordinator has gone.
    std::weak_ptr<PlxMapCoordinator*> Life() const { return life_; }

    // --- Pieces. ---
    void ForMapController(IMapViewController* controller) override;
    IMapViewController* MapController() const;
    ITextTabs* TextTabs() const { return textTabs_.get(); }
    void UseTextTabs(std::unique_ptr<ITextTabs> tabs);
    IBackdrop* Backdrop() const { return backdrop_.Get(); }
    void SetBackdrop(IBackdrop* backdrop) { backdrop_ = backdrop; }
    IHintView* HintView() const { return hintView_.Get(); }
    void SetHintView(IHintView* hint) { hintView_ = hint; }
    IParkingSpace* ParkingSpace() const { return parkingSpace_.Get(); }
    void SetParkingSpace(IParkingSpace* space) { parkingSpace_ = space; }
    IParkingSpace* ParkingSpace2() const { return parkingSpace2_.Get(); }
    void SetParkingSpace2(IParkingSpace* space) { parkingSpace2_ = space; }
    ITextPanePicker* TextPanePicker() const { return textPanePicker_.Get(); }
    void SetTextPanePicker(ITextPanePicker* picker) { textPanePicker_ = picker; }
    IOverlay* Overlay() const { return overlay_.Get(); }
    void SetOverlay(IOverlay* overlay) { overlay_ = overlay; }
    PlxProgressBarView* ProgressBarView() const override;
    void SetProgressBarView(PlxProgressBarView* bar);
    BreadcrumbView* GetBreadcrumbView() const;
    void SetBreadcrumbView(BreadcrumbView* bar);
    // The button that shows the document's errors (the text pane's); null without one.
    QAbstractButton* ErrorButton() const { return errorButton_.data(); }
    void SetErrorButton(QAbstractButton* button) { errorButton_ = button; }
    // A new rubber band, attribute browser, from the window's maker; null without one.
    std::unique_ptr<IRubberBand> MakeRubberBand() const;
    std::unique_ptr<IAttributeBrowser> MakeAttributeBrowser();
    // The window's find bar, made once by the window's maker; null without one or once gone.
    IFindBar* MakeFindBar(PlxMap& map, QWidget* parent);
    IFindBar* FindBar() const;

    // --- Helpers. ---
    PlxMapCoordinatorTracking* Tracking() const { return tracking_.get(); }
    IMapCoordinatorTabs* Tabs() const { return tabs_.get(); }
    PlxMapCoordinatorBrowser* Browser() const { return browser_.get(); }
    PlxMapCoordinatorHints* Hints() const { return hints_.get(); }
    PlxMapCoordinatorText* Text() const { return text_.get(); }
    IMapCoordinatorViewState* ViewStateHelper() const { return viewState_.get(); }
    PlxMapCoordinatorHover* Hover() const { return hover_.get(); }
    IMapCoordinatorErrors* Errors() const { return errors_.get(); }
    PlxMapCoordinatorPrinting* Printing() const { return printing_.get(); }
    IMapCoordinatorViewPane* ViewPane() const { return viewPane_.get(); }

    // --- Requests. ---
    // The window's views are connected: tracking wakes.
    void AwakeFromNib();
    void SetDocument(Hypertext* document, std::string const& windowId);
    // The window has loaded: the text pane's picker shows or hides as the document asks.
    void WindowDidLoad();
    void WillChangeSelection() {}
    void DidChangeSelection();
    // (0, 0) without a tabs helper.
    SPoint CurrentScrollPosition() const;
    void WillDelete(Node const* note) override;
    void WillExport() override;
    void SetSearchText(std::string const& text);
    PlxMap* MapView() const;
    Hypertext* GetHypertext() const;
    void ResetLayout();
    // The keyboard focus goes to the selected note's item view, or to the map view when the
    // note has none (or nothing is selected).
    void SwitchToMapView();
    void SwitchToTextPane() override;
    void Park(LinkRecord const* record) override;
    bool IsReader() const override;
    void Closing();
    void WillClose() { Closing(); }

    // --- What the map view asks (IMapCoordinator). ---
    void UseMapView(PlxMap& map) override;
    void TextWillClose() override;
    void UpdateTextPane(NodeVector const& selected) override;
    void UpdateText() override;
    void HighlightText(std::string const& text) override;
    void TextWillChangeSelection() override;
    void AddMapItem(IItemView& view) override;
    void TextFlagsChanged(platform::PEvent const& event) override;
    void TextSplitViewDidResize() override;
    bool RulerIsVisible() const override;
    void ShowRuler() override;
    void SelectTextTab(int index) override;
    void DidSelectTextTabAtIndex(int index) override;
    void DidSetParent(Node* container) override;
    void PerformFindPanelAction(Node* chosen) override;
    void UpdateRecentSearches() override;
    void ViewStateHasChanged(IViewState* state) override;
    void WillRestoreViewState(IViewState* state) override;
    void SelectionHasChanged(IViewState* state) override;
    double SplitViewRatio() const override;
    void SplitViewDidResize() override;
    bool OpenNewTab() override;
    void NextTab() override;
    void PreviousTab() override;
    void UpdateHints() override;
    void TellHints(std::string const& text) override;
    void UpdateBackdrop(Node* container) override;
    void UpdateBackdrop(Node* container, BackdropFocus focus) override;
    void NeedsBackdrop(bool needs) override;
    void DisplayHoverExpressionFor(LayoutInfo* info) override;
    void HideHoverExpressionFor(LayoutInfo* info) override;
    void HideHoverExpression() override;
    ILinkTracking* LinkTracking() override;
    void UseAttributeBrowser(bool use) override;
    void UpdateAttributeBrowser() override;
    Node* AttributeBrowserNodeAt(SPoint const& point) override;

private:
    WindowParts const parts_;
    std::shared_ptr<PlxMapCoordinator*> life_;
    // The window's controller, which may go before the coordinator.
    platform::Responder::Weak<IMapViewController> mapController_;
    std::unique_ptr<ITextTabs> textTabs_;
    WeakPart<IBackdrop> backdrop_;
    WeakPart<IHintView> hintView_;
    WeakPart<IParkingSpace> parkingSpace_;
    WeakPart<IParkingSpace> parkingSpace2_;
    WeakPart<IOverlay> overlay_;
    WeakPart<ITextPanePicker> textPanePicker_;
    platform::Responder::Weak<PlxProgressBarView> progressBar_;
    platform::Responder::Weak<BreadcrumbView> breadcrumbView_;
    QPointer<QAbstractButton> errorButton_;
    IFindBar* findBar_ = nullptr;
    QPointer<QWidget> findBarView_;
    std::unique_ptr<PlxMapCoordinatorTracking> tracking_;
    std::unique_ptr<IMapCoordinatorTabs> tabs_;
    std::unique_ptr<PlxMapCoordinatorBrowser> browser_;
    std::unique_ptr<PlxMapCoordinatorHints> hints_;
    std::unique_ptr<PlxMapCoordinatorText> text_;
    std::unique_ptr<IMapCoordinatorViewState> viewState_;
    std::unique_ptr<PlxMapCoordinatorHover> hover_;
    std::unique_ptr<IMapCoordinatorErrors> errors_;
    std::unique_ptr<PlxMapCoordinatorPrinting> printing_;
    std::unique_ptr<IMapCoordinatorViewPane> viewPane_;
};

}  // namespace plx
