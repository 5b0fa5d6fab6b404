/*
 * Drives the find popover and its torn-off window through real Qt widgets over a small document
 * and checks rows, selection, keys, menus and repeated searches. The fixture's notes give a search
 * for "alpha" a fixed outcome: alpha is in view, beta matches by its text alone and lands among
 * the other results, gamma does not match. Open builds a controller on such a search, TearOff
 * turns its popover into a window, and a recording view logs what the controller asks of it.
 * Document notices act through the main queue, so tests run it before they look at the results.
 */
#include "app/FindViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/PlxFindViewCell.h"
#include "app/PlxSearchField.h"
#include "app/PlxSearchMenuTemplate.h"
#include "browser/PlxTableRowView.h"
#include "mapview/ChangeableView.h"
#include "mapview/ChangeableWindow.h"
#include "mapview/TChangeable.h"
#include "model/Change.h"
#include "model/HypertextSearch.h"
#include "model/ModelLock.h"
#include "model/StChanges.h"
#include "model/Content.h"
#include "model/HypertextFacade.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/TopLevelWindow.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/RecordingLocatable.h"

namespace plx {
namespace {

class FindPopoverTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        // The application comes first because Qt allows no widget before it exists, and the anchor
        // is a widget.
        application = std::make_unique<QApplication>(argc, argv);
        test::DocumentFixture::SetUp();
        anchor = std::make_unique<QWidget>();
        anchor->resize(200, 24);
        anchor->show();
        alpha = Make("alpha");
        beta = Make("beta", nullptr);
        // beta holds the pattern in its text and not in its name, so it is found only while
        // findText is on.
        beta->GetContent()->SetText("alpha in the text");
        other = Make("gamma");
        // The view shows root and can locate alpha alone. A search for "alpha" therefore fills
        // four rows: a heading, alpha, a second heading, beta.
        view->shown = root;
        view->locatable = {alpha};
    }
    void TearDown() override {
        // Torn-off windows leave the document before it goes.
        for (QPointer<ChangeableWindow>& window : windows) platform::DeleteTopLevelWindow(window);
        // The controller and the anchor own widgets, so both go while the application still lives.
        controller.reset();
        anchor.reset();
        // What the popover's window left to delete goes before the application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::DocumentFixture::TearDown();
        application.reset();
    }
    void Open(std::string const& pattern) {
        // A second Open replaces the earlier controller, so one test can try several ways of
        // closing a popover.
        controller = std::make_unique<FindViewController>();
        auto options = std::make_unique<PlxFindOptions>();
        options->findName = true;
        options->findText = true;
        options->findString = pattern;
        options->mapView = view;
        controller->Options(std::move(options), *anchor);
    }
    // Drags the open popover off into its window.
    ChangeableWindow* TearOff() {
        QWidget* window = controller->GetPopover()->Detach(QPoint(300, 200));
        // The cast gives null if Detach returned nothing or another kind of widget, so each caller
        // asserts on the result before using it.
        auto* torn = dynamic_cast<ChangeableWindow*>(window);
        // A QPointer turns null by itself when its window is deleted, so a window that closed
        // during the test leaves no dangling pointer for TearDown.
        if (torn) windows.emplace_back(torn);
        return torn;
    }
    // Calls KeyDown directly instead of posting the event, so the return value tells whether the
    // controller took the key. The text is passed separately because a key can arrive without any.
    bool Key(int key, QString const& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        return controller->KeyDown(event);
    }

    // QApplication keeps a reference to argc and goes on using argv, so both are members declared
    // ahead of it and outlive it.
    int argc = 1;
    char name[16] = "plx_app_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> anchor;
    // Shared with the options of each opened popover. The fixture's own reference keeps the
    // recorded calls readable after a controller has gone.
    std::shared_ptr<test::RecordingLocatable> view = std::make_shared<test::RecordingLocatable>();
    std::unique_ptr<FindViewController> controller;
    std::vector<QPointer<ChangeableWindow>> windows;
    Node* alpha = nullptr;
    Node* beta = nullptr;
    Node* other = nullptr;
};

TEST_F(FindPopoverTest, AStringThatMatchesNothingShowsNoPopover) {
    controller = std::make_unique<FindViewController>();
    // Find returns whether anything was found. After a failed search the popover stays closed and
    // the same controller can be asked again.
    EXPECT_FALSE(controller->Find("nowhere", *anchor, alpha));
    EXPECT_FALSE(controller->GetPopover()->IsShown());
    EXPECT_TRUE(controller->Find("alpha", *anchor, alpha));
    EXPECT_TRUE(controller->GetPopover()->IsShown());
    // Without a view everything found is under the second heading.
    EXPECT_EQ(controller->Model()->OtherResults(), (NodeVector{alpha, beta}));
    EXPECT_EQ(controller->SearchField().Text(), "alpha");
    EXPECT_FALSE(controller->CaseSensitiveButton().isChecked());
    EXPECT_FALSE(controller->AliasButton().isChecked());
}

TEST_F(FindPopoverTest, ChoosingANoteShowsItAndHeadingRowsAreRefused) {
    Open("alpha");
    platform::CellTable& table = controller->ResultView();
    // Row 0 is the heading for notes in view, row 1 alpha, row 2 the heading for other results,
    // row 3 beta.
    ASSERT_EQ(table.NumberOfRows(), 4);
    table.ClickRow(0);
    EXPECT_EQ(table.SelectedRow(), -1);
    EXPECT_TRUE(view->located.empty());
    table.ClickRow(1);
    EXPECT_EQ(view->located, NodeVector{alpha});
    EXPECT_EQ(view->findString, "alpha");
    // Row 2 is the second heading. Refusing it keeps the selection on row 1 rather than clearing
    // it.
    table.ClickRow(2);
    EXPECT_EQ(table.SelectedRow(), 1);
}

// The rows are the find table's grey row views, which alone draw the selection.
TEST_F(FindPopoverTest, TheChosenRowIsDrawnByAGreyFindRow) {
    Open("alpha");
    platform::CellTable& table = controller->ResultView();
    table.ClickRow(1);
    // The cast shows that the table built the find table's own row view. The heading in row 0 has
    // the same class and is merely not selected.
    auto* row = dynamic_cast<PlxFindTableRowView*>(table.RowViewAt(1));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(row->Color(), PColor::Gray(8));
    EXPECT_EQ(platform::CellTable::Identifier(*row), PlxFindTableRowView::kIdentifier);
    auto* heading = dynamic_cast<PlxFindTableRowView*>(table.RowViewAt(0));
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(heading->IsSelected());
    // The table paints nothing of its own under the row views.
    QImage const painted = table.viewport()->grab().toImage();
    QRect const chosen(0, table.rowViewportPosition(1), table.viewport()->width(),
                       table.rowHeight(1));
    // Sampled near the right edge at half height, where a name as short as "alpha" leaves the
    // row's background bare.
    EXPECT_EQ(painted.pixelColor(chosen.right() - 2, chosen.center().y()),
              QColor(0x77, 0x77, 0x77));
}

TEST_F(FindPopoverTest, ChoosingWithoutAViewClosesAndHandsTheNoteOn) {
    controller = std::make_unique<FindViewController>();
    NodeVector chosen;
    // With no view to show the note in, the choice goes to this callback instead.
    controller->SetChooseWithoutView([&](Node* note) { chosen.push_back(note); });
    ASSERT_TRUE(controller->Find("alpha", *anchor, alpha));
    // Nothing counts as in view here, so rows 0 and 1 are both headings and alpha, the first other
    // result, is in row 2.
    controller->ChooseRow(2);
    EXPECT_EQ(chosen, NodeVector{alpha});
    EXPECT_FALSE(controller->GetPopover()->IsShown());
}

TEST_F(FindPopoverTest, ReturnAndEscapeCloseButAKeyWithoutCharactersPassesOn) {
    Open("alpha");
    // A dead key carries an empty text, so KeyDown must not count on a first character. False lets
    // the event travel on, and the popover stays open.
    EXPECT_FALSE(Key(Qt::Key_Dead_Acute, QString())) << "a dead key";
    EXPECT_FALSE(Key(Qt::Key_A, QStringLiteral("a")));
    EXPECT_TRUE(controller->GetPopover()->IsShown());
    EXPECT_TRUE(Key(Qt::Key_Return, QStringLiteral("\r")));
    EXPECT_FALSE(controller->GetPopover()->IsShown());
    Open("alpha");
    EXPECT_TRUE(Key(Qt::Key_Escape, QStringLiteral("\x1b")));
    EXPECT_FALSE(controller->GetPopover()->IsShown());
}

TEST_F(FindPopoverTest, ADoubleClickOnANoteOutOfSightFocusesTheViewFirst) {
    Open("alpha");
    platform::CellTable& table = controller->ResultView();
    table.DoubleClick(0, 0);
    EXPECT_TRUE(view->located.empty()) << "a heading";
    table.DoubleClick(1, 0);
    EXPECT_TRUE(view->focused.empty()) << "in sight";
    table.DoubleClick(3, 0);
    EXPECT_EQ(view->focused, NodeVector{beta});
    EXPECT_EQ(view->focusAction, "Focus View");
    // The log covers the whole test: alpha from the double click on row 1, then beta from row 3.
    // The heading added nothing.
    EXPECT_EQ(view->located, (NodeVector{alpha, beta}));
}

TEST_F(FindPopoverTest, TheContextualMenuOffersATextWindowForNotesOnly) {
    Open("alpha");
    QMenu menu;
    controller->MenuNeedsUpdate(menu, 0);
    EXPECT_TRUE(menu.isEmpty());
    controller->MenuNeedsUpdate(menu, 3);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Text Window"));
    menu.actions().front()->trigger();
    EXPECT_EQ(view->opened, std::vector<Node const*>{beta});
    // No row clicked: the selected one.
    controller->ResultView().ClickRow(1);
    // With -1 for the clicked row the menu falls back to the selected row 1. The menu still held
    // the action made for row 3, so a count of 1 means that an update replaces the items and does
    // not append to them.
    controller->MenuNeedsUpdate(menu, -1);
    EXPECT_EQ(menu.actions().size(), 1);
}

// Many notices in one turn of the main queue search once, on the next turn.
TEST_F(FindPopoverTest, ABurstOfChangeNoticesSearchesOnce) {
    Open("alpha");
    std::shared_ptr<TChangeable> changes = controller->ChangeReceiver();
    EXPECT_TRUE(changes->IsLayoutNeededFor(alpha, kChangedContent));
    EXPECT_TRUE(changes->IsLayoutNeededFor(alpha, kDeletedNode));
    // Links and moves do not count as changes to what a search finds, so even both flags together
    // ask for nothing.
    EXPECT_FALSE(changes->IsLayoutNeededFor(alpha, kChangedLink | kMoved));
    EXPECT_EQ(changes->Kind(), "Find");
    // gamma now matches by its text, which gives the coming search a result that the last one
    // lacked.
    other->GetContent()->SetText("alpha now");
    // Read after the edit, so that nothing the edit itself set off is put down to the notices
    // below.
    int const before = view->asked;
    // Three rounds of two notices make six. A search for each would ask the view 18 times about
    // the three matching notes, while a single search asks 3 times.
    for (int i = 0; i < 3; ++i) {
        changes->ItemHasMoved();
        changes->UpdateGeometry();
    }
    EXPECT_EQ(view->asked, before) << "nothing until the queue turns";
    platform::MainQueue::Get().RunUntilIdle();
    // One search asks once for each of the three notes found.
    EXPECT_EQ(view->asked, before + 3);
    EXPECT_EQ(controller->Model()->OtherResults(), (NodeVector{beta, other}));
}

// Deletions are told on the thread that hides the note: the searched container closes the
// torn-off window, any other note searches again, both from the main queue.
TEST_F(FindPopoverTest, DeletionNoticesFromAnotherThreadActOnTheMainQueue) {
    Open("alpha");
    QPointer<ChangeableWindow> window = TearOff();
    ASSERT_FALSE(window.isNull());
    Changeable* changes = window->Changeable();
    int const before = view->asked;
    std::thread hider([&] {
        changes->WillDelete(other);
        changes->WillDelete(root);
    });
    // After the join both notices have been sent, but the main queue has not run since, so the
    // window must still be visible.
    hider.join();
    EXPECT_TRUE(window->isVisible()) << "closed from the main queue";
    platform::MainQueue::Get().RunUntilIdle();
    // Closing may also delete the window, so a null pointer counts as closed too.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(controller->HasDetachedWindow());
    EXPECT_GT(view->asked, before);
}

// Dragged off, the popover becomes a window of the document titled for it, with a controller of
// its own on the same search; the document's changes search again there, the window outlives
// the popover's controller, and closing it stores its recent searches and leaves the document.
TEST_F(FindPopoverTest, ATornOffWindowFollowsTheDocumentUntilItCloses) {
    Open("alpha");
    QPointer<ChangeableWindow> window = TearOff();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(controller->GetPopover()->IsDetached());
    EXPECT_FALSE(controller->GetPopover()->IsShown());
    EXPECT_EQ(window->size(), QSize(300, 300));
    EXPECT_EQ(window->windowTitle().toStdString(), controller->WindowTitle());
    // Fetched while the popover's controller is alive and used after that controller is reset.
    // This works because the torn-off window's controller does not depend on the popover's for its
    // life.
    FindViewController* detached = controller->DetachedController();
    ASSERT_NE(detached, nullptr);
    // Both controllers hold the same model, so the window starts from the results the popover
    // already had.
    EXPECT_EQ(detached->Model(), controller->Model());
    EXPECT_EQ(detached->View().window(), window.data());
    ChangeableView* adapter = window->Changeable();
    ASSERT_NE(adapter, nullptr);
    EXPECT_TRUE(doc->Changes()->HasView(adapter));
    EXPECT_EQ(adapter->Kind(), "Find");

    // The popover's controller goes; the window searches on.
    controller.reset();
    ASSERT_FALSE(window.isNull());
    {
        // The lock is taken before the batch is opened. Locals are destroyed in reverse order, so
        // the batch ends while the lock is still held.
        ModelHold hold(doc->Lock());
        StChanges batch(doc.get());
        Make("alpha two");
    }
    platform::MainQueue::Get().RunUntilIdle();
    // The four rows from before plus the new "alpha two".
    EXPECT_EQ(detached->ResultView().NumberOfRows(), 5);

    detached->SearchField().SetText("gam");
    // The signal is emitted by hand in place of a key press, and the field's current text is what
    // gets searched and remembered.
    emit detached->SearchField().returnPressed();
    window->close();
    // Read through a fresh HypertextSearch on the document, so the value must have been stored
    // there and not just kept in the closed window.
    EXPECT_EQ(HypertextSearch(doc.get()).RecentSearches(), std::vector<std::string>{"gam"});
    EXPECT_FALSE(doc->Changes()->HasView(adapter));
}

// A worker deletes found notes while the torn-off window searches again on the main thread: the
// deletions reach the window through the main queue, and the searches and the rows they show read
// the notes under the document's lock (a ThreadSanitizer scenario).
TEST_F(FindPopoverTest, AWorkerDeletesNotesWhileTheTornOffWindowSearches) {
    NodeVector doomed;
    for (int i = 0; i < 20; ++i) doomed.push_back(Make("alpha " + std::to_string(i)));
    Open("alpha");
    QPointer<ChangeableWindow> window = TearOff();
    ASSERT_FALSE(window.isNull());
    FindViewController* detached = controller->DetachedController();
    ASSERT_NE(detached, nullptr);
    // The 20 new notes, alpha, beta and the two headings.
    ASSERT_EQ(detached->ResultView().NumberOfRows(), 24);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (Node* note : doomed) {
            // The lock is taken anew for each note, so the searches on the main thread can get in
            // between deletions instead of waiting for all twenty.
            ModelHold hold(doc->Lock());
            StChanges batch(doc.get());
            note->Hide(true);
        }
        done = true;
    });
    // Keeps searching for as long as the worker runs, so that reading and hiding overlap. The flag
    // is atomic because one thread writes it while the other reads it.
    while (!done) {
        platform::MainQueue::Get().RunUntilIdle();
        detached->FindAgain();
    }
    worker.join();
    // A last turn takes up notices that arrived after the loop's final pass. The 24 rows less the
    // 20 hidden notes leave 4.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(detached->ResultView().NumberOfRows(), 4);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FindPopoverTest, TheTornOffWindowSharesTheModelAndIsTitledForTheDocument) {
    Open("alpha");
    FindViewController detached;
    // Calls the hand-over step on a plain second controller, with no window involved, to see what
    // it passes on: the model, the search string and the rows.
    controller->WillTearOff(detached);
    EXPECT_EQ(detached.Model(), controller->Model());
    EXPECT_EQ(detached.SearchField().Text(), "alpha");
    EXPECT_EQ(detached.ResultView().NumberOfRows(), 4);
    EXPECT_EQ(controller->WindowTitle(), HypertextFacade(doc.get()).DocumentName() + ": Find");
    EXPECT_EQ(controller->TearOffContentRect(), QRect(0, 0, 300, 300));
}

TEST_F(FindPopoverTest, TheSearchFieldStoresItsRecentSearchesInTheView) {
    Open("alpha");
    controller->SearchField().SetText("gam");
    emit controller->SearchField().returnPressed();
    EXPECT_EQ(controller->Model()->FindString(), "gam");
    EXPECT_EQ(view->recents, std::vector<std::string>{"gam"});
    // gamma matches "gam" but is not among the notes the view can locate, so it is an other
    // result.
    EXPECT_EQ(controller->Model()->OtherResults(), NodeVector{other});
    std::unique_ptr<QMenu> menu = controller->SearchField().SearchMenu();
    QStringList titles;
    for (QAction* item : menu->actions()) titles << item->text();
    // The empty title belongs to the separator, an action without text that stands between the
    // recent searches and the clearing item.
    EXPECT_EQ(titles, (QStringList{"Recent Searches", "gam", "", "Clear Recent Searches"}));
}

TEST(PlxSearchMenuTemplateTest, TheTemplateCarriesTheSearchFieldsTags) {
    int argc = 1;
    char name[] = "t";
    char* argv[] = {name, nullptr};
    // A QMenu is a widget and needs an application. The menu is declared later and is therefore
    // destroyed first.
    QApplication application(argc, argv);
    std::unique_ptr<QMenu> menu = PlxSearchMenuTemplate::Menu();
    EXPECT_EQ(menu->title(), QStringLiteral("Search Menu"));
    QList<QAction*> const items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(PlxSearchMenuTemplate::TagOf(*items[0]), 1000);
    EXPECT_EQ(PlxSearchMenuTemplate::TagOf(*items[1]), 1001);
    // The separator is checked only for being one. The tags belong to the three items around it.
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(PlxSearchMenuTemplate::TagOf(*items[3]), 1002);
    EXPECT_EQ(items[3]->text(), QStringLiteral("Clear Recent Searches"));
}

TEST_F(FindPopoverTest, HeadingsAreLargeOnGrayAndAliasesItalicWithTheirPath) {
    Node* alias = NodeMaker(doc.get()).MakeAlias(alpha, root, root->YoungestSon());
    PlxFindViewCell heading;
    // A null node makes the cell a heading, with larger type and no path to show as a tooltip.
    heading.ForNode(nullptr);
    EXPECT_TRUE(heading.IsGroup());
    EXPECT_EQ(heading.TextField().font().pointSizeF(), 16.0);
    EXPECT_TRUE(heading.toolTip().isEmpty());
    PlxFindViewCell cell;
    cell.ForNode(alias);
    EXPECT_FALSE(cell.IsGroup());
    EXPECT_EQ(cell.TextField().font().pointSizeF(), 11.0);
    EXPECT_TRUE(cell.TextField().font().italic());
    EXPECT_EQ(cell.toolTip().toStdString(), NodeFacade(alias).GetString("Path"));
    // The cell is used again for an ordinary note, so ForNode has to take back the italics it set
    // for the alias.
    cell.ForNode(alpha);
    EXPECT_FALSE(cell.TextField().font().italic());
}

// The popover with notes in view and elsewhere, an alias among them in italics.
TEST_F(FindPopoverTest, ThePopoverShowsBothHeadingsAndAnAliasInItalics) {
    NodeMaker(doc.get()).MakeAlias(alpha, root, root->YoungestSon());
    Open("alpha");
    // setChecked() emits toggled() but not clicked(), so the test calls FindAliases itself to
    // bring the alias into the results.
    controller->AliasButton().setChecked(true);
    controller->FindAliases();
    QWidget& content = controller->View();
    // The picture is compared with a stored one, so the size is fixed and pending layout events
    // are handled before the grab.
    content.resize(320, 220);
    QApplication::processEvents();
    // The usual four rows plus the alias. Asserting the count first tells a wrong search from a
    // wrong drawing.
    ASSERT_EQ(controller->ResultView().NumberOfRows(), 5);
    test::ExpectLooksLike(content.grab().toImage(), test::FixturePicture("app", "find_popover"));
}

// Torn off, the search fills its window; the chosen note's row is grey.
TEST_F(FindPopoverTest, TheTornOffWindowShowsTheChosenNoteOnAGreyRow) {
    Open("alpha");
    QPointer<ChangeableWindow> window = TearOff();
    ASSERT_FALSE(window.isNull());
    FindViewController* detached = controller->DetachedController();
    ASSERT_NE(detached, nullptr);
    // The row is chosen in the window's own table, not in the one the popover had.
    detached->ResultView().ClickRow(1);
    QApplication::processEvents();
    test::ExpectLooksLike(window->grab().toImage(), test::FixturePicture("app", "find_torn_off"));
}

}  // namespace
}  // namespace plx
