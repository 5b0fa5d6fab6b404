/*
 * Checks how agent settings travel between an AgentSpec and a note: read from one agent, written
 * to another, or taken from the defaults when the spec is built from the document. The
 * BuiltDocument fixture supplies the notes, and a small helper tells a value stored on a note from
 * one it merely resolves. A parameterised test covers turning the stored priority, a double, into
 * an int.
 */
#include "attributes/AgentSpec.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "attributes/BuiltDocument.h"
#include "model/NodeDefaults.h"

namespace plx {
namespace {

using test::BuiltDocument;

class AgentSpecTest : public BuiltDocument {
protected:
    // Reading by name would also answer for a default, so checks on what was written ask for the
    // immediate value.
    bool Own(Node* note, std::string const& name) { return NodeDefaults(note).HasImmediate(name); }
};

TEST_F(AgentSpecTest, ANewAgentsSettingsAreTheDefaultsAndWriteNothingOfTheirOwn) {
    AgentSpec const spec(doc.get());
    EXPECT_EQ(spec.name, "");
    EXPECT_EQ(spec.query, "");
    EXPECT_TRUE(spec.caseSensitive);
    EXPECT_EQ(spec.priority, 1);
    EXPECT_EQ(spec.color, "normal");
    EXPECT_EQ(spec.note, nullptr);
    Node* agent = Make("agent", root);
    spec.Set(agent);
    for (char const* name : {"AgentQuery", "AgentAction", "Sort", "SortAlso", "SortBackward",
                             "SortBackwardAlso", "AgentCaseSensitive", "Rule", "AgentPriority",
                             "DisplayExpression"})
        EXPECT_FALSE(Own(agent, name)) << name;
    // Not Color: "normal" is written whenever it differs from the note's colour text.
}

TEST_F(AgentSpecTest, ReadingAnAgentAndWritingItToAnotherCopiesEverySetting) {
    Node* agent = Make("Finds", root);
    agent->Set("AgentQuery", "$Checked");
    agent->Set("AgentAction", "$Color=\"red\"");
    agent->Set("Sort", "Name");
    // SortAlso is left unset on this agent; the last check of the test relies on it.
    agent->SetBoolean("SortBackward", true);
    agent->SetBoolean("AgentCaseSensitive", false);
    agent->Set("Rule", "$Width=2");
    agent->SetDouble("AgentPriority", 4);
    agent->Set("DisplayExpression", "$Name+\"!\"");
    agent->Set("Color", "blue");
    AgentSpec const spec(agent);
    EXPECT_EQ(spec.note, agent);
    EXPECT_EQ(spec.color, "blue");
    Node* copy = Make("other", root);
    spec.Set(copy);
    // Set carries the name across too: the copy was made as "other".
    EXPECT_EQ(copy->Name(), "Finds");
    for (char const* name : {"AgentQuery", "AgentAction", "Sort", "SortBackward",
                             "AgentCaseSensitive", "Rule", "AgentPriority", "DisplayExpression",
                             "Color"})
        EXPECT_EQ(copy->GetString(name), agent->GetString(name)) << name;
    EXPECT_FALSE(Own(copy, "SortAlso")) << "a setting equal to the default is not stored";
}

struct PriorityCase {
    // For example 2.9 reads as 2 and -1.7 as -1, where rounding down would give -2.
    double stored;
    int read;
};

class AgentSpecPriorityTest : public BuiltDocument,
                              public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(AgentSpecPriorityTest, ThePriorityIsTruncatedTowardZero) {
    Node* agent = Make("agent", root);
    agent->SetDouble("AgentPriority", GetParam().stored);
    // The spec takes its values at construction, so it is built after the priority is stored.
    EXPECT_EQ(AgentSpec(agent).priority, GetParam().read);
}

// NaN reads as 0 where the inspector's integer has no NaN; huge values are clamped.
INSTANTIATE_TEST_SUITE_P(Values, AgentSpecPriorityTest,
                         ::testing::Values(PriorityCase{2.9, 2}, PriorityCase{-1.7, -1},
                                           PriorityCase{-0.5, 0},
                                           PriorityCase{std::numeric_limits<double>::quiet_NaN(), 0},
                                           PriorityCase{1e12, std::numeric_limits<int>::max()}));

}  // namespace
}  // namespace plx
