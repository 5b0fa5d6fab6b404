#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapNodeLocator.h"
#include "mapview/PlxMapScale.h"
#include "model/NodeDeleter.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::Logged;
using mapkit::MapFixture;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The map's and the chart's drawing policy zoom; the others do not.
class ZoomingDrawingPolicy : public mapkit::PlainDrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<ZoomingDrawingPolicy>();
    }
    bool CanZoom() const override { return true; }
};

// A layout policy that takes the trackpad's magnification itself, as the timeline's does.
class MagnifyingLayoutPolicy : public mapkit::RecordingLayoutPolicy {
public:
    using RecordingLayoutPolicy::RecordingLayoutPolicy;
    bool Magnify(double factor) override {
        taken = factor;
        return true;
    }
    double taken = 0;
};

// A layout policy whose copies keep the hook run during the layout.
class HookedLayoutPolicy : public mapkit::RecordingLayoutPolicy {
public:
    HookedLayoutPolicy(Log* log, std::function<void()> hook)
        : RecordingLayoutPolicy("hooked", 0, log), log_(log), hook_(std::move(hook)) {
        duringLayout = hook_;
    }
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<HookedLayoutPolicy>(log_, hook_);
    }

private:
    Log* log_;
    std::function<void()> hook_;
};

// A map view inside a real scroll area of 300 × 200 points over a 20,000-point square view, so
// that scrolling is never cut short by the range; the fixture's own map view has no area.
class ScaleTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        for (int i : {0, 2}) {
            char const* tag = i == 0 ? "map" : "chart";
            double margin = i == 0 ? 128 : 0;
            policies->makers[i] = [this, tag, margin] {
                return ViewState::Policies{
                    std::make_unique<ZoomingDrawingPolicy>(),
                    std::make_unique<mapkit::RecordingLayoutPolicy>(tag, margin, &log)};
            };
        }
        area = std::make_unique<QScrollArea>();
        scrolled =
            new PlxMap(QRectF(0, 0, 20000, 20000), nullptr, test::ViewStateServices(policies));
        area->setWidget(scrolled);
        area->resize(300, 200);
        QCoreApplication::sendPostedEvents();
        scrolled->SetDocument(doc.get());
        scrolled->SetUndoManager(&undo);
        auto animator = std::make_unique<mapkit::RecordingLinkAnimator>(log);
        links = animator.get();
        test::PlxMapTestApi(*scrolled).SetLinkAnimator(std::move(animator));
    }
    void TearDown() override {
        undo.RemoveAllActions();
        area.reset();
        MapFixture::TearDown();
    }
    SPoint Centre() const {
        SRect const port = scrolled->PortRect();
        return scrolled->Geometry().MapPointFor(
            SPoint(port.Left() + port.Width() / 2, port.Top() + port.Height() / 2));
    }
    // Shift going down or up alone, leaving `flags` held. Qt reports a modifier key's own
    // modifier the other way round from the state it was given, as the window system gives it.
    void Flags(platform::ModifierFlags flags) {
        bool const down = Has(flags, platform::ModifierFlags::Shift);
        QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                      platform::QtModifiersFrom(flags) ^ Qt::ShiftModifier);
        platform::PEvent const event = platform::PEvent::FromKey(key, *scrolled);
        ASSERT_EQ(event.Type(), platform::EventType::FlagsChanged);
        ASSERT_EQ(event.Modifiers(), flags);
        scrolled->FlagsChanged(event);
    }

    platform::UndoManager undo;
    std::unique_ptr<QScrollArea> area;
    PlxMap* scrolled = nullptr;                      // owned by the area
    mapkit::RecordingLinkAnimator* links = nullptr;  // owned by the map
};

// --- Sound factors ---

struct SanitizeCase {
    char const* label;
    double given;
    double kept;
};

class SanitizeTest : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeTest, FactorsAreKeptWithinTheRangeAndNonsenseIsStandard) {
    EXPECT_EQ(PlxMapScale::Sanitized(GetParam().given), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SanitizeTest,
    ::testing::Values(SanitizeCase{"Zero", 0.0, 32.0}, SanitizeCase{"Negative", -5.0, 32.0},
                      SanitizeCase{"NaN", kNaN, 32.0}, SanitizeCase{"Infinite", kInf, 32.0},
                      SanitizeCase{"NegativeInfinite", -kInf, 32.0},
                      SanitizeCase{"BelowRange", 1.0, 2.0}, SanitizeCase{"Lowest", 2.0, 2.0},
                      SanitizeCase{"Standard", 32.0, 32.0}, SanitizeCase{"Highest", 1024.0, 1024.0},
                      SanitizeCase{"AboveRange", 5000.0, 1024.0}),
    [](auto const& info) { return std::string(info.param.label); });

// A tab's stored scale that makes no sense is repaired when its container is shown; the map
// then converts at the standard factor.
class TabScaleTest : public ScaleTest, public ::testing::WithParamInterface<SanitizeCase> {};

TEST_P(TabScaleTest, ShowingAContainerRepairsTheTabsScale) {
    scrolled->ViewState()->SetScale(GetParam().given);
    scrolled->SetParent(container);
    EXPECT_EQ(scrolled->ViewState()->Scale(), GetParam().kept);
    EXPECT_EQ(scrolled->MapScale(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabScaleTest,
                         ::testing::Values(SanitizeCase{"Zero", 0.0, 32.0},
                                           SanitizeCase{"Negative", -1.0, 32.0},
                                           SanitizeCase{"NaN", kNaN, 32.0},
                                           SanitizeCase{"Huge", 1e9, 1024.0},
                                           SanitizeCase{"Ordinary", 40.0, 40.0}),
                         [](auto const& info) { return std::string(info.param.label); });

// --- Keeping the map point in place ---

struct KeepCase {
    char const* label;
    void (PlxMap::*be)();
    double to;
};

class KeepPointTest : public ScaleTest, public ::testing::WithParamInterface<KeepCase> {};

// On the map the centre of the visible rectangle stays; elsewhere its top-left corner.
TEST_P(KeepPointTest, AChangeOfFactorKeepsTheMapPoint) {
    KeepCase const& c = GetParam();
    scrolled->SetParent(container);
    (scrolled->*c.be)();
    scrolled->Geometry().SetOffset(SPoint(128, 128));
    scrolled->ScrollPoint(SPoint(3000, 2000));
    bool const map = scrolled->IsMap();
    SPoint const before = map ? Centre() : scrolled->Geometry().MapPointFor(scrolled->ScrollPos());
    scrolled->SetMapScale(c.to);
    ASSERT_EQ(scrolled->MapScale(), c.to);
    SPoint const after = map ? Centre() : scrolled->Geometry().MapPointFor(scrolled->ScrollPos());
    // The scroll bars take whole points.
    EXPECT_NEAR(after.x, before.x, 1.0 / c.to);
    EXPECT_NEAR(after.y, before.y, 1.0 / c.to);
    EXPECT_EQ(scrolled->ViewState()->Scale(), c.to) << "the tab keeps the factor";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepPointTest,
                         ::testing::Values(KeepCase{"MapIn", &PlxMap::BeMap, 64},
                                           KeepCase{"MapOut", &PlxMap::BeMap, 16},
                                           KeepCase{"ChartIn", &PlxMap::BeChart, 64},
                                           KeepCase{"OutlineIn", &PlxMap::BeOutline, 64}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(ScaleTest, WithNoContainerShownAChangeOfFactorDoesNothing) {
    scrolled->Scale().ChangedScale(64);
    EXPECT_EQ(scrolled->MapScale(), 32);
    EXPECT_TRUE(scrolled->Scale().ZoomOut()) << "the quick zoom-out still starts";
    EXPECT_EQ(scrolled->Scale().SavedScale(), 32);
    EXPECT_EQ(scrolled->MapScale(), 32);
}

// --- Undo ---

TEST_F(ScaleTest, ChangeScaleUndoesAndRedoesUnderItsName) {
    scrolled->SetParent(container);
    scrolled->SetMapScale(64);
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Change Scale");
    undo.Undo();
    EXPECT_EQ(scrolled->MapScale(), 32);
    EXPECT_EQ(scrolled->ViewState()->Scale(), 32);
    EXPECT_EQ(undo.RedoActionName(), "Change Scale");
    undo.Redo();
    EXPECT_EQ(scrolled->MapScale(), 64);
    EXPECT_EQ(undo.UndoActionName(), "Change Scale");
    undo.Undo();
    EXPECT_EQ(scrolled->MapScale(), 32);
}

TEST_F(ScaleTest, AnUndoLeftBehindByAViewThatWentDoesNothing) {
    scrolled->SetParent(container);
    scrolled->SetMapScale(64);
    undo.CloseGroup();
    area.reset();
    undo.Undo();  // must not reach the gone view
    EXPECT_FALSE(undo.CanUndo());
}

// Every way the factor changes reaches the link records once, so that their labels and
// arrowheads are measured at the factor shown: undo, redo and the quick zoom-out do not pass
// through the map view's own setter.
struct ScaleChangeCase {
    char const* name;
    std::function<void(PlxMap&, platform::UndoManager&)> change;
    double scale;
    int changes;  // of factor the steps make
    friend void PrintTo(ScaleChangeCase const& row, std::ostream* out) { *out << row.name; }
};

class ScaleReachesLinksTest : public ScaleTest,
                              public ::testing::WithParamInterface<ScaleChangeCase> {};

TEST_P(ScaleReachesLinksTest, TheLinkRecordsHearOfEachNewFactorOnce) {
    scrolled->SetParent(container);
    scrolled->SetMapScale(64);
    undo.CloseGroup();
    int const before = links->scaleChanges;
    GetParam().change(*scrolled, undo);
    EXPECT_EQ(scrolled->MapScale(), GetParam().scale);
    EXPECT_EQ(links->scaleChanges, before + GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScaleReachesLinksTest,
    ::testing::Values(
        ScaleChangeCase{"set", [](PlxMap& map, platform::UndoManager&) { map.SetMapScale(128); },
                        128, 1},
        ScaleChangeCase{"undo", [](PlxMap&, platform::UndoManager& undo) { undo.Undo(); }, 32, 1},
        ScaleChangeCase{"redo",
                        [](PlxMap&, platform::UndoManager& undo) {
                            undo.Undo();
                            undo.Redo();
                        },
                        64, 2},
        ScaleChangeCase{"zoom_out",
                        [](PlxMap& map, platform::UndoManager&) { map.Scale().ZoomOut(); }, 16, 1},
        ScaleChangeCase{"zoom_back",
                        [](PlxMap& map, platform::UndoManager&) {
                            map.Scale().ZoomOut();
                            map.Scale().ZoomBack();
                        },
                        64, 2}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Quick zoom-out ---

TEST_F(ScaleTest, QuickZoomOutGoesToAQuarterAndBackWithoutUndo) {
    scrolled->SetParent(container);
    scrolled->ScrollPoint(SPoint(3000, 2000));
    SPoint const centre = Centre();
    PlxMapScale& scale = scrolled->Scale();
    ASSERT_TRUE(scale.ZoomOut());
    EXPECT_EQ(scale.QuickZoomState(), QuickZoom::kZoomedOut);
    EXPECT_EQ(scrolled->MapScale(), 8);
    EXPECT_NEAR(Centre().x, centre.x, 1.0 / 8);
    EXPECT_FALSE(scale.ZoomOut()) << "a second zoom-out";
    EXPECT_EQ(scale.SavedScale(), 32) << "keeps the first saved factor";
    EXPECT_EQ(scrolled->MapScale(), 8);
    ASSERT_TRUE(scale.ZoomBack());
    EXPECT_EQ(scale.QuickZoomState(), QuickZoom::kNormal);
    EXPECT_EQ(scrolled->MapScale(), 32);
    // Each change rounds to whole points; the zoomed-out one's point is 1/8 unit.
    EXPECT_NEAR(Centre().x, centre.x, 1.0 / 8);
    EXPECT_NEAR(Centre().y, centre.y, 1.0 / 8);
    EXPECT_FALSE(scale.ZoomBack()) << "nothing to end";
    EXPECT_EQ(scrolled->MapScale(), 32);
    undo.CloseGroup();
    EXPECT_FALSE(undo.CanUndo());
}

struct FlagsCase {
    char const* label;
    void (PlxMap::*be)();
    platform::ModifierFlags held;
    double scale;
};

constexpr auto kThree = platform::ModifierFlags::Option | platform::ModifierFlags::Command |
                        platform::ModifierFlags::Control;

class FlagsTest : public ScaleTest, public ::testing::WithParamInterface<FlagsCase> {};

// Only the three keys together, only in views that zoom; releasing any returns.
TEST_P(FlagsTest, ModifierKeysDriveTheQuickZoomOut) {
    FlagsCase const& c = GetParam();
    scrolled->SetParent(container);
    (scrolled->*c.be)();
    Flags(c.held);
    EXPECT_EQ(scrolled->MapScale(), c.scale);
    Flags(platform::ModifierFlags::Option | platform::ModifierFlags::Command);
    EXPECT_EQ(scrolled->MapScale(), 32);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlagsTest,
    ::testing::Values(
        FlagsCase{"MapThree", &PlxMap::BeMap, kThree, 8},
        FlagsCase{"MapThreeAndShift", &PlxMap::BeMap, kThree | platform::ModifierFlags::Shift, 8},
        FlagsCase{"ChartThree", &PlxMap::BeChart, kThree, 8},
        FlagsCase{"MapTwo", &PlxMap::BeMap,
                  platform::ModifierFlags::Option | platform::ModifierFlags::Control, 32},
        FlagsCase{"OutlineThree", &PlxMap::BeOutline, kThree, 32},
        FlagsCase{"TimelineThree", &PlxMap::BeTimeline, kThree, 32},
        FlagsCase{"TreemapThree", &PlxMap::BeTreemap, kThree, 32},
        FlagsCase{"BrowserThree", &PlxMap::BeAttributeBrowser, kThree, 32}),
    [](auto const& info) { return std::string(info.param.label); });

// Real key events: holding Ctrl and Alt, then pressing Meta (Command, Option, Control) zooms out;
// releasing Meta zooms back.
TEST_F(ScaleTest, ModifierKeyEventsReachTheQuickZoomOut) {
    scrolled->SetParent(container);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Meta, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(scrolled, &press);
    EXPECT_EQ(scrolled->MapScale(), 8);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Meta,
                      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QCoreApplication::sendEvent(scrolled, &release);
    EXPECT_EQ(scrolled->MapScale(), 32);
}

// The keys' release is never seen when the focus or the window goes while they are held.
struct LossCase {
    char const* label;
    std::function<void(PlxMap&)> lose;
};

class FocusLossTest : public ScaleTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(FocusLossTest, LosingTheFocusEndsTheQuickZoomOut) {
    scrolled->SetParent(container);
    Flags(kThree);
    ASSERT_EQ(scrolled->MapScale(), 8);
    GetParam().lose(*scrolled);
    EXPECT_EQ(scrolled->MapScale(), 32);
    EXPECT_EQ(scrolled->Scale().QuickZoomState(), QuickZoom::kNormal);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusLossTest,
                         ::testing::Values(LossCase{"WindowDeactivated",
                                                    [](PlxMap& m) {
                                                        QEvent event(QEvent::WindowDeactivate);
                                                        QCoreApplication::sendEvent(&m, &event);
                                                    }},
                                           LossCase{"FocusOut",
                                                    [](PlxMap& m) {
                                                        QFocusEvent event(QEvent::FocusOut);
                                                        QCoreApplication::sendEvent(&m, &event);
                                                    }},
                                           LossCase{"ApplicationInactive",
                                                    [](PlxMap& m) { m.Deactivate(); }}),
                         [](auto const& info) { return std::string(info.param.label); });

// --- Trackpad ---

struct TapCase {
    char const* label;
    double from;
    double to;
};

class DoubleTapTest : public ScaleTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DoubleTapTest, ZoomsInNearTheStandardScaleAndBackOtherwise) {
    scrolled->SetParent(container);
    scrolled->Scale().ChangedScale(static_cast<float>(GetParam().from));
    scrolled->SmartMagnifyWithEvent();
    EXPECT_EQ(scrolled->MapScale(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleTapTest,
                         ::testing::Values(TapCase{"At30", 30, 32}, TapCase{"At31", 31, 48},
                                           TapCase{"At32", 32, 48}, TapCase{"At33", 33.5, 48},
                                           TapCase{"At34", 34, 32}, TapCase{"At48", 48, 32}),
                         [](auto const& info) { return std::string(info.param.label); });

struct MagnifyCase {
    char const* label;
    double magnification;
    double scale;
};

class MagnifyTest : public ScaleTest, public ::testing::WithParamInterface<MagnifyCase> {};

TEST_P(MagnifyTest, MagnificationMultipliesTheFactorWithinItsRange) {
    scrolled->SetParent(container);
    scrolled->MagnifyWithEvent(GetParam().magnification);
    EXPECT_NEAR(scrolled->MapScale(), GetParam().scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnifyTest,
                         ::testing::Values(MagnifyCase{"Double", std::log(2.0), 64},
                                           MagnifyCase{"Half", std::log(0.5), 16},
                                           MagnifyCase{"Huge", 100.0, 1024},
                                           MagnifyCase{"Tiny", -100.0, 2},
                                           MagnifyCase{"NaN", kNaN, 32}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(ScaleTest, ALayoutPolicyThatTakesTheMagnificationKeepsTheFactor) {
    policies->makers[4] = [this] {
        return ViewState::Policies{std::make_unique<mapkit::PlainDrawingPolicy>(),
                                   std::make_unique<MagnifyingLayoutPolicy>("timeline", 32, &log)};
    };
    scrolled->SetParent(container);
    scrolled->BeTimeline();
    log.clear();
    scrolled->MagnifyWithEvent(std::log(2.0));
    auto* policy = dynamic_cast<MagnifyingLayoutPolicy*>(scrolled->GetLayoutPolicy());
    ASSERT_NE(policy, nullptr);
    EXPECT_NEAR(policy->taken, 2.0, 1e-9);
    EXPECT_EQ(scrolled->MapScale(), 32);
    EXPECT_TRUE(Logged(log, "layout container")) << "laid out again at once";
}

// --- Saved scroll positions ---

// The position is stored divided by the factor: the same map point returns to the corner.
TEST_F(ScaleTest, ReturningAtTwiceTheFactorScrollsTwiceAsFarFromHalfTheOffset) {
    scrolled->SetParent(container);
    scrolled->Geometry().SetOffset(SPoint(128, 128));
    scrolled->ScrollPoint(SPoint(192, 160));
    scrolled->SetParent(other);
    NodeFacade facade(container);
    EXPECT_EQ(facade.GetDouble("MapScrollX"), 4.0);
    EXPECT_EQ(facade.GetDouble("MapScrollY"), 3.0);
    scrolled->ViewState()->SetScale(64);
    scrolled->SetParent(container);
    EXPECT_EQ(scrolled->ScrollPos(), SPoint(4 * 64 + 64, 3 * 64 + 64));
}

TEST_F(ScaleTest, TwoMapTabsOfOneContainerShareItsPosition) {
    std::shared_ptr<IViewState> first = scrolled->SharedViewState();
    scrolled->SetParent(container);
    std::shared_ptr<IViewState> second = first->Copy();
    std::shared_ptr<IViewState> elsewhere = first->Copy();
    elsewhere->SetParent(other);
    scrolled->ScrollPoint(SPoint(300, 200));
    scrolled->RestoreSavedViewState(elsewhere);
    EXPECT_EQ(scrolled->Parent(), other);
    scrolled->ScrollPoint(SPoint(50, 40));
    scrolled->RestoreSavedViewState(second);
    EXPECT_EQ(scrolled->Parent(), container);
    EXPECT_EQ(scrolled->ScrollPos(), SPoint(300, 200));
}

// Stored values that are not numbers of points count as 0.
struct StoredCase {
    char const* label;
    double stored;
    double expected;
};

class StoredPositionTest : public ScaleTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPositionTest, NonFiniteStoredPositionsCountAsZero) {
    scrolled->Geometry().SetOffset(SPoint(128, 128));
    NodeFacade(container).SetDouble("MapScrollX", GetParam().stored);
    NodeFacade(container).SetDouble("MapScrollY", GetParam().stored);
    scrolled->SetParent(container);
    EXPECT_EQ(scrolled->ScrollPos(), SPoint(GetParam().expected, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredPositionTest,
                         ::testing::Values(StoredCase{"Ordinary", 2.0, 2 * 32 + 64},
                                           StoredCase{"NaN", kNaN, 64},
                                           StoredCase{"Infinite", kInf, 64},
                                           StoredCase{"NegativeInfinite", -kInf, 64}),
                         [](auto const& info) { return std::string(info.param.label); });

// The treemap fills the visible rectangle from its origin: it is scrolled there before the
// container is laid out; the map keeps its place until its own position is restored.
struct RestoreCase {
    char const* label;
    int type;
    SPoint duringLayout;
};

class RestoreTypeTest : public ScaleTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTypeTest, TheTreemapScrollsHomeBeforeItsContainerIsShown) {
    RestoreCase const& c = GetParam();
    std::optional<SPoint> seen;
    PlxMap* view = scrolled;
    policies->makers[c.type] = [this, view, &seen] {
        auto layout = std::make_unique<HookedLayoutPolicy>(&log, [view, &seen] {
            if (view->Parent() && mapkit::Name(view->Parent()) == "other") seen = view->ScrollPos();
        });
        return ViewState::Policies{std::make_unique<ZoomingDrawingPolicy>(), std::move(layout)};
    };
    scrolled->SetParent(container);
    scrolled->ScrollPoint(SPoint(500, 400));
    auto saved = std::make_shared<ViewState>(policies);
    if (c.type == 5)
        saved->BeTreemap();
    else
        saved->BeMap();
    saved->SetParent(other);
    scrolled->RestoreSavedViewState(saved);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, c.duringLayout);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreTypeTest,
                         ::testing::Values(RestoreCase{"Treemap", 5, SPoint(0, 0)},
                                           RestoreCase{"Map", 0, SPoint(500, 400)}),
                         [](auto const& info) { return std::string(info.param.label); });

// Policies that stand in until a view state is shown.
class PlaceholderDrawingPolicy : public DrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<PlaceholderDrawingPolicy>();
    }
    bool IsNoDrawingPolicy() const override { return true; }
};

TEST_F(ScaleTest, ARestoredStateStillHoldingThePlaceholdersGetsItsTypesPolicies) {
    auto& mapMaker = (*policies)[ViewType::kMap];
    auto const real = mapMaker;
    // A map tab as read from a file: its type is set, its policies are still the placeholders.
    mapMaker = [] {
        return ViewState::Policies{std::make_unique<PlaceholderDrawingPolicy>(), nullptr};
    };
    auto saved = std::make_shared<ViewState>(policies);
    saved->BeMap();
    ASSERT_TRUE(saved->GetDrawingPolicy()->IsNoDrawingPolicy());
    mapMaker = real;
    saved->SetParent(other);
    scrolled->RestoreSavedViewState(saved);
    ASSERT_NE(scrolled->GetDrawingPolicy(), nullptr);
    EXPECT_FALSE(scrolled->GetDrawingPolicy()->IsNoDrawingPolicy());
    EXPECT_NE(scrolled->GetLayoutPolicy(), nullptr);
}

TEST_F(ScaleTest, ASavedStateOfAGoneContainerShowsTheRootAndOnlyLivingNotes) {
    scrolled->SetParent(container);
    auto saved = std::make_shared<ViewState>(policies);
    saved->BeMap();
    saved->SetParent(other);
    Node* gone = Make("gone", other);
    saved->SetSelection({child, gone});
    NodeDeleter(other).Delete();
    scrolled->RestoreSavedViewState(saved);
    EXPECT_EQ(scrolled->Parent(), root);
    EXPECT_EQ(scrolled->SelectedNotes(), NodeVector{child});
    scrolled->RestoreSavedViewState(nullptr);  // ignored
    EXPECT_EQ(scrolled->Parent(), root);
}

// --- Validated containers and scrolling into sight ---

TEST_F(ScaleTest, ValidatedParentAnswersNullTheNoteOrTheRoot) {
    EXPECT_EQ(scrolled->ValidatedParent(nullptr), nullptr);
    EXPECT_EQ(scrolled->ValidatedParent(child), child);
    Node* doomed = Make("doomed", container);
    NodeDeleter(doomed).Delete();
    EXPECT_EQ(scrolled->ValidatedParent(doomed), root);
}

enum class Sight { kStays, kBodyAtTopLeft, kBodyAtBottomRight };
// Scrolled to by the map itself, or located (find, a followed link) through its locator.
enum class Reach { kScrollTo, kLocate };

struct IntoSightCase {
    char const* label;
    SRect frame;
    bool dragged;
    Sight sight;
    Reach reach = Reach::kScrollTo;
};

class IntoSightTest : public ScaleTest, public ::testing::WithParamInterface<IntoSightCase> {};

// The visible rectangle starts at (1000, 1000); the body, grown by 8 points, comes into it with
// the least scrolling.
TEST_P(IntoSightTest, ScrollsTheLeastThatShowsTheBodyAndItsMargin) {
    IntoSightCase const& c = GetParam();
    mapkit::RecordingController dragger(log);
    scrolled->SetViewController(&dragger);
    scrolled->SetParent(container);
    scrolled->ScrollPoint(SPoint(1000, 1000));
    SRect const port = scrolled->PortRect();
    LayoutInfo* info = scrolled->InfoFor(child, CanCreate::kYes);
    info->SetFrame(c.frame);
    SRect const body = info->BodyFrame();
    if (c.dragged) dragger.dragging = child;
    if (c.reach == Reach::kLocate) {
        info->SetInUse(true);
        ASSERT_NE(&scrolled->NodeLocator(), nullptr);
        ASSERT_TRUE(scrolled->NodeLocator().CanLocate(child));
        scrolled->NodeLocator().Locate(child);
    } else {
        scrolled->ScrollToInfo(info);
    }
    SPoint expected(1000, 1000);
    if (c.sight == Sight::kBodyAtTopLeft) expected = SPoint(body.Left() - 8, body.Top() - 8);
    if (c.sight == Sight::kBodyAtBottomRight)
        expected = SPoint(body.Right() + 8 - port.Width(), body.Bottom() + 8 - port.Height());
    EXPECT_EQ(scrolled->ScrollPos(), expected);
    scrolled->SetViewController(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntoSightTest,
    ::testing::Values(
        IntoSightCase{"AlreadyVisible", SRect(1050, 1050, 1080, 1070), false, Sight::kStays},
        IntoSightCase{"AboveAndLeft", SRect(500, 600, 540, 620), false, Sight::kBodyAtTopLeft},
        IntoSightCase{"BelowAndRight", SRect(5000, 6000, 5040, 6020), false,
                      Sight::kBodyAtBottomRight},
        IntoSightCase{"Dragged", SRect(500, 600, 540, 620), true, Sight::kStays},
        IntoSightCase{"LocatedAlreadyVisible", SRect(1050, 1050, 1080, 1070), false, Sight::kStays,
                      Reach::kLocate},
        IntoSightCase{"LocatedBelowAndRight", SRect(5000, 6000, 5040, 6020), false,
                      Sight::kBodyAtBottomRight, Reach::kLocate}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(ScaleTest, AnInvalidRecordScrollsNothing) {
    scrolled->ScrollPoint(SPoint(1000, 1000));
    scrolled->ScrollToInfo(LayoutInfo::NullObject());
    scrolled->ScrollTo(nullptr);
    EXPECT_EQ(scrolled->ScrollPos(), SPoint(1000, 1000));
}

}  // namespace
}  // namespace plx
