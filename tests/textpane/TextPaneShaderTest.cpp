// The overlays of the text tabs: the text pane's fades and the retries of requests that arrive
// during a fade (on the moved clock), which clicks they take, and the HTML view's message sizes
// and template pop-up with its undoable choice.

#include "textpane/TextPaneShader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <functional>
#include <memory>

#include "model/NodeFacade.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PopUpButton.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "textpane/HTMLViewShader.h"

namespace plx {
namespace {

using namespace std::chrono_literals;
using platform::AnimationContext;
using platform::Animations;

// Turns the event loop until `done`, or for `limit` ms at most: the fades run on Qt's timers.
bool TurnUntil(std::function<bool()> const& done, int limit = 5000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class ShaderTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        saved_ = AnimationContext::AnimationsSetting();
        AnimationContext::SetAnimations(Animations::On);
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        beneath = new QPushButton(QStringLiteral("beneath"), window.get());
        beneath->setGeometry(0, 0, 300, 200);
        shader = new TextPaneShader(window.get());
        window->show();
    }
    void TearDown() override {
        window.reset();
        AnimationContext::SetAnimations(saved_);
        QCoreApplication::processEvents();
        DocumentFixture::TearDown();
    }
    // Moves the clock and runs what became due on the main queue.
    void Advance(platform::Clock::Interval interval) {
        clock.Advance(interval);
        platform::MainQueue::Get().RunUntilIdle();
    }
    bool FadeEnds() {
        return TurnUntil([&] { return !shader->Animating(); });
    }
    // What a click in the middle of the window reaches.
    QWidget* Clicked() const { return window->childAt(150, 100); }

    platform::TestClock clock;
    std::unique_ptr<QWidget> window;
    QPushButton* beneath = nullptr;
    TextPaneShader* shader = nullptr;

private:
    Animations saved_ = Animations::On;
};

TEST_F(ShaderTest, ACountWhileShownChangesOnlyTheMessage) {
    shader->Shade(beneath, 2);
    EXPECT_TRUE(shader->Visible());
    EXPECT_TRUE(shader->Animating());
    EXPECT_EQ(shader->geometry(), beneath->geometry());
    ASSERT_TRUE(FadeEnds());
    EXPECT_DOUBLE_EQ(shader->Alpha(), 1.0);
    EXPECT_EQ(shader->GetMessage(), "2 selected notes");
    shader->Shade(beneath, 3);
    EXPECT_EQ(shader->GetMessage(), "3 selected notes");
    EXPECT_FALSE(shader->Animating()) << "no second fade";
    EXPECT_DOUBLE_EQ(shader->Alpha(), 1.0);
    shader->Shade(beneath, 0);
    EXPECT_EQ(shader->GetMessage(), "No selected note");
}

// One note selected right after the overlay began fading in: it goes once the fade-in is over,
// 1.25 s later on the clock.
TEST_F(ShaderTest, AHideDuringTheFadeInIsTriedAgainLater) {
    shader->Shade(beneath, 2);
    shader->Hide();
    EXPECT_TRUE(shader->RetryPending());
    ASSERT_TRUE(FadeEnds());
    EXPECT_TRUE(shader->Visible());
    Advance(1.0s);
    EXPECT_TRUE(shader->Visible());
    Advance(0.3s);
    EXPECT_FALSE(shader->Visible());
    EXPECT_TRUE(TurnUntil([&] { return shader->isHidden(); }));
    EXPECT_FALSE(shader->Animating());
}

TEST_F(ShaderTest, AShadeDuringTheFadeOutIsTriedAgainLater) {
    shader->Shade(beneath, 2);
    ASSERT_TRUE(FadeEnds());
    shader->Hide();
    ASSERT_TRUE(shader->Animating());
    shader->Shade(beneath, 4);
    EXPECT_FALSE(shader->Visible());
    EXPECT_TRUE(TurnUntil([&] { return shader->isHidden(); }));
    Advance(0.3s);
    EXPECT_TRUE(shader->Visible());
    EXPECT_FALSE(shader->isHidden());
    EXPECT_EQ(shader->GetMessage(), "4 selected notes");
}

// Deliberately only the latest request waits: a Hide that came before a later Shade must not
// uncover the text of several notes once both have been tried.
TEST_F(ShaderTest, OnlyTheLatestWaitingRequestIsTriedAgain) {
    shader->Shade(beneath, 2);
    shader->Hide();
    shader->Shade(beneath, 2);
    ASSERT_TRUE(FadeEnds());
    Advance(2s);
    EXPECT_TRUE(shader->Visible());
    EXPECT_FALSE(shader->RetryPending());
    EXPECT_FALSE(shader->isHidden());
}

// Clicks go to the overlay only while it covers the text; from Hide on, through the fade-out
// too, they reach what lies beneath.
TEST_F(ShaderTest, OnlyAShownOverlayTakesTheClicks) {
    EXPECT_EQ(Clicked(), beneath);
    shader->Shade(beneath, 0);
    EXPECT_EQ(Clicked(), shader);
    ASSERT_TRUE(FadeEnds());
    EXPECT_EQ(Clicked(), shader);
    shader->Hide();
    EXPECT_EQ(Clicked(), beneath);
    ASSERT_TRUE(FadeEnds());
    EXPECT_TRUE(shader->isHidden());
    EXPECT_EQ(Clicked(), beneath);
}

TEST_F(ShaderTest, AShaderDestroyedDuringItsFadeLeavesNothingBehind) {
    shader->Shade(beneath, 2);
    shader->Hide();
    delete shader;
    shader = nullptr;
    // Longer than the fades.
    TurnUntil([] { return false; }, 300);
    Advance(2s);
    SUCCEED();
}

// The HTML overlay's message size follows its width.
struct HTMLSizeCase {
    int width;
    double size;
};

class HTMLShaderSize : public ::testing::TestWithParam<HTMLSizeCase> {};

TEST_P(HTMLShaderSize, FollowsTheWidth) {
    EXPECT_DOUBLE_EQ(HTMLViewShader::MessageSize(GetParam().width), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Widths, HTMLShaderSize,
                         ::testing::Values(HTMLSizeCase{119, 0.0}, HTMLSizeCase{120, 12.0},
                                           HTMLSizeCase{200, 12.0}, HTMLSizeCase{250, 15.0},
                                           HTMLSizeCase{350, 18.0}),
                         [](auto const& info) { return std::to_string(info.param.width); });

class HTMLShaderTest : public test::DocumentFixture, public IHTMLView {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        note = Make("Page");
        NodeFacade(note).SetString("HTMLExportTemplate", "/Templates/old");
        shader = std::make_unique<HTMLViewShader>();
        shader->resize(350, 240);
        shader->SetController(this);
        shader->SetUndoManager(&undo);
    }
    void TearDown() override {
        shader.reset();
        undo.RemoveAllActions();
        DocumentFixture::TearDown();
    }
    void UpdateFor(NodeVector const& notes) override { updated.push_back(notes); }
    // A template note under "Templates"; its path.
    std::string MakeTemplate(char const* name) {
        if (!templates) templates = Make("Templates");
        Node* folder = templates;
        Node* made = Make(name, folder);
        made->SetBoolean("IsTemplate", true);
        return NodeFacade(made).GetString("Path");
    }

    platform::UndoManager undo;
    Node* note = nullptr;
    Node* templates = nullptr;
    std::unique_ptr<HTMLViewShader> shader;
    std::vector<NodeVector> updated;
};

TEST_F(HTMLShaderTest, ANoteInADocumentWithoutTemplatesIsToldSoWithThePopUpShown) {
    shader->NeedsTemplate(nullptr, note);
    EXPECT_EQ(shader->GetMessage(), "This document has no HTML Export Templates.");
    EXPECT_FALSE(shader->TemplateButton().isHidden());
    EXPECT_EQ(shader->ChosenNode(), note);
    shader->Shade(nullptr, 2);
    EXPECT_EQ(shader->GetMessage(), "2 selected notes");
    EXPECT_TRUE(shader->TemplateButton().isHidden());
    EXPECT_EQ(shader->ChosenNode(), nullptr);
    shader->Shade(nullptr, 0);
    EXPECT_EQ(shader->GetMessage(), "HTML: No selected note");
}

TEST_F(HTMLShaderTest, NoneClearsTheTemplateAsOneUndoableStep) {
    shader->NeedsTemplate(nullptr, note);
    platform::PopUpButton& button = shader->TemplateButton();
    int const none = button.findText(QStringLiteral("none"));
    ASSERT_GT(none, 0);
    button.Choose(none);
    undo.CloseGroup();
    EXPECT_EQ(NodeFacade(note).GetString("HTMLExportTemplate"), "");
    EXPECT_EQ(undo.UndoActionName(), "Change Template");
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0], NodeVector(note));
    undo.Undo();
    EXPECT_EQ(NodeFacade(note).GetString("HTMLExportTemplate"), "/Templates/old");
}

TEST_F(HTMLShaderTest, TheDocumentsTemplatesAreOfferedAndTheChosenOneSet) {
    std::string const page = MakeTemplate("page");
    MakeTemplate("list");
    shader->NeedsTemplate(nullptr, note);
    EXPECT_EQ(shader->GetMessage(),
              "This note has no HTML Export Template. Would you like to select one?");
    platform::PopUpButton& button = shader->TemplateButton();
    EXPECT_EQ(button.currentIndex(), 0) << "the prompt, as the old template has no note";
    int const chosen = button.findText(QString::fromStdString(page));
    ASSERT_GT(chosen, 0);
    button.Choose(chosen);
    EXPECT_EQ(NodeFacade(note).GetString("HTMLExportTemplate"), page);
    shader->NeedsTemplate(nullptr, note);
    EXPECT_EQ(button.currentText().toStdString(), page);
}

TEST_F(HTMLShaderTest, ThePromptAndAHiddenOverlayChooseNothing) {
    shader->NeedsTemplate(nullptr, note);
    shader->ChangeTemplate();
    shader->Hide();
    shader->TemplateButton().Model().SetCurrentItem(1);
    shader->ChangeTemplate();
    EXPECT_EQ(NodeFacade(note).GetString("HTMLExportTemplate"), "/Templates/old");
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(updated.empty());
}

}  // namespace
}  // namespace plx
