/*
 * Checks what panes get from their common base class, using a small pane with one text field.
 * Posted attributes go to the selected notes and are undone as one step; refreshes must leave text
 * being typed alone; and a field acts once for an edit. Two plain tests cover number formatting
 * and reading a missing control.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "InspectorFixture.h"
#include "inspectors/InspectorPaneController.h"
#include "model/NodeDefaults.h"

namespace plx {
namespace {

// A pane with one field, written through the label operation at each refresh.
class FieldPane : public InspectorPaneController {
public:
    FieldPane() : InspectorPaneController("FieldPane") {
        // The layout belongs to the pane's view and the field is a child of it, so Qt deletes both
        // with the view and the raw pointer is not freed here.
        auto* column = new QVBoxLayout(View());
        field = MakeField(View(), [this] { ++acted; });
        column->addWidget(field);
    }
    // Going through SetLabel and not setText is the point: that is where a field being typed in
    // keeps its text.
    void Update() override { SetLabel(field, shown); }

    QLineEdit* field = nullptr;
    std::string shown;
    int acted = 0;
};

class InspectorPaneTest : public test::InspectorFixture {
protected:
    void SetUp() override {
        InspectorFixture::SetUp();
        pane = std::make_unique<FieldPane>();
        pane->SetInspector(inspector.get());
        pane->SetHypertext(doc.get());
        a = Make("A");
        b = Make("B");
        c = Make("C");
        // Two notes get different colours and c gets none, so a test can tell an inherited value
        // from an own one after an undo.
        a->Set("Color", std::string("red"));
        b->Set("Color", std::string("blue"));
        Select({a, b, c});
    }
    void TearDown() override {
        pane.reset();
        InspectorFixture::TearDown();
    }

    std::unique_ptr<FieldPane> pane;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

struct PostCase {
    char const* posted;
    char const* stored;  // what every note then holds
    bool own;            // whether it is the notes' own value
};

class InspectorPanePostTest : public InspectorPaneTest,
                              public ::testing::WithParamInterface<PostCase> {};

TEST_P(InspectorPanePostTest, OneEditOfAllNotesUndoneInOneStep) {
    // One post writes three notes. Closing the group afterwards must leave a single step that
    // carries the given name.
    pane->PostAttributeAction("Color", GetParam().posted, "Set Color");
    EndGesture();
    for (Node* note : {a, b, c}) {
        EXPECT_EQ(Value(note, "Color"), GetParam().stored);
        EXPECT_EQ(NodeDefaults(note).HasImmediate("Color"), GetParam().own);
    }
    EXPECT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Set Color");
    undo.Undo();
    EXPECT_EQ(Value(a, "Color"), "red");
    EXPECT_EQ(Value(b, "Color"), "blue");
    // Undo must take the value away from c again, not store the inherited colour as its own.
    EXPECT_FALSE(NodeDefaults(c).HasImmediate("Color"));
}

INSTANTIATE_TEST_SUITE_P(Values, InspectorPanePostTest,
                         ::testing::Values(
                             // "normal": the notes inherit again.
                             PostCase{"normal", "warm gray dark", false},
                             // "none" and "" store the empty string.
                             PostCase{"none", "", true}, PostCase{"", "", true},
                             PostCase{"green", "green", true}));

TEST_F(InspectorPaneTest, WithNothingSelectedTheStepIsFiledAndNothingChanges) {
    // SetUp left all three notes selected, so the selection is cleared first.
    Select({});
    pane->PostAttributeIntAction("Border", 4, "Set Border Width");
    EndGesture();
    EXPECT_EQ(undo.UndoActionName(), "Set Border Width");
    for (Node* note : {a, b, c}) EXPECT_FALSE(NodeDefaults(note).HasImmediate("Border"));
}

TEST_F(InspectorPaneTest, TypingIsKeptExceptWhenTheDocumentChanges) {
    inspector->Window();
    // The rule turns on keyboard focus, so the field is put into the inspector's window and shown
    // before it asks for focus.
    pane->PutViewInto(inspector->Window());
    pane->View()->show();
    pane->field->setFocus();
    pane->field->setText("typed");
    pane->shown = "refreshed";
    // The field has focus, so this refresh is held back and "typed" stays. A change of document
    // overrides that, since the text belonged to the old one, and "refreshed" appears.
    pane->Update();
    EXPECT_EQ(pane->field->text(), QString("typed"));
    pane->DidSetHypertext();
    EXPECT_EQ(pane->field->text(), QString("refreshed"));
    // A field without focus always takes the refresh.
    pane->field->clearFocus();
    inspector->Window()->setFocus();
    pane->shown = "again";
    pane->Update();
    EXPECT_EQ(pane->field->text(), QString("again"));
    // The view goes with the window.
    pane->SetInspector(nullptr);
}

TEST_F(InspectorPaneTest, AFieldActsOncePerChangedEdit) {
    pane->field->setText("x");
    pane->field->setModified(true);
    emit pane->field->editingFinished();
    // QLineEdit can emit this signal twice for one edit, on Return and again when focus leaves.
    // The first uses up the modified flag, so the second must not act.
    emit pane->field->editingFinished();
    EXPECT_EQ(pane->acted, 1);
}

TEST(InspectorPaneNumberTest, IntegersCarryTheLocalesGroupingSeparators) {
    // The locale is passed in, so the result does not depend on the machine's settings; -12 is too
    // short to need a separator.
    EXPECT_EQ(InspectorPaneController::FormatInteger(1234567, icu::Locale("en_US")), "1,234,567");
    EXPECT_EQ(InspectorPaneController::FormatInteger(1234567, icu::Locale("de_DE")), "1.234.567");
    EXPECT_EQ(InspectorPaneController::FormatInteger(-12, icu::Locale("de_DE")), "-12");
}

TEST(InspectorPaneTextTest, AMissingControlReadsAsEmpty) {
    // A null control is allowed and gives an empty string.
    EXPECT_EQ(InspectorPaneController::GetText(nullptr), "");
}

}  // namespace
}  // namespace plx
