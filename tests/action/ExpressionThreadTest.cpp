// Several threads parse and evaluate trees of their own for the notes of one document: parsing
// shares nothing, and evaluation only reads the notes (through their own locking).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ExpressionTestSupport.h"

namespace plx {
namespace {

class ExpressionThreadTest : public test::ExpressionDocument {};

TEST_F(ExpressionThreadTest, ThreadsParseAndEvaluateTheirOwnTrees) {
    std::vector<Node*> notes;
    for (char const* name : {"apple", "apricot", "banana", "cherry"}) {
        Node* note = Make(name);
        // The first two letters serve as a tag, so apple and apricot both get "ap;fruit" while
        // banana gets "ba;fruit".
        note->SetSet("Tags", std::string(name).substr(0, 2) + ";fruit");
        notes.push_back(note);
    }
    std::vector<std::string> const texts = {"Name(^a(p|r))",  "$Name",
                                            "Tags(fruit)",    "if(Name(a(n))){$1}else{none}",
                                            "\"quoted\"",     "$A & $X > $Y + 1",
                                            "(Name)",         "values(children, $Tags)",
                                            "$Badge(/banana)"};
    // The answers of one thread alone.
    std::vector<std::string> expected;
    // Texts form the outer loop and notes the inner one, so a result's index is text index *
    // notes.size() + note index. The threads must walk in the same order.
    for (std::string const& text : texts)
        for (Node* note : notes) expected.push_back(Evaluate(text, note));

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The lambda captures by reference; texts, notes and expected are not modified while the
        // threads run, and the joins below keep them alive long enough.
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                size_t i = 0;
                for (std::string const& text : texts) {
                    std::unique_ptr<AAValue> tree = AgentActionExpressionParser::Parse(text, false);
                    for (Node* note : notes) {
                        MatchList context;
                        // A missing tree counts as a mismatch for each note, and i still advances,
                        // which keeps later comparisons aligned.
                        if (!tree || tree->Value(note, context) != expected[i]) ++mismatches;
                        ++i;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(expected[0], "true");
    // Index 3 * 4 + 2 = 14 is the conditional text for banana: a(n) matches and $1 yields the
    // captured "n".
    EXPECT_EQ(expected[3 * notes.size() + 2], "n");
}

}  // namespace
}  // namespace plx
