// The value menu and its candidates: order, the limit, ticks, what "none" and "normal" send, and
// completions of a whole text and of its last word.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <set>
#include <string>
#include <vector>

#include "support/WidgetApplication.h"
#include "widgets/MenuButton.h"

namespace plx {
namespace {

// Writes a menu as plain strings: a separator becomes "-", and a ticked item gets " *" after its
// title, so one comparison covers order, separators and ticks.
std::vector<std::string> Titles(SMenu const& menu) {
    std::vector<std::string> titles;
    for (MenuItem const& item : menu.Items())
        titles.push_back(item.separator ? "-" : item.title + (item.checked ? " *" : ""));
    return titles;
}

class MenuButtonTest : public ::testing::Test {
protected:
    MenuButtonTest() {
        button.SetAction("changeValue:");
        // The button sends its action up the responder chain to `owner`, which reads Value() at
        // that moment. `sent` therefore holds what a receiver would see for each choice, in order.
        owner.SetAction("changeValue:", [this](QObject*) { sent.push_back(button.Value()); });
        button.SetNextResponder(&owner);
    }
    // First: the button is a widget, made before the constructor's body runs.
    QApplication& application = test::WidgetApplication();
    // Declared before the button so that it is destroyed after it: the button refers to it as its
    // next responder.
    platform::Responder owner;
    MenuButton button;
    std::vector<std::string> sent;
};

TEST_F(MenuButtonTest, CandidatesInCaseInsensitiveOrderAfterNoneAndNormal) {
    button.SetValues({"b", "A", "a"});
    std::vector<std::string> const titles = Titles(*button.Menu());
    // Stops the test here if the menu is short, since the lines below index up to entry 5.
    ASSERT_EQ(titles.size(), 6u);
    EXPECT_EQ((std::vector<std::string>(titles.begin(), titles.begin() + 3)),
              (std::vector<std::string>{"none", "normal", "-"}));
    // "A" and "a" are equal when case is ignored, so their order is left open and the two are
    // compared as a set.
    EXPECT_EQ(std::set<std::string>(titles.begin() + 3, titles.begin() + 5),
              (std::set<std::string>{"A", "a"}));
    EXPECT_EQ(titles[5], "b");
    EXPECT_EQ(button.Menu()->Items()[0].action, "resetMenu:");
    EXPECT_EQ(button.Menu()->Items()[5].action, "menu:");
}

TEST_F(MenuButtonTest, APositiveLimitOffersOneMoreThanItSays) {
    button.SetValues({"a", "b", "c", "d", "e"});
    button.SetMenuLimit(2);
    // The first 3 are "none", "normal" and the separator. A limit of 2 lets three candidates
    // through, 6 entries in all; a limit of 0 lifts it, giving 3 + 5 = 8.
    EXPECT_EQ(button.Menu()->GetCount(), 3 + 3);
    button.SetMenuLimit(0);
    EXPECT_EQ(button.Menu()->GetCount(), 3 + 5);
}

TEST_F(MenuButtonTest, CurrentValuesAreTickedOnlyWithTheCurrentValueGiven) {
    // The second argument is the current value, a list parted by semicolons; each candidate found
    // in it is ticked.
    button.SetValues({"red", "green", "blue"}, "red;blue");
    EXPECT_EQ(Titles(*button.Menu()),
              (std::vector<std::string>{"none", "normal", "-", "blue *", "green", "red *"}));
    // Setting the values again without a current value clears the earlier ticks.
    button.SetValues({"red", "green", "blue"});
    EXPECT_EQ(Titles(*button.Menu())[3], "blue");
}

TEST_F(MenuButtonTest, ChoicesSendTheValue) {
    button.SetValues({"apple"});
    // Choose takes a position in the menu, fixed entries and separator included, so "apple" is at
    // 3. Four choices give three sends: "none" sends an empty value, "normal" sends "%normal", and
    // the separator sends nothing.
    button.Choose(0);
    button.Choose(1);
    button.Choose(2);  // the separator
    button.Choose(3);
    EXPECT_EQ(sent, (std::vector<std::string>{"", "%normal", "apple"}));
}

TEST_F(MenuButtonTest, RevealShowsAndHides) {
    EXPECT_FALSE(button.Revealed());
    button.Reveal(true);
    EXPECT_TRUE(button.Revealed());
}

// Hidden, the button paints nothing in its own painting: no graphics effect draws it through an
// offscreen copy.
TEST_F(MenuButtonTest, HiddenItPaintsNothingAndHasNoGraphicsEffect) {
    button.resize(16, 16);
    EXPECT_EQ(button.graphicsEffect(), nullptr);
    QImage const hidden = button.grab().toImage();
    QImage plain(hidden.size(), hidden.format());
    // An image filled with the corner pixel equals the grab only if the whole grab is that one
    // colour, so the test needs no knowledge of the background colour.
    plain.fill(hidden.pixel(0, 0));
    EXPECT_EQ(hidden, plain) << "hidden, only the background shows";
    button.Reveal(true);
    QImage const shown = button.grab().toImage();
    EXPECT_NE(hidden, shown) << "shown, the button draws its arrow";
    button.Reveal(false);
    EXPECT_EQ(button.grab().toImage(), hidden);
}

struct PrefixCase {
    char const* prefix;
    std::vector<std::string> expected;
};

class CandidatePrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(CandidatePrefixTest, Completes) {
    // The last entry is not valid UTF-8. It is never offered, not even for "ne" or the empty
    // prefix, which it would otherwise match.
    CandidateList const list({"New York", "Newark", "apple", "\xC3\xA9t\xC3\xA9", "ne\xFF"});
    EXPECT_EQ(list.StringsWithPrefix(GetParam().prefix), GetParam().expected);
}

// "New Y" gives "York", not "New York": after a space only the last word is completed. Case is
// ignored beyond ASCII too, as "É" finds "été". A text that runs on past every candidate gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CandidatePrefixTest,
    ::testing::Values(PrefixCase{"ne", {"New York", "Newark"}}, PrefixCase{"New Y", {"York"}},
                      PrefixCase{"APP", {"apple"}}, PrefixCase{"\xC3\x89", {"\xC3\xA9t\xC3\xA9"}},
                      PrefixCase{"", {"New York", "Newark", "apple", "\xC3\xA9t\xC3\xA9"}},
                      PrefixCase{"x", {}}, PrefixCase{"\xFF", {}},
                      PrefixCase{"New York and more", {}}));

}  // namespace
}  // namespace plx
