/*
 * Checks the text transformers and the comparators that order notes with them. A comparator reads
 * an attribute from two notes, passes the values through the transformer chosen by name, and asks
 * the second attribute when the first ties. The sort tests run it through a stable sort, so notes
 * that keep their input order are ones it calls equal. The last test covers comparisons made while
 * the comparator's queue or the model lock is already held.
 */
#include "model/Transformer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/AttributeValueComparator.h"
#include "model/NodeMaker.h"
#include "model/NodeNameComparator.h"
#include "model/NoteFixture.h"
#include "platform/core/DispatchQueue.h"

namespace plx {
namespace {

using test::NoteFixture;

constexpr AttributeValueComparator::Direction kSortForward =
    AttributeValueComparator::Direction::kForward;
constexpr AttributeValueComparator::Direction kSortBackward =
    AttributeValueComparator::Direction::kBackward;

struct CreateCase {
    char const* name;
    char const* input;
    char const* expected;
};

class TransformerCreate : public ::testing::TestWithParam<CreateCase> {};

// Create gives a usable transformer for an unknown name too: "upside down" returns its input
// unchanged. Names are matched with case, so "Lowercase" is unknown as well.
TEST_P(TransformerCreate, MakesTheNamedTransformer) {
    std::unique_ptr<Transformer> const t = Transformer::Create(GetParam().name);
    EXPECT_EQ((*t)(GetParam().input), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, TransformerCreate,
                         ::testing::Values(CreateCase{"normal", "Big Dog", "Big Dog"},
                                           CreateCase{"", "Big Dog", "Big Dog"},
                                           CreateCase{"lowercase", "Big ÉCOLE", "big école"},
                                           CreateCase{"case-insensitive", "Big", "big"},
                                           CreateCase{"Lowercase", "Big Dog", "Big Dog"},
                                           CreateCase{"last word", "Big Dog", "Dog"},
                                           CreateCase{"original note", "Big", "Big"},
                                           CreateCase{"upside down", "Big", "Big"}));

TEST(TransformerTest, CapitaliseJoinsWordsWithSingleSpaces) {
    TransformerCapitalize const capitalize;
    // Spaces at the ends vanish and runs shrink to one, so the result can be shorter than the
    // input.
    EXPECT_EQ(capitalize("  hello   wide world  "), "Hello Wide World");
    EXPECT_EQ(capitalize("élan vital"), "élan Vital") << "only an ASCII first letter changes";
    EXPECT_EQ(capitalize(""), "");
    // Upper case can lengthen a text, since one letter becomes two here.
    EXPECT_EQ(TransformerUpperCase()("straße"), "STRASSE");
}

TEST(TransformerTest, FirstAndLastWords) {
    EXPECT_EQ(TransformerLastWord()("the quick fox \t\n"), "fox");
    // The accented letter takes more than one byte in UTF-8, so a backward scan must not reverse
    // what it collects.
    EXPECT_EQ(TransformerLastWord()("naïve café"), "café") << "bytes come back in order";
    EXPECT_EQ(TransformerFirstWord()("    "), "");
    EXPECT_EQ(TransformerFirstWord()("  one two"), "one");
    EXPECT_EQ(TransformerLastWord()(""), "");
}

class SortTest : public NoteFixture {
protected:
    // An empty count or subtitle is not set at all, so the note keeps whatever the attribute gives
    // by default.
    Node* Note(std::string const& name, std::string const& count, std::string const& subtitle) {
        Node* n = Make(name, root);
        if (!count.empty()) n->Set("Count", count);
        if (!subtitle.empty()) n->Set("Subtitle", subtitle);
        return n;
    }
    // The notes are taken by value, so sorting leaves the caller's list alone and the same list
    // can be sorted again with another comparator.
    template <class Comparison>
    std::vector<std::string> Sorted(std::vector<Node*> notes, Comparison const& comparison) {
        std::stable_sort(notes.begin(), notes.end(),
                         [&](Node* a, Node* b) { return comparison(a, b); });
        std::vector<std::string> names;
        for (Node* n : notes) names.push_back(n ? n->Name() : "null");
        return names;
    }
    // The comparator's constructor wants a non-const attribute, while the lookup returns a const
    // one.
    Attribute* Attr(char const* name) { return const_cast<Attribute*>(A(name)); }
};

TEST_F(SortTest, BackwardTiesFallToTheSecondAttributeInItsOwnDirection) {
    std::vector<Node*> notes = {Note("a", "1", "pear"), Note("b", "2", "apple"),
                                Note("c", "2", "fig"), Note("d", "1", "Apple")};
    AttributeValueComparator const byCount(Attr("Count"), Attr("Subtitle"), kSortBackward,
                                           kSortForward, "", "lowercase");
    // Backward by count puts b and c (2) ahead of a and d (1). Within a tie the subtitle runs
    // forward: apple before fig, then "Apple", lowered to apple, before pear.
    EXPECT_EQ(Sorted(notes, byCount), (std::vector<std::string>{"b", "c", "d", "a"}));
    AttributeValueComparator const copy = byCount;
    EXPECT_EQ(Sorted(notes, copy), Sorted(notes, byCount));
}

TEST_F(SortTest, ANullFirstAttributeSortsByTheSecondAlone) {
    std::vector<Node*> notes = {Note("a", "", "pear"), Note("b", "", "apple"),
                                Note("c", "", "fig")};
    AttributeValueComparator const bySubtitle(nullptr, Attr("Subtitle"), kSortForward, kSortForward,
                                              "", "");
    EXPECT_EQ(Sorted(notes, bySubtitle), (std::vector<std::string>{"b", "c", "a"}));
    AttributeValueComparator const byNothing(nullptr, nullptr, kSortForward, kSortForward, "", "");
    EXPECT_EQ(Sorted(notes, byNothing), (std::vector<std::string>{"a", "b", "c"}))
        << "without a valid attribute every note is equal";
}

TEST_F(SortTest, LastWordAndOriginalTransforms) {
    std::vector<Node*> notes = {Note("a", "", "Ann Zola"), Note("b", "", "Zed Adams")};
    AttributeValueComparator const byLastWord(Attr("Subtitle"), nullptr, kSortForward, kSortForward,
                                              "last word", "");
    // Adams sorts before Zola. Compared by the whole subtitle, "Ann Zola" would have come first.
    EXPECT_EQ(Sorted(notes, byLastWord), (std::vector<std::string>{"b", "a"}));
    Node* alias = NodeMaker(doc.get()).MakeAlias(notes[0]);
    ASSERT_NE(alias, nullptr);
    AttributeValueComparator const byOriginal(Attr("Subtitle"), nullptr, kSortForward, kSortForward,
                                              "original note", "");
    // Neither order counts as less, which is how a comparator of this kind says equal.
    EXPECT_FALSE(byOriginal(alias, notes[0]));
    EXPECT_FALSE(byOriginal(notes[0], alias)) << "an alias compares as its original";
}

TEST_F(SortTest, NullNotesGoFirstByValueAndLastByName) {
    Node* a = Note("beta", "1", "");
    Node* b = Note("alpha", "2", "");
    AttributeValueComparator const byCount(Attr("Count"), nullptr, kSortForward, kSortForward, "",
                                           "");
    // A null note sorts ahead of any value here, while the name comparator below puts it at the
    // end.
    EXPECT_EQ(Sorted({a, nullptr, b}, byCount),
              (std::vector<std::string>{"null", "beta", "alpha"}));
    std::vector<Node*> notes = {a, nullptr, b};
    NodeNameComparator const byName;
    std::stable_sort(notes.begin(), notes.end(),
                     [&](Node* x, Node* y) { return byName.Compare(&x, &y, 0, 0) < 0; });
    EXPECT_EQ(notes, (std::vector<Node*>{b, a, nullptr}));
}

TEST_F(SortTest, NameComparators) {
    std::vector<Node*> notes = {Note("banana", "", ""), Note("Cherry", "", ""),
                                Note("apple", "", ""), Note("Banana", "", "")};
    // Case counts here, so capitals come before small letters and "Cherry" lands ahead of "apple".
    EXPECT_EQ(Sorted(notes, NodeNameComparator()),
              (std::vector<std::string>{"Banana", "Cherry", "apple", "banana"}));
    // "banana" was given before "Banana" but comes out after it, so the tie between them is
    // settled by the comparator and not by the stable sort.
    EXPECT_EQ(Sorted(notes, NodeNameComparatorNoCase()),
              (std::vector<std::string>{"apple", "Banana", "banana", "Cherry"}));
    EXPECT_LT(NodeNameComparatorNoCase::Compare("Ab", "ab"), 0);
    EXPECT_LT(NodeNameComparatorNoCase::Compare("ab", "ABC"), 0) << "a prefix sorts first";
    EXPECT_EQ(NodeNameComparatorNoCase::Compare("same", "same"), 0);
}

TEST_F(SortTest, NestedComparisonsAndTheModelLockRunInPlace) {
    Node* a = Note("a", "1", "");
    Node* b = Note("b", "2", "");
    AttributeValueComparator const byCount(Attr("Count"), nullptr, kSortForward, kSortForward, "",
                                           "");
    // Starts as true so that the expected false proves the inner comparison ran: 2 is not less
    // than 1.
    bool nested = true;
    // Sync runs the block on the comparator's own queue. If the inner comparison queued itself and
    // waited, it would wait for the block it is in and never return.
    byCount.Queue()->Sync([&] { nested = byCount(b, a); });
    EXPECT_FALSE(nested) << "a comparison inside one does not wait for the queue it holds";
    // Held to the end of the test, so the comparison below runs while this thread owns the model
    // lock and must be done in place.
    std::lock_guard<Node::ModelLock> hold(a->Lock());
    EXPECT_TRUE(byCount(a, b)) << "the queue would wait for the lock this thread holds";
}

}  // namespace
}  // namespace plx
