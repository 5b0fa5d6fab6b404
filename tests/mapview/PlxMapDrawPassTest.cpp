#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MapTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/PlxMapDiagnostics.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxMapHighlighter.h"
#include "model/Node.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using mapkit::Log;

// A view type's policy: logs its whole-view drawing and says whether it draws links.
class PassPolicy : public DrawingPolicy {
public:
    PassPolicy(std::string tag, bool links, Log* log)
        : tag_(std::move(tag)), links_(links), log_(log) {}
    // A clone shares the log pointer and the tag, so a copy that draws still reports to the
    // fixture's log under the same name.
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<PassPolicy>(tag_, links_, log_);
    }
    bool DrawingLinks() const override { return links_; }
    void Finish(LayoutMap&, Node const*, SRect const&) override {
        log_->push_back("finish " + tag_);
    }

private:
    std::string tag_;
    bool links_;
    Log* log_;
};

class PassLinks : public ILinkAnimator {
public:
    explicit PassLinks(Log& log) : log_(log) {}
    void Draw(DC*) override { log_.push_back("links"); }
    double LinkDrawingTime() const override { return time; }
    // Public so that a case can set the time through the fixture's raw pointer after the animator
    // has been handed over.
    double time = 0;

private:
    Log& log_;
};

class PassGuides : public PlxMapGuides {
public:
    PassGuides(PlxMap* map, Log& log) : PlxMapGuides(*map), log_(log) {}
    bool ShouldDrawGuides() const override { return should; }
    void Draw(LayoutInfo*, DC*) override { log_.push_back("guides"); }
    bool should = false;

private:
    Log& log_;
};

class PassController : public mapkit::RecordingController {
public:
    explicit PassController(Log& log) : RecordingController(log), log_(log) {}
    bool DragScrolling() const override { return dragScrolling; }
    bool IsTrackingLink() const override { return trackingLink; }
    void DrawMarquee(DC*) override { log_.push_back("marquee"); }
    bool dragScrolling = false;
    bool trackingLink = false;

private:
    Log& log_;
};

// A note drag is played by giving the controller a dragged node, a scroll drag by its flag alone,
// so the two never overlap in a case.
enum class Drag { kNone, kNote, kScroll };
enum class Drop { kNone, kTarget };

// One row of the table. The expected words stand in drawing order, and an empty list means that
// the pass must draw nothing; viewType is the member function that switches the map to the view
// type under test.
struct PassCase {
    std::string name;
    void (PlxMap::*viewType)();
    Drag drag;
    double linkTime;
    bool trackingLink;
    Drop drop;
    std::vector<std::string> expected;
    bool dimmed;
};

class DrawPassTest : public mapkit::MapFixture, public ::testing::WithParamInterface<PassCase> {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        // Tags, link flags and makers share one index, so their order must stay the same. Index 4,
        // for example, gives the timeline a policy that draws links.
        static char const* const tags[6] = {"map",     "outline",  "chart",
                                            "browser", "timeline", "treemap"};
        static bool const drawsLinks[6] = {true, false, false, false, true, false};
        for (std::size_t i = 0; i < 6; ++i) {
            // The index is captured by value because the maker can run after the loop has ended; a
            // reference to it would then dangle.
            policies->makers[i] = [i, this] {
                return ViewState::Policies{
                    std::make_unique<PassPolicy>(tags[i], drawsLinks[i], &pass),
                    std::make_unique<mapkit::RecordingLayoutPolicy>(tags[i], 0, nullptr)};
            };
        }
        passController = std::make_unique<PassController>(pass);
        map->SetViewController(passController.get());
        auto animator = std::make_unique<PassLinks>(pass);
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The guides
        // below follow the same pattern.
        links = animator.get();
        test::PlxMapTestApi(*map).SetLinkAnimator(std::move(animator));
        auto ownGuides = std::make_unique<PassGuides>(map, pass);
        guides = ownGuides.get();
        test::PlxMapTestApi(*map).SetGuides(std::move(ownGuides));
        Show(container);
    }
    // The fixture's controller goes back in before passController is freed, since the map was
    // given only a raw pointer and would otherwise hold a dead one during the base teardown.
    void TearDown() override {
        map->SetViewController(controller.get());
        passController.reset();
        mapkit::MapFixture::TearDown();
    }
    // What the pass drew, and whether it dimmed the drawing.
    std::vector<std::string> Pass(bool* dimmed = nullptr) {
        // Drops words logged by Show or by an earlier pass, so the result covers this pass alone.
        pass.clear();
        RecordingDC dc;
        map->DrawPass(&dc, SRect(0, 0, 400, 300));
        if (dimmed) {
            auto const& calls = dc.Calls();
            *dimmed = std::any_of(calls.begin(), calls.end(), [](std::string const& call) {
                return call.find("0.4") != std::string::npos;
            });
        }
        return pass;
    }

    Log pass;
    std::unique_ptr<PassController> passController;
    PassLinks* links = nullptr;
    PassGuides* guides = nullptr;
};

TEST_P(DrawPassTest, DrawsWhatTheViewTypeDragAndLinkTimeAllow) {
    PassCase const& c = GetParam();
    (map->*c.viewType)();
    passController->dragging = c.drag == Drag::kNote ? child : nullptr;
    passController->dragScrolling = c.drag == Drag::kScroll;
    passController->trackingLink = c.trackingLink;
    links->time = c.linkTime;
    guides->should = c.drag == Drag::kNote && c.drop == Drop::kNone;
    // The target is another note than the dragged child.
    if (c.drop == Drop::kTarget) map->Highlighter().Highlight(other, 16);
    bool dimmed = false;
    EXPECT_EQ(Pass(&dimmed), c.expected);
    EXPECT_EQ(dimmed, c.dimmed);
    map->Highlighter().Forget();
}

// The link time at which the pass changes its behaviour, about 0.167; the cases use 0.1 below it
// and 0.2 above it.
constexpr double kSixth = 1.0 / 6.0;
using V = std::vector<std::string>;

// The limit acts differently by drag. With a note drag, links are drawn at 0.1 but left out at
// exactly 1/6, while the rest is still drawn. With a scroll drag, exactly 1/6 still draws
// everything and 0.2 skips the whole pass. Without a drag, 0.2 keeps the links. A drop target
// removes both guides and marquee, and tracking a link dims the treemap but not the map.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawPassTest,
    ::testing::Values(PassCase{"MapStill", &PlxMap::BeMap, Drag::kNone, 0.2, false, Drop::kNone,
                               V{"finish map", "links", "marquee"}, false},
                      PassCase{"MapNoteDragQuick", &PlxMap::BeMap, Drag::kNote, 0.1, false,
                               Drop::kNone, V{"finish map", "links", "guides", "marquee"}, false},
                      PassCase{"MapNoteDragAtLimit", &PlxMap::BeMap, Drag::kNote, kSixth, false,
                               Drop::kNone, V{"finish map", "guides", "marquee"}, false},
                      PassCase{"MapNoteDragSlow", &PlxMap::BeMap, Drag::kNote, 0.2, false,
                               Drop::kNone, V{"finish map", "guides", "marquee"}, false},
                      PassCase{"MapScrollSlowDrawsNothing", &PlxMap::BeMap, Drag::kScroll, 0.2,
                               false, Drop::kNone, V{}, false},
                      PassCase{"MapScrollAtLimit", &PlxMap::BeMap, Drag::kScroll, kSixth, false,
                               Drop::kNone, V{"finish map", "links", "marquee"}, false},
                      PassCase{"MapDropTarget", &PlxMap::BeMap, Drag::kNote, 0.1, false,
                               Drop::kTarget, V{"finish map", "links"}, false},
                      PassCase{"Timeline", &PlxMap::BeTimeline, Drag::kNone, 0.1, false,
                               Drop::kNone, V{"finish timeline", "links", "marquee"}, false},
                      PassCase{"Outline", &PlxMap::BeOutline, Drag::kNone, 0.1, false, Drop::kNone,
                               V{"finish outline", "marquee"}, false},
                      PassCase{"Chart", &PlxMap::BeChart, Drag::kNone, 0.1, false, Drop::kNone,
                               V{"finish chart", "marquee"}, false},
                      PassCase{"Browser", &PlxMap::BeAttributeBrowser, Drag::kNone, 0.1, false,
                               Drop::kNone, V{"finish browser", "marquee"}, false},
                      PassCase{"TreemapTrackingDimmed", &PlxMap::BeTreemap, Drag::kNone, 0.1, true,
                               Drop::kNone, V{"finish treemap", "marquee"}, true},
                      PassCase{"TreemapStill", &PlxMap::BeTreemap, Drag::kNone, 0.1, false,
                               Drop::kNone, V{"finish treemap", "marquee"}, false},
                      PassCase{"MapTrackingNotDimmed", &PlxMap::BeMap, Drag::kNone, 0.1, true,
                               Drop::kNone, V{"finish map", "links", "marquee"}, false}),
    [](auto const& info) { return info.param.name; });

TEST_F(DrawPassTest, CanDrawLinksIsStrictAtTheLimit) {
    links->time = kSixth;
    EXPECT_TRUE(map->CanDrawLinks());  // no drag
    passController->dragging = child;
    EXPECT_FALSE(map->CanDrawLinks());
    // The largest double below 1/6. Together with the refusal at 1/6 itself, it pins the
    // comparison to strictly less than.
    links->time = std::nextafter(kSixth, 0.0);
    EXPECT_TRUE(map->CanDrawLinks());
    passController->dragging = nullptr;
}

// Departure: the highlighted note never dangles.
TEST_F(DrawPassTest, TheHighlightIsDroppedWhenItsNoteIsDeletedOrTheLayoutResets) {
    PlxMapHighlighter& highlighter = map->Highlighter();
    LayoutInfo* info = Record(child, true);
    highlighter.Highlight(child, 16);
    EXPECT_TRUE(info->DragHighlight());
    EXPECT_EQ(info->HighlightedPart(), 16);
    // The highlighter holds one note at a time, so the child's layout record must lose its flag as
    // the new note takes over.
    highlighter.Highlight(other, 16);  // moves on: the first loses it
    EXPECT_FALSE(info->DragHighlight());
    EXPECT_EQ(highlighter.GetNode(), other);

    highlighter.Highlight(child, 12);
    // The child is only announced as going away and stays usable, which is why it can be
    // highlighted again below.
    map->WillDelete(child);
    EXPECT_EQ(highlighter.GetNode(), nullptr);
    // Highlighted afresh, because the step before left nothing for the layout reset to drop.
    highlighter.Highlight(child, 12);
    map->ResetLayout();
    EXPECT_EQ(highlighter.GetNode(), nullptr);
    highlighter.Remove();  // nothing highlighted: nothing happens
    EXPECT_EQ(highlighter.GetNode(), nullptr);
}

// Labels carry six significant digits: 1234567 becomes 1.23457e+06, while -50 and 0.5 appear in
// full. The outline must record no call at all, the map at least one.
TEST_F(DrawPassTest, DiagnosticsLabelTheGridOnlyOnTheMap) {
    EXPECT_EQ(PlxMapDiagnostics::LabelText(SPoint(-50, 5)), "-50, 5");
    EXPECT_EQ(PlxMapDiagnostics::LabelText(SPoint(0.5, 1234567)), "0.5, 1.23457e+06");
    map->BeOutline();
    RecordingDC outline;
    PlxMapDiagnostics(*map).Draw(&outline);
    EXPECT_TRUE(outline.Calls().empty());
    map->BeMap();
    RecordingDC grid;
    PlxMapDiagnostics(*map).Draw(&grid);
    EXPECT_FALSE(grid.Calls().empty());
}

}  // namespace
}  // namespace plx
