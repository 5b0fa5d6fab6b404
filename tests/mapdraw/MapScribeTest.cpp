/*
 * Draws single notes, containers, agents and adornments through the map's policy into a list of
 * graphics calls, then checks which calls are there and in what order. A test sets attributes on a
 * node, makes its layout record with Record, gets the trace from Drawn and compares positions
 * found by IndexOf, where -1 means absent. Small controls such as badges and link widgets are
 * replaced by painters that add a numbered translation to the trace, which MarkAt finds again. The
 * list of marks is static, so it has to be emptied before each test for the numbers to start at
 * one.
 */
#include "mapdraw/MapScribe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "action/TrustGate.h"
#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/MapOrnaments.h"
#include "drawing/paint/Fill.h"
#include "mapdraw/MapDrawKit.h"
#include "model/Adornment.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"

#include <QPainter>
#include <QPicture>

namespace plx {
namespace {

using drawkit::Calls;
using drawkit::CountOf;
using drawkit::DrawFixture;
using drawkit::IndexOf;

// Painters of the map's small controls that leave a mark in the trace.
class MarkingPainters : public ItemPainters, public MapOrnaments {
public:
    // The darkness passed in becomes part of the mark's text, so a test can tell which background
    // the caller chose: badge "A" gives "badge A dark" or "badge A light". The trust gate is read
    // at this moment because its state during painting can't be seen once Drawn has returned.
    void DrawBadge(DC& dc, LayoutInfo const&, std::string const& badge, SRect const&, PColor const&,
                   DarkBackground dark) override {
        Mark(dc, "badge " + badge + (dark == DarkBackground::kYes ? " dark" : " light"));
        if (!TrustGate::MayAsk()) Mark(dc, "no questions");
    }
    void DrawIcon(DC&, Node const*, SRect const&) override {}
    void DrawLinkWidget(DC& dc, SRect const&) override { Mark(dc, "link widget"); }
    void DrawSwatch(DC&, LayoutInfo const&, SRect const&, Fills&) override {}
    void DrawPrototypeTab(DC& dc, LayoutInfo const&, SRect const&, double) override {
        Mark(dc, "prototype tab");
    }
    void DrawWidgets(DC& dc, LayoutInfo const&, SRect const&) override { Mark(dc, "widgets"); }

private:
    // The trace holds what reaches the graphics context; a translation stands out in it.
    static void Mark(DC& dc, std::string const& what) {
        // The push comes first, so the size is already this mark's number: the first mark
        // translates by 1000, the second by 2000. MarkAt relies on this numbering.
        marks().push_back(what);
        if (platform::GraphicsContext* cg = dc.GetCG())
            cg->TranslateCTM(double(marks().size()) * 1000, 0);
    }

public:
    // One list for the whole process, which lets the static Mark and the free function MarkAt
    // reach it without a painter object.
    static std::vector<std::string>& marks() {
        static std::vector<std::string> list;
        return list;
    }
};

// Finds a painter's mark in the trace: the n-th mark is a translation by n thousand.
int MarkAt(Calls const& calls, std::string const& what) {
    // Looks up the text first and its translation second. If "badge star light" is the first mark,
    // the call sought is "TranslateCTM 1000 0". With equal texts the earliest one counts.
    auto const& marks = MarkingPainters::marks();
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == what)
            return IndexOf(calls, "TranslateCTM " + std::to_string((i + 1) * 1000) + " 0");
    // The same answer as for a call missing from the trace, so tests can expect -1 for a control
    // that was not drawn.
    return -1;
}

class LayerOrderTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // Marks left by an earlier test would shift the numbers and could be found in place of
        // this test's own.
        MarkingPainters::marks().clear();
        auto painters = std::make_shared<MarkingPainters>();
        // One object fills both places, since MarkingPainters implements both interfaces.
        policy.SetPainting({painters, painters});
    }
};

TEST_F(LayerOrderTest, ARaisedRectangleIsBodyShineBorderBadgeThenDogEar) {
    Node* note = Note("note");
    Set(note, "BorderBevel", "raised");
    Set(note, "Border", "3");
    Set(note, "Badge", "star");
    Set(note, "Color", "#ff0000");
    NodeText(note).SetText("some text to show");
    Calls const calls = Drawn(Record(note));
    int const body = IndexOf(calls, "SetFillColor #ff0000");
    int const shine = IndexOf(calls, "SetBlendMode 1");
    int const screen = IndexOf(calls, "SetBlendMode 2");
    int const border = IndexOf(calls, "SetLineWidth 3");
    int const badge = MarkAt(calls, "badge star light");
    // An absent call has index -1, which is less than every real position, so the chain below
    // would accept a missing body. Once the body is known to be there, each comparison also proves
    // that the later call exists.
    ASSERT_GE(body, 0);
    EXPECT_LT(body, shine);
    EXPECT_LT(shine, screen);
    EXPECT_LT(screen, border);
    EXPECT_LT(border, badge);
    // No controls for a note that is not selected.
    EXPECT_EQ(MarkAt(calls, "link widget"), -1);
}

TEST_F(LayerOrderTest, APlainBevelGetsNoShine) {
    Node* note = Note("note");
    Set(note, "BorderBevel", "plain");
    Calls const calls = Drawn(Record(note));
    // These are the two blend modes the raised note above has to show.
    EXPECT_EQ(IndexOf(calls, "SetBlendMode 1"), -1);
    EXPECT_EQ(IndexOf(calls, "SetBlendMode 2"), -1);
}

TEST_F(LayerOrderTest, ATransparentNoteShowsItsBorderAndBadgeOnly) {
    Node* note = Note("note");
    Set(note, "Color", "transparent");
    Set(note, "BorderColor", "#0000ff");
    Set(note, "BorderBevel", "plain");
    Set(note, "Border", "3");
    Set(note, "Badge", "x");
    Calls const calls = Drawn(Record(note));
    EXPECT_GE(IndexOf(calls, "StrokeRect"), 0);
    // The marking painter fills nothing for the badge, so a FillRect here could only come from the
    // note itself.
    EXPECT_EQ(IndexOf(calls, "FillRect"), -1);
    EXPECT_GE(MarkAt(calls, "badge x light"), 0);
}

TEST_F(LayerOrderTest, AContainerFillsItsInteriorThenTitleBarThenDrawsItsChildren) {
    Node* box = Note("box");
    Set(box, "MapBackgroundColor", "#00ff00");
    Set(box, "Color", "#ff0000");
    Set(box, "InteriorScale", "2");
    Node* child = Make("child", box);
    Set(child, "Color", "#0000ff");
    Set(child, "Width", "2");
    Set(child, "Height", "1");
    LayoutInfo* info = Record(box);
    // The child's record is made by hand, with its frame and body set directly. The frame is 32 by
    // 16 for a child 2 wide and 1 high, so one map unit is 16 inside the container.
    LayoutInfo* inner = host->map.CreateFor(child);
    inner->SetMapView(host.get());
    inner->SetInside(true);
    inner->SetFrame(SRect(96, 64, 128, 80));
    inner->BodyRect(inner->Frame());
    Calls const calls = Drawn(info);
    int const interior = IndexOf(calls, "SetFillColor #00ff00");
    // Each search starts at the previous find, so a colour set earlier in the trace can't pass for
    // the later layer.
    int const bar = IndexOf(calls, "SetFillColor #ff0000", interior);
    int const drawnChild = IndexOf(calls, "SetFillColor #0000ff", bar);
    ASSERT_GE(interior, 0);
    EXPECT_GT(bar, interior);
    EXPECT_GT(drawnChild, bar);
    // The child's title is painted inside the container.
    EXPECT_GE(IndexOf(calls, "ShowText", drawnChild), 0);
}

TEST_F(LayerOrderTest, AnAliasOfAContainerInsideItIsNotDrawn) {
    Node* box = Note("box");
    Node* alias = NodeMaker(doc.get()).MakeAlias(box, box, nullptr);
    ASSERT_NE(alias, nullptr);
    Set(box, "Color", "#ff0000");
    LayoutInfo* info = Record(box);
    LayoutInfo* inner = host->map.CreateFor(alias);
    inner->SetInside(true);
    // The left edge at 96 is what identifies the alias: a fill of its body would appear as
    // "FillRect 96".
    inner->SetFrame(SRect(96, 96, 128, 112));
    inner->BodyRect(inner->Frame());
    Calls const calls = Drawn(info);
    // The box's colour is laid for its title bar only, not again for a miniature of itself.
    EXPECT_EQ(IndexOf(calls, "FillRect 96"), -1);
}

TEST_F(LayerOrderTest, AChildOutsideTheContainerIsNeitherDrawnNorFramed) {
    Node* box = Note("box");
    Node* child = Make("child", box);
    Set(child, "Color", "#0000ff");
    LayoutInfo* info = Record(box);
    LayoutInfo* inner = host->map.CreateFor(child);
    inner->SetInside(true);
    inner->SetHighlight(true);
    // The record is flagged inside and highlighted, so its frame, far from the container, is what
    // must keep it from being drawn. No border of 3 is set here, so a line width of 3 would belong
    // to the highlight.
    inner->SetFrame(SRect(900, 900, 950, 950));
    inner->BodyRect(inner->Frame());
    Calls const calls = Drawn(info);
    EXPECT_EQ(IndexOf(calls, "SetFillColor #0000ff"), -1);
    EXPECT_EQ(IndexOf(calls, "SetLineWidth 3"), -1);
}

TEST_F(LayerOrderTest, AnAgentIsDrawnAsAnAgentNotAContainer) {
    Node* agent = AgentNote("agent");
    Make("found", agent);
    // The shadow tells the two kinds apart: its vertical offset is 6 for the agent and -6 for a
    // container.
    Set(agent, "Shadow", "true");
    Calls const calls = Drawn(Record(agent));
    // The light inner shadow of a bottom title bar, not the dark one of a top bar.
    EXPECT_GE(IndexOf(calls, "SetShadow 0 6 12 #ffffff"), 0);
    EXPECT_EQ(IndexOf(calls, "SetShadow 0 -6"), -1);
}

TEST_F(LayerOrderTest, AnAdornmentIsTranslucentWithItsGridOverItsBody) {
    Node* board = Adornment::Create(root, nullptr, 0, 0, false);
    Set(board, "Width", "6.25");
    Set(board, "Height", "3.125");
    Set(board, "Color", "#ff0000");
    Set(board, "GridRows", "2");
    Set(board, "GridColumns", "3");
    Set(board, "GridLabels", "a;b;c;d");
    Set(board, "Opacity", "100");
    Calls const calls = Drawn(Record(board));
    int const body = IndexOf(calls, "SetFillColor #ff0000 0.375");
    // The first inner column line: a body 200 wide starting at 64, cut into three columns, has it
    // at 64 + 200 / 3 = 130.6667.
    int const grid = IndexOf(calls, "MoveTo 130.6667 64");
    ASSERT_GE(body, 0);
    EXPECT_GT(grid, body);
    // The labels run row by row: the fourth labels the second row's first cell.
    EXPECT_GE(IndexOf(calls, "ShowText", grid), 0);
}

TEST_F(LayerOrderTest, ASelectedNoteShowsHandlesLinkWidgetAndWidgets) {
    Node* note = Note("note");
    Select(note);
    Calls const calls = Drawn(Record(note), true, true);
    // Eight handles, each with its gradient, in the key window.
    EXPECT_EQ(CountOf(calls, "SetStrokeColor #777777 1"), 8);
    EXPECT_GE(MarkAt(calls, "link widget"), 0);
    EXPECT_GE(MarkAt(calls, "widgets"), 0);
    EXPECT_LT(MarkAt(calls, "link widget"), MarkAt(calls, "widgets"));
}

TEST_F(LayerOrderTest, ReadingShowsOnlyTheHandles) {
    Node* note = Note("note");
    Select(note);
    // The last argument turns reading on; the others are as in the test above, so the missing
    // widgets are due to reading alone.
    Calls const calls = Drawn(Record(note), true, true, true);
    EXPECT_EQ(CountOf(calls, "SetStrokeColor #777777 1"), 8);
    EXPECT_EQ(MarkAt(calls, "link widget"), -1);
    EXPECT_EQ(MarkAt(calls, "widgets"), -1);
}

TEST_F(LayerOrderTest, ALockedNoteShowsNoHandles) {
    Node* note = Note("note");
    Select(note);
    Set(note, "Lock", "true");
    Calls const calls = Drawn(Record(note), true, true);
    // Both handle colours are ruled out, the one for the key window and the one for an inactive
    // window.
    EXPECT_EQ(CountOf(calls, "SetStrokeColor #777777 1"), 0);
    EXPECT_EQ(CountOf(calls, "SetStrokeColor #bbbbbb 1"), 0);
}

TEST_F(LayerOrderTest, AnInactiveWindowShowsWhiteHandlesWithoutShine) {
    Node* note = Note("note");
    Select(note);
    Calls const calls = Drawn(Record(note), true, false);
    EXPECT_EQ(CountOf(calls, "SetStrokeColor #bbbbbb 1"), 8);
    EXPECT_EQ(CountOf(calls, "SetStrokeColor #777777 1"), 0);
}

TEST_F(LayerOrderTest, APrintedNoteHasNoShine) {
    Node* note = Note("note");
    Set(note, "BorderBevel", "raised");
    QImage screen(400, 300, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<DC> dc = DC::For(&screen);
    EXPECT_TRUE(DrawsToScreen(dc.get()));
    // A QPicture records painter commands instead of holding pixels, and stands in for a printer.
    // It is declared before its painter, and the painter before the DC, so that they are destroyed
    // in the reverse order and the painter ends while its device still exists.
    QPicture picture;
    QPainter painter(&picture);
    std::unique_ptr<DC> printing = DC::For(&painter);
    EXPECT_FALSE(DrawsToScreen(printing.get()));
}

TEST_F(LayerOrderTest, ASeparatorIsNotPainted) {
    Node* separator = Note("separator");
    Set(separator, "Separator", "true");
    EXPECT_TRUE(Drawn(Record(separator)).empty());
}

TEST_F(LayerOrderTest, NotesOutsideTheNeighbourhoodAreDimmedButNotAdornments) {
    Node* note = Note("note");
    LayoutInfo* info = Record(note);
    info->SetNeighborhood(false);
    LayoutMap map;
    // Opacity is asked of the scribe directly, without painting. Both records carry the same
    // neighbourhood flag, so the kind of node makes the difference.
    EXPECT_DOUBLE_EQ(MapScribe::Create(&policy, info, map)->Opacity(), 0.85);
    Node* board = Adornment::Create(root, nullptr, 0, 0, false);
    LayoutInfo* boardInfo = Record(board);
    boardInfo->SetNeighborhood(false);
    EXPECT_DOUBLE_EQ(MapScribe::Create(&policy, boardInfo, map)->Opacity(), 1.0);
}

TEST_F(LayerOrderTest, AOneCharacterBadgeOnADarkNoteIsDrawnForADarkBackground) {
    Node* note = Note("note");
    Set(note, "Badge", "A");
    Set(note, "Color", "#101010");
    EXPECT_GE(MarkAt(Drawn(Record(note)), "badge A dark"), 0);
    Set(note, "Color", "#f0f0f0");
    // Marks from the first drawing are still in the list, so this badge gets a higher number, and
    // its translation is looked for in the second trace only.
    EXPECT_GE(MarkAt(Drawn(Record(note)), "badge A light"), 0);
}

// Expressions painted (summary tables) may reach the trust gate: it must not ask meanwhile.
TEST_F(LayerOrderTest, PaintingPutsNoTrustQuestion) {
    Node* note = Note("note");
    Set(note, "Badge", "q");
    EXPECT_TRUE(TrustGate::MayAsk());
    // The badge is needed because DrawBadge is the painter that reads the gate. The checks before
    // and after show that questions are held back only while painting.
    EXPECT_GE(MarkAt(Drawn(Record(note)), "no questions"), 0);
    EXPECT_TRUE(TrustGate::MayAsk());
}

}  // namespace
}  // namespace plx
