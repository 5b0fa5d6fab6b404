#include "app/FindViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/PlxFindViewCell.h"
#include "app/PlxSearchField.h"
#include "app/PlxSearchMenuTemplate.h"
#include "mapview/TChangeable.h"
#include "model/Content.h"
#include "model/HypertextFacade.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/RecordingLocatable.h"

namespace plx {
namespace {

// Tells whether the torn-off window was closed.
class RecordingTearOff : public FindTearOff {
public:
    explicit RecordingTearOff(int* closed) : closed_(closed) {}
    bool HasDetachedWindow() const override { return true; }
    void CloseDetachedWindow() override { ++*closed_; }

private:
    int* closed_;
};

class FindPopoverTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        application = std::make_unique<QApplication>(argc, argv);
        test::DocumentFixture::SetUp();
        anchor = std::make_unique<QWidget>();
        anchor->resize(200, 24);
        anchor->show();
        alpha = Make("alpha");
        beta = Make("beta", nullptr);
        beta->GetContent()->SetText("alpha in the text");
        other = Make("gamma");
        view->shown = root;
        view->locatable = {alpha};
    }
    void TearDown() override {
        FindViewController::SetTearOffMaker({});
        controller.reset();
        anchor.reset();
        // What the popover's window left to delete goes before the application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::DocumentFixture::TearDown();
        application.reset();
    }
    void Open(std::string const& pattern) {
        controller = std::make_unique<FindViewController>();
        auto options = std::make_unique<PlxFindOptions>();
        options->findName = true;
        options->findText = true;
        options->findString = pattern;
        options->mapView = view;
        controller->Options(std::move(options), *anchor);
    }
    bool Key(int key, QString const& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        return controller->KeyDown(event);
    }

    int argc = 1;
    char name[16] = "plx_app_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> anchor;
    std::shared_ptr<test::RecordingLocatable> view = std::make_shared<test::RecordingLocatable>();
    std::unique_ptr<FindViewController> controller;
    Node* alpha = nullptr;
    Node* beta = nullptr;
    Node* other = nullptr;
};

TEST_F(FindPopoverTest, AStringThatMatchesNothingShowsNoPopover) {
    controller = std::make_unique<FindViewController>();
    EXPECT_FALSE(controller->Find("nowhere", *anchor, alpha));
    EXPECT_FALSE(controller->GetPopover().IsShown());
    EXPECT_TRUE(controller->Find("alpha", *anchor, alpha));
    EXPECT_TRUE(controller->GetPopover().IsShown());
    // Without a view everything found is under the second heading.
    EXPECT_EQ(controller->Model()->OtherResults(), (NodeVector{alpha, beta}));
    EXPECT_EQ(controller->SearchField().Text(), "alpha");
    EXPECT_FALSE(controller->CaseSensitiveButton().isChecked());
    EXPECT_FALSE(controller->AliasButton().isChecked());
}

TEST_F(FindPopoverTest, ChoosingANoteShowsItAndHeadingRowsAreRefused) {
    Open("alpha");
    platform::CellTable& table = controller->ResultView();
    ASSERT_EQ(table.NumberOfRows(), 4);
    table.ClickRow(0);
    EXPECT_EQ(table.SelectedRow(), -1);
    EXPECT_TRUE(view->located.empty());
    table.ClickRow(1);
    EXPECT_EQ(view->located, NodeVector{alpha});
    EXPECT_EQ(view->findString, "alpha");
    table.ClickRow(2);
    EXPECT_EQ(table.SelectedRow(), 1);
}

TEST_F(FindPopoverTest, ChoosingWithoutAViewClosesAndHandsTheNoteOn) {
    controller = std::make_unique<FindViewController>();
    NodeVector chosen;
    controller->SetChooseWithoutView([&](Node* note) { chosen.push_back(note); });
    ASSERT_TRUE(controller->Find("alpha", *anchor, alpha));
    controller->ChooseRow(2);
    EXPECT_EQ(chosen, NodeVector{alpha});
    EXPECT_FALSE(controller->GetPopover().IsShown());
}

TEST_F(FindPopoverTest, ReturnAndEscapeCloseButAKeyWithoutCharactersPassesOn) {
    Open("alpha");
    EXPECT_FALSE(Key(Qt::Key_Dead_Acute, QString())) << "a dead key";
    EXPECT_FALSE(Key(Qt::Key_A, QStringLiteral("a")));
    EXPECT_TRUE(controller->GetPopover().IsShown());
    EXPECT_TRUE(Key(Qt::Key_Return, QStringLiteral("\r")));
    EXPECT_FALSE(controller->GetPopover().IsShown());
    Open("alpha");
    EXPECT_TRUE(Key(Qt::Key_Escape, QStringLiteral("\x1b")));
    EXPECT_FALSE(controller->GetPopover().IsShown());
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
    controller->MenuNeedsUpdate(menu, -1);
    EXPECT_EQ(menu.actions().size(), 1);
}

// Many notices in one turn of the main queue search once, on the next turn.
TEST_F(FindPopoverTest, ABurstOfChangeNoticesSearchesOnce) {
    Open("alpha");
    std::shared_ptr<TChangeable> changes = controller->ChangeReceiver();
    EXPECT_TRUE(changes->IsLayoutNeededFor(alpha, kChangedContent));
    EXPECT_TRUE(changes->IsLayoutNeededFor(alpha, kDeletedNode));
    EXPECT_FALSE(changes->IsLayoutNeededFor(alpha, kChangedLink | kMoved));
    EXPECT_EQ(changes->Kind(), "Find");
    other->GetContent()->SetText("alpha now");
    int const before = view->asked;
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
    int closed = 0;
    FindViewController::SetTearOffMaker(
        [&](FindViewController&) { return std::make_unique<RecordingTearOff>(&closed); });
    Open("alpha");
    std::shared_ptr<TChangeable> changes = controller->ChangeReceiver();
    int const before = view->asked;
    std::thread hider([&] {
        changes->WillDelete(other);
        changes->WillDelete(root);
    });
    hider.join();
    EXPECT_EQ(closed, 0);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(closed, 1);
    EXPECT_GT(view->asked, before);
}

TEST_F(FindPopoverTest, TheTornOffWindowSharesTheModelAndIsTitledForTheDocument) {
    Open("alpha");
    FindViewController detached;
    controller->WillTearOff(detached);
    EXPECT_EQ(detached.Model(), controller->Model());
    EXPECT_EQ(detached.SearchField().Text(), "alpha");
    EXPECT_EQ(detached.ResultView().NumberOfRows(), 4);
    EXPECT_EQ(controller->WindowTitle(), HypertextFacade(doc.get()).DocumentName() + ": Find");
    EXPECT_EQ(FindViewController::TearOffContentRect(), QRectF(0, 0, 300, 300));
}

TEST_F(FindPopoverTest, TheSearchFieldStoresItsRecentSearchesInTheView) {
    Open("alpha");
    controller->SearchField().SetText("gam");
    emit controller->SearchField().returnPressed();
    EXPECT_EQ(controller->Model()->FindString(), "gam");
    EXPECT_EQ(view->recents, std::vector<std::string>{"gam"});
    EXPECT_EQ(controller->Model()->OtherResults(), NodeVector{other});
    std::unique_ptr<QMenu> menu = controller->SearchField().SearchMenu();
    QStringList titles;
    for (QAction* item : menu->actions()) titles << item->text();
    EXPECT_EQ(titles, (QStringList{"Recent Searches", "gam", "", "Clear Recent Searches"}));
}

TEST(PlxSearchMenuTemplateTest, TheTemplateCarriesTheSearchFieldsTags) {
    int argc = 1;
    char name[] = "t";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    std::unique_ptr<QMenu> menu = PlxSearchMenuTemplate::Menu();
    EXPECT_EQ(menu->title(), QStringLiteral("Search Menu"));
    QList<QAction*> const items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(PlxSearchMenuTemplate::TagOf(*items[0]), 1000);
    EXPECT_EQ(PlxSearchMenuTemplate::TagOf(*items[1]), 1001);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(PlxSearchMenuTemplate::TagOf(*items[3]), 1002);
    EXPECT_EQ(items[3]->text(), QStringLiteral("Clear Recent Searches"));
}

TEST_F(FindPopoverTest, HeadingsAreLargeOnGrayAndAliasesItalicWithTheirPath) {
    Node* alias = NodeMaker(doc.get()).MakeAlias(alpha, root, root->YoungestSon());
    PlxFindViewCell heading;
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
    cell.ForNode(alpha);
    EXPECT_FALSE(cell.TextField().font().italic());
}

// The popover with notes in view and elsewhere, an alias among them in italics.
TEST_F(FindPopoverTest, ThePopoverShowsBothHeadingsAndAnAliasInItalics) {
    NodeMaker(doc.get()).MakeAlias(alpha, root, root->YoungestSon());
    Open("alpha");
    controller->AliasButton().setChecked(true);
    controller->FindAliases();
    QWidget& content = controller->View();
    content.resize(320, 220);
    QApplication::processEvents();
    ASSERT_EQ(controller->ResultView().NumberOfRows(), 5);
    test::ExpectLooksLike(content.grab().toImage(), test::FixturePicture("app", "find_popover"));
}

}  // namespace
}  // namespace plx
