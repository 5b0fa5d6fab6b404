/*
 * Exercises the state an expression carries while it is evaluated: a list of matched groups, named
 * variables with a value and a type, and a context of current notes, path and word. The tests
 * change one part and check that the others stay as they were, including after a reset or a copy.
 * The context is also tested alone, with links and dragged notes.
 */
#include "action/MatchList.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/ActionContext.h"
#include "model/CLink.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

TEST(MatchListTest, UnboundNamesReadEmptyAndAsStrings) {
    MatchList list;
    EXPECT_EQ(list.Lookup("x"), "");
    EXPECT_EQ(list.Type("x"), 0);
    // Set does not create a variable. A name has to be bound first, otherwise the call has no
    // effect.
    list.Set("x", "1");
    EXPECT_FALSE(list.HasBinding("x"));
}

TEST(MatchListTest, BindReplacesValueAndTypeSetKeepsTheType) {
    MatchList list;
    list.Bind("x", "1", 2);
    list.Bind("x", "a", 0);
    EXPECT_EQ(list.Lookup("x"), "a");
    EXPECT_EQ(list.Type("x"), 0);
    list.Bind("d", "today", 5);
    // Only the text changes: the type stays 5, whereas a second Bind replaces both.
    list.Set("d", "never");
    EXPECT_EQ(list.Lookup("d"), "never");
    EXPECT_EQ(list.Type("d"), 5);
}

// Matched groups and the current note survive a reset, so anyone who needs an entirely fresh list
// must make a new one.
TEST(MatchListTest, ResetForgetsVariablesOnly) {
    Node note;
    MatchList list;
    list.push_back("group");
    list.CurrentThat(&note);
    list.Bind("x", "1", 2);
    list.Reset();
    EXPECT_FALSE(list.HasBinding("x"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], "group");
    EXPECT_EQ(list.CurrentThat(), &note);
}

// Names are bound in the order b, a, B but listed by byte value, where capitals come before small
// letters.
TEST(MatchListTest, VariablesInByteOrder) {
    MatchList list;
    list.Bind("b", "", 0);
    list.Bind("a", "", 0);
    list.Bind("B", "", 0);
    EXPECT_EQ(list.Variables(), (std::vector<std::string>{"B", "a", "b"}));
}

TEST(MatchListTest, ContextIsCopiedWholeAndANullContextChangesNothing) {
    Node agent, that;
    ActionContext shared;
    shared.CurrentAgent(&agent);
    shared.CurrentThat(&that);
    shared.CurrentPath("/a");
    shared.CurrentWord("w");
    shared.Inhibited(true);
    MatchList list;
    list.CurrentContext(&shared);
    EXPECT_EQ(list.CurrentAgent(), &agent);
    EXPECT_EQ(list.CurrentThat(), &that);
    EXPECT_EQ(list.CurrentContext().CurrentPath(), "/a");
    EXPECT_EQ(list.CurrentContext().CurrentWord(), "w");
    EXPECT_TRUE(list.CurrentContext().Inhibited());
    // Null does not clear the context; the agent copied earlier is still there.
    list.CurrentContext(nullptr);
    EXPECT_EQ(list.CurrentAgent(), &agent);
}

// Adding a variable, adding a group and changing a shared variable on the copy cover the three
// ways in which the original could be affected.
TEST(MatchListTest, ACopyIsIndependent) {
    MatchList list;
    list.Bind("x", "1", 2);
    MatchList copy = list;
    copy.Bind("y", "2", 2);
    copy.push_back("g");
    copy.Set("x", "3");
    EXPECT_FALSE(list.HasBinding("y"));
    EXPECT_EQ(list.Lookup("x"), "1");
    EXPECT_TRUE(list.empty());
}

TEST(ActionContextTest, ANewContextIsEmpty) {
    ActionContext context;
    EXPECT_EQ(context.CurrentAgent(), nullptr);
    EXPECT_EQ(context.CurrentThat(), nullptr);
    EXPECT_EQ(context.CurrentAdornment(), nullptr);
    EXPECT_EQ(context.CurrentExport(), nullptr);
    EXPECT_EQ(context.CurrentLink(), nullptr);
    EXPECT_EQ(context.CurrentSource(), nullptr);
    EXPECT_EQ(context.CurrentDestination(), nullptr);
    EXPECT_EQ(context.CurrentPath(), "");
    EXPECT_EQ(context.CurrentWord(), "");
    EXPECT_FALSE(context.Inhibited());
    EXPECT_TRUE(context.IsDragging().empty());
}

TEST(ActionContextTest, TheLinksEndsComeFromTheCurrentLink) {
    auto doc = std::make_unique<Hypertext>();
    Node* a = Node::Create("a", doc->GetRoot(), nullptr, 0, 0, false);
    Node* b = Node::Create("b", doc->GetRoot(), a, 0, 0, false);
    // Declared after the document, so it is destroyed before the notes it joins.
    CLink link(doc.get(), "", "", a, b);
    ActionContext context;
    context.CurrentLink(&link);
    EXPECT_EQ(context.CurrentSource(), a);
    EXPECT_EQ(context.CurrentDestination(), b);
    // Source and destination follow the current link, so clearing the link clears them too.
    context.CurrentLink(nullptr);
    EXPECT_EQ(context.CurrentSource(), nullptr);
    context.IsDragging(NodeVector{a, b});
    EXPECT_EQ(context.IsDragging().size(), 2u);
    // Copying the context carries the dragged notes along.
    ActionContext copy = context;
    EXPECT_EQ(copy.IsDragging().size(), 2u);
}

}  // namespace
}  // namespace plx
