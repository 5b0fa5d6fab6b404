// A note's text in a window of its own: one window per note, the note's text and name shown,
// edits written back, and the last edit stored as the window closes.

#include "textpane/PlxTextWindowController.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/TopLevelWindow.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/TextPaneTitle.h"

namespace plx {
namespace {

class TextWindowTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        note = Make("Letter");
        NodeText(note).SetText("Dear reader");
    }
    void TearDown() override {
        for (auto& window : windows) platform::DeleteTopLevelWindow(window);
        DocumentFixture::TearDown();
    }
    PlxTextWindowController* OpenOne(Node* which) {
        std::vector<PlxTextWindowController*> opened = PlxTextWindowController::Open({which});
        if (opened.empty()) return nullptr;
        windows.emplace_back(opened.front());
        return opened.front();
    }

    Node* note = nullptr;
    std::vector<QPointer<PlxTextWindowController>> windows;
};

TEST_F(TextWindowTest, ItShowsTheNotesTextAndName) {
    PlxTextWindowController* window = OpenOne(note);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle().toStdString(), "Letter");
    EXPECT_EQ(window->Pane().Title()->text().toStdString(), "Letter");
    EXPECT_EQ(window->Pane().TextView()->Text().String(), "Dear reader");
    EXPECT_TRUE(window->Pane().IsTextWindow());
}

TEST_F(TextWindowTest, ANoteHasOneWindow) {
    PlxTextWindowController* first = OpenOne(note);
    EXPECT_EQ(OpenOne(note), first);
    EXPECT_EQ(PlxTextWindowController::WindowFor(note), first);
}

TEST_F(TextWindowTest, AnEditIsStoredAsTheWindowCloses) {
    PlxTextWindowController* window = OpenOne(note);
    PlxTextView* text = window->Pane().TextView();
    text->RestoreSelection({text->All().length, 0});
    QTest::keyClicks(text, ",");
    window->close();
    EXPECT_EQ(NodeText(note).GetText(), "Dear reader,");
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(PlxTextWindowController::WindowFor(note), nullptr);
}

TEST_F(TextWindowTest, AtMostNineOpenAtOnce) {
    NodeVector notes;
    for (int i = 0; i < 12; ++i) notes.push_back(Make("n" + std::to_string(i)));
    std::vector<PlxTextWindowController*> opened = PlxTextWindowController::Open(notes);
    for (auto* window : opened) windows.emplace_back(window);
    EXPECT_EQ(opened.size(), PlxTextWindowController::kMostAtOnce);
}

}  // namespace
}  // namespace plx
