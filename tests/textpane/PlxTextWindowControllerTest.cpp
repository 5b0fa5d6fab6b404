// A note's text in a window of its own: one window per note, the note's text and name shown,
// edits written back, the last edit stored as the window closes, the selection kept while the
// window is not key, the window closed with its note and reopened from the document file.

#include "textpane/PlxTextWindowController.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QTest>

#include "document/PlxDocumentTestSupport.h"
#include "document/Qelvo.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/TopLevelWindow.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/LinkViewController.h"
#include "textpane/TextPaneTitle.h"

namespace plx {
namespace {

// Takes the window of a single note through opening, typing, losing and regaining key state,
// closing and reopening, first on a bare document fixture and then on a whole document whose
// window valet counts its text windows. The tests put the windows they open into a list of
// QPointers, and TearDown deletes what is left there before the base fixture takes the notes away.
// Where a window goes because it was closed or its note was deleted, the tests drain the main
// queue before they ask whether it is gone. The later tests send commands from the text view, to
// see which responder up the chain answers.
class TextWindowTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        note = Make("Letter");
        NodeText(note).SetText("Dear reader");
    }
    void TearDown() override {
        // The list may hold a window that has already closed, or the same one twice after
        // ANoteHasOneWindow. A QPointer turns null when its widget is destroyed, so no entry is
        // left dangling.
        for (auto& window : windows) platform::DeleteTopLevelWindow(window);
        DocumentFixture::TearDown();
    }
    // Gives null when Open returns nothing, so callers assert before using the result. The window
    // is listed for TearDown here, even when Open hands back one that was already open.
    PlxTextWindowController* OpenOne(Node* which) {
        std::vector<PlxTextWindowController*> opened = PlxTextWindowController::Open({which});
        if (opened.empty()) return nullptr;
        windows.emplace_back(opened.front());
        return opened.front();
    }

    Node* note = nullptr;
    std::vector<QPointer<PlxTextWindowController>> windows;
};

TEST_F(TextWindowTest, ItShowsTheNotesTextAndName) {
    PlxTextWindowController* window = OpenOne(note);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle().toStdString(), "Letter");
    EXPECT_EQ(window->Pane().Title()->text().toStdString(), "Letter");
    EXPECT_EQ(window->Pane().TextView()->Text().String(), "Dear reader");
    EXPECT_TRUE(window->Pane().IsTextWindow());
}

TEST_F(TextWindowTest, ANoteHasOneWindow) {
    PlxTextWindowController* first = OpenOne(note);
    // Opening a note again must return the window it has, not an empty list, or OpenOne would give
    // null here.
    EXPECT_EQ(OpenOne(note), first);
    EXPECT_EQ(PlxTextWindowController::WindowFor(note), first);
}

TEST_F(TextWindowTest, AnEditIsStoredAsTheWindowCloses) {
    PlxTextWindowController* window = OpenOne(note);
    PlxTextView* text = window->Pane().TextView();
    // Puts the caret after the last character: "Dear reader" has 11, so the range is {11, 0} and
    // the typed comma lands at the end.
    text->RestoreSelection({text->All().length, 0});
    QTest::keyClicks(text, ",");
    window->close();
    // Read before the queue runs, so the edit has to be in the note by the time close() returns.
    EXPECT_EQ(NodeText(note).GetText(), "Dear reader,");
    // The lookup is checked only after the queued work is done; nothing here requires it to forget
    // the window inside close() itself.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(PlxTextWindowController::WindowFor(note), nullptr);
}

TEST_F(TextWindowTest, AtMostNineOpenAtOnce) {
    NodeVector notes;
    // Twelve notes go in with one call so that the limit has something to cut. If kMostAtOnce is
    // raised to 12 or more, this test needs more notes.
    for (int i = 0; i < 12; ++i) notes.push_back(Make("n" + std::to_string(i)));
    std::vector<PlxTextWindowController*> opened = PlxTextWindowController::Open(notes);
    // These windows did not come through OpenOne, so they are listed for TearDown by hand.
    for (auto* window : opened) windows.emplace_back(window);
    EXPECT_EQ(opened.size(), PlxTextWindowController::kMostAtOnce);
}

// One row: the selection made in a text of 600 characters, and what must be left of it when the
// note comes back with 300.
struct KeptSelectionCase {
    char const* label;
    platform::TextRange saved;
    platform::TextRange restored;
};

class TextWindowSelection : public TextWindowTest,
                            public ::testing::WithParamInterface<KeptSelectionCase> {};

TEST_P(TextWindowSelection, IsCutToTheTextItComesBackTo) {
    // Long enough that each saved range, even {500, 10}, lies inside the text when it is set.
    NodeText(note).SetText(std::string(600, 'x'));
    PlxTextWindowController* window = OpenOne(note);
    ASSERT_TRUE(window);
    window->Pane().TextView()->RestoreSelection(GetParam().saved);
    window->Deactivate();
    // Losing key state keeps the range uncut; it is fitted to the text only on the way back.
    EXPECT_EQ(window->SavedSelection(), GetParam().saved);
    // Shortened meanwhile (in the document window's pane, say).
    NodeText(note).SetText(std::string(300, 'y'));
    // Activate has to take in the note's new text before it restores the selection, since the cut
    // is measured against the new length.
    window->Activate();
    EXPECT_EQ(window->Pane().TextView()->Text().String(), std::string(300, 'y'));
    EXPECT_EQ(window->Pane().TextView()->SelectionRange(), GetParam().restored);
}

// With 300 characters left, {500, 10} starts past the end and becomes {300, 0}. {250, 100} would
// reach 350, so 300 - 250 = 50 remain, and {10, 5} ends at 15 and is untouched.
KeptSelectionCase const kKeptSelections[] = {
    {"beyond_the_end_is_empty_at_the_end", {500, 10}, {300, 0}},
    {"across_the_end_keeps_its_part", {250, 100}, {250, 50}},
    {"inside_stays", {10, 5}, {10, 5}},
};
INSTANTIATE_TEST_SUITE_P(Rows, TextWindowSelection, ::testing::ValuesIn(kKeptSelections),
                         test::CaseName());

// Uses a real PlxDocument because the valet's list, the reopening by record and the document's
// commands all need one. It does not derive from TextWindowTest, hence its own window list.
class TextWindowOfADocument : public test::PlxDocumentFixture {
protected:
    void SetUp() override {
        PlxDocumentFixture::SetUp();
        test::WidgetApplication();
        document = NewDocument();
        document->InitializeHypertext();
        Hypertext* hypertext = document->GetHypertext();
        // A fatal failure in SetUp makes the test framework skip the test body but still run
        // TearDown, which then finds an empty list.
        ASSERT_NE(hypertext, nullptr);
        note = NodeMaker(hypertext).Make("Kept", hypertext->Root(), nullptr);
        NodeText(note).SetText("kept text");
    }
    void TearDown() override {
        for (auto& window : windows) platform::DeleteTopLevelWindow(window);
        PlxDocumentFixture::TearDown();
    }

    std::shared_ptr<PlxDocument> document;
    Node* note = nullptr;
    std::vector<QPointer<PlxTextWindowController>> windows;
};

TEST_F(TextWindowOfADocument, DeletingTheNoteClosesItsWindow) {
    std::vector<PlxTextWindowController*> opened = PlxTextWindowController::Open({note});
    ASSERT_EQ(opened.size(), 1u);
    windows.emplace_back(opened.front());
    EXPECT_EQ(document->WindowValet().TextWindows().size(), 1u);
    {
        // Hide(true) is how the note is deleted here, under its lock. The block gives the lock up
        // before the queue runs and the window goes.
        ModelHold hold(note->Lock());
        note->Hide(true);
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(PlxTextWindowController::WindowFor(note), nullptr);
    EXPECT_TRUE(document->WindowValet().TextWindows().empty());
}

TEST_F(TextWindowOfADocument, TheFilesRecordReopensItAtItsFrame) {
    uint32_t const id = NodeFacade(note).GetID().GetID();
    // An id that no note has opens nothing and is reported by false.
    EXPECT_FALSE(PlxTextWindowController::Reopen(*document, {SRect(0, 0, 100, 100), id + 999}));
    // The rectangle is given by its edges: 440 - 40 = 400 wide and 350 - 50 = 300 high, which is
    // the geometry expected below.
    ASSERT_TRUE(PlxTextWindowController::Reopen(*document, {SRect(40, 50, 440, 350), id}));
    PlxTextWindowController* window = PlxTextWindowController::WindowFor(note);
    ASSERT_NE(window, nullptr);
    // Reopen answers only yes or no, so the window is looked up by its note and listed for
    // TearDown here.
    windows.emplace_back(window);
    EXPECT_EQ(window->geometry(), QRect(40, 50, 400, 300));
    EXPECT_EQ(window->Pane().TextView()->Text().String(), "kept text");
    UtilityWindowRecord record;
    ASSERT_TRUE(window->Record(record));
    EXPECT_EQ(record.id, id);
    EXPECT_DOUBLE_EQ(record.bounds.Width(), 400);
}

// The document's own commands, from a text window: Close names the document, the agents' switch
// shows its state and flips it.
TEST_F(TextWindowOfADocument, TheDocumentsCommandsAreSentOnToIt) {
    std::vector<PlxTextWindowController*> opened = PlxTextWindowController::Open({note});
    ASSERT_EQ(opened.size(), 1u);
    windows.emplace_back(opened.front());
    // Commands start from the text view, so they pass the pane and the window before they reach
    // the document.
    PlxTextView* text = opened.front()->Pane().TextView();
    document->SetDisplayName("Garden");
    QAction close;
    platform::Responder::SetActionName(close, "closeDocument:");
    EXPECT_TRUE(platform::Responder::ValidateAction(close, text));
    EXPECT_EQ(close.text(), "Close Garden");
    QAction toggle;
    platform::Responder::SetActionName(toggle, "toggleAgentUpdates:");
    NodeSettings settings(document->GetHypertext());
    // Starts the switch from a known state: 1 shows as checked, and performing the command must
    // bring it to 0.
    settings.AutomaticAgentUpdates(1);
    EXPECT_TRUE(platform::Responder::ValidateAction(toggle, text));
    EXPECT_TRUE(toggle.isChecked());
    ASSERT_TRUE(text->TryToPerform("toggleAgentUpdates:", &toggle));
    EXPECT_EQ(settings.AutomaticAgentUpdates(), 0);
    // The mark is set by validation, so the item is validated again before it is read.
    platform::Responder::ValidateAction(toggle, text);
    EXPECT_FALSE(toggle.isChecked());
    QAction now;
    platform::Responder::SetActionName(now, "updateAgentsNow:");
    EXPECT_TRUE(platform::Responder::ValidateAction(now, text));
    EXPECT_NE(text->TargetForAction("updateAgentsNow:"), nullptr);
}

// A text window's own commands, after its pane in the chain: Browse Links opens here; without a
// map nothing answers the map's commands, and without a document window nothing saves.
TEST_F(TextWindowTest, BrowseLinksIsTheWindowsAndNeedsALink) {
    PlxTextWindowController* window = OpenOne(note);
    ASSERT_TRUE(window);
    PlxTextView* text = window->Pane().TextView();
    QAction item;
    platform::Responder::SetActionName(item, "browseLinks:");
    // The window is the target even while the note has no link; finding a target and enabling the
    // item are separate questions.
    EXPECT_EQ(text->TargetForAction("browseLinks:"), window);
    EXPECT_FALSE(platform::Responder::ValidateAction(item, text));
    // The link is made with the window already open, so validation has to look at the note's links
    // each time it is asked.
    NodeLinks(note).CreateLink(note, Make("Other"));
    EXPECT_TRUE(platform::Responder::ValidateAction(item, text));
    ASSERT_TRUE(text->TryToPerform("browseLinks:", &item));
    LinkViewController* browser = LinkViewController::Current();
    ASSERT_NE(browser, nullptr);
    // The browser is not in the windows list, so it is closed here, before the notes it shows are
    // torn down.
    browser->View()->window()->close();
    QCoreApplication::processEvents();
}

TEST_F(TextWindowTest, WithoutADocumentWindowNothingSavesAndNoMapCommandAnswers) {
    PlxTextWindowController* window = OpenOne(note);
    ASSERT_TRUE(window);
    PlxTextView* text = window->Pane().TextView();
    EXPECT_EQ(text->TargetForAction("saveDocument:"), nullptr);
    for (char const* name : {"navigateForward:", "navigateBack:", "textWindow:"})
        EXPECT_EQ(text->TargetForAction(name), nullptr) << name;
    // What the pane does itself stays the pane's, Get Info of its note included.
    EXPECT_EQ(text->TargetForAction("hideKeyAttributes:"), &window->Pane());
    EXPECT_EQ(text->TargetForAction("getInfo:"), &window->Pane());
}

}  // namespace
}  // namespace plx
