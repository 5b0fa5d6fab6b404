/*
 * Drives the find bar in a real window: showing and hiding it, who gets the keys afterwards,
 * searching, and acting on the results. The fixture starts the application, opens a document, adds
 * four notes and takes the bar from the window's coordinator. A search goes from the bar's field
 * to a popover whose model sorts the matches into those the view shows and the others; clicks in
 * its result view then act on the map. Much of this work is queued, so the tests let the queues
 * run dry before they look at the window.
 */
#include "app/FindBarView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "app/FindBarController.h"
#include "app/FindViewController.h"
#include "app/PlxApplication.h"
#include "app/PlxSearchField.h"
#include "document/PlxDocument.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "model/Content.h"
#include "model/Hypertext.h"
#include "model/HypertextSearch.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"
#include "platform/qt/Responder.h"
#include "support/AppFoldersTest.h"
#include "support/PixelCompare.h"
#include "support/WindowServices.h"
#include "windows/PlxWindowController.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {
namespace {

// A window on a new document holding "alpha", "beta" (whose text holds alpha) and a container
// "box" whose child "alpha inner" the view cannot show.
class FindBarWindowTest : public test::AppFoldersTest {
protected:
    // The order matters: the QApplication before any widget, the window services before the
    // application object that receives them, and the notes before the window is shown, so that the
    // map has them to lay out.
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        application = std::make_unique<QApplication>(argc, argv);
        test::InstallWindowServices();
        // The windows ask nothing: they close without asking.
        WindowServices windows = test::TestWindowServices();
        windows.questions = [] { return static_cast<platform::DocumentQuestions*>(nullptr); };
        app = std::make_unique<PlxApplication>(test::PoolDocumentServices(), std::move(windows));
        document = app->NewDocument();
        ASSERT_NE(document, nullptr);
        // The new document's first window is the one used by every test here.
        window = PlxApplication::WindowsOf(*document).front();
        Hypertext* notes = document->GetHypertext();
        NodeMaker maker(notes);
        Node* root = notes->GetRoot();
        alpha = maker.Make("alpha", root, nullptr, 2, 2);
        beta = maker.Make("beta", root, alpha, 2, 8);
        beta->GetContent()->SetText("the alpha of it");
        box = maker.Make("box", root, beta, 12, 2);
        inner = maker.Make("alpha inner", box, nullptr, 1, 1);
        window->resize(900, 600);
        window->show();
        Settle();
        // The coordinator hands the bar out under another type. The cast and the check after it
        // stop the test here instead of letting it run on with a null bar.
        bar = dynamic_cast<FindBarView*>(window->Coordinator()->FindBar());
        ASSERT_NE(bar, nullptr);
    }
    // Takes things down from the inside out: the test's hold on the document, the windows, the
    // work they left on the queue, the application object, the services, and the QApplication
    // after all that could still use it.
    void TearDown() override {
        document.reset();
        test::CloseEveryWindow();
        platform::MainQueue::Get().RunUntilIdle();
        app.reset();
        test::ForgetWindowServices();
        application.reset();
        test::AppFoldersTest::TearDown();
    }
    void Settle() {
        // A queued job may post Qt events and an event may queue a job, so both are run in turn.
        // The number of rounds is fixed, so work that keeps renewing itself cannot hang the test.
        for (int i = 0; i < 3; ++i) {
            platform::MainQueue::Get().RunUntilIdle();
            QApplication::processEvents();
        }
    }
    // Sends only the press, straight to the widget, so it arrives whether or not the widget has
    // the focus.
    void Type(QWidget& into, int key, QString const& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&into, &press);
    }
    // Types the text into the bar's field and presses Return.
    FindViewController* Search(std::string const& text) {
        // Setting the text starts no search here; the signal is emitted by hand in place of a
        // Return key. The popovers are read at once, so the search has to finish within the
        // signal. The last popover is returned, or null when there is none.
        bar->SearchField().SetText(text);
        emit bar->SearchField().returnPressed();
        std::vector<FindViewController*> const popovers = bar->Popovers();
        return popovers.empty() ? nullptr : popovers.back();
    }

    // QApplication keeps using argc and argv, so they are members declared ahead of it and outlive
    // it.
    int argc = 1;
    char name[16] = "plx_app_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<PlxApplication> app;
    std::shared_ptr<PlxDocument> document;
    // A QPointer turns null by itself when the window is destroyed. The bar and the notes below
    // are plain pointers, good only while the window and the document live.
    QPointer<PlxWindowController> window;
    FindBarView* bar = nullptr;
    Node* alpha = nullptr;
    Node* beta = nullptr;
    Node* box = nullptr;
    Node* inner = nullptr;
};

TEST_F(FindBarWindowTest, TwoTogglesShowThenHideAndGiveTheKeysBack) {
    PlxMap* map = window->Map();
    // The map must have the keys before the bar opens, because the second toggle has to give them
    // back to it. The toggle's answer is the new state, true for shown.
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(window, map));
    EXPECT_FALSE(bar->IsShown());
    EXPECT_TRUE(bar->ToggleVisibility());
    EXPECT_EQ(bar->FindBarHeight(), 24.0);
    EXPECT_TRUE(bar->SearchField().hasFocus());
    EXPECT_FALSE(bar->ToggleVisibility());
    EXPECT_EQ(bar->FindBarHeight(), 0.0);
    EXPECT_EQ(platform::Responder::FirstResponder(window), map);
}

TEST_F(FindBarWindowTest, TheFindCommandShowsTheBarAndHidingItFocusesTheSelectedNote) {
    // The selection decides where the keys go when the bar hides. Without a selected note they
    // would go to the map itself.
    window->Map()->Selector().Select(alpha);
    ASSERT_TRUE(window->PerformCommand("performFindPanelAction:", nullptr));
    EXPECT_TRUE(bar->IsShown());
    ASSERT_TRUE(window->PerformCommand("performFindPanelAction:", nullptr));
    EXPECT_FALSE(bar->IsShown());
    // The keys go to the selected note's item view when it has one, else back to the map.
    // The item view is the one the map installed for the note (the record's own view answer is
    // the layout code's adapter, never a responder).
    LayoutInfo* info = window->Map()->InfoFor(alpha);
    platform::Responder* item = window->Map()->ItemManager().ItemViewOf(info);
    platform::Responder* expected = item ? item : window->Map();
    EXPECT_EQ(platform::Responder::FirstResponder(window), expected);
}

// Switching from the text pane to the map gives the keys to the selected note's item view.
TEST_F(FindBarWindowTest, SwitchingToTheMapGivesTheKeysToTheSelectedNotesItemView) {
    window->Map()->Selector().Select(alpha);
    MapItemView* item = window->Map()->ItemManager().ItemViewOf(window->Map()->InfoFor(alpha));
    // Without this check a missing item view would make the last comparison one between null
    // pointers.
    ASSERT_NE(item, nullptr);
    // The keys start on the map itself, so the switch has to move them on to the item view for the
    // test to pass.
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(window, window->Map()));
    window->Coordinator()->SwitchToMapView();
    EXPECT_EQ(platform::Responder::FirstResponder(window), item);
}

TEST_F(FindBarWindowTest, EscapeOrTabInTheFieldHidesTheBar) {
    // Each round opens the bar again, and the toggle answers true only if the key of the round
    // before has really hidden it.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Tab)}) {
        ASSERT_TRUE(bar->ToggleVisibility());
        Type(bar->SearchField(), key);
        EXPECT_FALSE(bar->IsShown()) << key;
    }
}

TEST_F(FindBarWindowTest, AFindFromTheBarIsCaseInsensitiveAndSortsTheResults) {
    bar->ToggleVisibility();
    FindViewController* popover = Search("ALPHA");
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->GetPopover()->IsShown());
    // "ALPHA" matches the note alpha by its name and beta by its text, "the alpha of it". The
    // third match, "alpha inner", lies inside box, which the map does not open up, so it goes to
    // the other results.
    EXPECT_EQ(popover->Model()->ResultsInView(), (NodeVector{alpha, beta}));
    EXPECT_EQ(popover->Model()->OtherResults(), NodeVector{inner});
    // The search is remembered as typed, capitals included, and a HypertextSearch made afresh on
    // the same notes sees it.
    EXPECT_EQ(HypertextSearch(document->GetHypertext()).RecentSearches(),
              std::vector<std::string>{"ALPHA"});
    // With only the text toggle on, the notes named alpha are not found.
    bar->FindNameButton().setChecked(false);
    popover = Search("alpha");
    ASSERT_NE(popover, nullptr);
    // Beta alone holds the word in its text. Both alpha and "alpha inner" match only by name, so
    // the other results are empty as well.
    EXPECT_EQ(popover->Model()->ResultsInView(), NodeVector{beta});
    EXPECT_TRUE(popover->Model()->OtherResults().empty());
}

TEST_F(FindBarWindowTest, ChoosingAResultSelectsItOnTheMap) {
    bar->ToggleVisibility();
    FindViewController* popover = Search("beta");
    ASSERT_NE(popover, nullptr);
    // Beta is the only match, yet it is at row 1: row 0 is not a result. Code that counts rows has
    // to allow for this.
    popover->ResultView().ClickRow(1);
    EXPECT_EQ(window->Map()->Selector().SelectedNote(), beta);
}

TEST_F(FindBarWindowTest, FocusingTheViewOnAResultIsUndoneAsOneStep) {
    bar->ToggleVisibility();
    FindViewController* popover = Search("inner");
    ASSERT_NE(popover, nullptr);
    ASSERT_EQ(popover->Model()->OtherResults(), NodeVector{inner});
    platform::UndoManager* undo = window->Map()->UndoManager();
    ASSERT_NE(undo, nullptr);
    // Nothing in view matches "inner", and its single match among the others is at row 2. The
    // double click changes what the map shows, which a single click on a result is not asked to
    // do.
    popover->ResultView().DoubleClick(2, 0);
    // The focus change may still be queued, so the queues run before the map is asked, and again
    // after the undo.
    Settle();
    // The view moves to the container of the chosen note, since that is where the note can be
    // seen.
    EXPECT_EQ(window->Map()->Parent(), box);
    EXPECT_EQ(undo->UndoActionName(), "Focus View");
    undo->Undo();
    Settle();
    // A single undo must bring back the root; were the focus change recorded in several steps, the
    // map would stop somewhere between.
    EXPECT_EQ(window->Map()->Parent(), document->GetHypertext()->GetRoot());
}

TEST_F(FindBarWindowTest, ShowingTheBarBringsTheDocumentsRecentSearches) {
    // The list is stored through the map's commands while the bar is hidden, so the bar has to
    // fetch it when it opens.
    window->Map()->Commands().SetRecentSearches({"from a popover", "older"});
    bar->ToggleVisibility();
    EXPECT_EQ(bar->SearchField().RecentSearches(),
              (std::vector<std::string>{"from a popover", "older"}));
    // Stored while it shows, they reach it too.
    window->Map()->Commands().SetRecentSearches({"newest"});
    // The new list replaces the old one; the two earlier searches are gone and not merged in.
    EXPECT_EQ(bar->SearchField().RecentSearches(), std::vector<std::string>{"newest"});
    ASSERT_GE(bar->UserAttributeButton().count(), 1);
    // The first item is the button's own title, so it is there even when the document has no user
    // attributes.
    EXPECT_EQ(bar->UserAttributeButton().itemText(0), QStringLiteral("User Attributes"));
}

TEST_F(FindBarWindowTest, TheBarLooksAsItShould) {
    bar->ToggleVisibility();
    bar->SearchField().SetText("alpha");
    // Lets pending layout and repaint events run, so that the grabbed picture shows the text just
    // set. The picture depends on the window width chosen in SetUp, so a new size there needs a
    // new fixture picture.
    QApplication::processEvents();
    test::ExpectLooksLike(bar->grab().toImage(), test::FixturePicture("app", "find_bar"));
}

}  // namespace
}  // namespace plx
