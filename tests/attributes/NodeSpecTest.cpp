/*
 * Checks how a NodeSpec, a record of a note's settings, is read from a note, an alias or a
 * document and written back with Set. Nearly all the tests follow one path: make notes under root,
 * fill or edit a record, call Set, then look at what the note holds. The central question is
 * whether a setting ends up as the note's own value or is left to be inherited from the defaults
 * or the prototype. The remaining tests call the record's helpers for booleans, integers and
 * action texts directly.
 */
#include "attributes/NodeSpec.h"

#include <gtest/gtest.h>

#include <string>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/BuiltDocument.h"
#include "model/AliasNode.h"
#include "model/ChangeFacet.h"
#include "model/NodeDefaults.h"

namespace plx {
namespace {

using test::BuiltDocument;

class NodeSpecTest : public BuiltDocument {
protected:
    // True when the note itself holds the value. GetString can't tell, because it gives the same
    // text for an own value and an inherited one.
    bool Own(Node* note, std::string const& name) { return NodeDefaults(note).HasImmediate(name); }
    ChangeFacet FacetsOf(Node const* note) {
        // Joins the facets of all reports about this one note. The reports are taken, not peeked
        // at, so those about other notes in the same batch are dropped too.
        ChangeFacet facets = kNoChange;
        for (auto const& entry : TakeChanges())
            if (entry.note == note) facets |= entry.facets;
        return facets;
    }
};

TEST_F(NodeSpecTest, AnEmptyRecordStoresOnlyWhatDiffersFromTheDefaults) {
    Node* note = Make("note", root);
    note->Set("Color", "red");
    note->Set("KeyAttributes", "Subtitle");
    // A default-built record also has an empty name, which is why the note loses its name below.
    // IsPrototype is the exception to the title: the note holds it as its own value although it
    // reads false.
    NodeSpec().Set(note);
    EXPECT_EQ(note->Name(), "");
    EXPECT_FALSE(Own(note, "Color"));
    EXPECT_FALSE(Own(note, "KeyAttributes"));
    EXPECT_TRUE(Own(note, "IsPrototype"));
    EXPECT_FALSE(note->GetBoolean("IsPrototype"));
    for (char const* name : {"OnAdd", "Rule", "DisplayExpression", "Sort", "SortAlso",
                             "SortBackward", "SortBackwardAlso", "Separator", "IsTemplate"}) {
        EXPECT_FALSE(Own(note, name)) << name;
    }
}

TEST_F(NodeSpecTest, ColorNormalRemovesTheOwnColorAndAnEqualColorStoresNothing) {
    Node* note = Make("note", root);
    note->Set("Color", "red");
    NodeSpec spec(note);
    EXPECT_EQ(spec.color, "red");
    // The word "normal" is a request to drop the own colour, not a colour to store.
    spec.color = NodeSpec::kNormalColor;
    spec.Set(note);
    EXPECT_FALSE(Own(note, "Color"));
    Node* other = Make("other", root);
    NodeSpec same(other);
    EXPECT_EQ(same.color, "normal") << "no colour of its own anywhere up the chain";
    // The second way to store nothing: name the very colour the note already shows by inheritance.
    same.color = other->GetString("Color");
    same.Set(other);
    EXPECT_FALSE(Own(other, "Color"));
}

TEST_F(NodeSpecTest, KeyAttributesDropTheDefaultWordAndRepeats) {
    Node* note = Make("note", root);
    NodeSpec spec(note);
    EXPECT_EQ(spec.keyAttributes, "*default");
    // The *default word and the second Subtitle go, and the order of first appearance stays, which
    // leaves Subtitle;Badge.
    spec.keyAttributes = "Subtitle;*default;Badge;Subtitle";
    spec.Set(note);
    EXPECT_EQ(note->GetString("KeyAttributes"), "Subtitle;Badge");
    EXPECT_EQ(NodeSpec(note).keyAttributes, "Subtitle;Badge");
}

TEST_F(NodeSpecTest, ASettingEqualToThePrototypesRemovesAnotherOwnValue) {
    Node* prototype = Make("prototype", root);
    prototype->Set("Sort", "Name");
    Node* note = Make("note", root);
    note->Set("Sort", "Created");
    NodeSpec spec(note);
    // Prototype and sort change in the same Set. The sort must be compared with the new
    // prototype's "Name", not with what the note inherited before, or "Name" would be stored as an
    // own value.
    spec.prototype = prototype;
    spec.sort = "Name";
    spec.Set(note);
    EXPECT_FALSE(Own(note, "Sort"));
    EXPECT_EQ(note->GetPrototype(), prototype);
    EXPECT_EQ(note->GetString("Sort"), "Name");
}

TEST_F(NodeSpecTest, ASettingEqualToTheInheritedOwnValueIsKept) {
    Node* note = Make("note", root);
    note->Set("SortTransform", "case-sensitive");
    NodeSpec spec(note);
    EXPECT_EQ(spec.sortTransform, "case-sensitive");
    // Unlike the test above, the own value already equals the setting, and Set doesn't clear it
    // away.
    spec.Set(note);
    EXPECT_TRUE(Own(note, "SortTransform")) << "equal to the default and held: it stays";
}

TEST_F(NodeSpecTest, ToBooleanReadsOnlyTheThreeFalseTexts) {
    NodeSpec spec;
    // The match is exact, so "FALSE" in capitals counts as true, and so do "0" and "no".
    EXPECT_TRUE(spec.ToBoolean("FALSE"));
    EXPECT_TRUE(spec.ToBoolean("0"));
    EXPECT_TRUE(spec.ToBoolean("no"));
    EXPECT_FALSE(spec.ToBoolean(""));
    EXPECT_FALSE(spec.ToBoolean("false"));
    EXPECT_FALSE(spec.ToBoolean("False"));
}

TEST_F(NodeSpecTest, IntegersCompareWithTheLeadingNumberOfTheDefault) {
    Attribute* code =
        AttributeInfo(doc.get()).CreateBasicAttribute("Code", "User", true, AttributeType::kString);
    code->SetDefault("12abc");
    Node* note = Make("note", root);
    NodeSpec spec;
    spec.SetIfNotInheritedInt(note, "Code", 12);
    EXPECT_FALSE(Own(note, "Code")) << "12abc reads as 12";
    spec.SetIfNotInheritedInt(note, "Code", 13);
    EXPECT_TRUE(Own(note, "Code"));
    code->SetDefault("abc");
    // A second note is needed, because the first one now holds 13 as its own value.
    Node* other = Make("other", root);
    spec.SetIfNotInheritedInt(other, "Code", 0);
    EXPECT_FALSE(Own(other, "Code")) << "abc reads as 0";
}

TEST_F(NodeSpecTest, ValidationCompilesThroughTheActionLanguage) {
    NodeSpec spec;
    // An empty text passes both checks.
    EXPECT_TRUE(spec.ValidateAction(doc.get(), ""));
    EXPECT_TRUE(spec.ValidateQuery(doc.get(), ""));
    EXPECT_TRUE(spec.ValidateAction(doc.get(), "$Name=1"));
    EXPECT_FALSE(spec.ValidateAction(doc.get(), "bad")) << "a lone word is no statement";
    // A query is parsed as an action too, so a lone reference is no statement either.
    EXPECT_FALSE(spec.ValidateQuery(doc.get(), "$Checked"));
    EXPECT_FALSE(spec.ValidateAction(doc.get(), "$Name = $Nosuch")) << "no such attribute";
}

TEST_F(NodeSpecTest, OnlyANoteWithChildrenReportsItsChildren) {
    Node* parent = Make("parent", root);
    Make("child", parent);
    Node* single = Make("single", root);
    NodeSpec spec;
    spec.name = "renamed";
    // Drops the reports caused by making the notes, so that the facets below come from Set alone.
    TakeChanges();
    spec.Set(parent);
    EXPECT_EQ(FacetsOf(parent) & kChangedChildren, kChangedChildren);
    spec.Set(single);
    EXPECT_EQ(FacetsOf(single) & kChangedChildren, kNoChange);
}

TEST_F(NodeSpecTest, ARecordReadFromAnAliasCarriesTheOriginalsPrototype) {
    Node* prototype = Make("prototype", root);
    Node* original = Make("original", root);
    // The prototype is given to the original only. The alias's record must show it while its note
    // field still points to the alias.
    original->SetPrototype(prototype, false);
    Node* alias = AliasNode::CreateFor(original);
    NodeSpec spec(alias);
    EXPECT_EQ(spec.prototype, prototype);
    EXPECT_EQ(spec.note, alias);
    EXPECT_EQ(spec.name, "original");
}

TEST_F(NodeSpecTest, TheDocumentsDefaults) {
    NodeSpec spec(doc.get());
    EXPECT_EQ(spec.color, "normal");
    EXPECT_EQ(spec.keyAttributes, "*default");
    EXPECT_EQ(spec.sortTransform, "case-sensitive");
    EXPECT_FALSE(spec.sortBackward);
    EXPECT_FALSE(spec.isPrototype);
    EXPECT_EQ(spec.prototype, nullptr);
    EXPECT_EQ(spec.note, nullptr);
}

TEST_F(NodeSpecTest, APrototypeThatWouldCloseACircleIsRefusedAndTheRestApplies) {
    Node* note = Make("note", root);
    Node* user = Make("user", root);
    // Now user leads to note. Taking user as note's prototype would give note, user, note without
    // end.
    user->SetPrototype(note, false);
    NodeSpec spec(note);
    spec.prototype = user;
    spec.name = "kept";
    spec.Set(note);
    EXPECT_EQ(note->Name(), "kept");
    EXPECT_EQ(note->GetPrototype(), nullptr);
}

}  // namespace
}  // namespace plx
