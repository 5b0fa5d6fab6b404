// The write-back of the text pane: typing never waits for the note, a burst of keys leaves one
// write-back waiting, an edit goes into the note it was made in, and a main thread that does not
// answer in time still gets the text written.

#include "textpane/TextPaneListener.h"

#include <gtest/gtest.h>

#include <QTest>

#include <atomic>
#include <chrono>
#include <future>

#include "model/Link.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewLinks.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

class Host : public TextPaneListenerHost, public TextViewOwner {
public:
    Node* Viewing() const override { return viewing; }
    PlxTextView* TextView() const override { return view; }
    void WillDeleteLinks() override { told.push_back("will"); }
    void DidDeleteLinks() override { told.push_back("did"); }
    Node* viewing = nullptr;
    PlxTextView* view = nullptr;
    std::vector<std::string> told;
};

class ListenerTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        first = Make("first");
        second = Make("second");
        NodeText(first).SetText("one");
        NodeText(second).SetText("two");
        view = std::make_unique<PlxTextView>();
        host.view = view.get();
        view->SetOwner(&host);
        listener = std::make_unique<TextPaneListener>(host);
        view->OnTextDidChange([this] { listener->TextDidChange(host.viewing); });
        Show(first);
    }
    void TearDown() override {
        Release();
        listener.reset();
        view.reset();
        DocumentFixture::TearDown();
    }
    // What the pane does to show a note.
    void Show(Node* note) {
        listener->WillUpdate();
        host.viewing = note;
        view->PrepareTextPane(note);
        view->LoadText(note);
        view->AddLinksFor(note);
    }
    // A text link from the first note's characters [start, start + length) to the second.
    Link* TextLink(int start, int length) {
        Link* link = NodeLinks(first).CreateLink(first, second);
        link->BeTextLink(start, length, -1, 0);
        return link;
    }
    bool Holds(Link* link) { return NodeFinder(doc.get()).HasLink(link); }
    void TypeAtEnd(char const* keys) {
        view->RestoreSelection({view->All().length, 0});
        QTest::keyClicks(view.get(), keys);
    }
    // The first write-back, once it has its copy, waits until released.
    void HoldTheFirstWriteBack() {
        listener->SetDrainHook([this] {
            if (held.exchange(true)) return;
            gate.get_future().wait();
        });
    }
    void Release() {
        if (!released.exchange(true)) gate.set_value();
    }
    bool Drain(std::function<bool()> const& done) {
        return platform::MainQueue::Get().RunUntil(
            [&] { return done() && listener->WriteBacks() == 0; }, 5000ms);
    }
    std::string Stored(Node* note) { return NodeText(note).GetText(); }

    Node* first = nullptr;
    Node* second = nullptr;
    Host host;
    std::unique_ptr<PlxTextView> view;
    std::unique_ptr<TextPaneListener> listener;
    std::promise<void> gate;
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
};

TEST_F(ListenerTest, TypingIsWrittenBackWithItsStyles) {
    TypeAtEnd(" more");
    ASSERT_TRUE(Drain([&] { return Stored(first) == "one more"; }));
    EXPECT_FALSE(NodeText(first).GetRTFD().empty());
    EXPECT_EQ(PlxTextView::LoadedText(first).String(), "one more");
}

TEST_F(ListenerTest, TenKeystrokesDuringAWriteBackLeaveOneWaiting) {
    HoldTheFirstWriteBack();
    TypeAtEnd("!");
    ASSERT_TRUE(platform::MainQueue::Get().RunUntil([&] { return held.load(); }, 5000ms));
    TypeAtEnd("abcdefghij");
    EXPECT_EQ(listener->WriteBacks(), 2u) << "one running, one waiting";
    Release();
    ASSERT_TRUE(Drain([&] { return Stored(first) == "one!abcdefghij"; }));
}

// An edit not stored yet is written before the pane shows another note, whether or not a
// write-back timed out: the write-back that comes later finds the view reloaded and copies nothing.
TEST_F(ListenerTest, AnEditThenAnotherNoteWritesTheEditIntoTheFirst) {
    HoldTheFirstWriteBack();
    TypeAtEnd("X");
    ASSERT_TRUE(platform::MainQueue::Get().RunUntil([&] { return held.load(); }, 5000ms));
    Show(second);  // before the write-back could store its copy
    EXPECT_EQ(Stored(first), "oneX") << "written at once, on the main thread";
    Release();
    ASSERT_TRUE(Drain([] { return true; }));
    EXPECT_EQ(Stored(first), "oneX");
    EXPECT_EQ(Stored(second), "two");
}

TEST_F(ListenerTest, AMainThreadThatDoesNotAnswerInTimeWritesOnceItIsFree) {
    listener->SetCopyTimeout(0.0);
    TypeAtEnd("?");
    listener->WaitUntilWritten();  // the main thread answers nothing meanwhile
    EXPECT_EQ(Stored(first), "one") << "the write-back gave up";
    EXPECT_TRUE(listener->Owes());
    ASSERT_TRUE(Drain([&] { return Stored(first) == "one?"; }));
    EXPECT_FALSE(listener->Owes());
}

TEST_F(ListenerTest, LoadsWriteNothing) {
    Show(second);
    Show(first);
    view->RestoreSelection({0, 2});
    ASSERT_TRUE(Drain([] { return true; }));
    EXPECT_EQ(listener->WriteBacks(), 0u);
    EXPECT_TRUE(NodeText(first).GetRTFD().empty());
    EXPECT_TRUE(NodeText(second).GetRTFD().empty());
}

TEST_F(ListenerTest, AStoreOnTheMainThreadIsNotUndoneByAWriteBackStillToCome) {
    HoldTheFirstWriteBack();
    TypeAtEnd("Y");
    ASSERT_TRUE(platform::MainQueue::Get().RunUntil([&] { return held.load(); }, 5000ms));
    listener->Store(first, platform::AttributedString("stored"));
    Release();
    ASSERT_TRUE(Drain([] { return true; }));
    EXPECT_EQ(Stored(first), "stored");
}

TEST_F(ListenerTest, TypingBeforeAnAnchorMovesIt) {
    NodeText(first).SetText("see here");
    Link* link = TextLink(4, 4);
    Show(first);
    EXPECT_EQ(view->Links().TextLinkCount(), 1);
    view->RestoreSelection({0, 0});
    QTest::keyClicks(view.get(), ">> ");
    ASSERT_TRUE(Drain([&] { return link->GetSourceStart() == 7; }));
    EXPECT_EQ(link->GetSourceLength(), 4);
    EXPECT_TRUE(host.told.empty());
}

TEST_F(ListenerTest, DeletingAnAnchorsTextDeletesItsLinkAndTellsTheMap) {
    NodeText(first).SetText("see here");
    Link* link = TextLink(4, 4);
    Show(first);
    view->RestoreSelection({3, 5});
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    ASSERT_TRUE(Drain([&] { return !Holds(link); }));
    EXPECT_EQ(host.told, (std::vector<std::string>{"will", "did"}));
    EXPECT_EQ(Stored(first), "see");
}

TEST_F(ListenerTest, TypingAtAnAnchorsEndDoesNotJoinIt) {
    NodeText(first).SetText("see here");
    Link* link = TextLink(4, 4);
    Show(first);
    TypeAtEnd("!");
    view->RestoreSelection({6, 0});
    QTest::keyClicks(view.get(), "x");  // inside: the anchor grows
    ASSERT_TRUE(Drain([&] { return Stored(first) == "see hexre!"; }));
    ASSERT_TRUE(Drain([&] { return link->GetSourceLength() == 5; }));
    EXPECT_EQ(link->GetSourceStart(), 4);
}

// Departure: only links the view marked can be found gone; a text link whose anchor never lay
// in the text (written by another program, or cut short) is kept, not deleted at the first edit.
TEST_F(ListenerTest, AnAnchorBeyondTheTextIsNeitherMarkedNorDeleted) {
    NodeText(first).SetText("short");
    Link* link = TextLink(40, 3);
    Show(first);
    EXPECT_EQ(view->Links().TextLinkCount(), 0);
    EXPECT_EQ(PlxTextViewLinks::TextLinkCountFor(first), 1);
    TypeAtEnd(" text");
    ASSERT_TRUE(Drain([&] { return Stored(first) == "short text"; }));
    EXPECT_TRUE(Holds(link));
    EXPECT_EQ(link->GetSourceStart(), 40);
}

TEST_F(ListenerTest, LinkMarksAreNotStoredWithTheText) {
    NodeText(first).SetText("see here");
    TextLink(4, 4);
    Show(first);
    EXPECT_TRUE(view->Text() == PlxTextView::LoadedText(first));
}

}  // namespace
}  // namespace plx
