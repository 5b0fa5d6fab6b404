// The rest of an adornment: the notes on it, the rows a smart adornment lays them out in, the
// relative places a sticky one keeps across a resize, and its copy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Adornment.h"
#include "model/AdornmentValet.h"
#include "model/MapFixture.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"

namespace plx {
namespace {

using test::MapFixture;

class AdornmentValetTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        Declare("Sticky", AttributeType::kBoolean, true);
        // Declared as "true", so the false that a clone answers in the last test has to come from
        // cloning.
        Declare("Searchable", AttributeType::kBoolean, true, "true");
        Declare("Subtitle", AttributeType::kString, true);
    }
    SPoint Position(Node* note) const {
        return SPoint(note->GetDouble("Xpos"), note->GetDouble("Ypos"));
    }
    // Null for a note that is not an adornment; the callers here pass only notes made by Adorn.
    Adornment* AsAdornment(Node* note) const { return dynamic_cast<Adornment*>(note); }
};

TEST_F(AdornmentValetTest, NotesOnItLeaveOutAdornmentsHiddenNotesAndNotesBeside) {
    Node* adornment = Adorn("ad", 0, 0, 10, 6);
    Node* on = At("on", 1, 1);
    // Starts at 10, exactly the adornment's right edge, so it touches and is not on it. The second
    // adornment lies fully inside and is left out for its kind.
    Node* beside = At("beside", 10, 1);
    Node* hidden = At("hidden", 2, 2);
    hidden->Hide();
    Adorn("other", 1, 1, 2, 2);
    Node* later = At("later", 3, 3);
    NodeVector const found = AsAdornment(adornment)->NodesOnAdornment();
    // The notes come in child order, with the left out ones skipped.
    std::vector<Node*> const expected{on, later};
    EXPECT_EQ(std::vector<Node*>(found.begin(), found.end()), expected);
    (void)beside;
}

TEST_F(AdornmentValetTest, FlowsNotesInRowsBelowTheTitleBandAndCascadesWhatDoesNotFit) {
    Node* adornment = Adorn("ad", 0, 0, 10, 3);
    NodeVector notes;
    // All six start at 20, 20, far off the adornment, so each expected place is the result of the
    // layout.
    for (int i = 0; i < 6; ++i) notes.push_back(At("n" + std::to_string(i), 20, 20, 3, 1));
    // The valet comes before the final height because that height is worked out from its title
    // band. The height must be set before Do.
    AdornmentValet valet(adornment, notes);
    double const band = valet.TitleBand();
    ASSERT_GT(band, 0.0);
    // Room for two rows of notes 1 high, 0.5 apart, and not for a third.
    adornment->SetDouble("Height", band + 2);
    valet.Do();
    // Two rows of two (the third of a row would reach past 9.5); then the cascade from the
    // corner, 0.1 further each.
    std::vector<SPoint> const expected{SPoint(0.5, band),       SPoint(4.0, band),
                                       SPoint(0.5, band + 1.5), SPoint(4.0, band + 1.5),
                                       SPoint(0.5, 1.0),        SPoint(0.6, 1.1)};
    // Columns start at 0.5 and 0.5 + 3 + 0.5 = 4.0; a third would run from 7.5 to 10.5. Rows are 1
    // + 0.5 = 1.5 apart, and the fifth and sixth notes form the cascade.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(Position(notes.at(i)).x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(Position(notes.at(i)).y, expected[i].y, 1e-12) << i;
    }
}

struct SmartCase {
    char const* name;
    // Empty stands for an adornment without a query.
    std::string query;
    double priority;
    bool laidOut;
};

class SmartLayoutTest : public AdornmentValetTest,
                        public ::testing::WithParamInterface<SmartCase> {};

TEST_P(SmartLayoutTest, LaysOutOnlyWithAQueryAndAPriorityOfZeroOrMore) {
    SmartCase const c = GetParam();
    Node* adornment = Adorn("ad", 0, 0, 10, 6);
    NodeFacade(adornment).SetString("AgentQuery", c.query);
    adornment->SetDouble("AgentPriority", c.priority);
    // Already on the adornment, from 6 to 9 across and 4 to 5 down, so being on it is not enough
    // to be laid out.
    Node* note = At("note", 6, 4, 3, 1);
    {
        // Cleanup runs with the model held, and the inner block lets go again before the results
        // are read.
        ModelHold hold(adornment->Lock());
        adornment->Cleanup(false);
    }
    EXPECT_EQ(Position(note) != SPoint(6, 4), c.laidOut);
    if (c.laidOut) {
        // Only the left margin is fixed here; the height of the row depends on the title band.
        EXPECT_DOUBLE_EQ(Position(note).x, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SmartLayoutTest,
                         ::testing::Values(SmartCase{"Query", "$Name==\"note\"", 1, true},
                                           SmartCase{"PriorityZero", "$Name==\"note\"", 0, true},
                                           SmartCase{"PriorityNegative", "$Name==\"note\"", -1,
                                                     false},
                                           SmartCase{"NoQuery", "", 1, false}),
                         [](auto const& info) { return std::string(info.param.name); });

struct ResizeCase {
    char const* name;
    bool sticky;
    // How often WillResize is called before the one resize.
    int willResizeCalls;
    double newWidth;
    double expectedX;  // the note's Xpos afterwards
};

class StickyResizeTest : public AdornmentValetTest,
                         public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(StickyResizeTest, KeepsTheNotesAtTheirRelativePlaces) {
    ResizeCase const c = GetParam();
    Node* adornment = Adorn("ad", 0, 0, 10, 10);
    adornment->SetBoolean("Sticky", c.sticky);
    // Centred 2.5 from the left edge.
    Node* note = At("note", 2, 4, 1, 1);
    // Has to come before the new width is set, as the relative places are taken from the old one.
    // A second call must not add a second record for the note.
    for (int i = 0; i < c.willResizeCalls; ++i) adornment->WillResize();
    EXPECT_EQ(AsAdornment(adornment)->ResizeRecords().size(), c.sticky ? 1u : 0u);
    adornment->SetDouble("Width", c.newWidth);
    adornment->DidResize();
    // The centre is at 2 + 0.5 = 2.5, a quarter of 10. At width 20 it belongs at 5, so the left
    // edge is at 4.5; at width 5 it belongs at 1.25, which gives 0.75. Without Sticky the note
    // stays at 2.
    EXPECT_DOUBLE_EQ(note->GetDouble("Xpos"), c.expectedX);
    EXPECT_DOUBLE_EQ(note->GetDouble("Ypos"), 4);
    // DidResize uses the records up, so the next resize starts from new ones.
    EXPECT_TRUE(AsAdornment(adornment)->ResizeRecords().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StickyResizeTest,
    ::testing::Values(ResizeCase{"Wider", true, 1, 20, 4.5},
                      // Asked twice before the resize, it still moves each note once.
                      ResizeCase{"AskedTwice", true, 2, 20, 4.5},
                      ResizeCase{"NotSticky", false, 1, 20, 2},
                      ResizeCase{"Narrower", true, 1, 5, 0.75}),
    [](auto const& info) { return std::string(info.param.name); });

// A place relative to a width of 0 would need a division by zero, so no record may be made.
TEST_F(AdornmentValetTest, AZeroSizedStickyAdornmentRecordsNothing) {
    Node* adornment = Adorn("ad", 0, 0, 0, 10);
    adornment->SetBoolean("Sticky", true);
    At("note", 0, 4, 1, 1);
    adornment->WillResize();
    EXPECT_TRUE(AsAdornment(adornment)->ResizeRecords().empty());
}

TEST_F(AdornmentValetTest, ACloneIsAnAdornmentNotSearchableWithItsNameKept) {
    for (std::string const name : {"", "Region"}) {
        Node* adornment = Adorn(name, 0, 0, 4, 4);
        adornment->SetBoolean("Sticky", true);
        std::unique_ptr<Node> copy = adornment->Clone(0);
        // Must stop the test on failure, since the last check uses the same cast without testing
        // it.
        ASSERT_NE(dynamic_cast<Adornment*>(copy.get()), nullptr) << name;
        EXPECT_TRUE(copy->IsAdornment());
        EXPECT_FALSE(copy->GetBoolean("Searchable"));
        EXPECT_TRUE(copy->IsSticky());
        // An adornment without a name must not be given one by cloning.
        if (name.empty()) {
            EXPECT_EQ(copy->Name(), "");
        }
        EXPECT_TRUE(dynamic_cast<Adornment*>(copy.get())->ResizeRecords().empty());
    }
}

}  // namespace
}  // namespace plx
