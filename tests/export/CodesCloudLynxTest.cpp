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
    EXPECT_DOUBLE_EQ(Lynx::PrototypeFactor(a, b), GetParam().factor);
    EXPECT_DOUBLE_EQ(Lynx::PrototypeFactor(b, a), GetParam().factor);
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

TEST_F(CodesCloudIndex, ScoreParts) {
    Node* a = Make("ab", nullptr, "xyz");
    Node* b = Make("c");
    // a: 3 + 2 + 50, b: 0 + 1 + 50.
    EXPECT_DOUBLE_EQ(Lynx::TextLengthFactor(a, b), 55.0 * 51 / (std::hypot(55.0, 51) * 106));
    Lynx mine, theirs, document;
    mine.SetCount("x", 4);
    mine.SetCount("y", 1);
    theirs.SetCount("x", 1);
    theirs.SetCount("y", 9);
    theirs.SetCount("z", 1);
    document.SetCount("x", 2);
    // Below twelve notes k is 0; from twelve on it is 3. Counts in either index do not weigh.
    EXPECT_DOUBLE_EQ(mine.Similarity(theirs, document, 11),
                     (std::log(11.0 / 2) + std::log(11.0 / 1)) / 3);
    EXPECT_DOUBLE_EQ(mine.Similarity(theirs, document, 12),
                     (std::log(12.0 / 5) + std::log(12.0 / 4)) / 3);
    EXPECT_DOUBLE_EQ(mine.Similarity(Lynx(), document, 12), 0);
}

TEST_F(CodesCloudIndex, CommonWords) {
    Lynx index;
    index.SetCount("pear", 2);
    index.SetCount("apple", 5);
    index.SetCount("fig", 2);
    index.SetCount("the", 9);
    Lynx more;
    more.SetCount("fig", 1);
    index.Add(&more);
    index.Add(nullptr);
    WordList stop;
    stop.AddWords("The");
    auto const words = [](std::vector<WordRecord> const& records) {
        std::string text;
        for (WordRecord const& record : records)
            text += record.word + std::to_string(record.count) + " ";
        return text;
    };
    EXPECT_EQ(words(index.CommonWords(3, stop)), "apple5 fig3 pear2 ");
    EXPECT_EQ(words(index.CommonWords(2, stop)), "apple5 fig3 ");
    EXPECT_EQ(words(index.CommonWordsAlphabetically(2, WordList())), "apple5 the9 ");
    EXPECT_EQ(words(index.CommonWords(0, stop)), "");
    Lynx const copy(index);
    EXPECT_EQ(copy.Get("fig"), 3);
}

}  // namespace
}  // namespace plx::test::codesd
