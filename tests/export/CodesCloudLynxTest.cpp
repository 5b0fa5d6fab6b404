/*
 * Checks the numbers a Lynx works out when notes are compared, and the word counts it keeps. The
 * two factors are computed from pairs of notes made in a document, while the common words come
 * from an index built directly from a string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ExportTestSupport.h"
#include "model/Lynx.h"
#include "model/WordList.h"
#include "support/CaseName.h"

namespace plx::test::codesd {
namespace {

enum class Prototypes { kNone, kOne, kSame, kSameChainEnd, kDifferentChains };

struct PrototypeCase {
    char const* label;
    Prototypes prototypes;
    double factor;
};

using test::operator<<;

class CodesCloudPrototypeFactor : public ExportDocument,
                                  public ::testing::WithParamInterface<PrototypeCase> {};

// The six notes are made in each row, so rows differ only in their prototype links.
TEST_P(CodesCloudPrototypeFactor, Is) {
    Node* a = Make("a");
    Node* b = Make("b");
    Node* base = Make("base");
    Node* p1 = Make("p1");
    Node* p2 = Make("p2");
    Node* other = Make("other");
    switch (GetParam().prototypes) {
        case Prototypes::kNone:
            break;
        case Prototypes::kOne:
            a->SetPrototype(p1, false);
            break;
        case Prototypes::kSame:
            a->SetPrototype(p1, false);
            b->SetPrototype(p1, false);
            break;
        // a leads over p1, and b over p2, to the same base: 1.25, between the 2.0 of a shared
        // direct prototype and the 1.0 of none at all.
        case Prototypes::kSameChainEnd:
            p1->SetPrototype(base, false);
            p2->SetPrototype(base, false);
            a->SetPrototype(p1, false);
            b->SetPrototype(p2, false);
            break;
        case Prototypes::kDifferentChains:
            p1->SetPrototype(base, false);
            p2->SetPrototype(other, false);
            a->SetPrototype(p1, false);
            b->SetPrototype(p2, false);
            break;
    }
    // Asked both ways round, since the factor must not depend on the order of the notes.
    EXPECT_DOUBLE_EQ(Lynx().PrototypeFactor(a, b), GetParam().factor);
    EXPECT_DOUBLE_EQ(Lynx().PrototypeFactor(b, a), GetParam().factor);
}

class CodesCloudIndex : public ExportDocument {};

INSTANTIATE_TEST_SUITE_P(
    Rows, CodesCloudPrototypeFactor,
    ::testing::Values(PrototypeCase{"neither", Prototypes::kNone, 1.0},
                      PrototypeCase{"only_one", Prototypes::kOne, 0.75},
                      PrototypeCase{"the_same", Prototypes::kSame, 2.0},
                      PrototypeCase{"chains_end_alike", Prototypes::kSameChainEnd, 1.25},
                      PrototypeCase{"chains_end_apart", Prototypes::kDifferentChains, 0.75}),
    test::CaseName());

// The similarity term itself is checked against a document's own index in the model's tests.
TEST_F(CodesCloudIndex, TextLengthFactor) {
    // Text and name lengths plus 50 give 55 and 51, and 106 is their sum. The result is about
    // 0.3528, just under the 0.3536 that two equal lengths would give.
    Node* a = Make("ab", nullptr, "xyz");
    Node* b = Make("c");
    // a: 3 + 2 + 50, b: 0 + 1 + 50.
    EXPECT_DOUBLE_EQ(Lynx().TextLengthFactor(a, b), 55.0 * 51 / (std::hypot(55.0, 51) * 106));
}

TEST_F(CodesCloudIndex, CommonWords) {
    Lynx index("pear apple Fig the apple. Pear: THE, the apple apple the, the apple. the fig the the the");
    Lynx const more("fig");
    index.Add(&more);
    // A null index must leave the counts as they are.
    index.Add(nullptr);
    WordList stop;
    // Stops the word in any case: THE and the are counted together.
    stop.insert(stop.Filter("The"));
    auto const words = [](std::vector<WordRecord> const& records) {
        std::string text;
        for (WordRecord const& record : records)
            text += record.word + std::to_string(record.count) + " ";
        return text;
    };
    EXPECT_EQ(words(index.CommonWords(3, stop)), "apple5 fig3 pear2 ");
    // Stop words go before the limit is applied; otherwise "the", with nine, would take one of the
    // two places.
    EXPECT_EQ(words(index.CommonWords(2, stop)), "apple5 fig3 ");
    // The limit picks by count first (the 9, apple 5), and only then is the pick sorted by letter.
    // Sorting first would give apple and fig.
    EXPECT_EQ(words(index.CommonWordsAlphabetically(2, WordList())), "apple5 the9 ");
    EXPECT_EQ(words(index.CommonWords(0, stop)), "");
    Lynx const copy(index);
    // Two from the text, Fig and fig, and one from the added index.
    EXPECT_EQ(copy.Get("fig"), 3);
}

}  // namespace
}  // namespace plx::test::codesd
