#pragma once

// Shared by the document object's tests: a recorder of the agent work the queues reach, fake main
// windows, scripted answers to the user's questions, and a fixture that keeps every folder, the
// clock and the agent work of one test to itself.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "document/DocumentServices.h"
#include "document/DocumentWindow.h"
#include "document/PlxDocument.h"
#include "document/Qelvo.h"
#include "document/QelvoWriter.h"
#include "model/AgentWork.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Document.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "support/AppFoldersTest.h"

namespace plx::test {

// Every step of agent work that reaches the seams, with where it ran.
class RecordedAgentWork : public AgentWork {
public:
    struct Step {
        std::string what;
        bool onMainThread = false;
        std::string queue;  // the label of the queue it ran on
    };

    void UpdateAgent(Hypertext&, Node& agent) override { Add("agent " + agent.Name()); }
    void UpdateRule(Hypertext&, Node& note) override { Add("rule " + note.Name()); }
    void UpdateSomeRules(Hypertext&) override { Add("rules"); }
    void UpdateAgents(Hypertext&, bool initial) override {
        Add(initial ? "agents initial" : "agents");
    }
    void ManualUpdateNotification(Hypertext const&) override { Add("manual"); }
    void EnableAgents(Hypertext&, bool enable) override { Add(enable ? "enable" : "disable"); }
    void StartupScan(Hypertext&) override { Add("startup scan"); }
    void PeriodicScan(Hypertext&) override { Add("periodic scan"); }

    std::vector<Step> Steps() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return steps_;
    }
    std::vector<std::string> What() const {
        std::vector<std::string> names;
        for (Step const& step : Steps()) names.push_back(step.what);
        return names;
    }
    void Clear() {
        std::lock_guard<std::mutex> hold(mutex_);
        steps_.clear();
    }
    // Runs inside every step, on the thread of the step (to hold a step back, or to overlap it).
    std::function<void()> during;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};

private:
    void Add(std::string what) {
        int const now = ++running;
        int seen = mostAtOnce.load();
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
        }
        if (during) during();
        platform::DispatchQueue* queue = platform::DispatchQueue::Current();
        {
            std::lock_guard<std::mutex> hold(mutex_);
            steps_.push_back(
                {std::move(what), platform::IsMainThread(), queue ? queue->Label() : ""});
        }
        --running;
    }
    mutable std::mutex mutex_;
    std::vector<Step> steps_;
};

// A hypertext that writes "hypertext deleted" into the log when it goes.
class WatchedQelvo : public Qelvo {
public:
    explicit WatchedQelvo(std::vector<std::string>* log) : log_(log) {}
    ~WatchedQelvo() override { log_->push_back("hypertext deleted"); }

private:
    std::vector<std::string>* log_;
};

// A main window that records what the document asks of it.
class FakeWindow : public DocumentWindow {
public:
    FakeWindow(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    void WillClose() override { Log("will close"); }
    void Closing() override { Log("closing"); }
    void PerformClose() override {
        Log("perform close");
        if (onPerformClose) onPerformClose();
    }
    void ResetLayout() override { Log("reset layout"); }
    void SetParent(Node* root) override { Log("parent " + (root ? root->Name() : "null")); }
    void UpdateTabs() override { Log("update tabs"); }
    std::function<void()> onPerformClose;

private:
    void Log(std::string const& what) {
        if (log_) log_->push_back(name_ + ": " + what);
    }
    std::string name_;
    std::vector<std::string>* log_;
};

// Answers the user's questions from a script.
class ScriptedQuestions : public platform::DocumentQuestions {
public:
    CloseAnswer answer = CloseAnswer::Cancel;
    ChangedFileAnswer changedFile = ChangedFileAnswer::Cancel;
    std::string savePath;
    std::vector<std::string> asked;
    CloseAnswer AskToSaveChanges(platform::Document const&) override {
        asked.push_back("save changes?");
        return answer;
    }
    std::string AskSavePath(platform::Document const&, platform::SaveKind) override {
        asked.push_back("where?");
        return savePath;
    }
    ChangedFileAnswer AskAboutChangedFile(platform::Document const&,
                                          std::string const& what) override {
        asked.push_back("file " + what);
        return changedFile;
    }
    void ShowError(platform::Document const&, std::string const& message) override {
        asked.push_back("error: " + message);
    }
};

inline std::string ReadWholeFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The document file of a hypertext whose root has the given children.
inline std::string DocumentText(std::vector<std::string> const& names) {
    Qelvo document;
    std::lock_guard<Node::ModelLock> hold(document.Lock());
    for (std::string const& name : names)
        NodeMaker(&document).Make(name, document.Root(), document.Root()->YoungestSon());
    std::ostringstream out;
    QelvoWriter writer(&document);
    writer.SavedBy("test");
    writer.Write(out);
    return out.str();
}

// Names of the root's children, in order.
inline std::vector<std::string> ChildNames(Hypertext const* document) {
    std::vector<std::string> names;
    if (!document) return names;
    std::lock_guard<Node::ModelLock> hold(document->Lock());
    for (Tree* child = document->Root()->Son(); child; child = child->Brother())
        names.push_back(static_cast<Node*>(child)->Name());
    return names;
}

class PlxDocumentFixture : public AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        AgentWork::Install(work);
    }
    void TearDown() override {
        // A worker's passing hold (the index's rebuild asks whether the document is closing)
        // would make that worker drop a document's last reference, and the document would go
        // later on the main queue, after this test's windows, which it still points at. So the
        // queues finish first, and the documents go here on the main thread.
        for (auto const& document : documents_)
            if (document) Settle(*document);
        documents_.clear();
        // The hypertexts of closed documents go 0.1 s later, on the main queue.
        clock.Advance(std::chrono::seconds(1));
        platform::MainQueue::Get().RunUntilIdle();
        PlxDocument::SharedWorkQueue()->Sync([] {});
        AgentWork::Install(nullptr);
        AppFoldersTest::TearDown();
    }

    // A new document of the program's own type, made with `services`, kept until the test ends.
    std::shared_ptr<PlxDocument> NewDocument() {
        documents_.push_back(PlxDocument::Create(services));
        documents_.back()->SetFileType(PlxDocument::kDocumentType);
        return documents_.back();
    }
    std::shared_ptr<PlxDocument> Open(std::string const& path,
                                      std::string const& type = PlxDocument::kDocumentType,
                                      std::string* error = nullptr) {
        std::shared_ptr<PlxDocument> document = NewDocument();
        std::string message;
        bool const read = document->ReadFromPath(path, type, &message);
        if (error) *error = message;
        return read ? document : nullptr;
    }
    // Runs the main queue, then waits until the document's queues have run what they may run.
    static void Settle(PlxDocument& document) {
        platform::MainQueue::Get().RunUntilIdle();
        if (auto* agents = document.AgentQueue(); agents && !agents->IsSuspended())
            agents->WaitUntilAllFinished();
        if (auto* edicts = document.EdictQueue(); edicts && !edicts->IsSuspended())
            edicts->WaitUntilAllFinished();
        if (Hypertext* hypertext = document.GetHypertext())
            if (auto* index = hypertext->IndexQueue(); index && !index->IsSuspended())
                index->WaitUntilAllFinished();
        PlxDocument::SharedWorkQueue()->Sync([] {});
    }

    // A main window that lives until the test's documents have gone; it logs into windowLog.
    FakeWindow& NewWindow(std::string name) {
        windows_.push_back(std::make_unique<FakeWindow>(std::move(name), &windowLog));
        return *windows_.back();
    }

    platform::TestClock clock;
    DocumentServices services;
    std::vector<std::string> windowLog;
    std::vector<std::unique_ptr<FakeWindow>> windows_;
    std::shared_ptr<RecordedAgentWork> work = std::make_shared<RecordedAgentWork>();
    std::vector<std::shared_ptr<PlxDocument>> documents_;
};

}  // namespace plx::test
