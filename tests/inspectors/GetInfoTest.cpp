// Get Info's popover and its panel list: the nine names, the panel chosen from the document's
// GetInfoPane and kept there, the agent editor, no note, dimmed names, the popover's width, and
// the popover closing once its note has gone (an agent's worker taking the shown alias away).

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include <string>
#include <vector>

#include "inspectors/GetInfoFixture.h"
#include "support/CaseName.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextWindowController.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx {
namespace {

using GetInfoPopover = test::GetInfoFixture;

TEST_F(GetInfoPopover, TheListHoldsTheNineNamesInOrder) {
    InfoController& shown = Open(note);
    std::vector<std::string> const expected{"agent",   "attributes", "book", "info", "map",
                                            "similar", "text",       "url",  "words"};
    EXPECT_EQ(shown.Panels()->Names(), expected);
    ASSERT_EQ(shown.PaneList()->count(), GetInfoPanels::kCount);
    for (int row = 0; row < GetInfoPanels::kCount; ++row)
        EXPECT_EQ(shown.PaneList()->item(row)->text().toStdString(), expected[std::size_t(row)]);
    EXPECT_TRUE(shown.PopoverShown());
    EXPECT_EQ(shown.NameField()->text().toStdString(), "Letter");
}

struct StoredPaneCase {
    char const* label;
    char const* stored;
    int row;
};

class GetInfoStoredPane : public GetInfoPopover,
                          public ::testing::WithParamInterface<StoredPaneCase> {};

// The stored name opens its row; a name that is none of the nine (compared exactly) opens row
// 0, which is then stored.
TEST_P(GetInfoStoredPane, OpensOnTheStoredPanel) {
    Store(GetParam().stored);
    InfoController& shown = Open(note);
    EXPECT_EQ(shown.SelectedPanel(), GetParam().row);
    EXPECT_EQ(shown.CurrentPanel(), shown.PaneForRow(GetParam().row));
    EXPECT_EQ(StoredPane(), RowName(shown, GetParam().row));
}

StoredPaneCase const kStoredPanes[] = {
    {"words", "words", 8}, {"map", "map", 4},          {"info", "info", 3},
    {"empty", "", 0},      {"unknown", "nonsense", 0}, {"other_case", "Words", 0},
};
INSTANTIATE_TEST_SUITE_P(Names, GetInfoStoredPane, ::testing::ValuesIn(kStoredPanes),
                         test::CaseName());

TEST_F(GetInfoPopover, AChosenPanelIsTheNextGetInfosInTheDocument) {
    Store("words");
    InfoController& first = Open(note);
    first.PaneList()->setCurrentRow(4);
    EXPECT_EQ(first.CurrentPanel(), first.Panels()->PanelWithName("map"));
    EXPECT_EQ(StoredPane(), "map");
    first.Close();
    InfoController& next = Open(other);
    EXPECT_EQ(next.SelectedPanel(), 4);
    EXPECT_EQ(next.CurrentPanel(), next.Panels()->PanelWithName("map"));
}

TEST_F(GetInfoPopover, TheAgentEditorOpensOnAgentWhateverIsStored) {
    Store("words");
    InfoController& shown = Open(note);
    shown.EditAgent();
    EXPECT_EQ(shown.SelectedPanel(), 0);
    EXPECT_EQ(shown.CurrentPanel(), shown.Panels()->PanelWithName("agent"));
    EXPECT_EQ(StoredPane(), "agent");
}

// Without a note: the attributes row, the empty name, nothing installed and nothing stored.
TEST_F(GetInfoPopover, WithoutANoteTheAttributesRowAndNothingStored) {
    Store("words");
    InfoController& shown = Open(nullptr);
    EXPECT_EQ(shown.SelectedPanel(), 1);
    EXPECT_EQ(shown.CurrentPanel(), nullptr);
    EXPECT_TRUE(shown.NameField()->text().isEmpty());
    EXPECT_EQ(StoredPane(), "words");
}

// A note without a URL or an address: "url" and "map" are dimmed, unless selected.
TEST_F(GetInfoPopover, InactivePanelsAreDimmedUnlessSelected) {
    Store("info");
    InfoController& shown = Open(note);
    QColor const grey = QColor::fromRgba64(0x7777, 0x7777, 0x7777);
    auto colour = [&](int row) { return shown.PaneList()->item(row)->foreground().color(); };
    auto dimmed = [&](int row) {
        return shown.PaneList()->item(row)->foreground().style() != Qt::NoBrush &&
               colour(row) == grey;
    };
    EXPECT_TRUE(dimmed(7)) << "url";
    EXPECT_TRUE(dimmed(4)) << "map";
    EXPECT_FALSE(dimmed(3)) << "info, selected";
    EXPECT_FALSE(dimmed(1)) << "attributes";
    shown.PaneList()->setCurrentRow(7);
    EXPECT_FALSE(dimmed(7)) << "url, selected";
    EXPECT_TRUE(dimmed(4));
    // The registry's cells say the same.
    EXPECT_TRUE(shown.Panels()->ObjectValue(4, 7).dimmed);
    EXPECT_FALSE(shown.Panels()->ObjectValue(7, 7).dimmed);
}

TEST_F(GetInfoPopover, APanel400WideMakesThePopover570Wide) {
    Store("info");
    InfoController& shown = Open(note);
    PlxInfoPanelController* words = shown.Panels()->PanelWithName("words");
    words->setParent(nullptr);
    words->resize(400, 300);
    shown.Install(words);
    EXPECT_EQ(shown.View()->width(), 570);
}

// After the registry's WillClose the list's cells are empty.
TEST_F(GetInfoPopover, AClosedPopoversCellsAreEmpty) {
    InfoController& shown = Open(note);
    shown.Close();
    EXPECT_FALSE(shown.PopoverShown());
    EXPECT_TRUE(shown.Panels()->PopoverHasClosed());
    EXPECT_EQ(shown.Panels()->ObjectValue(3, -1).text, "");
}

// The popover follows its note: deleted on the main thread, or an alias taken away by an agent's
// worker, the note is gone and the popover closes.
TEST_F(GetInfoPopover, ANoteDeletedClosesThePopover) {
    InfoController& shown = Open(note);
    Hide(note);
    Settle();
    EXPECT_FALSE(shown.PopoverShown());
    EXPECT_EQ(shown.GetNode(), nullptr);
}

TEST_F(GetInfoPopover, AnAgentRemovingTheShownAliasClosesThePopover) {
    Node* alias = NodeMaker(hypertext).MakeAlias(note, hypertext->Root(), nullptr);
    ASSERT_NE(alias, nullptr);
    InfoController& shown = Open(alias);
    ASSERT_TRUE(shown.PopoverShown());
    PlxDocument::SharedWorkQueue()->Sync([alias] { Hide(alias); });
    EXPECT_TRUE(shown.PopoverShown()) << "closed on the main thread";
    Settle();
    EXPECT_FALSE(shown.PopoverShown());
}

TEST_F(GetInfoPopover, ANoteInsideADeletedContainerClosesThePopover) {
    Node* inside = NodeMaker(hypertext).Make("inside", other, nullptr);
    InfoController& shown = Open(inside);
    Hide(other);
    Settle();
    EXPECT_FALSE(shown.PopoverShown());
}

// A text window's Get Info (its menu command) opens the popover it was given for its note.
TEST_F(GetInfoPopover, ATextWindowOpensGetInfoForItsNote) {
    std::vector<PlxTextWindowController*> opened =
        PlxTextWindowController::Open({note}, [] { return std::make_unique<InfoController>(); });
    ASSERT_EQ(opened.size(), 1u);
    QPointer<PlxTextWindowController> window(opened.front());
    EXPECT_TRUE(window->Pane().TextView()->TryToPerform("getInfo:", nullptr));
    auto* shown = dynamic_cast<InfoController*>(window->Pane().ShownInfo());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetNode(), note);
    EXPECT_TRUE(shown->PopoverShown());
    platform::DeleteTopLevelWindow(window);
}

}  // namespace
}  // namespace plx
