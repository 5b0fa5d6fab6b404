// The document's main windows, as the document object sees them: one per window its file
// recorded (at least one), numbered in order; the commands it passes on to its current window;
// the inspector and Stamps menu calls; and the windows' records that a save writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/DocumentInspector.h"
#include "document/DocumentViewManager.h"
#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "document/PlxDocumentWindowValet.h"
#include "document/Qelvo.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeID.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "support/RecordingInspector.h"

namespace plx {
namespace {

// A window that records its number and the commands it is given, and keeps a record when told.
class NumberedWindow : public test::FakeWindow {
public:
    // The base is initialised before the members, so it gets its copy of `name` before the move
    // empties it. Both are handed the same log, which belongs to the fixture and must outlive the
    // window.
    NumberedWindow(std::string name, std::vector<std::string>* log)
        : FakeWindow(name, log), name_(std::move(name)), log_(log) {}
    void SetWindowID(int64_t id) override { this->id = id; }
    void ShowWindow() override { log_->push_back(name_ + ": show"); }
    bool ForwardCommand(std::string const& action) override {
        log_->push_back(name_ + ": " + action);
        return true;
    }
    void OpenTab(std::string const& view, Node*) override {
        log_->push_back(name_ + ": open " + view);
    }
    void ScrollTo(Node*) override { log_->push_back(name_ + ": scroll"); }
    void ExportTabs(std::ostream& out) const override { out << "<tab ID=\"1\" />"; }
    // False tells the save that this window has nothing to record. Otherwise the bounds are fixed
    // numbers that differ from the 10 20 710 520 WindowsText puts in the file, so finding them in
    // saved text proves they came from the window. Release hands the parsed tabs over, and the
    // record then owns them.
    bool Record(WindowRecord& record) const override {
        if (!keepsRecord) return false;
        record.bounds = SRect(1, 2, 603, 404);
        XMLReader reader;
        if (reader.Parse("<tabs><tab viewType=\"1\" /></tabs>"))
            record.tabs = std::shared_ptr<XMLItem const>(reader.Release());
        return true;
    }
    int64_t id = -1;
    bool keepsRecord = false;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Makes and owns the windows; the document is handed raw pointers. A window therefore stays alive
// after the document has removed it, which lets a test show that a removed window is no longer
// asked for anything.
class Manager : public DocumentViewManager {
public:
    explicit Manager(std::vector<std::string>* log) : log_(log) {}
    DocumentWindow* NewWindowForDocument() override {
        // The name is built before push_back adds the element, so size() counts the windows made
        // so far: the first is "w0", the second "w1". The number in a name thus equals the index
        // in `windows`.
        windows.push_back(
            std::make_unique<NumberedWindow>("w" + std::to_string(windows.size()), log_));
        return windows.back().get();
    }
    DocumentWindow* NewWindow() override { return NewWindowForDocument(); }
    // Opens the text window of the note `reopens` names, as the interface would.
    void ReopenTextWindows(std::vector<UtilityWindowRecord>& requested) override {
        // Notes each request in `asked`, drops those whose window gets opened and keeps the others
        // in their order. With `reopens` 5 and requests 5 and 8, `asked` becomes 5, 8, the opener
        // runs for 5 and `requested` is left with 8. The list is replaced after the loop, since
        // erasing from it inside would upset the iteration.
        std::vector<UtilityWindowRecord> kept;
        for (UtilityWindowRecord const& record : requested) {
            asked.push_back(record.id);
            if (record.id == reopens && opener) {
                opener(record);
                continue;
            }
            kept.push_back(record);
        }
        requested = kept;
    }
    std::vector<std::unique_ptr<NumberedWindow>> windows;
    std::vector<uint32_t> asked;
    uint32_t reopens = 0;
    std::function<void(UtilityWindowRecord const&)> opener;

private:
    std::vector<std::string>* log_;
};

using test::RecordingInspector;

std::string WindowsText(int count) {
    std::string text = "<windows >\n";
    for (int i = 0; i < count; ++i)
        text += "<window bounds=\"Rect[ 10 20 710 520 ]\" ruler=\"0\" ><tabs /></window>\n";
    return text + "</windows>\n";
}

class PlxDocumentWindowsTest : public test::PlxDocumentFixture {
protected:
    void SetUp() override {
        PlxDocumentFixture::SetUp();
        // Runs when a document has its view manager made. Ownership leaves with the returned
        // pointer and `manager` merely observes, so it has to be taken before the return and must
        // not be used once that document is gone.
        services.viewManager = [this](PlxDocument&) {
            auto made = std::make_unique<Manager>(&windowLog);
            manager = made.get();
            return made;
        };
    }
    void TearDown() override {
        // The shared inspector is a local variable of the test that set it, so the pointer has to
        // be dropped here before another test can reach it.
        DocumentInspector::SetShared(nullptr);
        PlxDocumentFixture::TearDown();
    }
    // A document whose file recorded `count` windows.
    std::shared_ptr<PlxDocument> WithRecordedWindows(int count) {
        std::string text = test::DocumentText({"a", "b"});
        // In place of the writer's empty windows section.
        std::size_t const from = text.find("<windows");
        std::size_t const to = text.find("</windows>");
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null goes back for the caller to check.
        EXPECT_NE(from, std::string::npos);
        if (from == std::string::npos || to == std::string::npos) return nullptr;
        text.replace(from, to + std::string("</windows>\n").size() - from, WindowsText(count));
        return Open(Make("Windows.plx", text));
    }
    Manager* manager = nullptr;
};

TEST_F(PlxDocumentWindowsTest, OneWindowPerRecordedWindowNumberedInOrder) {
    for (int const recorded : {3, 0}) {
        SCOPED_TRACE(recorded);
        windowLog.clear();
        auto document = WithRecordedWindows(recorded);
        ASSERT_TRUE(document);
        // Reset after opening, so the pointer used below must have been set while
        // MakeWindowControllers ran.
        manager = nullptr;
        std::size_t const expected = recorded == 0 ? 1u : static_cast<std::size_t>(recorded);
        EXPECT_EQ(document->MakeWindowControllers(PlxDocument::Showing::kShow), expected);
        ASSERT_EQ(manager->windows.size(), expected);
        for (std::size_t i = 0; i < expected; ++i)
            EXPECT_EQ(manager->windows[i]->id, static_cast<int64_t>(i));
        EXPECT_EQ(document->WindowController(), manager->windows[0].get());
        EXPECT_EQ(windowLog.size(), expected) << "each shown once";
    }
    // Hidden: made, none shown.
    windowLog.clear();
    auto hidden = WithRecordedWindows(2);
    EXPECT_EQ(hidden->MakeWindowControllers(PlxDocument::Showing::kHidden), 2u);
    EXPECT_TRUE(windowLog.empty());
}

TEST_F(PlxDocumentWindowsTest, WithoutAViewManagerNoWindowIsMade) {
    services.viewManager = nullptr;
    auto document = WithRecordedWindows(2);
    EXPECT_EQ(document->MakeWindowControllers(), 0u);
    EXPECT_EQ(document->ViewManager(), nullptr);
    EXPECT_FALSE(document->ForwardCommand("becomeOutline:"));
}

TEST_F(PlxDocumentWindowsTest, CommandsGoToTheCurrentWindowOnly) {
    auto document = WithRecordedWindows(2);
    document->MakeWindowControllers(PlxDocument::Showing::kHidden);
    NumberedWindow* second = manager->windows[1].get();
    document->SetWindowController(second);
    windowLog.clear();
    EXPECT_TRUE(document->ForwardCommand("becomeOutline:"));
    EXPECT_TRUE(document->ForwardCommand("hideKeyAttributes:"));
    document->OpenTab("outline", nullptr);
    // NumberedWindow logs a scroll even for a null note, so the missing entry shows that the
    // document itself stops the call. OpenTab with a null note, by contrast, is passed on.
    document->ScrollTo(nullptr);  // no note: nothing
    document->ScrollTo(document->GetHypertext()->Root());
    EXPECT_EQ(windowLog, (std::vector<std::string>{"w1: becomeOutline:", "w1: hideKeyAttributes:",
                                                   "w1: open outline", "w1: scroll"}));
    std::ostringstream tabs;
    document->ExportTabs(tabs);
    EXPECT_EQ(tabs.str(), "<tab ID=\"1\" />");
    // A current window that is no longer the document's writes nothing.
    document->RemoveWindowController(second);
    // The manager still owns this window, and it would write its tab if asked. The empty output
    // shows that the document checks whether its current window is still one of its own.
    document->SetWindowController(second);
    std::ostringstream none;
    document->ExportTabs(none);
    EXPECT_TRUE(none.str().empty());
}

TEST_F(PlxDocumentWindowsTest, QuickstampTogglesTheInspectorAndTheStampMenuFollows) {
    RecordingInspector inspector;
    DocumentInspector::SetShared(&inspector);
    std::vector<Hypertext*> menus;
    inspector.stampMenu = [&menus](Hypertext* h) { menus.push_back(h); };
    auto document = WithRecordedWindows(1);
    // The first call brings up the quickstamp pane; the second, with that pane showing, orders the
    // inspector out.
    document->Quickstamp();
    document->Quickstamp();
    document->StampInspector();
    document->CancelEditing();
    EXPECT_EQ(inspector.log,
              (std::vector<std::string>{"pane quickstamp", "order out", "pane stamps", "cancel"}));
    document->StampsHaveChanged();
    EXPECT_EQ(menus, (std::vector<Hypertext*>{document->GetHypertext()}));
    // A closing window leaves the menu without a document.
    document->MakeWindowControllers(PlxDocument::Showing::kHidden);
    document->Closing(manager->windows[0].get());
    EXPECT_EQ(menus.back(), nullptr);
}

// A utility window that logs what the document's valet asks of it.
class DocumentUtilityWindow : public UtilityWindow {
public:
    DocumentUtilityWindow(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    void Close() override { log_->push_back(name_ + " close"); }
    void OrderBelow(DocumentWindow* window) override {
        log_->push_back(name_ + (window ? " below main" : " below none"));
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// The document's utility windows come forward below its windows when it shows them, close when
// their note is deleted (by the worker too, then on the main thread), and close when the
// document is asked whether it may close.
TEST_F(PlxDocumentWindowsTest, UtilityWindowsFollowTheDocumentsWindowsNotesAndClosing) {
    auto document = WithRecordedWindows(1);
    ASSERT_TRUE(document);
    Node* a = nullptr;
    Node* b = nullptr;
    NodeFacade(document->GetHypertext()->Root()).ApplyToChildren([&](Node* child) {
        (NodeFacade(child).Name() == "a" ? a : b) = child;
    });
    ASSERT_TRUE(a && b);
    std::vector<std::string> log;
    DocumentUtilityWindow onA("a", &log), onB("b", &log);
    EXPECT_FALSE(document->BringUtilityWindowsToFront(nullptr));
    document->WindowValet().Add(&onA, a);
    document->WindowValet().Add(&onB, b);

    document->MakeWindowControllers(PlxDocument::Showing::kShow);
    // Sorted because the test does not depend on which window the valet moves first.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"a below main", "b below main"}));

    log.clear();
    {
        // The note's lock is held while the note is hidden and released at the end of the block.
        // This happens on the main thread, so the close is already in the log afterwards, with no
        // queue to run.
        ModelHold hold(a->Lock());
        a->Hide(true);
    }
    EXPECT_EQ(log, std::vector<std::string>{"a close"});
    // A close does not take a window off the valet's list: onB, which is left in, is closed a
    // second time at the end. Removing onA keeps it out of the later logs.
    document->WindowValet().Remove(&onA, a);

    log.clear();
    // Sync waits for the worker, so b is hidden by the time the log is checked. The empty log
    // shows that the close was left for the main queue, and RunUntilIdle then carries it out.
    PlxDocument::SharedWorkQueue()->Sync([b] {
        ModelHold hold(b->Lock());
        b->Hide(true);
    });
    EXPECT_TRUE(log.empty()) << "the valet is the main thread's";
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"b close"});

    log.clear();
    test::ScriptedQuestions questions;
    document->CanCloseDocument(&questions);
    EXPECT_EQ(log, std::vector<std::string>{"b close"});
}

TEST_F(PlxDocumentWindowsTest, ASaveWritesTheWindowsRecordsOrThoseItRead) {
    auto document = WithRecordedWindows(2);
    document->MakeWindowControllers(PlxDocument::Showing::kHidden);
    std::string error;
    // No window keeps a record: the two read from the file are written back.
    ASSERT_TRUE(document->Save(&error)) << error;
    std::string text = test::ReadWholeFile(document->FilePath());
    auto windows = [](std::string const& t) {
        std::size_t n = 0;
        // The blank after "window" in the search keeps the enclosing "windows" tag out of the
        // count. Going on from at + 1 moves past the hit just counted.
        for (std::size_t at = t.find("<window "); at != std::string::npos;
             at = t.find("<window ", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(windows(text), 2u);
    // One window keeps a record: it alone is written, with its tabs.
    manager->windows[1]->keepsRecord = true;
    // Records from open windows replace those from the file and are not merged with them: the
    // count falls from 2 to 1 although two windows are open.
    ASSERT_TRUE(document->Save(&error)) << error;
    text = test::ReadWholeFile(document->FilePath());
    EXPECT_EQ(windows(text), 1u);
    EXPECT_NE(text.find("Rect[ 1 2 603 404"), std::string::npos) << text;
    EXPECT_NE(text.find("viewType=\"1\""), std::string::npos);
    auto* qelvo = dynamic_cast<Qelvo*>(document->GetHypertext());
    ASSERT_NE(qelvo, nullptr);
    EXPECT_EQ(qelvo->Windows(), nullptr) << "the list goes with the write";
}

class OpenTextWindow : public TextWindow {
public:
    explicit OpenTextWindow(UtilityWindowRecord record) : record_(record) {}
    bool Record(UtilityWindowRecord& record) const override {
        record = record_;
        return true;
    }

private:
    UtilityWindowRecord record_;
};

TEST_F(PlxDocumentWindowsTest, TextWindowsTheFileListsReopenAndOpenOnesAreWritten) {
    auto document = WithRecordedWindows(1);
    ASSERT_TRUE(document);
    auto* qelvo = dynamic_cast<Qelvo*>(document->GetHypertext());
    ASSERT_NE(qelvo, nullptr);
    std::vector<uint32_t> ids;
    NodeFacade(qelvo->Root()).ApplyToChildren([&](Node* child) {
        ids.push_back(NodeFacade(child).GetID().GetID());
    });
    ASSERT_EQ(ids.size(), 2u);
    qelvo->RequestedUtilityWindows() = {{SRect(5, 6, 305, 406), ids[0]},
                                        {SRect(7, 8, 207, 308), ids[1]}};
    // Asking for the view manager makes sure `manager` is set before it is given its opener. The
    // requests must be in place before MakeWindowControllers, which passes them on.
    ASSERT_NE(document->ViewManager(), nullptr);
    std::unique_ptr<OpenTextWindow> reopened;
    manager->reopens = ids[0];
    manager->opener = [&](UtilityWindowRecord const& record) {
        // Moved since: the window's own frame is written.
        reopened = std::make_unique<OpenTextWindow>(
            UtilityWindowRecord{SRect(50, 60, 350, 460), record.id});
        // Registering with the valet is what lets the save find this window; the manager keeps no
        // trace of it.
        document->WindowValet().AddTextWindow(reopened.get());
    };
    document->MakeWindowControllers(PlxDocument::Showing::kShow);
    EXPECT_EQ(manager->asked, (std::vector<uint32_t>{ids[0], ids[1]}));
    // The request whose window opened is gone; the one nothing opened stays, so that the save can
    // write it again.
    ASSERT_EQ(qelvo->RequestedUtilityWindows().size(), 1u);
    EXPECT_EQ(qelvo->RequestedUtilityWindows()[0].id, ids[1]);

    manager->windows[0]->keepsRecord = true;
    std::string error;
    ASSERT_TRUE(document->Save(&error)) << error;
    std::string const text = test::ReadWholeFile(document->FilePath());
    std::size_t const from = text.find("<utilityWindows");
    ASSERT_NE(from, std::string::npos) << text;
    // The search starts at the utility section, as an ID attribute earlier in the file could
    // satisfy it otherwise.
    std::string const section = text.substr(from);
    EXPECT_NE(section.find("ID=\"" + std::to_string(ids[0]) + "\""), std::string::npos) << section;
    EXPECT_NE(section.find("ID=\"" + std::to_string(ids[1]) + "\""), std::string::npos) << section;
    // This is the window's own frame, not the 5 6 305 406 that was requested.
    EXPECT_NE(section.find("Rect[ 50 60 350 460"), std::string::npos) << section;
    // `reopened` is declared after `document` and so is destroyed first. It has to leave the valet
    // before that, or the valet would hold a pointer to a dead window.
    document->WindowValet().RemoveTextWindow(reopened.get());
}

}  // namespace
}  // namespace plx
