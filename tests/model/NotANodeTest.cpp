/*
 * Pins down what callers may rely on from the shared object NotANode::Get() hands out: the same
 * one on every thread, reporting itself invalid, with neutral reads and ignored writes. Most
 * checks go through a Node pointer, as ordinary callers would. The hidden flag does stick, so the
 * test that sets it clears it again.
 */
#include "model/NotANode.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "attributes/Value.h"
#include "model/ChangeFacet.h"
#include "model/PropertyList.h"

namespace plx {
namespace {

TEST(NotANodeTest, OneInstanceFromEveryThread) {
    std::vector<NotANode*> seen(4, nullptr);
    std::vector<std::thread> threads;
    // The vector has its full size before a thread starts, so each thread writes its own element
    // without a lock; the joins come before the first read.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = NotANode::Get(); });
    for (auto& thread : threads) thread.join();
    for (NotANode* note : seen) EXPECT_EQ(note, NotANode::Get());
    EXPECT_FALSE(NotANode::Get()->IsValid());
    EXPECT_TRUE(NotANode::Get()->Invalid());
}

TEST(NotANodeTest, AnswersNeutrally) {
    Node* none = NotANode::Get();
    EXPECT_EQ(none->Name(), "not a node");
    EXPECT_EQ(none->Creator(), "");
    EXPECT_EQ(none->GetQuarnewellCreator(), "system");
    EXPECT_EQ(none->GetQuarnewellID(), 0u);
    EXPECT_EQ(none->GetHypertext(), nullptr);
    EXPECT_EQ(none->GetLinkHolder(), nullptr);
    // These answer the object itself, not null.
    EXPECT_EQ(none->Root(), none);
    EXPECT_EQ(none->GetOriginal(), none);
    EXPECT_FALSE(none->IsDestinationOfWebLink());
    // CanEdit and ReadOnly are both true here, so neither can be derived from the other.
    EXPECT_TRUE(none->CanEdit());
    EXPECT_TRUE(none->ReadOnly());
    EXPECT_TRUE(none->CanLink());
    EXPECT_FALSE(none->IsSelected());
    EXPECT_FALSE(none->Do(true));
    EXPECT_EQ(none->GetString("Name"), "");
    EXPECT_DOUBLE_EQ(none->GetDouble("Width"), 0);
    EXPECT_EQ(none->GetContent(), nullptr);
}

TEST(NotANodeTest, IgnoresEveryChange) {
    Node* none = NotANode::Get();
    none->Set("Name", Value::ForString("given up"));
    none->Set("Name", "text");
    none->SetBoolean("Checked", true);
    none->SetDouble("Width", 2);
    none->SetName("renamed");
    // Even a null attribute must be accepted.
    none->DoSet(nullptr, Value::ForString("given up too"));
    none->Changed(kChangedNode);
    EXPECT_TRUE(none->Properties()->empty());
    EXPECT_EQ(none->Name(), "not a node");
}

TEST(NotANodeTest, ItsHiddenFlagHoldsForEveryone) {
    NotANode::Get()->Hide(true);
    EXPECT_TRUE(NotANode::Get()->IsHidden());
    NotANode::Get()->Hide(false);
    EXPECT_FALSE(NotANode::Get()->IsHidden());
}

}  // namespace
}  // namespace plx
