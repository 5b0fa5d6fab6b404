/*
 * Tests the attributes Name, Text, Prototype and Container, whose values live in the note itself
 * and not in a stored table of settings. Each test writes through Set or Remove and checks the
 * note's own state, such as its content, prototype or father, or goes the other way and reads that
 * state back through Get. Setting one of them can therefore move a note, make new notes or be
 * refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "attributes/BuiltDocument.h"
#include "attributes/Value.h"
#include "model/ChangeFacet.h"
#include "model/Content.h"

namespace plx {
namespace {

using test::BuiltDocument;

class NoteBackedAttributeTest : public BuiltDocument {};

TEST_F(NoteBackedAttributeTest, NameReadsAndRenames) {
    Node* a = Make("A", root);
    EXPECT_EQ(a->GetString("Name"), "A");
    a->Set("Name", "B");
    EXPECT_EQ(a->Name(), "B");
    // Removing the name leaves the note called "untitled", not nameless.
    a->Remove("Name");
    EXPECT_EQ(a->Name(), "untitled");
}

TEST_F(NoteBackedAttributeTest, SettingTextLeavesPlainTextOnly) {
    Node* a = Make("A", root);
    ASSERT_TRUE(a->GetContent()->SetRTF("{\\rtf1 {\\b bold} text}"));
    // Empties the reports made by SetRTF, so that a content change found below must come from
    // setting Text.
    TakeChanges();
    a->Set("Text", "plain");
    EXPECT_EQ(a->GetString("Text"), "plain");
    EXPECT_FALSE(a->GetContent()->HasRTF());
    bool reported = false;
    for (auto const& change : TakeChanges())
        if (change.note == a && Has(change.facets, kChangedContent)) reported = true;
    EXPECT_TRUE(reported);
    a->Remove("Text");
    EXPECT_EQ(a->GetString("Text"), "");
}

TEST_F(NoteBackedAttributeTest, ReadingTextAgainHandsTheLastValueToThePool) {
    Node* a = Make("A", root);
    Node* b = Make("B", root);
    a->Set("Text", "first");
    b->Set("Text", "second");
    std::lock_guard<Node::ModelLock> hold(a->Lock());
    Value const* read = a->Get("Text");
    // This reference keeps the first text alive when the read of b's text replaces it as the
    // attribute's last value.
    ValueRef const kept = ValueRef::Share(read);
    size_t const pooled = doc->GetValuePool().PoolSize();
    EXPECT_EQ(b->Get("Text")->AsString(), "second");
    EXPECT_EQ(doc->GetValuePool().PoolSize(), pooled + 1);
    EXPECT_EQ(kept->AsString(), "first");
}

TEST_F(NoteBackedAttributeTest, PrototypeReadsSetsAndRemoves) {
    Node* proto = Make("Person", root);
    proto->SetBoolean("IsPrototype", true);
    Node* a = Make("A", root);
    EXPECT_EQ(a->GetString("Prototype"), "");
    a->Set("Prototype", "Person");
    EXPECT_EQ(a->GetPrototype(), proto);
    EXPECT_EQ(a->GetString("Prototype"), "Person");
    // A name that matches no note leaves the prototype as it was, while the empty text below
    // clears it.
    a->Set("Prototype", "Nobody");
    EXPECT_EQ(a->GetPrototype(), proto);
    a->Set("Prototype", "");
    EXPECT_EQ(a->GetPrototype(), nullptr);
    a->Set("Prototype", "Person");
    a->Remove("Prototype");
    EXPECT_EQ(a->GetPrototype(), nullptr);
}

TEST_F(NoteBackedAttributeTest, AHiddenPrototypeGivesWayToAVisibleNote) {
    Node* hidden = Make("P", root);
    hidden->SetBoolean("IsPrototype", true);
    Node* visible = Make("P", root);
    Node* a = Make("A", root);
    // Both notes are called P and only the hidden one is marked as a prototype, yet the name
    // resolves to the visible one.
    hidden->Hide();
    a->Set("Prototype", "P");
    EXPECT_EQ(a->GetPrototype(), visible);
}

TEST_F(NoteBackedAttributeTest, ContainerReadsThePathOfTheFather) {
    Node* a = Make("A", root);
    Node* b = Make("B", a);
    // The path is the father's, with a closing slash. The root has no father and reads as empty.
    EXPECT_EQ(a->GetString("Container"), "/");
    EXPECT_EQ(b->GetString("Container"), "/A/");
    EXPECT_EQ(root->GetString("Container"), "");
}

TEST_F(NoteBackedAttributeTest, SettingContainerMovesTheNote) {
    Node* a = Make("A", root);
    Node* b = Make("B", root);
    Node* c = Make("C", a);
    // The path may be written without its closing slash, and it reads back with one.
    c->Set("Container", "/B");
    EXPECT_EQ(c->Father(), b);
    EXPECT_EQ(c->GetString("Container"), "/B/");
    // Missing notes along the path are made.
    c->Set("Container", "/D/E");
    EXPECT_EQ(c->GetString("Container"), "/D/E/");
    // Three steps up from C pass E and D and reach the root, so both missing notes were made in
    // the right order.
    EXPECT_EQ(c->Father()->Father()->Father(), root);
    c->Set("Container", "");
    EXPECT_EQ(c->Father(), root);
    // Moves C away from the root first, so that Remove has a move to show.
    c->Set("Container", "/A");
    c->Remove("Container");
    EXPECT_EQ(c->Father(), root);
}

TEST_F(NoteBackedAttributeTest, ARefusedMoveMakesNothing) {
    Node* a = Make("A", root);
    Node* b = Make("B", a);
    // Counted before the attempts: a refusal that came only after New and Deeper were made would
    // raise this number.
    size_t const notes = doc->NodeCount();
    // Into its own subtree, existing or still to be made.
    a->Set("Container", "/A/B");
    a->Set("Container", "/A/B/New/Deeper");
    a->Set("Container", "/A");
    EXPECT_EQ(a->Father(), root);
    EXPECT_EQ(b->Son(), nullptr);
    EXPECT_EQ(doc->NodeCount(), notes);
    // Its current container: nothing.
    b->Set("Container", "/A");
    EXPECT_EQ(b->Father(), a);
}

}  // namespace
}  // namespace plx
