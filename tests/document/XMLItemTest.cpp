/*
 * Pins down how an XML element tree and its attribute lists behave. Elements built with a parent
 * are made with a bare new and belong to that parent from then on, so a test holds just the root
 * in a unique_ptr, and taking a child off its parent hands the ownership back. Attributes stay
 * sorted by the bytes of their names, and the last value given for a name wins. Filling a list in
 * one go is checked against adding the same pairs singly, over name lists of many lengths and
 * orders.
 */
#include "document/XMLItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace plx {
namespace {

struct NumberCase {
    const char* value;  // nullptr: attribute missing
    int32_t asLong;
    uint32_t asUnsigned;
    double asDouble;
    bool asBoolean;
};

// The quotes tell an empty value from a missing one in test output, and the null check keeps
// std::string from being built from a null pointer.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << (c.value ? "\"" + std::string(c.value) + "\"" : std::string("missing"));
}

class XMLItemNumberTest : public ::testing::TestWithParam<NumberCase> {};

// A getter reads the number the text begins with and ignores the rest: "12abc" gives 12, and "1e3"
// gives 1 as an integer, where the e ends the number, but 1000 as a double.
TEST_P(XMLItemNumberTest, ReadsLikeStreamExtraction) {
    const NumberCase& c = GetParam();
    XMLItem item("a", nullptr);
    // With a null value nothing is added, and the getters must then answer as they do for an empty
    // text: zeros and false.
    if (c.value) item.AddAttribute("v", c.value);
    EXPECT_EQ(item.GetLong("v"), c.asLong);
    EXPECT_EQ(item.GetUnsignedLong("v"), c.asUnsigned);
    EXPECT_DOUBLE_EQ(item.GetDouble("v"), c.asDouble);
    EXPECT_EQ(item.GetBoolean("v"), c.asBoolean);
}

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr uint32_t kUMax = std::numeric_limits<uint32_t>::max();

// Integers out of range clamp: 4294967295 gives the signed maximum, and -99999999999 the signed
// minimum but the unsigned maximum. A small negative wraps when read as unsigned: -3 becomes
// 4294967296 - 3 = 4294967293, which is kUMax - 2. The boolean is true for exactly "true" or for a
// number whose integer part isn't zero, so "7.9" is true while "0.5" and "TRUE" are false.
INSTANTIATE_TEST_SUITE_P(
    Cases, XMLItemNumberTest,
    ::testing::Values(NumberCase{nullptr, 0, 0, 0, false}, NumberCase{"", 0, 0, 0, false},
                      NumberCase{"true", 0, 0, 0, true}, NumberCase{"TRUE", 0, 0, 0, false},
                      NumberCase{"yes", 0, 0, 0, false}, NumberCase{"false", 0, 0, 0, false},
                      NumberCase{"1", 1, 1, 1, true}, NumberCase{"0", 0, 0, 0, false},
                      NumberCase{"2", 2, 2, 2, true}, NumberCase{"-3", -3, kUMax - 2, -3, true},
                      NumberCase{"7.9", 7, 7, 7.9, true}, NumberCase{"0.5", 0, 0, 0.5, false},
                      NumberCase{"12abc", 12, 12, 12, true}, NumberCase{" \t42 ", 42, 42, 42, true},
                      NumberCase{"+5", 5, 5, 5, true},
                      NumberCase{"4294967295", kIntMax, kUMax, 4294967295.0, true},
                      NumberCase{"99999999999999999999999", kIntMax, kUMax, 1e23, true},
                      NumberCase{"-2147483648", kIntMin, 2147483648u, -2147483648.0, true},
                      NumberCase{"-99999999999", kIntMin, kUMax, -99999999999.0, true},
                      NumberCase{"1e3", 1, 1, 1000, true}));

// a: b1 c b2 b3(d)
class XMLItemTreeTest : public ::testing::Test {
protected:
    // A new element becomes the last child of the parent it is given, so the order of these lines
    // is the order of the siblings. b3 gets a child, an attribute, a text and a position so that
    // the tests for copying and renewing have something to carry over or clear.
    void SetUp() override {
        root = std::make_unique<XMLItem>("a", nullptr);
        b1 = new XMLItem("b", root.get());
        c = new XMLItem("c", root.get());
        b2 = new XMLItem("b", root.get());
        b3 = new XMLItem("b", root.get());
        d = new XMLItem("urn:x", "d", b3);
        b3->AddAttribute("k", "v");
        b3->AddText("text");
        b3->Position(7);
    }
    std::unique_ptr<XMLItem> root;
    // Borrowed pointers into the tree that root owns; they dangle once root is reset.
    XMLItem *b1, *c, *b2, *b3, *d;
};

TEST_F(XMLItemTreeTest, LinksSiblingsBothWays) {
    EXPECT_EQ(root->Son(), b1);
    EXPECT_EQ(root->LastChild(), b3);
    EXPECT_EQ(b1->Brother(), c);
    EXPECT_EQ(c->ElderBrother(), b1);
    EXPECT_EQ(b1->ElderBrother(), nullptr);
    EXPECT_EQ(b3->Brother(), nullptr);
    EXPECT_EQ(d->Parent(), b3);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_FALSE(d->IsRoot());
    // ChildCount takes in direct children, b1 c b2 b3; Descendants also counts d but not the root
    // itself, hence 5.
    EXPECT_EQ(root->ChildCount(), 4u);
    EXPECT_EQ(root->Descendants(), 5);
    EXPECT_EQ(d->Namespace(), "urn:x");
}

TEST_F(XMLItemTreeTest, FirstAndNextWalkOneKind) {
    std::vector<XMLItem*> seen;
    // Next passes over siblings of another kind, so the step from b1 skips c and lands on b2.
    for (XMLItem* b = root->First("b"); b; b = b->Next("b")) seen.push_back(b);
    EXPECT_EQ(seen, (std::vector<XMLItem*>{b1, b2, b3}));
    EXPECT_EQ(root->First("x"), nullptr);
    // Kinds are compared with case.
    EXPECT_EQ(root->First("B"), nullptr);

    std::vector<const XMLItem*> each;
    const XMLItem& constRoot = *root;
    constRoot.ApplyToEach("b", [&](const XMLItem* item) { each.push_back(item); });
    EXPECT_EQ(each.size(), 3u);
    int all = 0;
    root->ApplyToChildren([&](XMLItem*) { ++all; });
    EXPECT_EQ(all, 4);
}

TEST_F(XMLItemTreeTest, CopyIsDeepAndWalksUp) {
    std::unique_ptr<XMLItem> copy(root->Copy());
    root.reset();  // the copy shares nothing with the original
    ASSERT_EQ(copy->ChildCount(), 4u);
    // b3 was the last child, so this is its copy; the checks below make sure it links to the
    // copied root and not to the old one.
    XMLItem* b = copy->LastChild();
    EXPECT_EQ(b->Get("k"), "v");
    EXPECT_EQ(b->Text(), "text");
    EXPECT_EQ(b->Position(), 7);
    EXPECT_EQ(b->Parent(), copy.get());
    EXPECT_EQ(b->ElderBrother()->Kind(), "b");
    ASSERT_NE(b->Son(), nullptr);
    EXPECT_EQ(b->Son()->Namespace(), "urn:x");
    EXPECT_EQ(b->Son()->Parent(), b);
    EXPECT_TRUE(copy->IsRoot());
}

TEST_F(XMLItemTreeTest, ATakenChildMadeOverKeepsNothingOfWhatItWas) {
    // b3 comes off with its subtree, so d is still below it. The links have to be cut on both
    // sides: b2 loses its next sibling, and b3 its parent and elder sibling.
    std::unique_ptr<XMLItem> taken = root->TakeLastChild();
    ASSERT_EQ(taken.get(), b3);
    EXPECT_EQ(root->LastChild(), b2);
    EXPECT_EQ(b2->Brother(), nullptr);
    EXPECT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(taken->Parent(), nullptr);
    EXPECT_EQ(taken->ElderBrother(), nullptr);
    // d is taken off before the reuse, so Renew gets an element with no children; the null from
    // the next call shows that none are left.
    std::unique_ptr<XMLItem> const grandchild = taken->TakeLastChild();
    EXPECT_EQ(grandchild.get(), d);
    EXPECT_EQ(taken->TakeLastChild(), nullptr);

    // Renew puts the element under b1, which then owns it. Had the unique_ptr kept it, it would be
    // deleted twice.
    XMLItem* const renewed = taken.release();
    renewed->Renew("urn:y", "e", b1);
    EXPECT_EQ(renewed->Kind(), "e");
    EXPECT_EQ(renewed->Namespace(), "urn:y");
    EXPECT_EQ(renewed->Text(), "");
    EXPECT_TRUE(renewed->Attributes().empty());
    EXPECT_EQ(renewed->Position(), 0);
    EXPECT_EQ(renewed->Parent(), b1);
    EXPECT_EQ(b1->LastChild(), renewed);
    EXPECT_EQ(renewed->ElderBrother(), nullptr);
    EXPECT_EQ(renewed->Brother(), nullptr);
    // b1, c and b2 under the root and the renewed element under b1 make 4.
    EXPECT_EQ(root->Descendants(), 4);
}

TEST(XMLItemTest, LaterAttributeReplacesEarlier) {
    XMLItem item("a", nullptr);
    // Names and values alternate and a null in the place of a name ends the array. The second x
    // overwrites the first, which leaves two attributes from three pairs.
    const char* pairs[] = {"x", "1", "y", "2", "x", "3", nullptr};
    item.SetAttributes(pairs);
    EXPECT_EQ(item.Get("x"), "3");
    EXPECT_EQ(item.Attributes().size(), 2u);
    EXPECT_TRUE(item.Has("y"));
    EXPECT_FALSE(item.Has("z"));
    // A missing name reads as an empty string, so Has is what tells it from an attribute with an
    // empty value.
    EXPECT_EQ(item.Get("z"), "");
}

TEST(XMLItemTest, AttributesComeOutInByteOrderOfTheirNames) {
    XMLItem item("a", nullptr);
    // Z is byte 0x5A and sorts before a at 0x61; the accented name begins with 0xC3 and so follows
    // the ASCII ones.
    const char* pairs[] = {"\xC3\xA9t\xC3\xA9", "1", "b", "2", "Z", "3", "a", "4", nullptr};
    item.SetAttributes(pairs);
    // A second call merges into what is there: ab lands between a and b, and a changes from 4 to
    // 6.
    const char* more[] = {"ab", "5", "a", "6", nullptr};
    item.SetAttributes(more);
    std::vector<std::string> names;
    for (auto const& [name, value] : item.Attributes()) names.push_back(name + "=" + value);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Z=3", "a=6", "ab=5", "b=2", "\xC3\xA9t\xC3\xA9=1"}));
}

TEST(XMLItemTest, ManyAttributesAreSortedAndTheLastOfANameWins) {
    std::vector<std::string> texts;
    // Counts from 19 down to 0, so the names arrive as n119 to n100, the reverse of the expected
    // order. Starting at 100 keeps them at three digits, which makes byte order and number order
    // agree.
    for (int i = 20; i-- > 0;) {
        texts.push_back("n" + std::to_string(100 + i));
        texts.push_back(std::to_string(i));
    }
    // Repeats the name given for i = 5, so 21 pairs must come out as 20 attributes.
    texts.push_back("n105");
    texts.push_back("last");
    std::vector<const char*> pairs;
    // The pointers are collected once texts is complete; a later push_back could move the strings
    // and leave them dangling.
    for (std::string const& text : texts) pairs.push_back(text.c_str());
    pairs.push_back(nullptr);
    XMLItem item("a", nullptr);
    item.SetAttributes(pairs.data());
    ASSERT_EQ(item.Attributes().size(), 20u);
    int i = 0;
    for (auto const& [name, value] : item.Attributes()) {
        EXPECT_EQ(name, "n" + std::to_string(100 + i));
        EXPECT_EQ(value, i == 5 ? "last" : std::to_string(i));
        ++i;
    }
}

// Lists of more names than an element mostly holds, each taken in one go and one pair at a time:
// both must give the same pairs in the same order.
struct ManyPairsCase {
    const char* label;
    std::vector<std::string> names;  // each with its place as its value
};

std::ostream& operator<<(std::ostream& out, const ManyPairsCase& c) { return out << c.label; }

// With a step, Numbered("k", 9, 2) gives k0, k2 and so on to k16. The numbers aren't padded, so
// n10 comes before n2 in byte order.
std::vector<std::string> Numbered(std::string const& prefix, int count, int step = 1) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i * step));
    return names;
}

std::vector<std::string> Joined(std::vector<std::string> a, std::vector<std::string> const& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

enum class Order { kByteOrder, kReversed };

// std::string compares its characters as unsigned bytes, so names with bytes above 0x7F sort after
// ASCII ones here too.
std::vector<std::string> Ordered(std::vector<std::string> names, Order order) {
    std::sort(names.begin(), names.end());
    if (order == Order::kReversed) std::reverse(names.begin(), names.end());
    return names;
}

class XMLAttributesManyPairsTest : public ::testing::TestWithParam<ManyPairsCase> {};

// Each value is the place of its pair in the list, so the result shows which pair of a repeated
// name won. In b a b, the b has to end up with 2.
TEST_P(XMLAttributesManyPairsTest, TakenAtOnceAsOneAtATime) {
    std::vector<std::string> values;
    for (size_t i = 0; i < GetParam().names.size(); ++i) values.push_back(std::to_string(i));
    std::vector<const char*> pairs;
    for (size_t i = 0; i < values.size(); ++i) {
        pairs.push_back(GetParam().names[i].c_str());
        pairs.push_back(values[i].c_str());
    }
    pairs.push_back(nullptr);
    XMLAttributes atOnce;
    atOnce.AddPairs(pairs.data());
    XMLAttributes oneByOne;
    for (size_t i = 0; i < values.size(); ++i) oneByOne.Add(GetParam().names[i], values[i]);
    EXPECT_EQ(atOnce.GetAttributeList(), oneByOne.GetAttributeList());
}

// The rows vary length, starting order, shared leads and repeats. In RepeatsKeepTheLastValue, k3
// stands at place 3 and, after 18 + 9 names, again at 27, so 27 must be its value either way.
INSTANTIATE_TEST_SUITE_P(
    Lists, XMLAttributesManyPairsTest,
    ::testing::Values(
        ManyPairsCase{"InOrderAlready", Numbered("n", 40, 1)},  // n0 n1 … n39: not byte order
        ManyPairsCase{"InByteOrder", Ordered(Numbered("n", 30), Order::kByteOrder)},
        ManyPairsCase{"InOrderButOneRepeated", Joined({"a", "b", "b"}, Numbered("c", 20))},
        ManyPairsCase{"Reversed", Ordered(Numbered("x", 25), Order::kReversed)},
        // The first eight bytes alike: only the rest of the name orders them.
        ManyPairsCase{"LongCommonLead", Numbered("attribute_", 30, 7)},
        // Names shorter than eight bytes that begin others; and bytes above 0x7F.
        ManyPairsCase{"PrefixesAndHighBytes",
                      Joined({"ab", "a", "abcdefgh", "abcdefg", "abcdefghi", "\xC3\xA9", "Z"},
                             Numbered("abc", 12))},
        ManyPairsCase{"RepeatsKeepTheLastValue",
                      Joined(Joined(Numbered("k", 18), Numbered("k", 9, 2)), {"k3", "k17"})},
        // As few as most elements hold, sorted another way.
        ManyPairsCase{"FewWithRepeats", {"b", "a", "b", "\xC3\xA9", "a", "ab", "Z"}},
        ManyPairsCase{"SixteenReversedWithARepeat",
                      Joined(Ordered(Numbered("y", 15), Order::kReversed), {"y7"})},
        // Enough names to be ordered by counting their bytes rather than by comparing them.
        ManyPairsCase{"ManyShuffled", Numbered("a", 1500, 7)},
        ManyPairsCase{
            "ManyReversedWithHighBytes",
            Ordered(Joined(Numbered("\xC3\xA9", 300), Numbered("Z\xFF", 300)), Order::kReversed)},
        ManyPairsCase{"ManyRepeatsKeepTheLastValue",
                      Joined(Joined(Numbered("k", 400), Numbered("k", 300, 3)), Numbered("k", 50))},
        // Alike in their first eight or sixteen bytes, some ending right there: ordered by the
        // bytes after, runs of names alike in those again by the ones after them.
        ManyPairsCase{"ManyWithLongCommonLeads",
                      Joined(Joined(Numbered("attribute_", 400, 3), Numbered("abcdefgh", 300)),
                             Joined(Numbered("abcdefghijklmnop", 300),
                                    {"abcdefgh", "abcdefghijklmnop", "abcdefg", "abcdefgh"}))},
        // A few hundred names whose first thousand bytes are alike.
        ManyPairsCase{"ManySharingAVeryLongLead", Numbered(std::string(1000, 'q'), 300, 11)}));

TEST(XMLItemTest, AttributeListsAddOnlyWhenTheyPair) {
    XMLAttributes attributes;
    using Names = std::vector<std::string>;
    attributes.Add(Names{"b", "a"}, Names{"2", "1"});
    // One name against no values: the lengths differ, so nothing is added and the size stays at 2.
    attributes.Add(Names{"c"}, Names{});
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes.begin()->first, "a");  // byte order of the names
    XMLAttributes more;
    more.Add("a", "new");
    more.Add("z", "26");
    // Merging another list overwrites as well: a goes from 1 to new, and z is added.
    attributes.Add(more.GetAttributeList());
    EXPECT_EQ(attributes.Get("a"), "new");
    EXPECT_EQ(attributes.Get("z"), "26");
}

TEST(XMLItemTest, GetColorTakesLiteralsOnly) {
    XMLItem item("a", nullptr);
    item.AddAttribute("c", "#ff8000");
    item.AddAttribute("name", "red");
    // Two hex digits widen to sixteen bits by a factor of 257: 0xff gives 255 * 257 = 65535 and
    // 0x80 gives 128 * 257 = 32896.
    EXPECT_EQ(item.GetColor("c"), PColor(65535, 32896, 0));
    // A color name isn't looked up; it gives the same BadColor as a missing attribute.
    EXPECT_EQ(item.GetColor("name"), PColor::BadColor());
    EXPECT_EQ(item.GetColor("missing"), PColor::BadColor());
}

TEST(XMLItemTest, TrimmedTextDropsBlanksAndLineEnds) {
    XMLItem item("a", nullptr);
    item.AddText("\n\t  ");
    EXPECT_EQ(item.TrimmedText(), "");
    // AddText appends to the blanks already there. Trimming works on the two ends, so the space
    // inside "12 x" stays.
    item.AddText(" 12 x\r\n");
    EXPECT_EQ(item.TrimmedText(), "12 x");
    XMLItem wide("w", nullptr);
    // These spaces take two or three bytes each in UTF-8, so trimming must remove whole characters
    // and not single bytes.
    wide.AddText("\xC2\xA0\xE2\x80\x83name\xE3\x80\x80");  // no-break, em and ideographic spaces
    EXPECT_EQ(wide.TrimmedText(), "name");
    XMLItem number("n", nullptr);
    number.AddText(" -12 ");
    EXPECT_EQ(number.TextAsInt(), -12);
}

TEST(XMLItemTest, DeepTreesAreCopiedAndFreedWithoutRecursion) {
    // Nesting this deep would overflow the stack if any of these recursed.
    constexpr int kDepth = 300000;
    auto root = std::make_unique<XMLItem>("a", nullptr);
    XMLItem* leaf = root.get();
    // Each new element hangs under the previous one, a chain with one child per level. Descendants
    // leaves out the root, so it equals kDepth.
    for (int i = 0; i < kDepth; ++i) leaf = new XMLItem("a", leaf);
    EXPECT_EQ(root->Descendants(), kDepth);
    std::unique_ptr<XMLItem> copy(root->Copy());
    EXPECT_EQ(copy->Descendants(), kDepth);
    // Freeing the original and then the copy puts both chains through the destructor, the second
    // with nothing of the first left.
    root.reset();
    copy.reset();
}

}  // namespace
}  // namespace plx
