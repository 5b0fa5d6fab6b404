// The text pane: what it shows for none, one and several selected notes, its key attributes,
// and typing undone and redone through the window's undo manager.

#include "textpane/TextPaneController.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QTest>

#include <chrono>

#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextPaneKeyAttributes.h"
#include "textpane/PlxTextViewHighlighting.h"
#include "textpane/TextPaneFixture.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneTitle.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

class TextPaneTest : public test::TextPaneFixture {
protected:
    void SetUp() override {
        TextPaneFixture::SetUp();
        a = Make("Alpha");
        b = Make("Beta");
        NodeText(a).SetText("alpha text");
    }
    void TypeAtEnd(char const* keys) {
        Text().RestoreSelection({Text().All().length, 0});
        QTest::keyClicks(&Text(), keys);
        undo.CloseGroup();
    }
    // The pane as shown once its layout has taken the changes.
    QImage Picture() {
        QCoreApplication::sendPostedEvents();
        pane->View()->layout()->activate();
        return pane->View()->grab().toImage();
    }
    bool Settled() {
        return platform::MainQueue::Get().RunUntil(
            [&] { return pane->Listener().WriteBacks() == 0; }, 5000ms);
    }

    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(TextPaneTest, NoSelectedNoteShowsTheOverlay) {
    pane->UpdateFor({});
    EXPECT_FALSE(pane->Shader()->isHidden());
    EXPECT_EQ(pane->Shader()->text().toStdString(), "No selected note");
    EXPECT_TRUE(pane->Title()->isHidden());
    EXPECT_EQ(pane->Viewing(), nullptr);
}

TEST_F(TextPaneTest, TwoSelectedNotesEmptyTheTextAndSaySo) {
    pane->UpdateFor({a});
    pane->UpdateFor({a, b});
    EXPECT_EQ(pane->Shader()->text().toStdString(), "2 selected notes");
    EXPECT_FALSE(pane->Shader()->isHidden());
    EXPECT_EQ(Text().All().length, 0u);
    EXPECT_TRUE(Text().isReadOnly());
    EXPECT_TRUE(pane->Title()->isHidden());
    EXPECT_EQ(pane->Viewing(), nullptr);
}

TEST_F(TextPaneTest, OneSelectedNoteShowsItsTitleAndText) {
    pane->UpdateFor({a});
    EXPECT_TRUE(pane->Shader()->isHidden());
    EXPECT_EQ(pane->Title()->text().toStdString(), "Alpha");
    EXPECT_EQ(Text().Text().String(), "alpha text");
    EXPECT_FALSE(Text().isReadOnly());
    EXPECT_EQ(pane->Viewing(), a);
}

TEST_F(TextPaneTest, ATitleCommittedRenamesTheNote) {
    pane->UpdateFor({a});
    pane->Title()->setText("Gamma");
    pane->Title()->setModified(true);
    emit pane->Title()->editingFinished();
    EXPECT_EQ(NodeFacade(a).DisplayName(), "Gamma");
}

TEST_F(TextPaneTest, TheKeyAttributesAreTheNotesOwnList) {
    pane->UpdateFor({a});
    EXPECT_TRUE(pane->KeyAttributes()->isHidden()) << "none by default";
    NodeFacade(a).SetString("KeyAttributes", "Width;Height");
    pane->UpdateFor({b});
    pane->UpdateFor({a});
    EXPECT_EQ(pane->KeyAttributes()->NumberOfRows(), 2);
    EXPECT_FALSE(pane->KeyAttributes()->isHidden());
}

TEST_F(TextPaneTest, TypingIsUndoneAndRedoneAsOneEntry) {
    pane->UpdateFor({a});
    TypeAtEnd(" one");
    TypeAtEnd(" two");  // the same run: the selection did not move
    ASSERT_TRUE(Settled());
    EXPECT_EQ(NodeText(a).GetText(), "alpha text one two");
    EXPECT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Typing");
    undo.Undo();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(NodeText(a).GetText(), "alpha text");
    EXPECT_EQ(Text().Text().String(), "alpha text") << "the pane shows what undo put back";
    undo.Redo();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(NodeText(a).GetText(), "alpha text one two");
    EXPECT_EQ(Text().Text().String(), "alpha text one two");
}

// Departure: a typing entry holds its note's text, not the view's edits, so it outlives a reload
// of the view and undoes into its own note wherever the pane has moved since.
TEST_F(TextPaneTest, TypingUndoneAfterAnotherNoteIsShownGoesToItsOwnNote) {
    pane->UpdateFor({a});
    TypeAtEnd("!");
    pane->UpdateFor({b});
    undo.Undo();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(NodeText(a).GetText(), "alpha text");
    EXPECT_EQ(NodeText(b).GetText(), "");
    EXPECT_EQ(pane->Viewing(), b);
}

TEST_F(TextPaneTest, ShowingTheSameNoteAgainOutsideTheKeyWindowReloadsIt) {
    pane->UpdateFor({a});
    NodeText(a).SetText("changed elsewhere");
    pane->UpdateFor({a});
    EXPECT_EQ(Text().Text().String(), "changed elsewhere");
}

// What a person sees: the title, two key attributes, styled text with a misspelt word.
TEST_F(TextPaneTest, ThePaneLooksAsBefore) {
    NodeFacade(a).SetString("KeyAttributes", "Width;Height");
    platform::TextAttributes body;
    body.fontName = "Liberation Sans";
    body.fontSize = 13;
    platform::AttributedString text("Plain words, ", body);
    body.bold = true;
    text.Append("bold words", body);
    body.bold = false;
    text.Append(" and a mispelt one.", body);
    NodeText(a).SetRTFD(&text);
    pane->UpdateFor({a});
    Text().Highlighting().Refresh();
    test::ExpectLooksLike(Picture(), test::FixturePicture("textpane", "pane"));
}

TEST_F(TextPaneTest, TwoSelectedNotesLookAsBefore) {
    pane->UpdateFor({a, b});
    test::ExpectLooksLike(Picture(), test::FixturePicture("textpane", "two_selected"));
}

}  // namespace
}  // namespace plx
