/*
 * Drives the explode popover through its own widgets and checks the sample count, the sample text,
 * the enabled state of the button and the delimiter remembered in the document's preferences. The
 * fixture points one controller at a note holding "one;two;three". Tests then choose breaking at a
 * delimiter and set the delimiter field, which recounts the pieces and updates the preference. One
 * test carries the explosion out and counts the notes made, and the last compares a grabbed image
 * with a stored picture.
 */
#include "mapinteraction/ExplodeController.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "document/Prefs.h"
#include "model/HTPath.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

class ExplodePopover : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        note = Make("note");
        NodeText(note).SetText("one;two;three");
        controller = std::make_unique<ExplodeController>();
        controller->For(note, nullptr);
    }
    // The controller was pointed at a note of the document, so it goes before the base fixture is
    // torn down.
    void TearDown() override {
        controller.reset();
        DocumentFixture::TearDown();
    }
    std::string Count() const { return controller->SampleCount().text().toStdString(); }
    std::string Remembered() const { return doc->GetPreferences()->fExplodeDelimiter; }

    Node* note = nullptr;
    std::unique_ptr<ExplodeController> controller;
};

TEST_F(ExplodePopover, ANewDocumentShowsAnEmptyHiddenDelimiter) {
    EXPECT_TRUE(controller->DelimiterField().text().isEmpty());
    EXPECT_FALSE(controller->TransientControlsShown());
    // At paragraphs: one piece.
    EXPECT_EQ(Count(), "1 of 1 notes");
    // The preference holds a line end although the field looks empty, so an empty field does not
    // mean an empty preference.
    EXPECT_EQ(Remembered(), "\n");
}

TEST_F(ExplodePopover, TypingTheDelimiterUpdatesTheCountAfterEachKey) {
    controller->AtDelimiterButton().setChecked(true);
    EXPECT_TRUE(controller->TransientControlsShown());
    // An empty delimiter: nothing to explode.
    EXPECT_FALSE(controller->ExplodeButton().isEnabled());
    EXPECT_EQ(controller->SampleTitle().text().toStdString(), "Can\u2019t explode");
    // The position is the stepper's value plus one, so it still reads 1 when there are no pieces.
    EXPECT_EQ(Count(), "1 of 0 notes");
    QTest::keyClicks(&controller->DelimiterField(), ";");
    EXPECT_EQ(Count(), "1 of 3 notes");
    EXPECT_TRUE(controller->ExplodeButton().isEnabled());
    EXPECT_EQ(Remembered(), ";");
    // The stepper counts from zero: value 1 shows the second of the three pieces, "two;".
    controller->SampleStepper().setValue(1);
    EXPECT_EQ(Count(), "2 of 3 notes");
    // The delimiter stays unless it is deleted.
    EXPECT_EQ(controller->SampleText().text().toStdString(), "two;");
}

TEST_F(ExplodePopover, BackslashNSplitsAtLineEnds) {
    NodeText(note).SetText("first\nsecond");
    controller->AtDelimiterButton().setChecked(true);
    // The field receives two characters, a backslash and an n. The exploder's delimiter becomes a
    // single line end, which cuts the text into "first" and "second".
    controller->DelimiterField().setText(QStringLiteral("\\n"));
    EXPECT_EQ(Count(), "1 of 2 notes");
    EXPECT_EQ(controller->Exploder().delimiter, "\n");
}

TEST_F(ExplodePopover, TheLastDelimiterIsShownNextTime) {
    controller->AtDelimiterButton().setChecked(true);
    controller->DelimiterField().setText(QStringLiteral(";"));
    // A second controller shares only the note and its document with the first, so the semicolon
    // must come from the preferences. The delimiter is filled in, but its controls stay hidden
    // until that way of breaking is chosen.
    ExplodeController again;
    again.For(note, nullptr);
    EXPECT_EQ(again.DelimiterField().text().toStdString(), ";");
    EXPECT_FALSE(again.TransientControlsShown());
}

TEST_F(ExplodePopover, AnAliasCannotBeExploded) {
    controller->For(nullptr, nullptr);
    EXPECT_FALSE(controller->ExplodeButton().isEnabled());
}

TEST_F(ExplodePopover, ExplodeMakesTheNotesUnderExplodedNotes) {
    controller->AtDelimiterButton().setChecked(true);
    controller->DelimiterField().setText(QStringLiteral(";"));
    controller->Explode();
    Node* box = HTPath("/note/exploded notes").Get(root);
    ASSERT_TRUE(box);
    int children = 0;
    // Walks from the first child along its siblings, so only direct children count: one for each
    // of the three pieces.
    for (Node* n = NodeFacade(box).Son(); n; n = NodeFacade(n).Brother()) ++children;
    EXPECT_EQ(children, 3);
}

// The popover as the user sees it, breaking at a delimiter with the second sample.
TEST_F(ExplodePopover, Picture) {
    controller->AtDelimiterButton().setChecked(true);
    controller->DelimiterField().setText(QStringLiteral(";"));
    controller->SampleStepper().setValue(1);
    controller->resize(controller->sizeHint());
    QImage const image = controller->grab().toImage();
    test::ExpectLooksLike(image, test::FixturePicture("mapinteraction", "explode_popover"));
}

}  // namespace
}  // namespace plx
