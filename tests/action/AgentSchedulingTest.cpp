/*
 * Checks how agent updates and rule scans are put on an operation queue and what they do once it
 * runs. The fixture binds its queue to the main queue, so scheduled work waits until Drain;
 * suspending the queue lets a test count operations or alter notes between scheduling and running.
 * The count of notices and the switch read by Enabled belong to AgentManager as a whole and span
 * documents, so SetUp resets the count and the scopes that turn agents off must restore what they
 * found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "action/Agent.h"
#include "action/AgentManager.h"
#include "action/RuleManager.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

// Notices of one name heard on any thread.
class HeardNotices {
public:
    // The observer captures this, so the object must stay where it was built until the destructor
    // removes the observer.
    explicit HeardNotices(char const* name)
        : id_(platform::NotificationCenter::Default().AddObserver(
              name, [this](platform::Notification const& n) {
                  std::lock_guard<std::mutex> hold(mutex_);
                  heard_.push_back(n);
              })) {}
    ~HeardNotices() { platform::NotificationCenter::Default().RemoveObserver(id_); }
    // Answers a copy made under the lock, so the caller can go through it while further notices
    // arrive.
    std::vector<platform::Notification> Heard() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return heard_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<platform::Notification> heard_;
    // Declared last because members are built in this order: the mutex and the list must exist
    // before the observer is registered and a first notice can come in.
    platform::NotificationCenter::ObserverId id_;
};

// A notice without a name gives "?", so a comparison fails readably instead of dereferencing null.
std::string NameOf(platform::Notification const& n) {
    std::string const* name = n.Get<std::string>("name");
    return name ? *name : std::string("?");
}

// A document, and an agent queue that runs on the main queue when the test drains it.
class AgentSchedulingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count carries over from earlier tests, and a remainder would shift which note brings
        // the tenth.
        AgentManager::ResetNoticeCount();
        doc = std::make_unique<Hypertext>();
        root = doc->GetRoot();
        queue.SetMaxConcurrent(1);
        queue.SetUnderlyingQueue(platform::DispatchQueue::Main());
    }
    void TearDown() override {
        // Waiting operations may refer to notes, so they are cancelled and the main queue is
        // emptied before the document goes. The second drain runs what is still posted while it is
        // destroyed.
        queue.CancelAll();
        platform::MainQueue::Get().RunUntilIdle();
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // Adds the note behind the parent's youngest child, so siblings stand in the order in which
    // they were made. The rule tests count on this.
    Node* Make(std::string const& name, Node* parent = nullptr) {
        if (!parent) parent = root;
        return Node::Create(name.c_str(), parent, parent->YoungestSon(), 0, 0, false);
    }
    void Drain() { platform::MainQueue::Get().RunUntilIdle(); }

    std::unique_ptr<Hypertext> doc;
    Node* root = nullptr;
    platform::OperationQueue queue{"Agent Operations"};
};

struct BacklogCase {
    std::size_t waiting;
    bool schedules;
};

class AgentBacklogTest : public AgentSchedulingTest,
                         public ::testing::WithParamInterface<BacklogCase> {};

TEST_P(AgentBacklogTest, MoreThanAThousandWaitingOperationsScheduleNothing) {
    Make("a");
    // Suspended, so the empty blocks stay in the queue and count as waiting.
    queue.SetSuspended(true);
    for (std::size_t i = 0; i < GetParam().waiting; ++i) queue.AddBlock([] {});
    platform::Log::Capture log;
    doc->Agents()->ScheduleUpdates(doc.get(), &queue);
    // What the pass itself added. With 1000 waiting, the total becomes 1002; with 1001, it stays
    // at 1001 and the number goes to the log instead.
    std::size_t const added = queue.OperationCount() - GetParam().waiting;
    EXPECT_EQ(added, GetParam().schedules ? 2u : 0u) << "the root and one note";
    EXPECT_EQ(log.Contains("Pending operations: " + std::to_string(GetParam().waiting)),
              !GetParam().schedules);
}

INSTANTIATE_TEST_SUITE_P(Waiting, AgentBacklogTest,
                         ::testing::Values(BacklogCase{1000, true}, BacklogCase{1001, false}));

TEST_F(AgentSchedulingTest, APassUpdatesEachAgentOnTheQueueAndSkipsNotesHiddenSince) {
    Node* a = Make("a");
    a->SetBoolean("Checked", true);
    Agent* first = Agent::Create("first", root, root->YoungestSon(), 0, 0, false);
    Agent* second = Agent::Create("second", root, root->YoungestSon(), 0, 0, false);
    first->Set("AgentQuery", "$Checked");
    second->Set("AgentQuery", "$Checked");
    queue.SetSuspended(true);
    doc->Agents()->ScheduleUpdates(doc.get(), &queue);
    EXPECT_EQ(first->Son(), nullptr) << "nothing runs before the queue does";
    // The operation for this agent is already queued, so hiding can only take effect if the
    // operation looks again when it runs.
    second->Hide(true);
    queue.SetSuspended(false);
    Drain();
    ASSERT_NE(first->Son(), nullptr);
    EXPECT_TRUE(first->Son()->IsAliasFor(a));
    EXPECT_EQ(second->Son(), nullptr) << "a note hidden since it was scheduled is left alone";
}

TEST_F(AgentSchedulingTest, OneNoticeForEachAgentAndOneForEveryTenOrdinaryNotesAcrossDocuments) {
    HeardNotices notices(AgentManager::AgentNotification());
    for (int i = 0; i < 4; ++i) Make("n" + std::to_string(i));
    Hypertext other;
    for (int i = 0; i < 4; ++i)
        Node::Create(("m" + std::to_string(i)).c_str(), other.GetRoot(), nullptr, 0, 0, false);
    Agent::Create("finder", other.GetRoot(), other.GetRoot()->YoungestSon(), 0, 0, false);
    // Five ordinary notes in each document (the roots included), and one agent.
    doc->Agents()->ScheduleUpdates(doc.get(), &queue);
    Drain();
    // The first document brings the count to five, too few for a notice. The other document's five
    // make ten, which gives the notice named "--none--", and its agent gives the second one.
    EXPECT_TRUE(notices.Heard().empty());
    other.Agents()->ScheduleUpdates(&other, &queue);
    Drain();
    std::vector<platform::Notification> const heard = notices.Heard();
    ASSERT_EQ(heard.size(), 2u);
    std::vector<std::string> names{NameOf(heard[0]), NameOf(heard[1])};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"--none--", "finder"}));
    for (platform::Notification const& n : heard) {
        // The notice carries the document's address as an integer, which identifies the document
        // without giving access to it.
        EXPECT_EQ(*n.Get<uint64_t>("hypertext"), reinterpret_cast<uintptr_t>(&other))
            << "the tenth ordinary note is the other document's fifth";
        EXPECT_EQ(*n.Get<int64_t>("max"), other.CellCount());
    }
    queue.CancelAll();
    Drain();
}

TEST_F(AgentSchedulingTest, NestedDisableScopesRestoreWhatEachFound) {
    Node* a = Make("a");
    a->SetBoolean("Checked", true);
    Agent* agent = Agent::Create("agent", root, root->YoungestSon(), 0, 0, false);
    agent->Set("AgentQuery", "$Checked");
    ASSERT_TRUE(AgentManager::Enabled());
    {
        // While either scope lives, ScheduleUpdates queues nothing and UpdateNow does nothing. The
        // inner scope must put back "off" when it ends; simply turning agents on would undo the
        // outer one too early.
        StDisableAgents outer;
        {
            StDisableAgents inner;
            EXPECT_FALSE(AgentManager::Enabled());
        }
        EXPECT_FALSE(AgentManager::Enabled()) << "the inner scope found agents off";
        doc->Agents()->ScheduleUpdates(doc.get(), &queue);
        EXPECT_EQ(queue.OperationCount(), 0u);
        doc->Agents()->UpdateNow(doc.get());
        EXPECT_EQ(agent->Son(), nullptr);
    }
    EXPECT_TRUE(AgentManager::Enabled());
    // The document's own switch is the weaker of the two: UpdateNow was blocked by the scope above
    // but still fills the agent here.
    doc->Agents()->Enable(false);
    doc->Agents()->UpdateNow(doc.get());
    EXPECT_NE(agent->Son(), nullptr) << "an immediate update runs with this document's updates off";
    EXPECT_FALSE(doc->Agents()->IsEnabled());
}

// Thirty notes with rules: 25 run on the first tick, 5 on the second, which ends the pass.
class RuleScanTest : public AgentSchedulingTest {
protected:
    // The base class goes first, as it creates the document and the root used below.
    void SetUp() override {
        AgentSchedulingTest::SetUp();
        root->Set("Rule", "$Subtitle=\"ran\"");
        for (int i = 0; i < 30; ++i) {
            Node* note = Make("r" + std::to_string(i));
            // Appends one letter with each run, so the length of the subtitle tells how often the
            // rule ran: "xx" means twice.
            note->Set("Rule", "$Subtitle=$Subtitle+\"x\"");
            notes.push_back(note);
        }
        Node* disabled = Make("disabled");
        disabled->Set("Rule", "$Subtitle=\"ran\"");
        disabled->SetBoolean("RuleDisabled", true);
        skipped.push_back(disabled);
    }
    // Counts the notes whose rule has run at least once, not the number of runs.
    int Ran() const {
        int count = 0;
        for (Node* note : notes) count += note->GetString("Subtitle").empty() ? 0 : 1;
        return count;
    }
    void Tick() {
        doc->Rules()->ScheduleRules(RuleManager::kRulesPerTick, &queue);
        Drain();
    }

    std::vector<Node*> notes;
    std::vector<Node*> skipped;
};

TEST_F(RuleScanTest, ThirtyRulesRunOverTwoTicksAndTheRootsRuleNever) {
    HeardNotices notices(RuleManager::RuleNotification());
    Tick();
    EXPECT_EQ(Ran(), 25);
    EXPECT_EQ(doc->Rules()->FinishedScans(), 0);
    EXPECT_EQ(notices.Heard().size(), 25u);
    Tick();
    EXPECT_EQ(Ran(), 30);
    EXPECT_EQ(doc->Rules()->FinishedScans(), 1);
    EXPECT_EQ(doc->Rules()->ScanPosition(), nullptr);
    // The second tick ended the pass, so this one begins another and the first note gets its
    // second "x".
    Tick();
    EXPECT_EQ(notes.front()->GetString("Subtitle"), "xx") << "the next tick starts at the top";
    EXPECT_EQ(root->GetString("Subtitle"), "");
    for (Node* note : skipped) EXPECT_EQ(note->GetString("Subtitle"), "");
}

TEST_F(RuleScanTest, ARuleTickIsNotQueuedWhileThePreviousOneWaits) {
    queue.SetSuspended(true);
    doc->Rules()->ScheduleRules(RuleManager::kRulesPerTick, &queue);
    // Must add nothing, since the tick queued by the line above has not run yet.
    doc->Rules()->ScheduleRules(RuleManager::kRulesPerTick, &queue);
    EXPECT_EQ(queue.OperationCount(), 1u);
    queue.SetSuspended(false);
    Drain();
    // One tick's worth. Had both ticks been queued, the second would have run the remaining five
    // and the count would be 30.
    EXPECT_EQ(Ran(), 25);
}

TEST_F(RuleScanTest, RemovingTheNoteAtTheScanPositionRestartsThePass) {
    // Runs three rules directly, without the queue. The scan position is the last note whose rule
    // ran, hence notes[2] and not notes[3].
    doc->Rules()->Run(3);
    ASSERT_EQ(doc->Rules()->ScanPosition(), notes[2]);
    doc->Rules()->Remove(notes[2]);
    // The scan cannot go on from a note that has been taken out, so the position is cleared and
    // the next run starts again at notes[0].
    EXPECT_EQ(doc->Rules()->ScanPosition(), nullptr);
    doc->Rules()->Run(1);
    EXPECT_EQ(doc->Rules()->ScanPosition(), notes[0]);
}

}  // namespace
}  // namespace plx
