// The window's coordinator parts: saved tabs and frames restored per window, tabs opened by view
// name, the tab bar's toggle and its menu title, the split view's two ratios, a window started
// from one view state, and the view pane's switches.

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "document/PlxDocument.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/PlxMap.h"
#include "model/Hypertext.h"
#include "model/HypertextConstructionHelp.h"
#include "model/HypertextFacade.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PView.h"
#include "platform/qt/Responder.h"
#include "support/DocumentFixture.h"
#include "support/MapTestServices.h"
#include "support/WidgetApplication.h"
#include "windows/VaskelView.h"
#include "windows/ViewState.h"
#include "windows/WindowServices.h"
#include "windows/WindowsTestKit.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorErrors.h"
#include "windows/coordinator/PlxMapCoordinatorTabs.h"
#include "windows/coordinator/PlxMapCoordinatorViewPane.h"
#include "windows/coordinator/PlxMapCoordinatorViewState.h"

namespace plx::test {
namespace {

// Shows what the bar selects in the map view, as the window does.
class MapTabHost : public RecordingTabHost {
public:
    void ShowViewState(ViewState const& state) override {
        RecordingTabHost::ShowViewState(state);
        if (map) map->RestoreSavedViewState(state.Copy());
    }
    std::shared_ptr<ViewState::PolicyTable const> TabPolicies() const override { return policies; }
    PlxMap* map = nullptr;
    std::shared_ptr<ViewState::PolicyTable const> policies;
};

class FocusablePane : public platform::PView {
public:
    explicit FocusablePane(QWidget* parent) : PView(QRectF(0, 0, 10, 10), parent) {}
    bool AcceptsFirstResponder() const override { return true; }
};

class CoordinatorPartsTest : public DocumentFixture {
protected:
    void SetUp() override {
        WidgetApplication();
        DocumentFixture::SetUp();
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        alpha = Make("alpha");
        beta = Make("beta");
        window = std::make_unique<QWidget>();
        window->resize(1001, 600);
        split = new QSplitter(window.get());
        split->setHandleWidth(0);
        split->setChildrenCollapsible(true);
        auto* pane = new QWidget(split);
        text = new QWidget(split);
        split->addWidget(pane);
        split->addWidget(text);
        split->setGeometry(0, 0, 1001, 600);
        map = new PlxMap(QRectF(0, 0, 400, 300), pane, test::ViewStateServices(policies));
        auto made = std::make_unique<PlxMapCoordinator>(MakeWindowServices().coordinator);
        coordinator = made.get();
        controller = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest,
                                                            std::move(made));
        controller->SetMapView(map);
        host.document = doc.get();
        host.map = map;
        host.policies = policies;
        bar = std::make_shared<VaskelView>(SRect(0, 0, 600, 28), &host);
        bar->Loaded();
        Tabs().SetTabBar(bar);
        State().SetSplitView(split);
        map->SetDocument(doc.get());
        window->show();
    }
    void TearDown() override {
        bar->ForgetHost();
        window.reset();
        controller.reset();
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        DocumentFixture::TearDown();
    }

    PlxMapCoordinator& Coordinator() { return *coordinator; }
    PlxMapCoordinatorTabs& Tabs() {
        return *dynamic_cast<PlxMapCoordinatorTabs*>(Coordinator().Tabs());
    }
    PlxMapCoordinatorViewState& State() {
        return *dynamic_cast<PlxMapCoordinatorViewState*>(Coordinator().ViewStateHelper());
    }
    PlxMapCoordinatorViewPane& Pane() {
        return *dynamic_cast<PlxMapCoordinatorViewPane*>(Coordinator().ViewPane());
    }
    HypertextConstructionHelp& Help() {
        return *HypertextConstructionHelp::ForHypertext(doc.get());
    }

    std::string Id(Node const* note) const { return std::to_string(note->GetID().GetID()); }
    // A saved window: its frame, and a "tabs" element with one map tab on the note.
    void SaveWindow(SRect const& frame, Node const* note) {
        Help().RequestedWindowFrame(frame);
        XMLReader reader;
        ASSERT_TRUE(reader.Parse("<tabs><tab selected=\"true\" viewType=\"0\" ID=\"" + Id(note) +
                                 "\"/></tabs>"));
        Help().RequestTabs(std::shared_ptr<XMLItem const>(reader.Release()));
    }
    SRect WindowFrame() const {
        QRect const r = window->geometry();
        return SRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    // Two map tabs on alpha, the first selected.
    void AddTabsOnAlpha() {
        ViewState state(policies);
        state.SetParent(alpha);
        state.SetViewType(ViewType::kMap);
        bar->NewTabForViewState(state, 2);
        bar->NewTabForViewState(state, 2);
        bar->SelectTab(bar->Tab(0).get());
    }
    Node* ShownParent() const {
        return bar->SelectedTab() ? bar->SelectedTab()->GetViewState()->Parent() : nullptr;
    }

    // The program's policies, which a test may add view types to.
    std::shared_ptr<ViewState::PolicyTable> policies =
        std::make_shared<ViewState::PolicyTable>(*MakeViewPolicies());
    MapTabHost host;
    std::unique_ptr<QWidget> window;
    QSplitter* split = nullptr;
    QWidget* text = nullptr;
    PlxMap* map = nullptr;
    std::unique_ptr<PlxMapViewController> controller;
    PlxMapCoordinator* coordinator = nullptr;  // controller's
    std::shared_ptr<VaskelView> bar;
    Node* alpha = nullptr;
    Node* beta = nullptr;
};

TEST_F(CoordinatorPartsTest, EachWindowRestoresItsOwnSavedFrameAndTabs) {
    SaveWindow(SRect(10, 20, 710, 520), alpha);
    SaveWindow(SRect(30, 40, 830, 640), beta);
    struct Case {
        int64_t index;
        SRect frame;
        Node* shown;
    };
    for (Case const c :
         {Case{1, SRect(30, 40, 830, 640), beta}, Case{0, SRect(10, 20, 710, 520), alpha},
          Case{5, SRect(10, 20, 710, 520), alpha}}) {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(Tabs().RestoreTabsForNode(alpha, c.index));
        EXPECT_EQ(WindowFrame(), c.frame);
        ASSERT_EQ(bar->TabCount(), 1u);
        EXPECT_EQ(ShownParent(), c.shown);
    }
    // The coordinator's own road: the window index comes as text.
    Coordinator().SetDocument(doc.get(), "1");
    EXPECT_EQ(ShownParent(), beta);
    EXPECT_FALSE(Tabs().RestoreTabsForNode(nullptr, 0));
}

TEST_F(CoordinatorPartsTest, WithoutSavedWindowsTheDefaultFrameStandsAndNothingIsRestored) {
    AddTabsOnAlpha();
    EXPECT_FALSE(Tabs().RestoreTabsForDocument(doc.get(), int64_t{0}));
    // The default frame, made to fit the test display.
    QRect const screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(WindowFrame(), PlxMapCoordinatorTabs::DefaultFrame(
                                 {SRect(screen.left(), screen.top(), screen.left() + screen.width(),
                                        screen.top() + screen.height())}));
    EXPECT_EQ(bar->TabCount(), 2u) << "the bar keeps what it had";
    // Without a document there is no help at all.
    EXPECT_FALSE(Tabs().RestoreTabsFor(nullptr, 0));
}

TEST_F(CoordinatorPartsTest, AHiddenTabBarIsHiddenAgainAfterTheRestore) {
    SaveWindow(SRect(10, 20, 710, 520), alpha);
    HypertextFacade(doc.get()).SetHiddenTabBar(1);
    EXPECT_TRUE(Tabs().RestoreTabsForNode(alpha, 0));
    EXPECT_TRUE(bar->IsHidden());
}

struct FrameCase {
    char const* label;
    SRect saved;
    SRect usable;
};

class UsableFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(UsableFrameTest, IsLargeEnoughAndOnAScreen) {
    std::vector<SRect> const screens{SRect(0, 0, 1920, 1080), SRect(1920, 0, 3200, 1024)};
    EXPECT_EQ(PlxMapCoordinatorTabs::UsableFrame(GetParam().saved, screens), GetParam().usable);
}

double const kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, UsableFrameTest,
    ::testing::Values(
        FrameCase{"Kept", SRect(100, 100, 900, 700), SRect(100, 100, 900, 700)},
        FrameCase{"Small", SRect(100, 100, 400, 300), SRect(100, 100, 700, 500)},
        FrameCase{"Low", SRect(100, 100, 900, 400), SRect(100, 100, 900, 500)},
        FrameCase{"Empty", SRect(), SRect()},
        FrameCase{"NotFinite", SRect(kNaN, 0, 800, 600), SRect()},
        FrameCase{"OnTheSecondScreen", SRect(2000, 100, 2800, 700), SRect(2000, 100, 2800, 700)},
        FrameCase{"FarRight", SRect(9000, 100, 9800, 700), SRect(2400, 100, 3200, 700)},
        FrameCase{"Above", SRect(100, -5000, 900, -4400), SRect(100, 0, 900, 600)},
        // No larger than the screen it belongs to, and wholly on it.
        FrameCase{"LargerThanTheScreen", SRect(-9000, -9000, -6000, -6000),
                  SRect(0, 0, 1920, 1080)},
        FrameCase{"Huge", SRect(0, 0, 1e9, 1e9), SRect(0, 0, 1920, 1080)},
        FrameCase{"HugeOnTheSecondScreen", SRect(2000, 10, 2000 + 1e9, 10 + 1e9),
                  SRect(1920, 0, 3200, 1024)},
        FrameCase{"Int32Extremes", SRect(-2147483648.0, -2147483648.0, 2147483647.0, 2147483647.0),
                  SRect(0, 0, 1920, 1080)},
        FrameCase{"Int32Origin",
                  SRect(2147483647.0, 2147483647.0, 2147483647.0 + 800, 2147483647.0 + 600),
                  SRect(2400, 424, 3200, 1024)},
        FrameCase{"TallerThanTheScreen", SRect(100, 100, 900, 3000), SRect(100, 0, 900, 1080)},
        FrameCase{"NaNSize", SRect(0, 0, kNaN, kNaN), SRect()}),
    [](auto const& info) { return std::string(info.param.label); });

struct DefaultFrameCase {
    char const* label;
    SRect screen;
    SRect frame;
};

class DefaultFrameTest : public ::testing::TestWithParam<DefaultFrameCase> {};

// A window without a saved frame lies whole on the first screen, the default's margin around it.
TEST_P(DefaultFrameTest, LiesWholeOnTheFirstScreen) {
    std::vector<SRect> const screens{GetParam().screen, SRect(5000, 0, 9000, 4000)};
    EXPECT_EQ(PlxMapCoordinatorTabs::DefaultFrame(screens), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultFrameTest,
    ::testing::Values(
        DefaultFrameCase{"Large", SRect(0, 0, 1920, 1080),
                         HypertextConstructionHelp::kDefaultFrame},
        DefaultFrameCase{"Small", SRect(0, 0, 1024, 768), SRect(50, 50, 950, 718)},
        DefaultFrameCase{"BelowAPanel", SRect(0, 30, 1024, 768), SRect(50, 80, 950, 718)},
        DefaultFrameCase{"Narrow", SRect(1920, 0, 2720, 600), SRect(1970, 50, 2670, 550)},
        DefaultFrameCase{"TooSmallForTheMargin", SRect(0, 0, 90, 90), SRect(0, 0, 90, 90)}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(CoordinatorPartsTest, OpenTabSelectsAMatchingTabOrMakesOne) {
    // Every type as a view of its own (they borrow the map's policies here).
    for (auto& maker : policies->makers)
        if (!maker) maker = policies->makers[0];
    ViewState outline(policies);
    outline.SetParent(alpha);
    outline.SetViewType(ViewType::kOutline);
    ViewState onBeta(policies);
    onBeta.SetParent(beta);
    onBeta.SetViewType(ViewType::kMap);
    bar->NewTabForViewState(onBeta, 2);
    bar->NewTabForViewState(outline, 2);
    bar->SelectTab(bar->Tab(0).get());
    Tabs().OpenTab("outline", alpha);
    EXPECT_EQ(bar->TabCount(), 2u);
    EXPECT_EQ(bar->SelectedTabIndex(), 1u);
    // No timeline tab on beta: a new one on beta, become a timeline.
    Tabs().OpenTab("timeline", beta);
    ASSERT_EQ(bar->TabCount(), 3u);
    EXPECT_EQ(bar->SelectedTabIndex(), 2u);
    EXPECT_EQ(map->Parent(), beta);
    EXPECT_EQ(map->GetViewType(), ViewType::kTimeline);
    // A chart, a timeline and a treemap asked for by name become one.
    Tabs().OpenTab("chart", alpha);
    EXPECT_EQ(bar->TabCount(), 4u);
    EXPECT_EQ(map->GetViewType(), ViewType::kChart);
    EXPECT_EQ(map->Parent(), alpha);
    Tabs().OpenTab("timeline", alpha);
    EXPECT_EQ(bar->TabCount(), 5u);
    EXPECT_EQ(map->GetViewType(), ViewType::kTimeline);
    Tabs().OpenTab("treemap", alpha);
    EXPECT_EQ(bar->TabCount(), 6u);
    EXPECT_EQ(map->GetViewType(), ViewType::kTreemap);
}

// Departure: a URL naming a view this program does not show yet (no policies of its type) opens
// a map tab, so that such a URL shows the note rather than an empty pane.
TEST_F(CoordinatorPartsTest, AViewNotShownYetOpensAsAMap) {
    // A view type without policies: the attribute browser's row taken out.
    (*policies)[ViewType::kAttributeBrowser] = nullptr;
    ViewState onBeta(policies);
    onBeta.SetParent(beta);
    onBeta.BeMap();
    bar->NewTabForViewState(onBeta, 1);
    bar->SelectTab(bar->Tab(0).get());
    Tabs().OpenTab("attributeBrowser", alpha);
    ASSERT_EQ(bar->TabCount(), 2u);
    EXPECT_EQ(map->Parent(), alpha);
    EXPECT_EQ(map->GetViewType(), ViewType::kMap);
    // Asked again, the map tab on the note is the one.
    bar->SelectTab(bar->Tab(0).get());
    Tabs().OpenTab("attributeBrowser", alpha);
    EXPECT_EQ(bar->TabCount(), 2u);
    EXPECT_EQ(bar->SelectedTabIndex(), 1u);
}

// A full bar makes no tab: the note shows in the selected one, and the new-tab command is off.
TEST_F(CoordinatorPartsTest, AFullBarShowsTheNoteInItsSelectedTab) {
    ViewState onBeta(policies);
    onBeta.SetParent(beta);
    onBeta.BeMap();
    for (std::size_t i = 0; i < VaskelView::kMostTabs; ++i)
        bar->NewTabForViewState(onBeta, VaskelView::kMostTabs);
    bar->SelectTab(bar->Tab(0).get());
    EXPECT_FALSE(Tabs().CanOpenTabs());
    EXPECT_EQ(bar->NewTabForViewState(onBeta, VaskelView::kMostTabs), nullptr);
    Tabs().OpenTab("map", alpha);
    EXPECT_EQ(bar->TabCount(), VaskelView::kMostTabs);
    EXPECT_EQ(map->Parent(), alpha);
    Tabs().NewTab();
    EXPECT_EQ(bar->TabCount(), VaskelView::kMostTabs);
}

TEST_F(CoordinatorPartsTest, TheToggleHidesAndShowsTheBarAndNamesItsMenuItem) {
    QAction item;
    Tabs().AdjustTabBarMenuItem(item);
    EXPECT_EQ(item.text(), "Hide Tabs");
    Tabs().ToggleVaskelBar();
    EXPECT_TRUE(bar->IsHidden());
    Tabs().AdjustTabBarMenuItem(item);
    EXPECT_EQ(item.text(), "Show Tabs");
    EXPECT_EQ(host.hiddenRecords, (std::vector<bool>{true}));
    Tabs().ToggleVaskelBar();
    EXPECT_FALSE(bar->IsHidden());
}

TEST_F(CoordinatorPartsTest, TheTextShareIsMeasuredAndAppliedWithATolerance) {
    split->setSizes({700, 301});
    EXPECT_NEAR(State().SplitViewRatio(), 1.0 - 700.0 / 1001.0, 1e-9);
    // A 1001-point split: a share of 0.5 wants the divider at 499.5.
    split->setSizes({499, 502});
    State().SetSplitViewToDesiredSize(0.5);
    EXPECT_EQ(split->sizes()[0], 499) << "within 1.5 points: left alone";
    split->setSizes({480, 521});
    State().SetSplitViewToDesiredSize(0.5);
    EXPECT_NEAR(split->sizes()[0], 499.5, 0.5);
    // The view share by command: the view alone takes the keyboard focus to the map.
    auto* elsewhere = new FocusablePane(text);
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(window.get(), elsewhere));
    State().SetSplitViewRatio(1.0);
    EXPECT_EQ(split->sizes()[0], 1001);
    EXPECT_EQ(platform::Responder::FirstResponder(window.get()), map);
    State().SetSplitViewRatio(0.5);
    EXPECT_NEAR(split->sizes()[0], 500.5, 0.5);
    // Without a split view the share reads one half and nothing moves.
    State().SetSplitView(nullptr);
    EXPECT_EQ(State().SplitViewRatio(), 0.5);
    State().SetSplitViewToDesiredSize(0.1);
    State().SetSplitViewRatio(0.1);
}

TEST_F(CoordinatorPartsTest, AWindowStartsOnOneViewStateInOneSelectedTab) {
    AddTabsOnAlpha();
    ViewState state(policies);
    state.SetParent(beta);
    state.BeMap();
    state.SetSplitRatio(0.25);
    State().UseViewState(state);
    ASSERT_EQ(bar->TabCount(), 1u);
    EXPECT_TRUE(bar->Tab(0)->Selected());
    EXPECT_EQ(ShownParent(), beta);
    EXPECT_EQ(map->Parent(), beta);
    EXPECT_TRUE(map->IsMap());
    // The map view reports its state: the tab follows, and so does the split.
    EXPECT_NEAR(State().SplitViewRatio(), 0.25, 0.01);
    EXPECT_FALSE(host.undo.CanUndo()) << "the first tab is no undoable New Tab";
}

TEST_F(CoordinatorPartsTest, TheViewPaneSwitchesTheMapViewAndKeepsItsContainer) {
    ViewState state(policies);
    state.SetParent(alpha);
    state.BeMap();
    State().UseViewState(state);
    Pane().BecomeOutline();
    EXPECT_EQ(map->GetViewType(), ViewType::kOutline);
    Pane().BecomeTimeline();
    EXPECT_EQ(map->GetViewType(), ViewType::kTimeline);
    Pane().BecomeTreemap();
    EXPECT_EQ(map->GetViewType(), ViewType::kTreemap);
    Pane().BecomeChart();
    EXPECT_EQ(map->GetViewType(), ViewType::kChart);
    Pane().BecomeMap();
    EXPECT_TRUE(map->IsMap());
    EXPECT_EQ(map->Parent(), alpha);
    // The selected tab follows the view.
    EXPECT_TRUE(bar->SelectedTab()->HasViewType(ViewType::kMap));
    // The same document again changes nothing; closing twice is harmless.
    Pane().SetDocument(doc.get());
    EXPECT_EQ(map->Parent(), alpha);
    Pane().WillClose();
    Pane().WillClose();
}

TEST_F(CoordinatorPartsTest, TheErrorsAreTheDocumentsAndDeletionsReachTheTabs) {
    auto* errors = dynamic_cast<PlxMapCoordinatorErrors*>(Coordinator().Errors());
    ASSERT_NE(errors, nullptr);
    // Notes without a document object have no error popover: showing it does nothing.
    EXPECT_EQ(errors->Errors(), nullptr);
    errors->ShowErrors();
    errors->UpdateErrorButton();
    Node* inner = Make("inner", alpha);
    ViewState state(policies);
    state.SetParent(inner);
    state.BeMap();
    bar->NewTabForViewState(state, 1);
    Tabs().WillDelete(inner);
    EXPECT_EQ(bar->Tab(0)->GetViewState()->Parent(), alpha);
}

}  // namespace
}  // namespace plx::test
