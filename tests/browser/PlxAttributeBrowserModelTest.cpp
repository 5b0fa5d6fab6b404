/*
 * Exercises the browser's model as a whole: its settings, the edits made through its rows, the
 * menus it fills, its export and its delayed rebuild. A test normally makes notes, calls Browse to
 * build the rows and then acts on row numbers, where row 0 is a group and its notes follow.
 * Changes to notes leave the rows as they were until the model is marked for sorting and updated.
 * The fake controller supplies the undo manager and counts the calls the model makes back to it.
 */
#include "browser/PlxAttributeBrowserModel.h"

#include <gtest/gtest.h>

#include <QFont>

#include <functional>
#include <string>
#include <vector>

#include "browser/BrowserFixture.h"
#include "browser/FakeBrowserController.h"
#include "action/Stamp.h"
#include "mapinteraction/FontConverter.h"
#include "model/Hypertext.h"
#include "model/HypertextSelection.h"
#include "model/NodeExport.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"

namespace plx {
namespace {

using Rows = std::vector<std::string>;

class BrowserModelTest : public test::BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        // The two must know each other: the controller forwards Update to the model, and the model
        // reaches undo and view state through the controller.
        controller.model = model.get();
        model->SetController(&controller);
    }
    test::FakeBrowserController controller;
};

// --- Settings ---

struct SetterCase {
    char const* name;
    std::function<void(PlxAttributeBrowserModel&)> set;
    bool marksSort;
    bool handsBack;
};

class SetterTest : public BrowserModelTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(SetterTest, MarksForSortingAndHandsTheStateBackAsItShould) {
    Browse("Kind");
    ASSERT_FALSE(model->NeedsSort());
    // Browsing may already have counted some updates, so the counter starts again from zero just
    // before the setter runs.
    controller.viewStateUpdates = 0;
    GetParam().set(*model);
    EXPECT_EQ(model->NeedsSort(), GetParam().marksSort);
    EXPECT_EQ(controller.viewStateUpdates, GetParam().handsBack ? 1 : 0);
}

// What decides the rows or their summaries marks for sorting, while labels and columns do not. The
// query label is the one setting here that does not hand the state back either.
INSTANTIATE_TEST_SUITE_P(
    Setters, SetterTest,
    ::testing::Values(
        SetterCase{"Attribute", [](auto& m) { m.SetAttribute("Score"); }, true, true},
        SetterCase{"SortAttribute", [](auto& m) { m.SetSortAttribute("Name"); }, true, true},
        SetterCase{"Sorting", [](auto& m) { m.ChangeSorting(true); }, true, true},
        SetterCase{"Container", [](auto& m) { m.SetContainer("/"); }, true, true},
        SetterCase{"Query", [](auto& m) { m.SetQuery("$Score>1"); }, true, true},
        SetterCase{"QueryLabel", [](auto& m) { m.SetQueryLabel("big"); }, false, false},
        SetterCase{"Action", [](auto& m) { m.SetAction("$Score=1"); }, true, true},
        SetterCase{"ActionLabel", [](auto& m) { m.SetActionLabel("one"); }, false, true},
        SetterCase{"SummaryAttribute", [](auto& m) { m.SetSummaryAttribute("Width"); }, true,
                   true},
        SetterCase{"SummaryMethod", [](auto& m) { m.SetSummaryMethod("Count"); }, true, true},
        SetterCase{"ColumnString", [](auto& m) { m.SetColumnString("Name;Width"); }, false,
                   true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(BrowserModelTest, SettingsLiveInTheModelsOwnCopy) {
    Browse("Kind");
    model->SetAttribute("Score");
    model->SetSortAttribute("Width");
    EXPECT_EQ(model->Attribute(), "Score");
    EXPECT_EQ(model->Category(), "User");
    EXPECT_EQ(model->SecondaryAttribute(), "Width");
    // The tab's state still has the old attribute, because the setters changed the model's copy
    // and the fake controller only counts the request to store it.
    EXPECT_EQ(state.BrowserSetting(BrowserText::kAttribute), "Kind");
    // Loading the tab's state fills an empty container with the shown note's path.
    EXPECT_EQ(state.BrowserSetting(BrowserText::kContainer), NodeExport(box).PathName());
    EXPECT_EQ(model->ContainerNode(), box);
}

TEST_F(BrowserModelTest, NoneIsStoredAsTheEmptyMethod) {
    Browse("Kind");
    model->SetSummaryMethod("none");
    // The menu's word for no summary is turned into an empty string by the setter.
    EXPECT_EQ(model->SummaryMethod(), "");
    Note("n");
    model->Update();
    EXPECT_EQ(model->GroupInfoForRow(0), "");
}

TEST_F(BrowserModelTest, LabelsStandInForMissingOnes) {
    Browse("Kind");
    // There are two stages: without a query the label says so, and a query without a label is
    // "untitled". A label of its own replaces both.
    EXPECT_EQ(model->QueryLabel(), "no query");
    EXPECT_EQ(model->ActionLabel(), "no action");
    model->SetQuery("$Score>1");
    model->SetAction("$Score=1");
    EXPECT_EQ(model->QueryLabel(), "untitled");
    EXPECT_EQ(model->ActionLabel(), "untitled");
    model->SetQueryLabel("big ones");
    EXPECT_EQ(model->QueryLabel(), "big ones");
}

TEST_F(BrowserModelTest, AContainerPathThatNamesNothingBrowsesTheRoot) {
    state.SetBrowserSetting(BrowserText::kContainer, "/No such note");
    Browse("Kind");
    EXPECT_EQ(model->ContainerNode(), root);
    model->SetContainer("/");
    EXPECT_EQ(model->ContainerNode(), root);
}

TEST_F(BrowserModelTest, WithoutAShownNoteNothingIsPicked) {
    state.SetParent(nullptr);
    Browse("Kind");
    EXPECT_EQ(model->Rows(), 0);
    // With nothing to browse the sort is not carried out, so the mark stays for a later update.
    EXPECT_TRUE(model->NeedsSort());
    EXPECT_EQ(model->GetHypertext(), nullptr);
    EXPECT_EQ(model->CreateNodeAtRow(0), -1);
    EXPECT_EQ(model->SelectedNode(), nullptr);
}

// --- Making, deleting and moving notes ---

TEST_F(BrowserModelTest, ANewNoteStandsBesideTheRowsNoteInItsGroup) {
    Node* near = Note("near", "Kind", "k");
    NodeFacade(near).SetDouble("Xpos", 2);
    NodeFacade(near).SetDouble("Width", 3);
    NodeFacade(near).SetDouble("Ypos", 4);
    Note("other", "Kind", "z");
    Browse("Kind");
    // A new note needs a note to stand beside, so a group row or a row outside the table gives -1
    // and leaves the document as it was.
    EXPECT_EQ(model->CreateNodeAtRow(0), -1);  // a group row
    EXPECT_EQ(model->CreateNodeAtRow(-1), -1);
    ASSERT_EQ(box->ChildCount(), 2u);

    // The row returned is the new note's place after the rows were rebuilt, so it can be used at
    // once to look the note up.
    long const row = model->CreateNodeAtRow(1);
    ASSERT_EQ(box->ChildCount(), 3u);
    Node* made = model->NodeForRow(row);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Father(), box);
    EXPECT_EQ(NodeFacade(made).GetString("Kind"), "k");
    // The neighbour starts at 2 and is 3 wide, and a gap of 0.5 gives 2 + 3 + 0.5 = 5.5. The
    // vertical position is the same.
    EXPECT_DOUBLE_EQ(NodeFacade(made).GetDouble("Xpos"), 5.5);
    EXPECT_DOUBLE_EQ(NodeFacade(made).GetDouble("Ypos"), 4);
    // Still two groups, since the new note took the value "k" and joined its neighbour's group.
    EXPECT_EQ(model->Categories().CategoryCount(), 2);
}

TEST_F(BrowserModelTest, TheActionRunsOnEachNewNote) {
    Note("near", "Kind", "k");
    Browse("Kind");
    model->SetAction("$Score=7");
    long const row = model->CreateNodeAtRow(1);
    EXPECT_DOUBLE_EQ(NodeFacade(model->NodeForRow(row)).GetDouble("Score"), 7);
}

TEST_F(BrowserModelTest, DeleteIsOneUndoableStep) {
    Note("a", "Kind", "k");
    Note("b", "Kind", "k");
    Browse("Kind");
    model->DeleteNodeAtRow(0);  // a group row
    EXPECT_FALSE(controller.undo.CanUndo());
    model->DeleteNodeAtRow(1);
    // The undo group is closed by hand, so that the deletion stands as a finished step before it
    // is named and undone.
    controller.undo.CloseGroup();
    EXPECT_EQ(controller.selectionsCleared, 1);
    EXPECT_EQ(controller.undo.UndoActionName(), "Delete");
    EXPECT_EQ(RowTexts(), (Rows{"# k", "b"}));
    controller.undo.Undo();
    // Undo brings the note back but not its row, so the model has to be marked and updated before
    // the rows are compared.
    model->SetNeedsSort(true);
    model->Update();
    EXPECT_EQ(RowTexts(), (Rows{"# k", "a", "b"}));
}

TEST_F(BrowserModelTest, WithoutAnUndoManagerDeleteOnlyHides) {
    controller.withUndo = false;
    Node* a = Note("a", "Kind", "k");
    Browse("Kind");
    model->DeleteNodeAtRow(1);
    // The note stays in the document, and because hidden notes are not picked its group disappears
    // with it.
    EXPECT_TRUE(NodeFacade(a).IsHidden());
    EXPECT_EQ(model->Rows(), 0);
}

TEST_F(BrowserModelTest, MovingIntoAnotherGroupTakesItsValueAndUndoes) {
    Node* a = Note("a", "Kind", "a");
    Node* b = Note("b", "Kind", "b");
    Browse("Kind");
    // The first note takes the Kind of the second, so "a" becomes "b" and the group it leaves, now
    // empty, is no longer listed after the update.
    model->Move(a, b);
    controller.undo.CloseGroup();
    EXPECT_TRUE(model->NeedsSort());
    EXPECT_EQ(NodeFacade(a).GetString("Kind"), "b");
    EXPECT_EQ(controller.undo.UndoActionName(), "Move");
    model->Update();
    EXPECT_EQ(RowTexts(), (Rows{"# b", "a", "b"}));
    controller.undo.Undo();
    EXPECT_EQ(NodeFacade(a).GetString("Kind"), "a");
}

// --- Cell edits ---

TEST_F(BrowserModelTest, CellEditsRegisterTheirUndoFirst) {
    Node* a = Note("a", "Kind", "k");
    Browse("Kind");
    // The two spaces are part of the message, and the undo name checked below must match it
    // exactly.
    EXPECT_EQ(PlxAttributeBrowserModel::UndoMessageFor("Name"), "Change  Name");

    // An edit names the attribute and the row, then carries a boolean, a colour and a text, of
    // which each handler uses the one that fits its kind of cell.
    model->TextEdited({"Name", 1, false, {}, "renamed"});
    controller.undo.CloseGroup();
    EXPECT_EQ(NodeFacade(a).Name(), "renamed");
    EXPECT_EQ(controller.undo.UndoActionName(), "Change  Name");
    model->BooleanEdited({"Checked", 1, true, {}, ""});
    EXPECT_TRUE(NodeFacade(a).GetBoolean("Checked"));
    model->ColorEdited({"Color", 1, false, PColor(65535, 0, 0), ""});
    EXPECT_EQ(NodeFacade(a).GetString("Color"), PColor(65535, 0, 0).AsString());
    model->ListEdited({"Topics", 1, false, {}, "x;New York"});
    EXPECT_EQ(NodeFacade(a).GetString("Topics"), "x;New York");
    // Closing the group first lets the undo below take back the list edit just made.
    controller.undo.CloseGroup();
    controller.undo.Undo();
    EXPECT_EQ(NodeFacade(a).GetString("Topics"), "");

    // A group row or a missing attribute changes nothing.
    std::size_t const groups = controller.undo.UndoCount();
    model->TextEdited({"Name", 0, false, {}, "x"});
    model->TextEdited({"", 1, false, {}, "x"});
    controller.undo.CloseGroup();
    // An unchanged count shows that the two refused edits did not leave an empty step for the user
    // to undo.
    EXPECT_EQ(controller.undo.UndoCount(), groups);
    EXPECT_EQ(NodeFacade(a).Name(), "renamed");
}

// --- Selection, fonts and stamps ---

class BoldSerif : public FontConverter {
public:
    // Changes the family and the weight and copies the rest, so the model has to find out what
    // differs and store it in the note's attributes.
    QFont ConvertFont(QFont const& font) const override {
        QFont converted = font;
        converted.setFamily("Liberation Serif");
        converted.setBold(true);
        return converted;
    }
    int TraitsOfFont(QFont const& font) const override {
        return font.bold() ? FontConverter::kBoldTrait : 0;
    }
};

TEST_F(BrowserModelTest, FontsAndStampsApplyToTheSelectedNotes) {
    Node* a = Note("a", "Kind", "k");
    Node* b = Note("b", "Kind", "k");
    Browse("Kind");
    // Group rows cannot be selected, so there is no selected note afterwards.
    model->SelectNodeAtRow(0);  // a group row
    EXPECT_EQ(model->SelectedNode(), nullptr);
    model->SelectNodeAtRow(2);
    EXPECT_EQ(model->SelectedNode(), b);

    model->ChangeFont(BoldSerif());
    controller.undo.CloseGroup();
    EXPECT_EQ(NodeFacade(b).GetString("NameFont"), "Liberation Serif");
    EXPECT_TRUE(NodeFacade(b).GetBoolean("NameBold"));
    // The other note is in the same group but not selected, so it must keep its font.
    EXPECT_FALSE(NodeFacade(a).GetBoolean("NameBold"));
    EXPECT_EQ(controller.undo.UndoActionName(), "Change Font");
    controller.undo.Undo();
    EXPECT_FALSE(NodeFacade(b).GetBoolean("NameBold"));

    // The document holds the stamp, and the model is given only its name and looks it up there.
    doc->GetStamps()->Add(Stamp("Mark", "$Kind=\"marked\""));
    model->ApplyStamp("Mark");
    EXPECT_EQ(NodeFacade(b).GetString("Kind"), "marked");
    EXPECT_EQ(NodeFacade(a).GetString("Kind"), "k");
    // A row of -1 clears the selection.
    model->SelectNodeAtRow(-1);
    EXPECT_EQ(model->SelectedNode(), nullptr);
}

// --- Menus ---

TEST_F(BrowserModelTest, TheContainerMenuListsNotesWithChildren) {
    Node* inner = Note("inner");
    Make("leaf", inner);
    Note("lonely");
    NodeMaker maker(doc.get());
    Node* band = maker.MakeAdornment("band", box, box->YoungestSon());
    Make("on band", band);
    Node* alias = maker.MakeAlias(inner, root, root->YoungestSon());
    (void)alias;
    Browse("Kind");
    SMenu menu;
    model->UpdateContainer(menu);
    std::vector<std::string> titles;
    for (int i = 0; i < menu.GetCount(); ++i) titles.push_back(menu.GetString(i));
    // The whole document comes first, then the containers by path. "lonely" is left out as it has
    // no children, the adornment although it has one, and the alias although its original is
    // listed.
    EXPECT_EQ(titles, (Rows{"entire document", NodeExport(box).PathName(),
                            NodeExport(inner).PathName()}));
    EXPECT_EQ(menu.Current(), NodeExport(box).PathName());
    model->SetContainer("/");
    model->UpdateContainer(menu);
    // The root path is shown under the words of the first entry, and filling the same menu again
    // moves its current choice.
    EXPECT_EQ(menu.Current(), "entire document");
}

TEST_F(BrowserModelTest, SummaryMethodsFollowTheAttributesType) {
    state.SetColumnString("Name;Width;Kind");
    Browse("Kind");
    SMenu attributes;
    SMenu methods;
    model->SetSummaryAttribute("Kind");
    model->SetSummaryMethod("Mean");
    model->UpdateSummary(attributes, methods);
    // The attributes offered are those of the column string, three in this case.
    EXPECT_EQ(attributes.GetCount(), 3);
    EXPECT_EQ(attributes.Current(), "Kind");
    // A text attribute offers two methods and a number six, so a method can become unavailable
    // when the attribute changes.
    EXPECT_EQ(methods.GetCount(), 2);
    // "Mean" is not offered for text: the menu's choice stands.
    EXPECT_EQ(model->SummaryMethod(), methods.Current());

    model->SetSummaryAttribute("Width");
    model->SetSummaryMethod("Mean");
    model->UpdateSummary(attributes, methods);
    EXPECT_EQ(methods.GetCount(), 6);
    EXPECT_EQ(methods.Current(), "Mean");
    EXPECT_EQ(model->SummaryMethod(), "Mean");
    model->SetSummaryMethod("");
    model->UpdateSummary(attributes, methods);
    // The empty method selects "none" in the menu, and the update copies the menu's word into the
    // model as it is. A reader of SummaryMethod can therefore meet either form.
    EXPECT_EQ(model->SummaryMethod(), "none");
}

// --- Export ---

TEST_F(BrowserModelTest, ExportWritesOneLinePerRow) {
    Node* a = Note("a", "Kind", "k");
    NodeFacade(a).Set("Color", "red");
    NodeFacade(a).SetDouble("Width", 3);
    state.SetColumnString("Name;Color;Width");
    state.SetBrowserSetting(BrowserText::kSummaryMethod, "Count");
    Browse("Kind");
    // The group row gives its value and its summary, here a count of 1, and the note's row gives
    // one field for each column. Tabs separate the fields and a line break ends each row.
    EXPECT_EQ(model->ExportString().String(), "k\t1\na\tred\t3\n");
}

// --- Updating behind the agents ---

TEST_F(BrowserModelTest, ABackgroundUpdateRebuildsOnTheMainQueue) {
    Browse("Kind");
    Note("late", "Kind", "k");
    model->SetNeedsSort(true);
    controller.updates = 0;
    model->UpdateInBackground();
    // The rebuild is only posted by the call above, so the queue must run before there is anything
    // to check.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(controller.updates, 1);
    EXPECT_EQ(RowTexts(), (Rows{"# k", "late"}));
}

TEST_F(BrowserModelTest, APostedRebuildDoesNothingOnceTheWindowHasClosed) {
    Browse("Kind");
    model->SetNeedsSort(true);
    controller.updates = 0;
    model->UpdateInBackground();
    // The order matters: the controller's life ends and the model is destroyed while the rebuild
    // still waits in the queue. The fake keeps its plain pointer to the model, so a rebuild that
    // ran anyway would reach a destroyed object. The posted work has to notice the expired life
    // and leave both alone.
    controller.Close();
    model.reset();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(controller.updates, 0);
}

}  // namespace
}  // namespace plx
