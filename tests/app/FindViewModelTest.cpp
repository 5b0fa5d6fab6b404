/*
 * Checks the search behind the find popover without any widgets: which notes a pattern finds, how
 * matches are counted and how results become rows. Tests make notes, hand over options, mostly
 * through Use, and run Search after each change of a setting before they read the results. Results
 * fall into notes the view can show and other results, and a heading row stands before each group,
 * even an empty one.
 */
#include "app/FindViewModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "model/Content.h"
#include "model/NodeMaker.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/RecordingLocatable.h"

namespace plx {
namespace {

class FindModelFixture : public test::DocumentFixture {
protected:
    Node* Note(std::string const& name, std::string const& text = {}) {
        Node* note = Make(name);
        if (!text.empty()) note->GetContent()->SetText(text);
        return note;
    }
    // Options searching names and texts for the pattern from a view showing the root.
    void Use(std::string const& pattern, bool names = true, bool texts = true) {
        auto options = std::make_unique<PlxFindOptions>();
        options->findName = names;
        options->findText = texts;
        options->findString = pattern;
        // The note shown by the view becomes the model's parent, which is why Parent() is root
        // after Use.
        view->shown = root;
        options->mapView = view;
        model.SetOptions(std::move(options));
    }
    // Joins both groups, in-view results first, so a comparison with Found also checks the order.
    NodeVector Found() const {
        NodeVector all = model.ResultsInView();
        all.insert(all.end(), model.OtherResults().begin(), model.OtherResults().end());
        return all;
    }

    std::shared_ptr<test::RecordingLocatable> view = std::make_shared<test::RecordingLocatable>();
    FindViewModel model;
};

using FindModelTest = FindModelFixture;

TEST_F(FindModelTest, CaseMattersOnlyWhenAsked) {
    Node* abc = Note("ABC");
    // The dot stands for any character, so "a.c" fits "ABC" in all but case, and the case switch
    // alone decides the outcome.
    Use("a.c");
    model.Search();
    EXPECT_EQ(Found(), NodeVector{abc});
    model.SetCaseSensitive(true);
    model.Search();
    EXPECT_TRUE(Found().empty());
}

TEST_F(FindModelTest, AnInvalidOrEmptyPatternFindsNothingAndShowsBothHeadings) {
    // The name contains the first pattern literally, so finding nothing shows that a broken
    // pattern is not searched as plain text.
    Note("(open");
    for (char const* pattern : {"(", ""}) {
        Use(pattern);
        // Regex() can be null, so whoever uses it must check first. Search copes with null by
        // leaving no results, and only the two headings remain as rows.
        EXPECT_EQ(model.Regex(), nullptr) << pattern;
        model.Search();
        EXPECT_FALSE(model.HasResults()) << pattern;
        EXPECT_EQ(model.NumberOfRows(), 2);
        EXPECT_EQ(model.TextForRow(0), "0 of 0 results in this view");
        EXPECT_EQ(model.TextForRow(1), "0 other results (0 total)");
    }
}

// One setting of the two switches, with whether the note matching only by name and the one
// matching only by text should be found.
struct SwitchCase {
    char const* label;
    bool names;
    bool texts;
    bool nameOnlyFound;
    bool textOnlyFound;
};

class FindSwitchTest : public FindModelFixture, public ::testing::WithParamInterface<SwitchCase> {};

// A note named "alpha" and one whose text holds "alpha".
TEST_P(FindSwitchTest, TheSwitchesChooseWhatIsRead) {
    SwitchCase const& c = GetParam();
    Node* named = Note("alpha one");
    Node* texted = Note("second", "here is alpha");
    Use("alpha", c.names, c.texts);
    model.Search();
    NodeVector const found = Found();
    // Counting rather than looking for presence also catches a note that is listed twice.
    EXPECT_EQ(std::count(found.begin(), found.end(), named), c.nameOnlyFound ? 1 : 0);
    EXPECT_EQ(std::count(found.begin(), found.end(), texted), c.textOnlyFound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, FindSwitchTest,
                         ::testing::Values(SwitchCase{"Both", true, true, true, true},
                                           SwitchCase{"NamesOnly", true, false, true, false},
                                           SwitchCase{"TextsOnly", false, true, false, true},
                                           SwitchCase{"Neither", false, false, false, false}),
                         test::CaseName());

TEST_F(FindModelTest, MatchesAreCountedInTheNameElseInTheText) {
    Node* both = Note("an ab and ab", "ab ab ab");
    Node* text = Note("nothing", "ab ab ab");
    Use("ab");
    auto const regex = model.Regex();
    ASSERT_NE(regex, nullptr);
    // The name holds 2 matches and the text 3. The name has some, so the text is not added and the
    // result is 2, not 5.
    EXPECT_EQ(model.MatchesInNode(both, *regex), 2);
    EXPECT_EQ(model.MatchesInNode(text, *regex), 3);
    // Matches do not overlap, and empty ones are counted: "" matches at each of 4 places.
    EXPECT_EQ(FindViewModel::CountMatches(*regex, "ababab"), 3);
    Use("aa");
    // "aa" is found at positions 0 and 2. Overlapping matches would have made 3.
    EXPECT_EQ(FindViewModel::CountMatches(*model.Regex(), "aaaa"), 2);
    Use("x*");
    EXPECT_EQ(FindViewModel::CountMatches(*model.Regex(), "abc"), 4);
}

TEST_F(FindModelTest, AliasesAreListedOnlyWhenAskedAndTheRootNever) {
    Node* original = Note("alpha");
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, root, root->YoungestSon());
    ASSERT_NE(alias, nullptr);
    // The root now matches as well, yet it stays out of the results with and without aliases.
    root->SetName("alpha root");
    Use("alpha");
    model.Search();
    EXPECT_EQ(Found(), NodeVector{original});
    model.SetFindAliases(true);
    model.Search();
    EXPECT_EQ(Found(), (NodeVector{original, alias}));
}

TEST_F(FindModelTest, ThreeInViewAndTwoElsewhereMakeSevenRows) {
    NodeVector notes;
    // The names alternate so that the two groups interleave in the document, and each group must
    // still keep the document's order.
    for (char const* name : {"a1", "b1", "a2", "b2", "a3"}) notes.push_back(Note(name));
    Use("[ab][0-9]");
    // The view can show a1, a2 and a3.
    view->locatable = {notes[0], notes[2], notes[4]};
    model.Search();
    ASSERT_EQ(model.NumberOfRows(), 7);
    EXPECT_TRUE(model.IsGroupRow(0));
    EXPECT_EQ(model.TextForRow(0), "3 of 5 results in this view");
    EXPECT_EQ(model.ResultAtRow(1), notes[0]);
    EXPECT_EQ(model.ResultAtRow(2), notes[2]);
    EXPECT_EQ(model.ResultAtRow(3), notes[4]);
    EXPECT_TRUE(model.IsGroupRow(4));
    EXPECT_EQ(model.TextForRow(4), "2 other results (5 total)");
    EXPECT_EQ(model.ResultAtRow(5), notes[1]);
    EXPECT_EQ(model.ResultAtRow(6), notes[3]);
    EXPECT_EQ(model.TextForRow(6), "b2");
    // The headings 0 and 4, and the rows just outside either end, -1 and 7, stand for no note.
    for (int row : {-1, 0, 4, 7}) EXPECT_EQ(model.ResultAtRow(row), nullptr) << row;
}

TEST_F(FindModelTest, WithoutAViewEveryMatchIsAnOtherResult) {
    Node* child = Note("alpha");
    Note("alphabet");
    FindViewModel plain;
    auto options = std::make_unique<PlxFindOptions>();
    options->findName = true;
    options->findString = "alpha";
    plain.SetOptions(std::move(options));
    // The parent is itself one of the two matches, so being the parent does not keep a note out of
    // the results here.
    plain.SetParent(child);
    EXPECT_EQ(plain.Locator(), nullptr);
    plain.Search();
    EXPECT_TRUE(plain.ResultsInView().empty());
    EXPECT_EQ(plain.OtherResults().size(), 2u);
    EXPECT_EQ(plain.TextForRow(0), "0 of 2 results in this view");
}

TEST_F(FindModelTest, SetParentIsIgnoredWhileTheOptionsCarryAView) {
    Node* other = Note("other");
    Use("x");
    model.SetParent(other);
    EXPECT_EQ(model.Parent(), root);
    // The options still hold the view, but it shows nothing. Locator() is then null, and from here
    // on SetParent takes effect.
    view->shown = nullptr;  // the view has gone
    EXPECT_EQ(model.Locator(), nullptr);
    model.SetParent(other);
    EXPECT_EQ(model.Parent(), other);
}

// A pattern that backtracks exponentially gives up at the engine's time limit: no match, and
// the search ends.
TEST_F(FindModelTest, ACatastrophicPatternCountsAsNoMatch) {
    // The nested repeats can divide a run of n letters in 2^(n-1) ways: 3 in 4 ways, 40 in 2^39.
    // With no b in the text, none of them leads to a match.
    Note("name", std::string(40, 'a') + "!");
    Use("(a+)+b", false, true);
    model.Search();
    EXPECT_FALSE(model.HasResults());
}

}  // namespace
}  // namespace plx
