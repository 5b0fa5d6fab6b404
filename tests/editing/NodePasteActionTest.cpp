// Paste, promote and demote: the document's text before, after, undone and redone; what the
// paste asks of each note once; the names chosen from a note's text.

#include "editing/NodePasteAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/EditingFixture.h"
#include "model/ClippingFormat.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "support/RecordingActionLanguage.h"

namespace plx::test {
namespace {

// A map with A, B and C, and a shelf whose notes X, Y (holding Y1) and Z are copied as a
// clipping; X and Y1 have the prototype Proto.
class PasteActionTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
        proto = Note("Proto", 0, 30, 2, 1);
        shelf = Note("shelf", 0, 20, 20, 8);
        x = Note("X", 1, 1, 2, 1, shelf);
        y = Note("Y", 4, 3, 3, 1, shelf);
        y1 = Note("Y1", 0.5, 0.5, 1, 1, y);
        z = Note("Z", 8, 1, 1, 1, shelf);
        x->Set("Prototype", "Proto");
        y1->Set("Prototype", "Proto");
        NodeVector copied;
        for (Node* note : {x, y, z}) copied.push_back(note);
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        clipping = ClippingFormat::Get()->ToClip(doc.get(), copied);
        watched = {"Prototype"};
    }

    // The pasted notes as map children after `elder`: name and position.
    std::string Row(Node const* elder) const {
        std::string row;
        for (Node* note = elder->Brother(); note; note = note->Brother())
            row += " " + note->Name() + "@" + Num(note->GetDouble("Xpos")) + "," +
                   Num(note->GetDouble("Ypos"));
        return row;
    }

    Node* proto = nullptr;
    Node* shelf = nullptr;
    Node* x = nullptr;
    Node* y = nullptr;
    Node* y1 = nullptr;
    Node* z = nullptr;
    std::string clipping;
};

TEST_F(PasteActionTest, ThreeInARowEachGetTheOnAddOnceAndAreSelectedTogether) {
    RecordingActionLanguage language;
    map->Set("OnAdd", "added");
    std::string const before = Text();
    auto paste = std::make_unique<NodePasteAction>(clipping, map, c);
    EXPECT_TRUE(paste->IsDone());
    ASSERT_EQ(paste->Pasted().size(), 3u);
    Register(std::move(paste), "Paste");
    std::string const after = Text();
    EXPECT_EQ(RecordingActionLanguage::Lines(),
              (std::vector<std::string>{"added@X", "added@Y", "added@Z"}));
    // Widths 2, 3 and 1, half a unit apart, on one line after C.
    Node* first = c->Brother();
    std::string const row = Row(c);
    double const x0 = first->GetDouble("Xpos");
    double const y0 = first->GetDouble("Ypos");
    EXPECT_EQ(row, " X@" + Num(x0) + "," + Num(y0) + " Y@" + Num(x0 + 2.5) + "," + Num(y0) + " Z@" +
                       Num(x0 + 6) + "," + Num(y0));
    EXPECT_EQ(Selected(), " X Y Z");
    ExpectUndoRedo(before, after, "Paste");
    EXPECT_EQ(RecordingActionLanguage::Lines().size(), 3u);  // undo and redo ran none again
    map->Remove("OnAdd");
}

// The notes keep their offsets from the first; redo puts each back where the paste put it
// (departure: not in a row), after the same elder.
TEST_F(PasteActionTest, APointPasteKeepsItsOffsetsThroughUndoAndRedo) {
    std::string const before = Text();
    Register(std::make_unique<NodePasteAction>(clipping, map, a, SPoint(10, 5)), "Paste");
    std::string const after = Text();
    EXPECT_EQ(Row(a).substr(0, 27), " X@10,5 Y@13,7 Z@17,5 B@4,1");
    ExpectUndoRedo(before, after, "Paste");
}

TEST_F(PasteActionTest, APointPasteGivesDescendantsTheirPrototypes) {
    Register(std::make_unique<NodePasteAction>(clipping, map, a, SPoint(10, 5)), "Paste");
    Node* pastedX = a->Brother();
    Node* pastedY1 = pastedX->Brother()->Son();
    ASSERT_NE(pastedY1, nullptr);
    EXPECT_EQ(pastedX->GetPrototype(), proto);
    EXPECT_EQ(pastedY1->GetPrototype(), proto);
}

TEST_F(PasteActionTest, UndoSelectsTheElder) {
    Register(std::make_unique<NodePasteAction>(clipping, map, b), "Paste");
    manager.Undo();
    EXPECT_EQ(Selected(), " B");
}

TEST_F(PasteActionTest, TextThatIsNoClippingPastesNothingAndStaysNotDone) {
    std::string const before = Text();
    NodePasteAction paste("no clipping", map, a);
    EXPECT_FALSE(paste.IsDone());
    EXPECT_TRUE(paste.Pasted().empty());
    paste.Redo();
    paste.Undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(PasteActionTest, PromoteLiftsTheChildrenAfterTheNote) {
    Node* box = Note("box", 0, 10, 10, 5, map);
    Note("D", 1, 1, 2, 1, box);
    Note("E", 4, 1, 2, 1, box);
    Note("F", 7, 1, 2, 1, box);
    std::string const before = Text();
    Register(std::make_unique<NodePromoteAction>(box), "Promote");
    std::string const after = Text();
    EXPECT_EQ(box->Son(), nullptr);
    EXPECT_EQ(box->Brother()->Name(), "D");
    EXPECT_EQ(box->Brother()->Brother()->Name(), "E");
    ExpectUndoRedo(before, after, "Promote");
}

// Departure: undo puts each sibling back after its old elder; moving it to its old position
// alone would put the first before the note.
TEST_F(PasteActionTest, DemoteMakesTheFollowingSiblingsTheLastChildren) {
    Node* d = Note("D", 1, 12, 2, 1, map);
    Node* e = Note("E", 4, 12, 2, 1, map);
    std::string const before = Text();
    Register(std::make_unique<NodeDemoteAction>(b), "Demote");
    std::string const after = Text();
    EXPECT_EQ(b->Son(), c);
    EXPECT_EQ(c->Brother(), d);
    EXPECT_EQ(d->Brother(), e);
    ExpectUndoRedo(before, after, "Demote");
}

struct NameCase {
    std::string label;
    std::string text;
    std::string name;
};

class ChooseNameTest : public EditingFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ChooseNameTest, TheNameIsTheFirstSentenceCutAtByte256) {
    Node* note = Note("n");
    NodeText(note).SetText(GetParam().text);
    NodePasteAction probe("", nullptr, nullptr);
    EXPECT_EQ(probe.ChooseName(note), GetParam().name);
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

INSTANTIATE_TEST_SUITE_P(
    Paste, ChooseNameTest,
    ::testing::Values(
        NameCase{"Sentence", " A short sentence. And more text.", "A short sentence."},
        NameCase{"Question", "Why?\nBecause.", "Why?"},
        NameCase{"None", "  nothing ends here  ", "nothing ends here"},
        NameCase{"FullStopPastByte300",
                 Repeat('x', 250) + " " + Repeat('y', 20) + " " + Repeat('z', 40) + ".",
                 Repeat('x', 250) + " " + Repeat('y', 20)},
        // The two bytes of "é" stand at 255 and 256: the cut moves back before them.
        NameCase{"MultibyteAt256", Repeat('a', 255) + "\xC3\xA9" + Repeat('b', 50) + ".",
                 Repeat('a', 255)}),
    [](::testing::TestParamInfo<NameCase> const& info) { return info.param.label; });

}  // namespace
}  // namespace plx::test
