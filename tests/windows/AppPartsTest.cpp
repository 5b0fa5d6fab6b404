// The document's small interface pieces: the error popover and its button, the Stamps menu and
// the progress strip.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "action/PlxError.h"
#include "action/Stamp.h"
#include "document/Qelvo.h"
#include "model/Hypertext.h"
#include "platform/core/MainQueue.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "windows/PlxErrorViewController.h"
#include "windows/PlxProgressView.h"
#include "windows/StampMenuValet.h"

namespace plx::test {
namespace {

class AppPartsTest : public DocumentFixture {
protected:
    void SetUp() override {
        WidgetApplication();
        DocumentFixture::SetUp();
    }
    static std::shared_ptr<PlxError> ErrorOn(Node* note) {
        auto error = PlxError::TestError();
        error->SetNode(note);
        return error;
    }
    static void Settle() { platform::MainQueue::Get().RunUntilIdle(); }
};

// --- The error popover ---

TEST_F(AppPartsTest, TheErrorButtonFollowsTheList) {
    PlxErrorViewController controller(doc.get());
    QPushButton button;
    controller.UpdateErrorButton(&button);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(button.icon().isNull());

    Node* a = Make("a");
    controller.Add(ErrorOn(a));
    // The list's change reaches the button later, on the main queue.
    EXPECT_FALSE(button.isEnabled());
    Settle();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(button.icon().isNull());

    controller.Reset();
    Settle();
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(button.icon().isNull());
}

TEST_F(AppPartsTest, RowsShowTheMessageAndThePathOfAValidNote) {
    PlxErrorViewController controller(doc.get());
    Node* a = Make("a");
    controller.Add(ErrorOn(a));
    controller.Add(PlxError::MissingTemplate());  // no note
    Settle();
    ASSERT_EQ(controller.Table().rowCount(), 2);
    EXPECT_EQ(controller.NumberOfRows(), 2);
    EXPECT_EQ(controller.RowMessage(0), PlxError::TestError()->Text());
    EXPECT_NE(controller.RowName(0), "");
    EXPECT_EQ(controller.RowName(1), "");
    EXPECT_EQ(controller.Table().item(1, 1)->text().toStdString(), "");
}

// Dismissing the selected row dismisses the error that row showed, even when the list changed
// underneath the table since it was reloaded (rows of the list's present order would name
// another error). This departs from dismissing the list's error at the row's index.
TEST_F(AppPartsTest, DismissTakesTheErrorItsRowShowed) {
    PlxErrorViewController controller(doc.get());
    Node* a = Make("a");
    Node* b = Make("b");
    auto errorA = ErrorOn(a);
    auto errorB = ErrorOn(b);
    controller.Add(errorA);
    controller.Add(errorB);
    Settle();
    QTableWidget& table = controller.Table();
    table.selectRow(1);  // shows b
    // The list changes before the table hears of it: a's error goes, b's moves to row 0.
    controller.Errors().Dismiss(0);
    controller.Dismiss();
    EXPECT_EQ(controller.Errors().Count(), 0);
    // Dismissed for good: adding it again does not bring it back.
    controller.Add(ErrorOn(b));
    Settle();
    EXPECT_EQ(controller.Errors().Count(), 0);
    EXPECT_EQ(table.rowCount(), 0);
}

TEST_F(AppPartsTest, DismissWithoutASelectedRowOnlyReloads) {
    PlxErrorViewController controller(doc.get());
    controller.Add(ErrorOn(Make("a")));
    Settle();
    controller.Table().clearSelection();
    controller.Table().setCurrentCell(-1, -1);
    controller.Dismiss();
    EXPECT_EQ(controller.Errors().Count(), 1);
    EXPECT_EQ(controller.Table().rowCount(), 1);
}

TEST_F(AppPartsTest, ShowingTwiceShowsOnceAndAnUpdateAfterTheControllerWentIsHarmless) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    {
        PlxErrorViewController controller(doc.get());
        controller.Show(&window);
        EXPECT_TRUE(controller.IsShown());
        controller.Show(&window);
        EXPECT_TRUE(controller.IsShown());
        controller.Add(ErrorOn(Make("a")));  // queues an update
    }
    Settle();
    // The list no longer tells the controller that went.
    doc->ErrorList()->Add(PlxError::MissingTemplate());
    Settle();
}

// The hypertext whose list the popover showed goes (a read replaced it): the popover closes, and
// its rows, which named that hypertext's notes, go with it; an empty list of its own is shown.
TEST_F(AppPartsTest, AListThatGoesTakesItsRowsAndThePopoverWithIt) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    PlxErrorViewController controller(doc.get());
    controller.Add(ErrorOn(Make("a")));
    Settle();
    controller.Show(&window);
    ASSERT_EQ(controller.Table().rowCount(), 1);
    controller.Table().selectRow(0);
    doc.reset();
    controller.Dismiss();  // the row named an error of the list that went
    EXPECT_FALSE(controller.IsShown());
    EXPECT_EQ(controller.Table().rowCount(), 0);
    EXPECT_EQ(controller.RowName(0), "");
    EXPECT_EQ(controller.NumberOfRows(), 0);
    controller.Add(PlxError::MissingTemplate());
    Settle();
    EXPECT_EQ(controller.Table().rowCount(), 1);
}

// --- The Stamps menu ---

struct StampMenuCase {
    std::string name;
    std::vector<Stamp> stamps;
    bool withHypertext;
    std::vector<std::string> titles;
};

class StampMenuTest : public AppPartsTest, public ::testing::WithParamInterface<StampMenuCase> {};

TEST_P(StampMenuTest, FixedEntriesThenTheValidStampsInOrder) {
    StampMenuCase const& c = GetParam();
    for (Stamp const& stamp : c.stamps) doc->GetStamps()->Add(stamp);
    QMenu menu;
    menu.addAction(QStringLiteral("left from before"));
    std::vector<std::string> chosen;
    StampMenuValet valet(&menu, [&](std::string const& action, std::string const& title) {
        chosen.push_back(action + " " + title);
    });
    valet.Update(c.withHypertext ? doc.get() : nullptr);
    std::vector<std::string> titles;
    for (QAction* action : menu.actions())
        titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(titles, c.titles);
    // Rebuilding does not double the list.
    valet.Update(c.withHypertext ? doc.get() : nullptr);
    EXPECT_EQ(menu.actions().size(), static_cast<qsizetype>(c.titles.size()));

    QList<QAction*> const actions = menu.actions();
    EXPECT_EQ(actions[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_2));
    EXPECT_TRUE(actions[0]->shortcut().isEmpty());
    actions[0]->trigger();
    actions.back()->trigger();  // the separator, when there are no stamps
    std::vector<std::string> expected{"stampInspector: Inspect stamps…"};
    if (c.titles.size() > 3) expected.push_back("applyStamp: " + c.titles.back());
    EXPECT_EQ(chosen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    StampMenus, StampMenuTest,
    ::testing::Values(StampMenuCase{"no_stamps", {}, true, {"Inspect stamps…", "Quickstamp", "-"}},
                      StampMenuCase{"no_hypertext",
                                    {Stamp("red", "$Color=red")},
                                    false,
                                    {"Inspect stamps…", "Quickstamp", "-"}},
                      StampMenuCase{"invalid_left_out",
                                    {Stamp("red", "$Color=red"), Stamp("", "$Color=green"),
                                     Stamp("blue", "$Color=blue")},
                                    true,
                                    {"Inspect stamps…", "Quickstamp", "-", "red", "blue"}}),
    [](auto const& info) { return info.param.name; });

// --- The progress strip ---

TEST_F(AppPartsTest, TheProgressTitleIsKeptByNoneAndResetByAnotherDocument) {
    PlxProgressView view(QRectF(0, 0, 200, 18));
    view.UsingHypertext(doc.get());
    view.Set("Agents", 0.5);
    view.Set(PlxProgressView::kKeepTitle, 0);
    EXPECT_EQ(view.Title(), "Agents");
    EXPECT_EQ(view.Value(), 0);
    EXPECT_EQ(view.MarkerX(), 0);
    view.Set("Rules", 1);
    EXPECT_EQ(view.MarkerX(), 200);
    view.UsingHypertext(doc.get());
    EXPECT_EQ(view.Title(), "Rules");
    EXPECT_EQ(view.Value(), 1);
    Qelvo other;
    view.UsingHypertext(&other);
    EXPECT_EQ(view.Title(), "");
    EXPECT_EQ(view.Value(), 0);
}

TEST_F(AppPartsTest, AProgressStripLooksRight) {
    PlxProgressView view(QRectF(0, 0, 240, 20));
    view.UsingHypertext(doc.get());
    view.Set("Updating agents", 0.4);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view.render(&image);
    ExpectLooksLike(image, FixturePicture("windows", "progress_strip"));
}

}  // namespace
}  // namespace plx::test
