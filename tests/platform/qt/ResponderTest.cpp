#include "platform/qt/Responder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/ViewTestKit.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

// A responder that answers commands from its own table and validates them by a second table.
class TableResponder : public Responder {
public:
    TableResponder(std::string name, std::vector<std::string>& performed)
        : name_(std::move(name)), performed_(performed) {}
    std::map<std::string, bool, std::less<>> commands;  // name -> whether the item is enabled

    ActionHandler ActionFor(std::string_view command) const override {
        if (auto own = Responder::ActionFor(command)) return own;
        if (!commands.contains(command)) return {};
        return
            [this, c = std::string(command)](QObject*) { performed_.push_back(name_ + " " + c); };
    }
    bool ValidateMenuItem(QAction& item) override {
        auto found = commands.find(ActionName(item));
        bool enabled = found != commands.end() && found->second;
        if (enabled) item.setText(QString::fromStdString("Do " + ActionName(item)));
        return enabled;
    }

private:
    std::string name_;
    std::vector<std::string>& performed_;
};

// A chain: view -> controller -> superview -> window controller.
class ChainTest : public ::testing::Test {
protected:
    ChainTest()
        : view("view", performed),
          controller("controller", performed),
          superview("superview", performed),
          windowController("window", performed) {
        plx::test::WidgetApplication();
        view.SetNextResponder(&controller);
        controller.SetNextResponder(&superview);
        superview.SetNextResponder(&windowController);
    }
    std::vector<std::string> performed;
    TableResponder view;
    TableResponder controller;
    TableResponder superview;
    TableResponder windowController;
};

struct PerformRow {
    char const* label;
    char const* viewHas;
    char const* controllerHas;
    char const* windowHas;
    char const* performedBy;  // "" when nobody answers
};

PerformRow const kPerformRows[] = {
    {"view_answers_first", "copy:", "copy:", "copy:", "view copy:"},
    {"controller_before_the_superview", "", "copy:", "copy:", "controller copy:"},
    {"end_of_the_chain", "", "", "copy:", "window copy:"},
    {"nobody", "", "paste:", "cut:", ""},
};

class TryToPerformTest : public ChainTest, public ::testing::WithParamInterface<PerformRow> {};

TEST_P(TryToPerformTest, TheFirstInTheChainThatAnswersPerforms) {
    PerformRow const& row = GetParam();
    if (*row.viewHas) view.commands[row.viewHas] = true;
    if (*row.controllerHas) controller.commands[row.controllerHas] = true;
    if (*row.windowHas) windowController.commands[row.windowHas] = true;
    bool done = view.TryToPerform("copy:", nullptr);
    EXPECT_EQ(done, *row.performedBy != '\0');
    std::vector<std::string> expected;
    if (*row.performedBy) expected.push_back(row.performedBy);
    EXPECT_EQ(performed, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TryToPerformTest, ::testing::ValuesIn(kPerformRows),
                         test::CaseName());

TEST_F(ChainTest, OwnActionsGetTheSenderAndCanBeRemoved) {
    QObject sender;
    QObject* seen = nullptr;
    controller.SetAction("zoomIn:", [&](QObject* s) { seen = s; });
    EXPECT_TRUE(view.TryToPerform("zoomIn:", &sender));
    EXPECT_EQ(seen, &sender);
    EXPECT_EQ(view.TargetForAction("zoomIn:"), &controller);
    controller.SetAction("zoomIn:", nullptr);
    EXPECT_FALSE(view.TryToPerform("zoomIn:", &sender));
}

TEST_F(ChainTest, AnActionMayReplaceItselfWhileItRuns) {
    int runs = 0;
    controller.SetAction("once:", [&](QObject*) {
        ++runs;
        controller.SetAction("once:", nullptr);
    });
    EXPECT_TRUE(view.TryToPerform("once:", nullptr));
    EXPECT_FALSE(view.TryToPerform("once:", nullptr));
    EXPECT_EQ(runs, 1);
}

TEST_F(ChainTest, AResponderThatGoesLeavesAGapNotADanglingLink) {
    auto middle = std::make_unique<TableResponder>("middle", performed);
    view.SetNextResponder(middle.get());
    middle->SetNextResponder(&superview);
    superview.commands["copy:"] = true;
    middle.reset();
    EXPECT_EQ(view.NextResponder(), nullptr);
    EXPECT_FALSE(view.TryToPerform("copy:", nullptr));
}

TEST_F(ChainTest, AChainThatLoopsEnds) {
    windowController.SetNextResponder(&view);
    EXPECT_EQ(view.TargetForAction("nothing:"), nullptr);
    EXPECT_FALSE(view.TryToPerform("nothing:", nullptr));
}

TEST_F(ChainTest, EventsTravelTheChainUntilTaken) {
    kit::EventLog log;
    kit::RecordingResponder taker("taker", log);
    Responder passer;
    passer.SetNextResponder(&taker);
    PEvent down =
        PEvent::Mouse(EventType::LeftMouseDown, nullptr, QPointF(1, 2), 1, ModifierFlags::None);
    PEvent scroll =
        PEvent::Mouse(EventType::ScrollWheel, nullptr, QPointF(1, 2), 0, ModifierFlags::None);
    PEvent dragged =
        PEvent::Mouse(EventType::LeftMouseDragged, nullptr, QPointF(1, 2), 1, ModifierFlags::None);
    passer.Dispatch(down);
    passer.Dispatch(scroll);
    passer.Dispatch(dragged);  // the taker does not take drags: it goes on, to no one
    EXPECT_EQ(log.Joined(), "taker down | taker scroll");
}

struct MenuRow {
    char const* label;
    char const* command;
    bool controllerEnables;
    bool enabled;
    char const* title;
};

MenuRow const kMenuRows[] = {
    {"answered_and_valid", "copy:", true, true, "Do copy:"},
    {"answered_but_refused", "copy:", false, false, "Copy"},
    {"answered_by_nobody", "paste:", true, false, "Copy"},
};

class MenuValidationTest : public ChainTest, public ::testing::WithParamInterface<MenuRow> {};

TEST_P(MenuValidationTest, ItemsAreEnabledByTheirTarget) {
    MenuRow const& row = GetParam();
    controller.commands["copy:"] = row.controllerEnables;
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Copy"));
    Responder::SetActionName(*item, row.command);
    EXPECT_EQ(Responder::ActionName(*item), row.command);
    EXPECT_EQ(Responder::ValidateAction(*item, &view), row.enabled);
    EXPECT_EQ(item->isEnabled(), row.enabled);
    EXPECT_EQ(item->text().toStdString(), row.title);
}

INSTANTIATE_TEST_SUITE_P(Rows, MenuValidationTest, ::testing::ValuesIn(kMenuRows),
                         test::CaseName());

TEST_F(ChainTest, AWholeMenuIsValidatedWithItsSubmenus) {
    superview.commands["cut:"] = true;
    QMenu menu;
    QAction* cut = menu.addAction(QStringLiteral("Cut"));
    Responder::SetActionName(*cut, "cut:");
    menu.addSeparator();
    QMenu* more = menu.addMenu(QStringLiteral("More"));
    QAction* paste = more->addAction(QStringLiteral("Paste"));
    Responder::SetActionName(*paste, "paste:");
    QAction* unnamed = more->addAction(QStringLiteral("Plain"));
    unnamed->setEnabled(false);
    Responder::ValidateMenu(menu, &view);
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(unnamed->isEnabled());  // items without a command are left as they are
    EXPECT_TRUE(more->menuAction()->isEnabled());
    // Without a chain nothing is enabled.
    Responder::ValidateMenu(menu, nullptr);
    EXPECT_FALSE(cut->isEnabled());
}

// A view that may refuse to become or to stop being first responder.
class FocusView : public PView {
public:
    bool accepts = true;
    bool becomes = true;
    bool resigns = true;
    std::vector<std::string>* calls = nullptr;
    std::string name;

    bool AcceptsFirstResponder() const override { return accepts; }
    bool BecomeFirstResponder() override {
        if (calls) calls->push_back("become " + name);
        return becomes;
    }
    bool ResignFirstResponder() override {
        if (calls) calls->push_back("resign " + name);
        return resigns;
    }
};

class FirstResponderTest : public ::testing::Test {
protected:
    FirstResponderTest() {
        a = new FocusView;
        b = new FocusView;
        a->name = "a";
        b->name = "b";
        a->calls = b->calls = &calls;
        shown.host->AddSubview(std::unique_ptr<QWidget>(a));
        shown.host->AddSubview(std::unique_ptr<QWidget>(b));
        kit::Activate(shown.window);
    }
    std::vector<std::string> calls;
    kit::HostWindow<> shown;
    FocusView* a = nullptr;
    FocusView* b = nullptr;
};

TEST_F(FirstResponderTest, TheCurrentResignsAndTheNewBecomes) {
    EXPECT_EQ(Responder::FirstResponder(&shown.window), nullptr);
    EXPECT_TRUE(Responder::MakeFirstResponder(&shown.window, a));
    EXPECT_TRUE(Responder::MakeFirstResponder(&shown.window, a));  // already: nothing asked
    EXPECT_TRUE(Responder::MakeFirstResponder(&shown.window, b));
    EXPECT_EQ(Responder::FirstResponder(&shown.window), b);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(calls, (std::vector<std::string>{"become a", "resign a", "become b"}));
    EXPECT_TRUE(Responder::MakeFirstResponder(&shown.window, nullptr));
    EXPECT_EQ(Responder::FirstResponder(&shown.window), nullptr);
    EXPECT_FALSE(b->hasFocus());
}

TEST_F(FirstResponderTest, RefusalsAreHonoured) {
    ASSERT_TRUE(Responder::MakeFirstResponder(&shown.window, a));
    a->resigns = false;
    EXPECT_FALSE(Responder::MakeFirstResponder(&shown.window, b));
    EXPECT_EQ(Responder::FirstResponder(&shown.window), a);

    a->resigns = true;
    b->accepts = false;
    EXPECT_FALSE(Responder::MakeFirstResponder(&shown.window, b));
    // The old one has resigned already: the window is left with none.
    EXPECT_EQ(Responder::FirstResponder(&shown.window), nullptr);

    b->accepts = true;
    b->becomes = false;
    EXPECT_FALSE(Responder::MakeFirstResponder(&shown.window, b));
    EXPECT_EQ(Responder::FirstResponder(&shown.window), nullptr);
}

TEST_F(FirstResponderTest, KeyboardFocusFromQtMakesAWillingViewFirstResponder) {
    b->setFocus();
    EXPECT_EQ(Responder::FirstResponder(&shown.window), b);
    a->accepts = false;
    a->setFocus();
    EXPECT_EQ(Responder::FirstResponder(&shown.window), b);
}

TEST_F(FirstResponderTest, EachWindowHasItsOwnAndADestroyedOneReadsAsNone) {
    kit::HostWindow<> second;
    auto* c = new FocusView;
    second.host->AddSubview(std::unique_ptr<QWidget>(c));
    ASSERT_TRUE(Responder::MakeFirstResponder(&shown.window, a));
    ASSERT_TRUE(Responder::MakeFirstResponder(&second.window, c));
    EXPECT_EQ(Responder::FirstResponder(&shown.window), a);
    EXPECT_EQ(Responder::FirstResponder(&second.window), c);
    std::unique_ptr<QWidget> gone = c->RemoveFromSuperview();
    gone.reset();
    EXPECT_EQ(Responder::FirstResponder(&second.window), nullptr);
    EXPECT_EQ(Responder::FirstResponder(nullptr), nullptr);
}

}  // namespace
}  // namespace plx::platform
