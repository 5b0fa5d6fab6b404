/*
 * Drives the properties pane through its own buttons and fields, then checks the values left on
 * the notes, the undo action recorded and the text in the pane's labels. SetUp puts the properties
 * segment in front, and a test then builds notes, selects them and acts on the pane. The wording
 * that says where a value comes from is checked through the static InheritanceOf, which needs no
 * selection, and once more through the label that shows it. Prototype chains are built by hand,
 * from one note upwards, so that the length and shape of the walk are known exactly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "InspectorFixture.h"
#include "inspectors/InspectorQuickstampController.h"
#include "model/NodeDefaults.h"
#include "model/NodeLinks.h"
#include "platform/qt/PopUpButton.h"

namespace plx {
namespace {

class InspectorPropertiesTest : public test::InspectorFixture {
protected:
    void SetUp() override {
        InspectorFixture::SetUp();
        inspector->UseInspector(InspectorSegment::kProperties);
        pane = inspector->QuickStamp();
    }
    Node* Prototype(std::string const& name) {
        Node* prototype = Make(name);
        prototype->SetBoolean("IsPrototype", true);
        return prototype;
    }

    // Borrowed from the inspector and fetched anew in SetUp; the fixture never deletes it.
    InspectorQuickstampController* pane = nullptr;
};

// Two of three notes are locked, so the box shows on and a click means off. The click writes false
// to all three, including C, which had no lock. Undo gives each note its own former value back: A
// returns to true while C stays false.
TEST_F(InspectorPropertiesTest, MixedLocksShowOnAndOneClickUnlocksAllInOneStep) {
    Node* a = Make("A");
    Node* b = Make("B");
    Node* c = Make("C");
    a->SetBoolean("Lock", true);
    b->SetBoolean("Lock", true);
    Select({a, b, c});
    EXPECT_TRUE(pane->LockButton()->isChecked());
    pane->LockButton()->click();
    EndGesture();
    for (Node* note : {a, b, c}) EXPECT_EQ(Value(note, "Lock"), "false");
    EXPECT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Set Lock");
    EXPECT_FALSE(pane->LockButton()->isChecked());
    undo.Undo();
    EXPECT_EQ(Value(a, "Lock"), "true");
    EXPECT_EQ(Value(c, "Lock"), "false");
}

TEST_F(InspectorPropertiesTest, ChoosingNoneClearsThePrototypeOfEverySelectedNote) {
    Node* prototype = Prototype("Template");
    Node* a = Make("A");
    Node* b = Make("B");
    a->SetPrototype(prototype, false);
    b->SetPrototype(prototype, false);
    Select({a, b});
    SMenu const& menu = pane->PrototypeButton()->Model();
    ASSERT_EQ(menu.Current(), "Template");
    // The entry is looked up by its title, so the test does not depend on where "none" stands in
    // the menu.
    pane->PrototypeButton()->Choose(menu.IndexOf("none"));
    for (Node* note : {a, b}) {
        EXPECT_EQ(NodeFacade(note).GetPrototype(), nullptr);
        EXPECT_EQ(Value(note, "Prototype"), "");
    }
    EXPECT_EQ(undo.UndoActionName(), "Set Prototype");
}

TEST_F(InspectorPropertiesTest, TheInheritanceLabelSaysWhereTheValueComesFrom) {
    Node* first = Prototype("First");
    Node* second = Prototype("Second");
    Node* note = Make("Note");
    // The chain is Note, then First, then Second. With no Subtitle anywhere the answer is the
    // default. Once Second holds one, the walk passes First and names Second, and a value on the
    // note itself ends the walk before it starts.
    first->SetPrototype(second, false);
    note->SetPrototype(first, false);
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(note, "Subtitle"), "default value");
    second->Set("Subtitle", std::string("from far"));
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(note, "Subtitle"),
              "inherited from Second");
    note->Set("Subtitle", std::string("mine"));
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(note, "Subtitle"),
              "assigned to this note");
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(nullptr, "Subtitle"), "");

    // Shown in the pane for the chosen attribute.
    Select({note});
    pane->ChooseAttribute("Subtitle");
    EXPECT_EQ(pane->InheritanceLabel()->text(), QString("assigned to this note"));
    EXPECT_EQ(pane->ValueLabel()->text(), QString("mine"));
}

// Two prototypes each other's prototype, as a file may hold them (choosing one refuses a loop):
// the walk ends at the cycle without the value.
TEST_F(InspectorPropertiesTest, APrototypeLoopReadsAsACycle) {
    Node* first = Prototype("First");
    Node* second = Prototype("Second");
    Node* note = Make("Note");
    note->SetPrototype(first, false);
    first->SetPrototype(second, false);
    // Made as a bare link instead of through SetPrototype; the assertion that follows confirms the
    // ring is closed before the walk is tested.
    NodeLinks(second).CreatePrototypeLink(first);
    ASSERT_EQ(NodeFacade(second).GetPrototype(), first);
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(note, "Subtitle"), "inheritance cycle");
    // A value inside the ring still wins: the walk reaches Second on its second step, before it
    // could come round to First again.
    second->Set("Subtitle", std::string("from the loop"));
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(note, "Subtitle"),
              "inherited from Second");
}

// At most 21 prototypes are looked at: 20 without the value read as the default, 21 as a cycle.
TEST_F(InspectorPropertiesTest, LongChainsCountAsACycleAfterTwentyOneSteps) {
    // Builds upwards from the note and returns the bottom end: chain(2) gives Note, P0, P1. No
    // link of it holds a Subtitle, so the walk has to go the whole length.
    auto chain = [this](int length) {
        Node* note = Make("Note");
        Node* below = note;
        for (int i = 0; i < length; ++i) {
            Node* prototype = Prototype("P" + std::to_string(i));
            below->SetPrototype(prototype, false);
            below = prototype;
        }
        return note;
    };
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(chain(20), "Subtitle"),
              "default value");
    EXPECT_EQ(InspectorQuickstampController::InheritanceOf(chain(21), "Subtitle"),
              "inheritance cycle");
}

TEST_F(InspectorPropertiesTest, TypedNormalRemovesOwnValuesAndBooleansReadAsKeywords) {
    Node* a = Make("A");
    Node* b = Make("B");
    a->Set("Subtitle", std::string("one"));
    b->Set("Subtitle", std::string("one"));
    Select({a, b});
    pane->ChooseAttribute("Subtitle");
    EXPECT_EQ(pane->TextField()->text(), QString("one"));
    EXPECT_EQ(pane->DefaultLabel()->text(), QString("default"));
    pane->TextField()->setText("normal");
    // Qt's setText clears the modified flag and does not emit editingFinished, so both are
    // supplied by hand to look like typing.
    pane->TextField()->setModified(true);
    emit pane->TextField()->editingFinished();
    // HasImmediate asks for the note's own value, which tells a removed value from one that merely
    // reads the same as the default.
    for (Node* note : {a, b}) EXPECT_FALSE(NodeDefaults(note).HasImmediate("Subtitle"));
    EXPECT_EQ(undo.UndoActionName(), "Set Attribute");

    // The stored text is "0" but the field reads "false": a boolean is shown as a keyword,
    // whatever spelling the note holds.
    a->Set("Lock", std::string("0"));
    b->Set("Lock", std::string("0"));
    pane->ChooseAttribute("Lock");
    EXPECT_EQ(pane->TextField()->text(), QString("false"));
}

// Neither note has a Subtitle of its own; because both get it from Base, the pane can show one
// inherited value for the pair.
TEST_F(InspectorPropertiesTest, NotesSharingAPrototypeShowItsValueAsInherited) {
    Node* prototype = Prototype("Base");
    prototype->Set("Subtitle", std::string("base text"));
    Node* a = Make("A");
    Node* b = Make("B");
    a->SetPrototype(prototype, false);
    b->SetPrototype(prototype, false);
    Select({a, b});
    pane->ChooseAttribute("Subtitle");
    EXPECT_EQ(pane->DefaultLabel()->text(), QString("inherited"));
    EXPECT_EQ(pane->DefaultValueLabel()->text(), QString("base text"));
    EXPECT_TRUE(pane->DefaultButton()->isEnabled());
}

}  // namespace
}  // namespace plx
