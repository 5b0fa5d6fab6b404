/*
 * Checks how the valet maps notes to utility windows and keeps a separate list of text windows.
 * The utility windows here write each request into a log shared by the fixture, so a test drives
 * the valet and then compares the log with the calls it expects. Some windows also remove their
 * own entry while being closed, which changes the registry in the middle of the valet's work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "document/DocumentWindow.h"
#include "document/PlxDocumentWindowValet.h"
#include "support/DocumentFixture.h"

namespace plx {
namespace {

// A utility window that logs what the valet asks of it, and may unregister itself on closing.
class LoggedUtilityWindow : public UtilityWindow {
public:
    LoggedUtilityWindow(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    void Close() override {
        log_->push_back(name_ + " close");
        if (onClose) onClose();
    }
    void OrderBelow(DocumentWindow* window) override {
        log_->push_back(name_ + (window ? " below main" : " below none"));
    }
    // Runs inside Close, after the line is logged, so a test can change the registry while the
    // valet is still closing windows; left empty, Close only logs.
    std::function<void()> onClose;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class PlxDocumentWindowValetTest : public test::DocumentFixture {
protected:
    // Sorts a copy, so the checks fix which calls were made but not the order in which the valet
    // visits its windows.
    std::vector<std::string> Sorted() {
        std::vector<std::string> sorted = log;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    std::vector<std::string> log;
    PlxDocumentWindowValet valet;
};

TEST_F(PlxDocumentWindowValetTest, DeletingAContainerClosesItsWindowsAndThoseInsideOnly) {
    Node* box = Make("box");
    Node* inner = Make("inner", box);
    Node* deep = Make("deep", inner);
    Node* other = Make("other");
    LoggedUtilityWindow boxWindow("box", &log), deepWindow("deep", &log),
        otherWindow("other", &log);
    valet.Add(&boxWindow, box);
    valet.Add(&deepWindow, deep);
    valet.Add(&otherWindow, other);
    // The registry stays as it is: closing windows unregister themselves.
    deepWindow.onClose = [&] { valet.Remove(&deepWindow, deep); };

    valet.WillDelete(box);
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"box close", "deep close"}));
    // The box window set no onClose, so its entry outlives the closing; the valet itself drops
    // nothing in WillDelete.
    EXPECT_EQ(valet.WindowFor(box), &boxWindow);
    EXPECT_EQ(valet.WindowFor(deep), nullptr);

    log.clear();
    // The box entry still stands, but box lies above inner, so its window must not be closed
    // again.
    valet.WillDelete(inner);  // nothing of its own left
    valet.WillDelete(Make("lonely"));
    EXPECT_TRUE(log.empty());
}

TEST_F(PlxDocumentWindowValetTest, ASecondWindowForANoteReplacesTheFirstWithoutClosingIt) {
    Node* note = Make("note");
    LoggedUtilityWindow first("first", &log), second("second", &log);
    valet.Add(&first, note);
    valet.Add(&second, note);
    EXPECT_EQ(valet.Windows(), std::vector<UtilityWindow*>{&second});
    EXPECT_TRUE(log.empty());
    valet.Remove(&first, note);  // the note's entry goes, whatever window it holds
    EXPECT_TRUE(valet.Windows().empty());
}

TEST_F(PlxDocumentWindowValetTest, BringingForwardOrdersEveryWindowBelowTheMainOne) {
    struct MainWindow : DocumentWindow {
    } main;
    // With no utility window registered the answer is false and nothing is ordered.
    EXPECT_FALSE(valet.BringToFront(&main));
    EXPECT_TRUE(log.empty());

    LoggedUtilityWindow a("a", &log), b("b", &log);
    Node* noteA = Make("a");
    valet.Add(&a, noteA);
    valet.Add(&b, Make("b"));
    EXPECT_TRUE(valet.BringToFront(&main));
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"a below main", "b below main"}));

    log.clear();
    // Only one of the two windows unregisters itself, and the other must still be closed after the
    // registry shrinks during CloseAll.
    a.onClose = [&] { valet.Remove(&a, noteA); };
    valet.CloseAll();
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"a close", "b close"}));
}

TEST_F(PlxDocumentWindowValetTest, TextWindowsKeepTheirOrderAndLeaveEntirely) {
    TextWindow one, two;
    valet.AddTextWindow(&one);
    valet.AddTextWindow(&two);
    // A repeated add is kept as a second entry, and one removal then takes out both: one, two, one
    // becomes two.
    valet.AddTextWindow(&one);
    EXPECT_EQ(valet.TextWindows(), (std::vector<TextWindow*>{&one, &two, &one}));
    valet.RemoveTextWindow(&one);
    EXPECT_EQ(valet.TextWindows(), std::vector<TextWindow*>{&two});
}

}  // namespace
}  // namespace plx
