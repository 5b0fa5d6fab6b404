#include "mapdraw/MapLayoutPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "mapdraw/NoDrawingPolicy.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "model/Adornment.h"
#include "model/NodePosition.h"
#include "model/NodeVector.h"

namespace plx {
namespace {

using layoutkit::FakeHost;
using layoutkit::Log;

// Writes down the records it installs, in order.
class LoggingLayoutPolicy : public MapLayoutPolicy {
public:
    explicit LoggingLayoutPolicy(Log& log) : log_(log) {}
    void Install(LayoutInfo* info) override {
        log_.push_back("top " + info->Name());
        MapLayoutPolicy::Install(info);
    }
    void InstallChild(Node* child) override {
        log_.push_back("inside " + NodeFacade(child).Name());
        MapLayoutPolicy::InstallChild(child);
    }
    using MapLayoutPolicy::Install;

private:
    Log& log_;
};

class OffsetHost : public FakeHost {
public:
    using FakeHost::FakeHost;
    SPoint Offset() const override { return offset; }
    SPoint offset;
};

class MapLayoutFixture : public layoutkit::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        host = std::make_unique<OffsetHost>(log);
        policy = std::make_unique<LoggingLayoutPolicy>(installs);
    }
    void TearDown() override {
        policy.reset();
        host.reset();
        LayoutFixture::TearDown();
    }
    Node* Placed(std::string const& name, Node* parent, double x, double y, double w, double h) {
        Node* note = Make(name, parent);
        NodeFacade(note).SetDouble("Xpos", x);
        NodeFacade(note).SetDouble("Ypos", y);
        Set(note, "Width", std::to_string(w));
        Set(note, "Height", std::to_string(h));
        return note;
    }
    void Pass(Node* shown) {
        host->parent = shown;
        policy->Prepare(host.get(), host.get(), shown);
        policy->Layout(host.get(), host.get(), shown);
    }
    LayoutInfo* Info(Node* note) { return host->map.Get(note); }
    // How often the note's view was given back before the host was framed.
    int RecycledBeforeFraming(std::string const& name) {
        auto framed = std::find_if(log.begin(), log.end(), [](std::string const& line) {
            return line.rfind("host frame", 0) == 0;
        });
        return int(std::count(log.begin(), framed, "recycle " + name));
    }
    int Count(Log const& l, std::string const& line) {
        return int(std::count(l.begin(), l.end(), line));
    }

    std::unique_ptr<OffsetHost> host;
    std::unique_ptr<LoggingLayoutPolicy> policy;
    Log installs;
};

// ---- Frames --------------------------------------------------------------------------------

struct FrameCase {
    char const* what;
    char const* interiorScale;  // the container's; null for a top-level note
    double x, y, w, h;
    SRect expected;
};

class MapLayoutFrameTest : public MapLayoutFixture,
                           public ::testing::WithParamInterface<FrameCase> {};

TEST_P(MapLayoutFrameTest, FramesFollowTheAttributesAtTheScale) {
    FrameCase const& c = GetParam();
    host->scale = 32;
    Node* container = Placed("container", nullptr, 1, 1, 6, 4);
    if (c.interiorScale) Set(container, "InteriorScale", c.interiorScale);
    Node* note = Placed("note", c.interiorScale ? container : nullptr, c.x, c.y, c.w, c.h);
    policy->Prepare(host.get(), host.get(), nullptr);  // sets the view, lays out nothing
    LayoutInfo* info = host->map.CreateFor(note);
    info->SetInside(c.interiorScale != nullptr);
    EXPECT_EQ(policy->CalculateSize(info), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MapLayoutFrameTest,
    ::testing::Values(
        // 64 points of margin on every side of the body.
        FrameCase{"top-level", nullptr, 2, 3, 4, 1, SRect(0, 32, 256, 192)},
        FrameCase{"top-level at the origin", nullptr, 0, 0, 1, 1, SRect(-64, -64, 96, 96)},
        // From the container's item-view corner: half its size in, distances halved.
        FrameCase{"interior at 2", "2", 0, 0, 2, 1, SRect(96, 64, 128, 80)},
        FrameCase{"interior at 2, moved", "2", 2, 1, 2, 1, SRect(128, 80, 160, 96)},
        FrameCase{"interior at 0 counts as 1", "0", 0, 0, 2, 1, SRect(96, 64, 160, 96)},
        FrameCase{"interior below 0 counts as 1", "-1", 0, 0, 2, 1, SRect(96, 64, 160, 96)},
        // Departure: positions that are not numbers count as 0, and none lies past a million
        // units, so frames stay finite.
        FrameCase{"not a number", nullptr, NAN, NAN, 1, 1, SRect(-64, -64, 96, 96)},
        FrameCase{"far away", nullptr, 1e300, 0, 1, 1, SRect(32e6 - 64, -64, 32e6 + 96, 96)}));

TEST_F(MapLayoutFixture, AnInvalidRecordHasNoFrame) {
    EXPECT_TRUE(policy->CalculateSize(LayoutInfo::NullObject()).IsEmpty());
    EXPECT_TRUE(policy->CalculateSize(nullptr).IsEmpty());
}

// ---- Passes --------------------------------------------------------------------------------

TEST_F(MapLayoutFixture, AdornmentsAreInstalledFirstAndAgainAmongTheOthers) {
    Node* shown = Make("shown");
    Placed("plain", shown, 0, 0, 2, 1);
    Node* adornment = Adornment::Create(shown, nullptr, 0, 0, false);
    adornment->SetName("board");
    Pass(shown);
    ASSERT_FALSE(installs.empty());
    EXPECT_EQ(installs.front(), "top board");
    EXPECT_EQ(Count(installs, "top board"), 2);
    EXPECT_EQ(Count(installs, "top plain"), 1);
    EXPECT_TRUE(Info(adornment)->InUse());
    EXPECT_FALSE(Info(adornment)->Inside());
}

TEST_F(MapLayoutFixture, ASeparatorAndItsChildrenGetNoRecord) {
    Node* shown = Make("shown");
    Node* separator = Make("sep", shown);
    Set(separator, "Separator", "true");
    Node* under = Make("under", separator);
    Placed("plain", shown, 0, 0, 2, 1);
    Pass(shown);
    EXPECT_FALSE(Info(separator)->IsValid());
    EXPECT_FALSE(Info(under)->IsValid());
    EXPECT_EQ(installs, (Log{"top plain"}));
}

TEST_F(MapLayoutFixture, ChildrenOfMapNotesGetInteriorRecordsWithoutViews) {
    Node* shown = Make("shown");
    Node* box = Placed("box", shown, 0, 0, 6, 4);
    Node* inner = Placed("inner", box, 0, 0, 1, 1);
    Node* deeper = Make("deeper", inner);
    Pass(shown);
    LayoutInfo* info = Info(inner);
    ASSERT_TRUE(info->IsValid());
    EXPECT_TRUE(info->Inside());
    EXPECT_FALSE(info->InUse());
    EXPECT_EQ(info->MapScale(), 32.0);
    // One level only: the container draws its children, not theirs.
    EXPECT_FALSE(Info(deeper)->IsValid());
    EXPECT_EQ(Count(log, "install inner"), 0);
    EXPECT_EQ(Count(log, "install box"), 1);
}

TEST_F(MapLayoutFixture, ARecordTurningInteriorGivesBackItsViewAndTurnsBackLater) {
    Node* shown = Make("shown");
    Node* box = Placed("box", shown, 0, 0, 6, 4);
    Node* note = Placed("note", shown, 8, 0, 1, 1);
    Pass(shown);
    ASSERT_TRUE(Info(note)->InUse());
    log.clear();
    // The note moves into the container on the shown map.
    NodePosition(note).DoMoveToInternal(box, nullptr, 0, 0);
    Pass(shown);
    // Handed back while the notes are installed, before the view is framed (the pass's end
    // gives back every unused record's view again, which finds none).
    EXPECT_EQ(RecycledBeforeFraming("note"), 1);
    EXPECT_TRUE(Info(note)->Inside());
    EXPECT_FALSE(Info(note)->InUse());
    // A second pass finds it inside already.
    log.clear();
    Pass(shown);
    EXPECT_EQ(RecycledBeforeFraming("note"), 0);
    // Back on the map, it is top-level again and asks for a view.
    NodePosition(note).DoMoveToInternal(shown, nullptr, 8, 0);
    log.clear();
    Pass(shown);
    EXPECT_FALSE(Info(note)->Inside());
    EXPECT_TRUE(Info(note)->InUse());
    EXPECT_EQ(Count(log, "install note"), 1);
}

TEST_F(MapLayoutFixture, LayoutMovesTopLevelFramesByTheViewsOffset) {
    Node* shown = Make("shown");
    Node* note = Placed("note", shown, 2, 3, 4, 1);
    host->offset = SPoint(100, 50);
    Pass(shown);
    EXPECT_EQ(Info(note)->Frame(), SRect(100, 82, 356, 242));
}

TEST_F(MapLayoutFixture, ANullParentLaysOutNothing) {
    Pass(nullptr);
    EXPECT_TRUE(installs.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(MapLayoutFixture, AnEmptyMapStillCoversARoomAroundTheOrigin) {
    Node* shown = Make("shown");
    host->port = SRect(0, 0, 400, 300);
    Pass(shown);
    EXPECT_TRUE(installs.empty());
    ASSERT_FALSE(log.empty());
    // At least the port-sized room around the origin.
    SRect const covered = policy->AdjustMargins(host->BoundingBox(), host->port);
    EXPECT_TRUE(covered.Contains(SRect(-200, -150, 200, 150)));
    EXPECT_EQ(log.front(), "host frame " + layoutkit::Rect(covered) + " offset " +
                               std::to_string(int(-covered.Left())) + "," +
                               std::to_string(int(-covered.Top())));
}

// ---- The covered rectangle -----------------------------------------------------------------

struct MarginCase {
    SRect box;
    SRect port;
    SRect expected;
};

class AdjustMarginsTest : public MapLayoutFixture,
                          public ::testing::WithParamInterface<MarginCase> {};

TEST_P(AdjustMarginsTest, EveryNoteCanScrollHalfAPortPastTheEdge) {
    MarginCase const& c = GetParam();
    SRect const r = policy->AdjustMargins(c.box, c.port);
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(policy->AdjustOffset(r, c.port), SPoint(-r.Left(), -r.Top()));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, AdjustMarginsTest,
    ::testing::Values(
        // A small box: the origin's room, widened where the port is wider, then half a port.
        MarginCase{SRect(0, 0, 100, 100), SRect(0, 0, 400, 300), SRect(-550, -400, 550, 400)},
        // A box larger than the port only gains the half-port margins.
        MarginCase{SRect(-1000, -500, 3000, 2500), SRect(0, 0, 400, 300),
                   SRect(-1200, -650, 3200, 2650)},
        // Far from the origin, the box still reaches back to it.
        MarginCase{SRect(5000, 5000, 6000, 6000), SRect(0, 0, 400, 300),
                   SRect(-400, -300, 6200, 6150)}));

// ---- Null policies ---------------------------------------------------------------------------

TEST_F(MapLayoutFixture, TheNullPoliciesLayOutAndDrawNothing) {
    Node* shown = Make("shown");
    Node* note = Placed("note", shown, 0, 0, 2, 1);
    NoLayoutPolicy layout;
    layout.Prepare(host.get(), host.get(), shown);
    layout.Layout(host.get(), host.get(), shown);
    layout.Finish(host.get(), host.get(), shown);
    layout.Expand(host.get(), host.get(), NodeVector{note});
    layout.ExpandAll(host.get(), host.get(), shown);
    EXPECT_FALSE(Info(note)->IsValid());
    EXPECT_TRUE(log.empty());
    EXPECT_NE(dynamic_cast<NoLayoutPolicy*>(layout.Clone().get()), nullptr);

    NoDrawingPolicy drawing;
    RecordingDC dc;
    drawing.SetDC(&dc);
    EXPECT_EQ(drawing.GetDC(), nullptr);
    LayoutInfo* info = host->map.CreateFor(note);
    drawing.Draw(info, SRect(0, 0, 50, 50), host->map, true, true);
    drawing.Draw(&dc, info, SRect(0, 0, 50, 50), host->map, true, true);
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_TRUE(drawing.IsNoDrawingPolicy());
    EXPECT_TRUE(drawing.Clone()->IsNoDrawingPolicy());
    EXPECT_EQ(drawing.ChooseTextColor(note, PColor::Black(), PColor::White(), PColor::Black()),
              PColor::Black());
    EXPECT_EQ(drawing.Yellowed(note), PColor::White());
}

// ---- Placing moved notes alone ----------------------------------------------------------------

// A host that takes the frame and offset a pass gives it, as the map view does.
class PlacingHost : public OffsetHost {
public:
    using OffsetHost::OffsetHost;
    void SetFrameWithOffset(SRect const& frame, SPoint const& given) override {
        OffsetHost::SetFrameWithOffset(frame, given);
        offset = given;
    }
};

// A map of four rows of four notes, one of the four in the middle a container with two notes
// inside, on a host that takes the frame and offset a pass gives it.
class PlacingFixture : public MapLayoutFixture {
protected:
    void SetUp() override {
        MapLayoutFixture::SetUp();
        host = std::make_unique<PlacingHost>(log);
        host->port = SRect(0, 0, 800, 600);
        shown = Make("shown");
        host->parent = shown;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                grid.push_back(Placed("n", shown, column * 5.0, row * 4.0, 3, 2));
        for (int i = 0; i < 2; ++i) inside.push_back(Placed("i", Middle(), i * 2.0, 0, 1, 1));
    }
    // As the map view's pass runs it: every record marked unused, then the policy's pass.
    void WholePass() {
        host->map.Apply([](LayoutInfo* info) { info->SetInUse(false); });
        Pass(shown);
    }
    // Every record's frame and flags, with the host's offset.
    std::vector<std::string> Placing() {
        std::vector<std::string> all;
        for (Node* note = shown; note; note = note->Next()) {
            if (!host->map.Has(note)) continue;
            LayoutInfo* info = host->map.Get(note);
            all.push_back(layoutkit::Rect(info->Frame()) + (info->InUse() ? " used" : "") +
                          (info->Inside() ? " inside" : ""));
        }
        all.push_back(std::to_string(host->offset.x) + "," + std::to_string(host->offset.y));
        return all;
    }

public:
    Node* Middle() const { return grid[5]; }
    void Port(SRect const& port) { host->port = port; }
    void Scale(double scale) { host->scale = scale; }
    // The host moved by something other than a pass (a drag keeps its offset).
    void NudgeOffset(SPoint const& by) { host->offset = host->offset + by; }
    Node* shown = nullptr;
    NodeVector grid;
    NodeVector inside;
};

struct MovedCase {
    char const* name;
    // Changes the notes and answers those that moved.
    std::function<NodeVector(PlacingFixture&)> move;
    bool placed;
};

class PlacingMovedNotesTest : public PlacingFixture,
                              public ::testing::WithParamInterface<MovedCase> {};

// Placing the moved notes alone leaves every record and the host's offset as a whole pass does,
// or refuses and changes nothing.
TEST_P(PlacingMovedNotesTest, LeavesWhatAWholePassLeavesOrChangesNothing) {
    WholePass();
    std::vector<std::string> const before = Placing();
    NodeVector const moved = GetParam().move(*this);
    bool const placed = policy->LayOutMoved(host.get(), host.get(), shown, moved);
    EXPECT_EQ(placed, GetParam().placed);
    std::vector<std::string> const after = Placing();
    if (!placed) {
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_NE(after, before);
    WholePass();
    EXPECT_EQ(Placing(), after);
}

void Shift(Node* note, char const* name, double by) {
    NodeFacade(note).SetDouble(name, NodeFacade(note).GetDouble(name) + by);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacingMovedNotesTest,
                         ::testing::Values(MovedCase{"AMiddleNoteMovedWithinTheBox",
                                                     [](PlacingFixture& f) {
                                                         Shift(f.grid[10], "Ypos", 1.5);
                                                         return NodeVector{f.grid[10]};
                                                     },
                                                     true},
                                           MovedCase{"AContainerMovedAndResizedWithItsInterior",
                                                     [](PlacingFixture& f) {
                                                         Shift(f.Middle(), "Xpos", 0.5);
                                                         Shift(f.Middle(), "Width", 1);
                                                         return NodeVector{f.Middle()};
                                                     },
                                                     true},
                                           MovedCase{"ANoteOnTheBoxsEdgeMovedInward",
                                                     [](PlacingFixture& f) {
                                                         Shift(f.grid[0], "Xpos", 1);
                                                         return NodeVector{f.grid[0]};
                                                     },
                                                     false},
                                           MovedCase{"ANoteMovedPastTheBox",
                                                     [](PlacingFixture& f) {
                                                         Shift(f.Middle(), "Xpos", 40);
                                                         return NodeVector{f.Middle()};
                                                     },
                                                     false},
                                           MovedCase{"ANoteInsideAnother",
                                                     [](PlacingFixture& f) {
                                                         Shift(f.inside[0], "Xpos", 0.5);
                                                         return NodeVector{f.inside[0]};
                                                     },
                                                     false},
                                           MovedCase{"AfterThePortChangedSize",
                                                     [](PlacingFixture& f) {
                                                         f.Port(SRect(0, 0, 900, 600));
                                                         Shift(f.Middle(), "Xpos", 0.5);
                                                         return NodeVector{f.Middle()};
                                                     },
                                                     false}),
                         [](auto const& info) { return std::string(info.param.name); });

struct PortCase {
    char const* name;
    // Changes the port, and perhaps more, after a whole pass.
    std::function<void(PlacingFixture&)> change;
    bool moved;
};

class PlacingForThePortTest : public PlacingFixture,
                              public ::testing::WithParamInterface<PortCase> {};

// A port of another size alone moves every record as a whole pass at that size places it, by as
// much as the host's offset moved; anything more is refused and changes nothing.
TEST_P(PlacingForThePortTest, LeavesWhatAWholePassLeavesOrChangesNothing) {
    WholePass();
    SPoint const offsetBefore = host->offset;
    GetParam().change(*this);
    std::vector<std::string> const before = Placing();
    SPoint by(-1, -1);
    bool const moved = policy->PortResized(host.get(), host.get(), shown, &by);
    EXPECT_EQ(moved, GetParam().moved);
    std::vector<std::string> const after = Placing();
    if (!moved) {
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_EQ(by, host->offset - offsetBefore);
    WholePass();
    EXPECT_EQ(Placing(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacingForThePortTest,
    ::testing::Values(PortCase{"Wider", [](PlacingFixture& f) { f.Port(SRect(0, 0, 1300, 600)); },
                               true},
                      PortCase{"NarrowerAndTaller",
                               [](PlacingFixture& f) { f.Port(SRect(0, 0, 300, 900)); }, true},
                      PortCase{"TheSameSize", [](PlacingFixture&) {}, true},
                      PortCase{"AtAnotherScale",
                               [](PlacingFixture& f) {
                                   f.Port(SRect(0, 0, 1300, 600));
                                   f.Scale(48);
                               },
                               false},
                      PortCase{"AfterTheHostKeptAnotherOffset",
                               [](PlacingFixture& f) {
                                   f.Port(SRect(0, 0, 1300, 600));
                                   f.NudgeOffset(SPoint(10, 0));
                               },
                               false}),
    [](auto const& info) { return std::string(info.param.name); });

// Before any whole pass nothing was placed: only a pass can tell.
TEST_F(PlacingFixture, APortResizedBeforeAnyPassIsLeftToAPass) {
    SPoint by;
    EXPECT_FALSE(policy->PortResized(host.get(), host.get(), shown, &by));
}

}  // namespace
}  // namespace plx
