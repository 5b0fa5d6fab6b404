// The Get Info panes on a fake host: note info's counts, attribute info's category and attribute
// kept in the document, search, completion, and selections of other tables ignored.

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "model/Node.h"
#include "model/NodeSettings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/FakeInfoHost.h"
#include "support/WidgetApplication.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx {
namespace {

using InfoPanesTest = test::InfoPaneFixture;

using Field = PlxNoteInfoController::Field;

TEST_F(InfoPanesTest, NoteInfoCountsTheNoteAndItsDescendants) {
    PlxNoteInfoController pane(&host);
    pane.Update();
    EXPECT_EQ(pane.Text(Field::kCharCount), "0");
    EXPECT_EQ(pane.Text(Field::kWordCount), "0");
    EXPECT_EQ(pane.Text(Field::kRecursiveWordCount), "0");
    EXPECT_EQ(pane.Text(Field::kChildCount), "0");
    Node* child = Make("child", note);
    child->Set("Text", "one two three");
    // The escapes are UTF-8 for "été four", which is two words.
    Make("grandchild", child)->Set("Text", "\xC3\xA9t\xC3\xA9 four");
    note->Set("Text", "caf\xC3\xA9");
    pane.Update();
    // The count is of UTF-8 bytes: "café" has four letters, but its é takes two bytes, giving 5.
    EXPECT_EQ(pane.Text(Field::kCharCount), "5");
    EXPECT_EQ(pane.Text(Field::kWordCount), "1");
    // The note's own words are included: 1 in the note, 3 in the child and 2 in the grandchild
    // make 6.
    EXPECT_EQ(pane.Text(Field::kRecursiveWordCount), "6");
    EXPECT_EQ(pane.Text(Field::kChildCount), "1");
    EXPECT_EQ(pane.Text(Field::kDescendantCount), "2");
    EXPECT_EQ(pane.Text(Field::kPath), "/note");
    // The pane does neither itself: closing and selecting are passed to the host, and the fake one
    // records them.
    pane.Close();
    pane.Select(child);
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.selected, child);
}

TEST_F(InfoPanesTest, AttributeInfoOpensOnAppearanceOrTheRememberedCategory) {
    {
        // The inner scope ends this pane before the stored category changes, so the next pane
        // reads the setting afresh when it is made.
        PlxAttributeInfoController pane(&host);
        EXPECT_EQ(pane.ChosenCategory(), "Appearance");
    }
    // Called with an argument, this getter stores the value. A stored category that is not in the
    // table falls back to the first row.
    NodeSettings(note).GetInfoCategory("No such category");
    PlxAttributeInfoController pane(&host);
    EXPECT_EQ(pane.CategoryTable().SelectedRow(), 0);
}

TEST_F(InfoPanesTest, SearchSelectsTheCategoryThenTheRowAndRemembersIt) {
    PlxAttributeInfoController pane(&host);
    pane.resize(500, 400);
    pane.SearchField().setText("Width");
    pane.SearchFor();
    // The expected category is looked up rather than written out, so moving "Width" to another
    // category does not break the test.
    EXPECT_EQ(pane.ChosenCategory(), AttributeInfo(note).GetCategoryFor("Width"));
    EXPECT_EQ(pane.AttributeTable().ChosenAttribute(), "Width");
    EXPECT_EQ(NodeSettings(note).GetInfoSelection(), "Width");
    EXPECT_EQ(NodeSettings(note).GetInfoCategory(), pane.ChosenCategory());
    // A second pane opens on the same category and attribute.
    PlxAttributeInfoController again(&host);
    // The remembered attribute is checked after an Update, which is given the same note and so the
    // same stored settings.
    again.Update();
    EXPECT_EQ(again.AttributeTable().ChosenAttribute(), "Width");
    int const selected = pane.AttributeTable().SelectedRow();
    // A name that no attribute has sends the category table back to its first row.
    pane.SearchField().setText("NoSuchAttributeHere");
    pane.SearchFor();
    EXPECT_EQ(pane.CategoryTable().SelectedRow(), 0);
    (void)selected;
}

TEST_F(InfoPanesTest, AnotherTablesSelectionIsNotRemembered) {
    PlxAttributeInfoController pane(&host);
    // Storing a value first gives the pane something to lose: if it took the selection of any
    // table for its own, "Width" could be overwritten.
    NodeSettings(note).GetInfoSelection("Width");
    // This table belongs to no pane. It is passed as the notification's sender, which is what
    // tells its selection from one in the pane's own table.
    AttributeView other;
    platform::NotificationCenter::Default().Post(
        platform::Notification{AttributeView::kSelectedValue, &other, {}});
    EXPECT_EQ(NodeSettings(note).GetInfoSelection(), "Width");
}

TEST_F(InfoPanesTest, CompletionPreselectsALoneCandidate) {
    AttributeInfo(doc.get()).CreateBasicAttribute("Zyzzyva", "User", true, AttributeType::kString);
    PlxAttributeInfoController pane(&host);
    // Starting at 7, which is neither expected result, shows that Completions writes the index in
    // both cases.
    int selected = 7;
    // Lower case on purpose: completion finds "Zyzzyva" whatever the case of the typed letters.
    pane.SearchField().setText("zyz");
    EXPECT_EQ(pane.Completions(&selected), (std::vector<std::string>{"Zyzzyva"}));
    EXPECT_EQ(selected, 0);
    pane.SearchField().setText("W");
    EXPECT_GT(pane.Completions(&selected).size(), 1u);
    // With several candidates none is preselected, and -1 says so.
    EXPECT_EQ(selected, -1);
}

TEST_F(InfoPanesTest, DebuggingViewDrawsABlueDiagonal) {
    DebuggingView view;
    view.resize(20, 20);
    QImage const shot = view.grab().toImage();
    // The components are 16-bit. Each is an exact multiple of 257 (51, 102 and 255 times), so the
    // colour survives the 8-bit image and can be compared for equality.
    EXPECT_EQ(shot.pixelColor(10, 10), QColor::fromRgba64(13107, 26214, 65535));
}

}  // namespace
}  // namespace plx
