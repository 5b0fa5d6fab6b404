/*
 * Checks the inspector window as a whole: which pane and tab a name brings up, when the window
 * shows or hides, what its name label says, and how window position, undo and the panes' document
 * follow the document inspected. The fixture supplies an inspector already attached to a document.
 * The tests make notes, change the selection or the settings, and read the result back through the
 * controller. The pointer given to DocumentInspector::SetShared outlives a test body, so the test
 * that sets it clears it again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QWidget>

#include <memory>

#include "InspectorFixture.h"
#include "document/DocumentInspector.h"
#include "inspectors/ActionInspectorController.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/InspectorPaneController.h"
#include "inspectors/InspectorQuickstampController.h"
#include "model/Hypertext.h"
#include "model/NodeSettings.h"
#include "model/NoHypertext.h"
#include "platform/qt/Responder.h"

namespace plx {
namespace {

using InspectorControllerTest = test::InspectorFixture;

// A name picks a segment and may also pick a tab in it: "sort" leads to tab 3 of the actions pane,
// "plenthorn info" to tab 0 of the statistics. A name without a tab leaves the pane on the tab it
// had.
TEST_F(InspectorControllerTest, PaneNamesChooseSegmentAndTab) {
    inspector->Inspect("sort", doc.get());
    EXPECT_EQ(inspector->SelectedSegment(), static_cast<int>(InspectorSegment::kActions));
    EXPECT_EQ(inspector->CurrentPane(), inspector->ActionInspector());
    EXPECT_EQ(inspector->ActionInspector()->TabView()->currentIndex(), 3);

    // "plenthorn" shows the statistics with the tab it had.
    InspectorPaneController* statistics = inspector->PaneOf(InspectorSegment::kPlenthorn);
    // Tab 1 is set by hand first, so that "plenthorn" can be seen to keep it and "plenthorn info"
    // to move away from it.
    statistics->TabView()->setCurrentIndex(1);
    inspector->Inspect("plenthorn", doc.get());
    EXPECT_EQ(inspector->CurrentPane(), statistics);
    EXPECT_EQ(statistics->TabView()->currentIndex(), 1);
    inspector->Inspect("plenthorn info", doc.get());
    EXPECT_EQ(statistics->TabView()->currentIndex(), 0);

    // Another letter case, or nothing, changes no pane; the window shows all the same.
    inspector->OrderOut();
    inspector->Inspect("Sort", doc.get());
    EXPECT_EQ(inspector->CurrentPane(), statistics);
    EXPECT_TRUE(inspector->WindowIsVisible());
    inspector->Inspect("", doc.get());
    EXPECT_EQ(inspector->CurrentPane(), statistics);
}

// Inspect without arguments works as a toggle, and the window is already visible here, so one call
// hides it. After that neither a new selection, another document nor Update may bring it back,
// though the label still follows the new document.
TEST_F(InspectorControllerTest, InspectTwiceHidesAndUpdatesThenDoNothing) {
    ASSERT_TRUE(inspector->WindowIsVisible());
    inspector->Inspect();
    EXPECT_FALSE(inspector->WindowIsVisible());
    EXPECT_FALSE(inspector->ShouldBeVisible());
    Node* note = Make("Lonely");
    NodeSelection(note).Select(false);
    auto other = std::make_unique<Hypertext>();
    inspector->ForHypertext(other.get());
    inspector->Update();
    EXPECT_FALSE(inspector->WindowIsVisible());
    EXPECT_EQ(inspector->NameLabelText(), QString("0 notes"));
    // This runs while the local document is still alive. That document dies at the end of the
    // body, before the fixture and its inspector are torn down.
    inspector->DontInspect();
}

// The label has three forms for a selection: a count for none, the note's own name for one, and a
// count again from two on. Opacity tells the reader whether the text names a selection (1.0) or
// the document (0.5).
TEST_F(InspectorControllerTest, TheLabelDescribesTheSelectionOrNamesTheDocument) {
    Node* a = Make("Alpha");
    Node* b = Make("Beta");
    Select({});
    EXPECT_EQ(inspector->NameLabelText(), QString("0 notes"));
    Select({a});
    EXPECT_EQ(inspector->NameLabelText(), QString("Alpha"));
    EXPECT_EQ(inspector->NameLabelOpacity(), 1.0);
    Select({a, b});
    EXPECT_EQ(inspector->NameLabelText(), QString("2 notes"));
    // The document pane edits the document: its name shows, half faded.
    root->Set("Name", std::string("Plans"));
    inspector->UseInspector(InspectorSegment::kDocument);
    EXPECT_EQ(inspector->NameLabelText(), QString("Plans"));
    EXPECT_EQ(inspector->NameLabelOpacity(), 0.5);
}

// One row: the facets that changed, whether the changed note is selected, and whether the
// inspector must then lay itself out again.
struct LayoutCase {
    ChangeFacet facets;
    bool selected;
    bool needed;
};

class InspectorLayoutNeededTest : public test::InspectorFixture,
                                  public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(InspectorLayoutNeededTest, AnswersFromTheFacetAndTheSelection) {
    Node* note = Make("Note");
    if (GetParam().selected) NodeSelection(note).Select(false);
    EXPECT_EQ(inspector->IsLayoutNeededFor(note, GetParam().facets), GetParam().needed);
}

// Selection and preference changes count even for an unselected note, while an inspectable value
// counts only for a selected one. The combined row shows the order of the checks:
// kChangedInspectable alone gives true for a selected note, but with kChangedChildren added the
// answer is false. These rows hold for the pane shown at the start, not for the actions pane.
INSTANTIATE_TEST_SUITE_P(
    Facets, InspectorLayoutNeededTest,
    ::testing::Values(LayoutCase{kChangedSelection, false, true},
                      LayoutCase{kChangedPrefs, false, true},
                      LayoutCase{kChangedChildren, true, false},
                      // Children win over an inspectable value.
                      LayoutCase{kChangedChildren | kChangedInspectable, true, false},
                      LayoutCase{kChangedInspectable, true, true},
                      LayoutCase{kChangedInspectable, false, false},
                      LayoutCase{kChangedNode, true, false}));

// This is the exception to the children rule in the table above: with the actions pane showing, a
// change of children asks for a layout, but only for a selected note. The root is not selected, so
// the same facet gives false for it.
TEST_F(InspectorControllerTest, TheActionsPaneAlsoFollowsTheChildrenOfSelectedNotes) {
    Node* container = Make("Container");
    NodeSelection(container).Select(false);
    inspector->UseInspector(InspectorSegment::kActions);
    EXPECT_TRUE(inspector->IsLayoutNeededFor(container, kChangedChildren));
    EXPECT_FALSE(inspector->IsLayoutNeededFor(root, kChangedChildren));
}

TEST_F(InspectorControllerTest, PanesInstallInOrderAndTheLastStaysInstalled) {
    auto const panes = inspector->Panes();
    for (InspectorPaneController* pane : panes) EXPECT_EQ(pane->Installs(), 1) << pane->Name();
    // The statistics pane comes last and never hears of uninstalling.
    EXPECT_EQ(panes[6]->Name(), "PlxInspectorController");
    EXPECT_EQ(panes[6]->Uninstalls(), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(panes[static_cast<std::size_t>(i)]->Uninstalls(), 1);
    // The appearance pane shows first.
    EXPECT_EQ(inspector->CurrentPane(), inspector->Appearance());
}

// The panes are handed the shared NoHypertext object instead of a null pointer, so they still have
// a document to call. HasHypertext is what tells this state from a real document.
TEST_F(InspectorControllerTest, ADetachedInspectorGivesEveryPaneTheNullDocument) {
    inspector->ForHypertext(nullptr);
    for (InspectorPaneController* pane : inspector->Panes())
        EXPECT_EQ(pane->GetHypertext(), NoHypertext::Get());
    EXPECT_FALSE(inspector->HasHypertext());
    inspector->Update();
    EXPECT_FALSE(inspector->WindowIsVisible());
    EXPECT_TRUE(inspector->NameLabelText().isEmpty());
}

TEST_F(InspectorControllerTest, SavingStoresThePositionInTheDocumentBeingSaved) {
    inspector->Window()->move(123, 456);
    inspector->PrepareToSave(doc.get());
    EXPECT_EQ(NodeSettings(doc.get()).InspectorPosition(), SPoint(123, 456));
}

// The inspected document is not the one saved: only the saved one keeps the position.
TEST_F(InspectorControllerTest, SavingAnotherDocumentLeavesTheInspectedOneAlone) {
    auto other = std::make_unique<Hypertext>();
    // Read before the move, so the final comparison shows that saving the other document wrote
    // nothing here.
    SPoint const kept = NodeSettings(doc.get()).InspectorPosition();
    inspector->Window()->move(200, 150);
    inspector->PrepareToSave(other.get());
    EXPECT_EQ(NodeSettings(other.get()).InspectorPosition(), SPoint(200, 150));
    EXPECT_EQ(NodeSettings(doc.get()).InspectorPosition(), kept);
}

// An x of zero counts as no stored position, so (0, 300) is ignored and (40, 60) is used. A new
// controller is made for each half, so the position found comes from the settings and not from an
// earlier move.
TEST_F(InspectorControllerTest, AStoredPositionIsRestoredUnlessItsXIsZero) {
    NodeSettings(doc.get()).InspectorPosition(SPoint(0, 300));
    auto fresh = std::make_unique<InspectorController>();
    fresh->ForHypertext(doc.get());
    QPoint const where = fresh->Window()->pos();
    EXPECT_NE(where.y(), 300);
    NodeSettings(doc.get()).InspectorPosition(SPoint(40, 60));
    auto restored = std::make_unique<InspectorController>();
    restored->ForHypertext(doc.get());
    EXPECT_EQ(restored->Window()->pos(), QPoint(40, 60));
}

TEST_F(InspectorControllerTest, UndoInTheInspectorUndoesTheFrontDocumentsLastChange) {
    Node* note = Make("Note");
    Select({note});
    inspector->QuickStamp()->LockButton()->click();
    EndGesture();
    ASSERT_EQ(Value(note, "Lock"), "true");
    auto* window = inspector->Window();
    ASSERT_TRUE(dynamic_cast<platform::Responder*>(window)->TryToPerform("undo:", nullptr));
    EXPECT_EQ(Value(note, "Lock"), "false");
    // A closed front window lends none: nothing to undo with.
    inspector->SetUndoManager(nullptr);
    // The command still counts as handled, but it changes nothing: a redo that ran would have
    // turned Lock back to "true".
    EXPECT_TRUE(dynamic_cast<platform::Responder*>(window)->TryToPerform("redo:", nullptr));
    EXPECT_EQ(Value(note, "Lock"), "false");
}

TEST_F(InspectorControllerTest, TheSharedInspectorIsTheDocumentsInspector) {
    EXPECT_EQ(InspectorController::SharedInspector(), inspector.get());
    DocumentInspector::SetShared(inspector.get());
    EXPECT_EQ(DocumentInspector::Shared()->GetChangeable(), inspector->GetChangeable());
    EXPECT_EQ(inspector->GetChangeable()->Kind(), "Inspector");
    DocumentInspector::SetShared(nullptr);
}

}  // namespace
}  // namespace plx
