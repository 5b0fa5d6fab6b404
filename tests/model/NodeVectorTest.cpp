/*
 * Tests NodeVector, an ordered list of notes that allows repeats, and its conversion to and from
 * NodeSet. The tests build short vectors, chiefly over five sibling notes, and ask one question of
 * the notes together. An empty vector gives neutral answers, and notes that disagree give a marker
 * value, or the mean for doubles, while an index outside the sequence throws. Bulk setters write
 * to the notes themselves, so later questions see the new values. Sorting, reversing, inserting
 * and appending change the vector in place; the filters hand back new vectors.
 */
#include "model/NodeVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/PColor.h"
#include "foundation/STime.h"
#include "model/Node.h"
#include "model/NodeSet.h"
#include "model/NoteFixture.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using test::NoteFixture;

// Five sibling notes under the root.
class NodeVectorTest : public NoteFixture {
protected:
    // The declared type matters: Values splits Tags, a kSet, but leaves Label, a kString, whole.
    // The closing TakeChanges discards what making the notes has queued, so a test starts without
    // those changes.
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("OutlineDepth", AttributeType::kNumber, false);
        Declare("KeyAttributes", AttributeType::kSet, true);
        Declare("Tags", AttributeType::kSet, false);
        Declare("Label", AttributeType::kString, false);
        for (char const* name : {"a", "b", "c", "d", "e"}) notes.push_back(Make(name, root));
        a = notes[0];
        b = notes[1];
        c = notes[2];
        d = notes[3];
        e = notes[4];
        TakeChanges();
    }

    // Joins the names with no separator. With one letter for each note, a whole order can be
    // compared as one short string such as "cab". A null entry is written as the word null and not
    // dereferenced.
    static std::string Names(NodeVector const& vector) {
        std::string out;
        for (Node* note : vector) out += note ? note->Name() : std::string("null");
        return out;
    }

    // Kept in creation order, so index 0 is a and index 4 is e. The date test relies on this to
    // give later notes later dates.
    std::vector<Node*> notes;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
    Node* e = nullptr;
};

TEST_F(NodeVectorTest, EmptyVectorAnswersNullAndNeutralValues) {
    // A null node makes a vector with nothing in it, not one that holds a null. The cast gives the
    // null a type, so that the intended constructor is chosen.
    NodeVector empty(static_cast<Node*>(nullptr));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
    EXPECT_EQ(empty.Random(), nullptr);
    EXPECT_EQ(empty.First([](Node*) { return true; }), nullptr);
    // Over nothing, Every is true and Any is false whatever the predicate returns. The named
    // questions below don't share one rule: SameParent and HasImmediateValue are true for an empty
    // vector, but OnlyAdornments and HasKeyAttribute are false.
    EXPECT_TRUE(empty.Every([](Node*) { return false; }));
    EXPECT_FALSE(empty.Any([](Node*) { return true; }));
    EXPECT_TRUE(empty.SameParent());
    EXPECT_TRUE(empty.AgentsAndContainers());
    EXPECT_TRUE(empty.HasImmediateValue("Label"));
    EXPECT_FALSE(empty.OnlyAdornments());
    EXPECT_FALSE(empty.HasKeyAttribute("Label"));
    EXPECT_TRUE(empty.Adornments().empty());
    // With no notes the function has nothing to run on, so its 5 doesn't appear and the bound
    // itself is returned.
    EXPECT_EQ(empty.Largest([](Node*) { return 5; }), -9999);
    EXPECT_EQ(empty.Smallest([](Node*) { return 5; }), 9999);
    EXPECT_EQ(empty.SharedValue("Label"), "");
    EXPECT_EQ(empty.SharedNumber("Count"), -1);
    EXPECT_EQ(empty.SharedBoolean("Checked"), 0);
    EXPECT_EQ(empty.SharedDouble("Width"), 0.0);
    EXPECT_EQ(empty.SharedColor("Color"), PColor(32768, 32768, 32768));
    EXPECT_TRUE(empty.EarliestDate("Created").IsNever());
    EXPECT_TRUE(empty.LatestDate("Created").IsNever());
    EXPECT_EQ(empty.TitleList(), "");
    EXPECT_TRUE(empty.Values("Label").empty());
    // Starts with old text to show that a failed lookup clears the output instead of leaving it
    // untouched.
    std::string out = "stale";
    EXPECT_FALSE(empty.GetCommonInheritedValueAsString("Subtitle", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(empty.Newest(3).empty());
}

TEST_F(NodeVectorTest, DuplicatesAreKeptAndRemovedTogether) {
    NodeVector v;
    v.Add(a);
    v.Add(b);
    v.Add(a);
    EXPECT_EQ(Names(v), "aba");
    EXPECT_EQ(v.IndexOf(a), 0);
    EXPECT_EQ(v.IndexOf(static_cast<Linked const*>(b)), 1);
    EXPECT_EQ(v.IndexOf(c), -1);
    // Remove takes out each occurrence, so "aba" becomes "b" in one call. The result tells whether
    // anything was found, and a second call therefore returns false.
    EXPECT_TRUE(v.Remove(a));
    EXPECT_EQ(Names(v), "b");
    EXPECT_FALSE(v.Remove(a));
    EXPECT_FALSE(v.HasNode(nullptr));
}

TEST_F(NodeVectorTest, AppendAddsOnlyNewNotesAfterThisVectorsOwn) {
    NodeVector v{a, b};
    // Of c, b, d, c only the first c and the d are added: b is already held, and by the time the
    // second c comes up so is c. The result equals the changed vector.
    NodeVector answer = v.Append(NodeVector{c, b, d, c});
    EXPECT_EQ(Names(v), "abcd");
    EXPECT_EQ(answer, v);
    // Source and target are the same object here, so an append that grew the list while reading it
    // could go wrong. As each note is already held, the contents stay the same.
    v.Append(v);
    EXPECT_EQ(Names(v), "abcd") << "appending itself adds nothing";
}

TEST_F(NodeVectorTest, InsertReverseAndEquality) {
    NodeVector v{a, b};
    // Insert puts the note at the front, where Add puts it at the back.
    v.Insert(c);
    EXPECT_EQ(Names(v), "cab");
    // Reverses the vector itself and also returns the result, which is why the next check sees the
    // new order without another call.
    EXPECT_EQ(Names(v.reverse()), "bac");
    EXPECT_EQ(Names(v), "bac");
    EXPECT_TRUE((NodeVector{a, b} == NodeVector{a, b}));
    EXPECT_TRUE((NodeVector{a, b} != NodeVector{b, a}));
    EXPECT_TRUE((NodeVector{a} != NodeVector{a, a}));
}

TEST_F(NodeVectorTest, IndexOutsideTheSequenceThrows) {
    NodeVector v{a, b};
    EXPECT_EQ(v.at(1), b);
    EXPECT_EQ(v[0], a);
    EXPECT_THROW(v.at(2), std::out_of_range);
    // A negative index is refused like one past the end, and doesn't count from the back. The
    // const vector below follows the same rule for both ways of access.
    EXPECT_THROW(v[-1], std::out_of_range);
    ConstNodeVector constant;
    constant.push_back(a);
    constant.AddItem(b);
    EXPECT_EQ(constant.size(), 2u);
    EXPECT_EQ(constant[1], b);
    EXPECT_THROW(constant.at(2), std::out_of_range);
    EXPECT_THROW(constant[-1], std::out_of_range);
    constant.clear();
    EXPECT_TRUE(constant.empty());
}

TEST_F(NodeVectorTest, LargestAndSmallestAreBounded) {
    NodeVector v{a, b};
    // The search starts from the bound, so -20000 can't lower the answer below -9999. A caller
    // can't tell this from the answer of an empty vector; Smallest does the same with 9999.
    EXPECT_EQ(v.Largest([](Node*) { return -20000; }), -9999);
    EXPECT_EQ(v.Smallest([](Node*) { return 20000; }), 9999);
    EXPECT_EQ(v.Largest([this](Node* n) { return n == a ? 3 : 12; }), 12);
    EXPECT_EQ(v.Smallest([this](Node* n) { return n == a ? 3 : 12; }), 3);
}

TEST_F(NodeVectorTest, FiltersKeepOrderAndDropWhatTheyName) {
    b->SetBoolean("Lock", true);
    d->SetBoolean("Lock", true);
    NodeVector v{a, b, c, d, e};
    // The filters leave v alone: b and d are dropped here, yet they are back in the RemoveNodes
    // answer below. No note is an alias or an adornment, so those two filters return all five.
    EXPECT_EQ(Names(v.RemoveLocked()), "ace");
    EXPECT_EQ(Names(v.Unlocked()), "ace");
    EXPECT_EQ(Names(v.RemoveNodes(NodeVector{e, a})), "bcd");
    EXPECT_EQ(Names(v.RemoveAliases()), "abcde");
    EXPECT_EQ(Names(v.RemoveAdornments()), "abcde");
    EXPECT_FALSE(v.OnlyAdornments());
    EXPECT_EQ(Names(v.Collect([this](Node* n) { return n != c; })), "abde");
}

// Two notes holding the given values; the expected shared answers.
struct SharedCase {
    std::string name;
    std::function<void(Node*, Node*)> set;
    // Turns the answer into text, so that one table can hold strings, numbers, booleans and
    // colours and compare them in the same way.
    std::function<std::string(NodeVector const&)> ask;
    std::string expected;
};

class SharedValueTest : public NodeVectorTest, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedValueTest, AnswersTheCommonValueOrTheNeutralOne) {
    GetParam().set(a, b);
    EXPECT_EQ(GetParam().ask(NodeVector{a, b}), GetParam().expected);
}

// Streams the number because std::to_string would print 2.5 as 2.500000, which wouldn't match the
// expected text.
std::string Number(double x) {
    std::ostringstream out;
    out << x;
    return out.str();
}

// Each kind of value has its own answer for notes that differ: an empty string, -1 for whole
// numbers, 2 for booleans, mid-grey for colours, and the mean for doubles, so 1.0 and 2.0 give
// 1.5. Strings are compared with case, so q and Q differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedValueTest,
    ::testing::Values(
        SharedCase{"StringSame",
                   [](Node* x, Node* y) { x->Set("Label", "q"), y->Set("Label", "q"); },
                   [](NodeVector const& v) { return v.SharedValue("Label"); }, "q"},
        SharedCase{"StringDiffer",
                   [](Node* x, Node* y) { x->Set("Label", "q"), y->Set("Label", "Q"); },
                   [](NodeVector const& v) { return v.SharedValue("Label"); }, ""},
        SharedCase{
            "NumberSame", [](Node* x, Node* y) { x->SetLong("Count", 3), y->SetLong("Count", 3); },
            [](NodeVector const& v) { return std::to_string(v.SharedNumber("Count")); }, "3"},
        SharedCase{"NumberDiffer",
                   [](Node* x, Node* y) { x->SetLong("Count", 3), y->SetLong("Count", 4); },
                   [](NodeVector const& v) { return std::to_string(v.SharedNumber("Count")); },
                   "-1"},
        SharedCase{"BooleanTrue",
                   [](Node* x, Node* y) {
                       x->SetBoolean("Checked", true), y->SetBoolean("Checked", true);
                   },
                   [](NodeVector const& v) { return std::to_string(v.SharedBoolean("Checked")); },
                   "1"},
        SharedCase{"BooleanDiffer",
                   [](Node* x, Node* y) {
                       // A mixed pair needs a third answer beside 0 and 1, so the result of
                       // SharedBoolean mustn't be used as a plain truth value: 2 would read as
                       // true.
                       x->SetBoolean("Checked", true), y->SetBoolean("Checked", false);
                   },
                   [](NodeVector const& v) { return std::to_string(v.SharedBoolean("Checked")); },
                   "2"},
        SharedCase{"DoubleSame",
                   [](Node* x, Node* y) { x->SetDouble("Width", 2.5), y->SetDouble("Width", 2.5); },
                   [](NodeVector const& v) { return Number(v.SharedDouble("Width")); }, "2.5"},
        SharedCase{"DoubleDifferIsTheMean",
                   [](Node* x, Node* y) { x->SetDouble("Width", 1.0), y->SetDouble("Width", 2.0); },
                   [](NodeVector const& v) { return Number(v.SharedDouble("Width")); }, "1.5"},
        SharedCase{"ColorSame",
                   [](Node* x, Node* y) {
                       x->SetColor("Color", "#ff0000"), y->SetColor("Color", "#ff0000");
                   },
                   [](NodeVector const& v) {
                       return std::string(v.SharedColor("Color") == PColor::BrightRed() ? "red"
                                                                                        : "other");
                   },
                   "red"},
        SharedCase{"ColorDifferIsMidGrey",
                   [](Node* x, Node* y) {
                       x->SetColor("Color", "#ff0000"), y->SetColor("Color", "#0000ff");
                   },
                   [](NodeVector const& v) {
                       // Red and blue aren't blended. The answer is the same fixed grey that an
                       // empty vector gives.
                       return std::string(v.SharedColor("Color") == PColor(32768, 32768, 32768)
                                              ? "grey"
                                              : "other");
                   },
                   "grey"},
        SharedCase{"ColorOfIsTheSharedString",
                   [](Node* x, Node* y) {
                       x->SetColor("Color", "#ff0000"), y->SetColor("Color", "#ff0000");
                   },
                   [](NodeVector const& v) {
                       // The test for a non-empty string is needed because two empty answers would
                       // also be equal, and the case would pass without any colour being read.
                       return std::string(v.ColorOf("Color") == v.SharedValue("Color") &&
                                                  !v.ColorOf("Color").empty()
                                              ? "same"
                                              : "other");
                   },
                   "same"}),
    test::CaseName());

TEST_F(NodeVectorTest, SharedDoubleTreatsNaNAsDiffering) {
    a->SetDouble("Width", std::nan(""));
    b->SetDouble("Width", std::nan(""));
    // NaN is unequal even to itself, so two notes that both hold it can't be found equal, and a
    // mean taken from them is NaN again. For the same reason the check uses isnan and not
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(NodeVector({a, b}).SharedDouble("Width")));
}

TEST_F(NodeVectorTest, ImmediateAndKeyAttributes) {
    a->Set("Label", "x");
    EXPECT_FALSE((NodeVector{a, b}.HasImmediateValue("Label")));
    // An empty string still counts as a value of the note's own. What made the first answer false
    // was that b had none, not that it had an empty one.
    b->Set("Label", "");
    EXPECT_TRUE((NodeVector{a, b}.HasImmediateValue("Label")));
    a->Set("KeyAttributes", "Width;Label");
    b->Set("KeyAttributes", "Label");
    // The attribute must be listed by each note, so Label passes and Width, listed by a alone,
    // doesn't. Items are matched whole: Lab is not found inside Label.
    EXPECT_TRUE((NodeVector{a, b}.HasKeyAttribute("Label")));
    EXPECT_FALSE((NodeVector{a, b}.HasKeyAttribute("Width")));
    EXPECT_FALSE((NodeVector{a, b}.HasKeyAttribute("Lab")));
}

TEST_F(NodeVectorTest, ValuesSplitSetItemsAndFoldDuplicates) {
    a->Set("Tags", "a;b");
    b->Set("Tags", "b;c");
    // The items a, b, b, c fold to three, because Tags is a set attribute and is split at the
    // semicolons. Label holds the same kind of text below but is a string, so "x;y" stays one
    // value.
    EXPECT_EQ((NodeVector{a, b}.Values("Tags")), (std::set<std::string>{"a", "b", "c"}));
    a->Set("Label", "x;y");
    b->Set("Label", "x;y");
    EXPECT_EQ((NodeVector{a, b}.Values("Label")), (std::set<std::string>{"x;y"}));
}

TEST_F(NodeVectorTest, TitleListIndentsFromTheShallowestNote) {
    a->SetLong("OutlineDepth", 2);
    b->SetLong("OutlineDepth", 3);
    c->SetLong("OutlineDepth", 2);
    // The smallest depth in the vector is the left edge: with depths 2, 3 and 2, b gets 3 - 2 = 1
    // tab and the others none. Each title ends in a carriage return, the last one too.
    EXPECT_EQ((NodeVector{a, b, c}.TitleList()), "a\r\tb\rc\r");
    EXPECT_EQ((NodeVector{a, b, c}.TitleListUnicode()), "a\r\tb\rc\r");
}

TEST_F(NodeVectorTest, BulkSetReachesEveryNoteInOneDispatch) {
    recorder->CountDispatches();
    NodeVector().Set("Subtitle", "x");
    EXPECT_EQ(recorder->Dispatches(), 0) << "an empty vector opens no batch";
    NodeVector v{a, b, c};
    v.Set("Subtitle", "x");
    // Counting began before the empty vector's call, which added nothing, so this 1 belongs to the
    // three notes together. Setting them one by one outside a batch could send a dispatch for each
    // note.
    EXPECT_EQ(recorder->Dispatches(), 1);
    EXPECT_EQ(v.SharedValue("Subtitle"), "x");
    v.Set("Label", "x");
    v.SetLong("Count", 9);
    v.SetDouble("Width", 4.5);
    v.SetBoolean("Checked", true);
    EXPECT_EQ(v.SharedNumber("Count"), 9);
    EXPECT_EQ(v.SharedDouble("Width"), 4.5);
    EXPECT_EQ(v.SharedBoolean("Checked"), 1);
    v.RemoveValue("Label");
    // The explicit std::string selects the removal of an attribute from the notes. Given a node,
    // Remove takes that note out of the vector instead.
    v.Remove(std::string("Count"));
    EXPECT_FALSE(v.HasImmediateValue("Label"));
    EXPECT_EQ(v.SharedNumber("Count"), 7) << "the default again";
}

TEST_F(NodeVectorTest, TreeQuestions) {
    Node* inner = Make("inner", a);
    EXPECT_TRUE((NodeVector{b, c}.SameParent()));
    // The parent of inner is a, while that of b is the root.
    EXPECT_FALSE((NodeVector{b, inner}.SameParent()));
    EXPECT_TRUE((NodeVector{b, inner}.AnyElementIsDescendedFrom(a)));
    EXPECT_FALSE((NodeVector{b, c}.AnyElementIsDescendedFrom(a)));
    EXPECT_TRUE((NodeVector{a}.AgentsAndContainers())) << "a has a child";
    // The answer must hold for each note: a qualifies through its child, but b has none and makes
    // the whole answer false.
    EXPECT_FALSE((NodeVector{a, b}.AgentsAndContainers()));
}

TEST_F(NodeVectorTest, SortByAttributeComparesWholeNumbers) {
    a->SetDouble("Width", 1.7);
    b->SetDouble("Width", -3);
    c->SetDouble("Width", 1.2);
    d->SetDouble("Width", 0.5);
    NodeVector v{a, b, c, d};
    v.SortByAttribute("Width");
    // Values are cut to whole numbers before comparison: -3, 0 for 0.5, and 1 for both 1.7 and
    // 1.2. This fixes b and d in front, while a and c tie and may come in either order.
    EXPECT_EQ(v[0], b);
    EXPECT_EQ(v[1], d);
    EXPECT_TRUE(
        (NodeVector{v[2], v[3]} == NodeVector{a, c} || NodeVector{v[2], v[3]} == NodeVector{c, a}));
    NodeVector::AttributeComparator less("Width");
    // False both ways is how a comparator says that two notes are equal. Sorting needs this, or
    // the order of tied notes would contradict itself.
    EXPECT_FALSE(less(a, c));
    EXPECT_FALSE(less(c, a));
}

TEST_F(NodeVectorTest, SortByOutlineOrderFollowsTheOutline) {
    // Nobody numbers the notes by hand: the order follows the tree as it is now.
    NodeVector v{b, c, a, d, e};
    v.SortByOutlineOrder();
    EXPECT_EQ(Names(v), "abcde");
    // After the two moves the root holds d, a, b, c, with e inside a. The outline is read parent
    // first, so the root is 0, d is 1, a is 2 and e is 3, which gives "daebc".
    a->AddSon(e);
    root->AddFirstSon(d);
    v.SortByOutlineOrder();
    EXPECT_EQ(Names(v), "daebc");
    EXPECT_EQ(root->GetOutlineOrder(), 0);
    EXPECT_EQ(d->GetOutlineOrder(), 1);
    EXPECT_EQ(e->GetOutlineOrder(), 3);
}

TEST_F(NodeVectorTest, NewestPutsDatelessNotesFirstThenTheNewest) {
    for (int i = 0; i < 5; ++i)
        notes[i]->SetTime("Created", STime::FromUnixEpoch(1700000000 + i * 1000));
    // Takes the date from a note in the middle, so that its place at the front of the answer can't
    // come from its place in the vector.
    c->Remove("Created");
    NodeVector v{a, b, c, d, e};
    EXPECT_EQ(v.Newest(0).size(), 5u);
    // The undated c uses up one of the two places, and e has the latest date. Asking for 9 gives
    // the five there are: c, then e, d, b, a by falling date. A count of 0 means all, as a
    // negative one does.
    EXPECT_EQ(Names(v.Newest(2)), "ce");
    EXPECT_EQ(Names(v.Newest(9)), "cedba");
    EXPECT_EQ(v.Newest(-1).size(), 5u) << "a negative count means all";
    a->SetTime("Modified", STime::FromUnixEpoch(1900000000));
    // The other four share one earlier time, which leaves a as the single latest note.
    for (Node* n : {b, c, d, e}) n->SetTime("Modified", STime::FromUnixEpoch(1800000000));
    EXPECT_EQ(v.MostRecentlyModified(1).First(), a);
    // The undated c doesn't count as earliest: the answer is the date of a, the first of the
    // series, and the latest is that of e, 4 * 1000 seconds on.
    EXPECT_EQ(v.EarliestDate("Created"), STime::FromUnixEpoch(1700000000));
    EXPECT_EQ(v.LatestDate("Created"), STime::FromUnixEpoch(1700004000));
}

TEST_F(NodeVectorTest, RandomPicksEveryNoteWithAFixedSeed) {
    NodeVector v{a, b, c};
    std::mt19937 generator(7);
    std::set<Node*> seen;
    // With 200 draws from three notes, missing one is very unlikely, and the fixed seed makes each
    // run repeat the same draws.
    for (int i = 0; i < 200; ++i) seen.insert(v.Random(generator));
    EXPECT_EQ(seen.size(), 3u);
    // The seed is set on the class and not on a vector, so it affects later calls of Random
    // without a generator. Seeding again with 11 must bring back the same first pick.
    NodeVector::SeedRandom(11);
    Node* first = v.Random();
    NodeVector::SeedRandom(11);
    EXPECT_EQ(v.Random(), first);
}

TEST_F(NodeVectorTest, CommonInheritedValueComesFromThePrototypes) {
    Node* prototype = Make("proto", root);
    prototype->Set("Subtitle", "shared");
    a->SetPrototype(prototype, false);
    b->SetPrototype(prototype, false);
    b->Set("Subtitle", "own");
    std::string out;
    // b has its own Subtitle, but the lookup asks what each note would inherit, and both inherit
    // "shared".
    EXPECT_TRUE((NodeVector{a, b}.GetCommonInheritedValueAsString("Subtitle", out)));
    EXPECT_EQ(out, "shared") << "own values are not consulted";
    // c has no prototype with the value, so there is no common one. The output still holds
    // "shared" from the call before and has to be emptied.
    EXPECT_FALSE((NodeVector{a, c}.GetCommonInheritedValueAsString("Subtitle", out)));
    EXPECT_EQ(out, "");
}

TEST_F(NodeVectorTest, StreamAndApplyVisitInOrder) {
    std::ostringstream out;
    NodeVector{c, a}.Stream(out, [](std::ostream& s, Node* n) { s << n->Name() << ";"; });
    EXPECT_EQ(out.str(), "c;a;");
    std::string seen;
    // The same note is listed twice and is visited twice; Apply doesn't fold repeats.
    NodeVector{b, b}.Apply([&seen](Node* n) { seen += n->Name(); });
    EXPECT_EQ(seen, "bb");
}

TEST_F(NodeVectorTest, SetAndVectorConvertBothWays) {
    // Going through a set drops the repeats, so four entries become two. The way back is checked
    // by membership alone, since the order of the notes isn't promised here.
    NodeSet set(NodeVector{a, a, a, b});
    EXPECT_EQ(set.size(), 2u);
    NodeVector back(set);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_TRUE(back.HasNode(a) && back.HasNode(b));
}

}  // namespace
}  // namespace plx
