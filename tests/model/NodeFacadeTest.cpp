// The note facade: neutral answers on the null note, walks over children and descendants, and
// the tree questions composed in the facade.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "attributes/Value.h"
#include "model/ChangeFacet.h"
#include "model/NodeFacade.h"
#include "model/NotANode.h"
#include "model/NoteFixture.h"

namespace plx {
namespace {

using testing::NoteFixture;

std::string Text(Node const* note) { return note ? note->Name() : "null"; }
std::string Text(bool flag) { return flag ? "true" : "false"; }

// One question asked of a facade on no note, and its answer as text.
struct NullCase {
    // Also becomes the last part of the test's name through the generator at the end of the table,
    // so it has to be unique and made of letters, digits or underscores, as gtest demands.
    char const* name;
    std::function<std::string(NodeFacade&)> ask;
    std::string expected;
};

// gtest calls this to describe the parameter in its output; without it the case would be shown as
// raw bytes, because a std::function has no printed form.
std::ostream& operator<<(std::ostream& out, NullCase const& c) { return out << c.name; }

class NodeFacadeNullTest : public ::testing::TestWithParam<NullCase> {};

// A facade given null holds the shared NotANode object instead of a null pointer, which is what
// lets the questions run without a check first. Each case builds its own facade, but that object
// is common to all of them.
TEST_P(NodeFacadeNullTest, AnswersNeutrally) {
    NodeFacade facade(nullptr);
    EXPECT_EQ(facade.GetNode(), NotANode::Get());
    EXPECT_EQ(GetParam().ask(facade), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, NodeFacadeNullTest,
    ::testing::Values(
        NullCase{"Invalid", [](NodeFacade& f) { return Text(f.Invalid() && !f.Valid()); }, "true"},
        NullCase{"GetString", [](NodeFacade& f) { return f.GetString("Name"); }, ""},
        NullCase{"GetNSString", [](NodeFacade& f) { return f.GetNSString("Name"); }, ""},
        NullCase{"Name", [](NodeFacade& f) { return f.Name() + f.DisplayName(); }, ""},
        NullCase{"GetBoolean", [](NodeFacade& f) { return Text(f.GetBoolean("Checked")); },
                 "false"},
        NullCase{"GetLong",
                 [](NodeFacade& f) {
                     // The unsigned answer is cast so that the sum is a signed one; two zeros make
                     // the expected "0".
                     return std::to_string(f.GetLong("Count") + long(f.GetUnsignedLong("ID")));
                 },
                 "0"},
        NullCase{"GetDouble", [](NodeFacade& f) { return Text(f.GetDouble("Width") == 0.0); },
                 "true"},
        NullCase{"GetColor",
                 [](NodeFacade& f) { return Text(f.GetColor("Color") == PColor::Black()); },
                 "true"},
        NullCase{"GetDate",
                 [](NodeFacade& f) {
                     return Text(f.GetDate("Due").IsNever() && f.Modified().IsNever());
                 },
                 "true"},
        NullCase{"GetPreferences",
                 [](NodeFacade& f) {
                     // The const reference repeats the call on a const facade. Both calls must
                     // hand back the one NoPreference object, and that object must itself exist,
                     // so that a caller may use the result without testing for null.
                     NodeFacade const& c = f;
                     return Text(f.GetPreferences() == NodeFacade::NoPreference() &&
                                 c.GetPreferences() == NodeFacade::NoPreference() &&
                                 NodeFacade::NoPreference() != nullptr);
                 },
                 "true"},
        NullCase{
            "GetHypertext",
            [](NodeFacade& f) { return Text(f.GetHypertext() == nullptr && !f.GetDocument()); },
            "true"},
        NullCase{"Root", [](NodeFacade& f) { return Text(f.Root()); }, "null"},
        NullCase{"Sentinel", [](NodeFacade& f) { return Text(f.Sentinel()); }, "null"},
        NullCase{"GetPrototype", [](NodeFacade& f) { return Text(f.GetPrototype()); }, "null"},
        NullCase{"NextAdornment",
                 [](NodeFacade& f) {
                     // The three answers are joined without a separator, so a wrong one shows up
                     // as a note's name in its own position among the "null" words.
                     return Text(f.NextAdornment()) + Text(f.PreviousAdornment()) +
                            Text(f.NextSiblingNotAdornment());
                 },
                 "nullnullnull"},
        NullCase{"Kinds",
                 [](NodeFacade& f) {
                     // One true answer anywhere in the chain makes the whole text "true". Passing
                     // null to IsDescendedFrom is part of the check: having no note and asking
                     // about no note still gives no descent.
                     return Text(f.IsAgent() || f.IsAlias() || f.IsContainer() || f.IsAdornment() ||
                                 f.IsSmartAdornment() || f.IsSeparator() || f.IsTemplate() ||
                                 f.IsRoot() || f.IsTopLevel() || f.IsHidden() || f.CanBeAliased() ||
                                 f.CanReceiveChildren() || f.IsSticky() ||
                                 f.IsDescendedFrom(nullptr));
                 },
                 "false"},
        NullCase{"IsClosing", [](NodeFacade& f) { return Text(f.IsClosing()); }, "false"},
        NullCase{"Writes",
                 [](NodeFacade& f) {
                     // These writes must neither fail nor leave a trace. The target would be the
                     // shared NotANode object, so a write that got through would be seen by later
                     // cases too.
                     f.Set("Name", "x");
                     f.SetString("Name", "x");
                     f.SetTime("Due", STime::Never());
                     f.Remove("Name");
                     f.Changed(kChangedNode);
                     f.SetPrototype(nullptr, false);
                     // The cast picks the overload that takes an attribute; a bare nullptr could
                     // also be read as an attribute's name.
                     f.Set(static_cast<Attribute const*>(nullptr), Value::ForString("given up"));
                     // Reading the attribute gives an empty string and the object keeps its own
                     // name, so the joined text is exactly "not a node".
                     return f.GetString("Name") + NotANode::Get()->Name();
                 },
                 "not a node"},
        NullCase{"OnAgentQueue",
                 [](NodeFacade& f) {
                     // One flag serves both calls. The text is "false" if neither block has run by
                     // then and the timed call also reports that its work was not done.
                     bool ran = false;
                     f.OnAgentQueue([&] { ran = true; });
                     bool const waited = f.OnMainQueueWithTimeout(0.1, [&] { ran = true; });
                     return Text(ran || waited);
                 },
                 "false"},
        NullCase{"WithAgentsSuspended",
                 [](NodeFacade& f) {
                     // Here, unlike on the queues, the blocks do run even with no note. A counter
                     // is used because a flag could not tell one run from two: each call adds one,
                     // which makes 2 by the time both have returned.
                     int ran = 0;
                     f.WithAgentsSuspended([&] { ++ran; });
                     f.WithAgentsSuspendedNoTimeout([&] { ++ran; });
                     return std::to_string(ran);
                 },
                 "2"}),
    [](auto const& info) { return std::string(info.param.name); });

class NodeFacadeTest : public NoteFixture {
protected:
    // Turns notes into names, keeping their order, so that a failed comparison prints something
    // readable where pointers would print addresses.
    static std::vector<std::string> NamesOf(NodeVector const& notes) {
        std::vector<std::string> names;
        for (Node* note : notes) names.push_back(note->Name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(NodeFacadeTest, WalksVisitChildrenAndDescendantsInOutlineOrder) {
    // The outline is a with the children a1 and a2, a11 below a1, and then b beside a. The walks
    // below start at a, so b shows whether one runs on past the end of the subtree.
    Node* a = Make("a", root);
    Node* a1 = Make("a1", a);
    Make("a11", a1);
    Make("a2", a);
    Make("b", root);

    Names children;
    NodeFacade(a).ApplyToChildren([&](Node* n) { children.push_back(n->Name()); });
    EXPECT_EQ(children, (Names{"a1", "a2"}));

    Names below;
    NodeFacade(a).Enumerate([&](Node* n) { below.push_back(n->Name()); });
    EXPECT_EQ(below, (Names{"a1", "a11", "a2"}))
        << "the note itself and what follows it are left out";

    Names withSelf;
    NodeFacade(a).EnumerateWithSelf([&](Node* n) { withSelf.push_back(n->Name()); });
    EXPECT_EQ(withSelf, (Names{"a", "a1", "a11", "a2"}));

    // The predicate keeps names of two characters, so a11 is dropped although the walk passes it
    // between a1 and a2.
    EXPECT_EQ(NamesOf(NodeFacade(a).Collect([](Node const* n) { return n->Name().size() == 2; })),
              (Names{"a1", "a2"}));
    EXPECT_EQ(NodeFacade(a).First([](Node* n) { return n->Name() == "a2"; })->Name(), "a2");
    // b is a sibling of a and not a child, so the predicate is never met.
    EXPECT_FALSE(NodeFacade(a).AnyChild([](Node* n) { return n->Name() == "b"; }));
    // The two children are a1 and a2; the descendants add a11, which makes three.
    EXPECT_EQ(NodeFacade(a).ChildCount(), 2u);
    EXPECT_EQ(NodeFacade(a).DescendantCount(), 3u);
}

TEST_F(NodeFacadeTest, TreeQuestionsComposedInTheFacade) {
    Node* a = Make("a", root);
    Node* b = Make("b", root);
    Node* a1 = Make("a1", a);

    // Top level means directly under the root: a qualifies, the root itself does not, and a1 is
    // one level too deep.
    EXPECT_FALSE(NodeFacade(root).IsTopLevel());
    EXPECT_TRUE(NodeFacade(a).IsTopLevel());
    EXPECT_FALSE(NodeFacade(a1).IsTopLevel());
    EXPECT_TRUE(NodeFacade(root).IsRoot());
    EXPECT_TRUE(NodeFacade(a1).IsDescendedFrom(a));
    // The eldest brother is the first note among the siblings. A first note, or one without
    // siblings such as the root, gets itself back and not null.
    EXPECT_EQ(NodeFacade(b).EldestBrother(), a);
    EXPECT_EQ(NodeFacade(root).EldestBrother(), root);
    EXPECT_EQ(NodeFacade(a).YoungestSonNotAdornment(), a1) << "no adornment: the last child";
    EXPECT_EQ(NodeFacade(a1).YoungestSonNotAdornment(), nullptr);
    EXPECT_EQ(NodeFacade(a).NextSiblingNotAdornment(), b);
    EXPECT_EQ(NodeFacade(a).NextAdornment(), nullptr);
    // Though a has the child a1, the answer is b, the note that follows a's whole subtree.
    EXPECT_EQ(NodeFacade(a).Sentinel(), b);
    // Two separate facades are equal when they stand for the same note.
    EXPECT_TRUE(NodeFacade(a) == NodeFacade(a));
    EXPECT_FALSE(NodeFacade(a) == NodeFacade(b));
}

TEST_F(NodeFacadeTest, ReadsAndWritesReachTheNote) {
    Node* a = Make("a", root);
    NodeFacade facade(a);
    EXPECT_TRUE(facade.Valid());
    EXPECT_EQ(facade.GetHypertext(), doc.get());
    EXPECT_EQ(facade.GetPreferences(), doc->GetPreferences());
    facade.Set("Subtitle", "first");
    EXPECT_EQ(facade.GetString("Subtitle"), "first");
    facade.SetLong("Count", 4);
    EXPECT_EQ(facade.GetLong("Count"), 4);
    // One toggle has to end in true, so this relies on Checked being false at the start.
    facade.ToggleBoolean("Checked");
    EXPECT_TRUE(facade.GetBoolean("Checked"));
    // Removing drops the note's own value, and the read then falls back to the attribute's
    // default, "none", and not to an empty string.
    facade.Remove("Subtitle");
    EXPECT_EQ(facade.GetString("Subtitle"), "none") << "the default again";
    EXPECT_EQ(facade.Name(), "a");
}

}  // namespace
}  // namespace plx
