// Word indexes rebuilt on the document's agent queue while the main thread reads similar notes
// and common words and an export copies a note's index; a rebuild queued for a note deleted before
// it ran. Runs under ThreadSanitizer too (scripts/test-tsan): foremost, nothing races.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "document/PlxDocument.h"
#include "model/HypertextFacade.h"
#include "model/Lynx.h"
#include "model/NodeDeleter.h"
#include "model/WordList.h"
#include "platform/core/Clock.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

// Words without digits, which the index would drop: the number's digits as letters.
std::string Word(int number) {
    std::string word = "w";
    for (char digit : std::to_string(number)) word += static_cast<char>('a' + (digit - '0'));
    return word;
}

class WordIndexThreads : public test::ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        for (int i = 0; i < 24; ++i)
            notes.push_back(Make("n" + std::to_string(i), nullptr,
                                 "shared words here " + Word(i) + " " + Word(i % 4)));
        hypertext = doc.get();
        object = PlxDocument::Create(std::move(doc));
        hypertext->EnableAgents(true);
    }
    void TearDown() override {
        object->AgentQueue()->WaitUntilAllFinished();
        object.reset();
        platform::TestClock clock;
        clock.Advance(std::chrono::seconds(1));
        platform::MainQueue::Get().RunUntilIdle();
    }

    std::vector<Node*> notes;
    Hypertext* hypertext = nullptr;
    std::shared_ptr<PlxDocument> object;
};

TEST_F(WordIndexThreads, RebuildsOnTheAgentQueueWhileTheMainThreadReads) {
    HypertextFacade const facade(hypertext);
    for (int round = 0; round < 40; ++round) {
        Node* const edited = notes[round % notes.size()];
        NodeText(edited).SetText("shared words " + Word(1000 + round));
        // A rule pass ending on the agent queue rebuilds the document's index there.
        facade.OnAgentQueue([this] {
            ModelHold hold(hypertext->Lock());
            hypertext->PrepareLynx();
        });
        Node* const asked = notes[(round * 7) % notes.size()];
        asked->GetLynx()->MostSimilarTo(asked, 5, false);
        Lynx::MostSimilarTo("shared " + Word(round % 4), hypertext, 5);
        Lynx section;
        section.ForSection(hypertext->GetRoot());
        section.CommonWords(10, WordList());
        {
            ModelHold hold(hypertext->Lock());
            hypertext->GetLynx()->CommonWords(5);
        }
        // The export copies the note's index before it asks for similar notes.
        Export("^similarto(this,3)^|^cloud^", asked);
    }
    object->AgentQueue()->WaitUntilAllFinished();

    ModelHold hold(hypertext->Lock());
    // Each note's index is its last text's, name included.
    for (size_t i = 0; i < notes.size(); ++i) {
        Lynx const& index = *notes[i]->GetLynx();
        int const lastRound = static_cast<int>(i) + 24 < 40 ? static_cast<int>(i) + 24
                                                            : static_cast<int>(i);
        EXPECT_EQ(index.Get(Word(1000 + lastRound)), 1) << i;
        EXPECT_EQ(index.Get(Word(static_cast<int>(i))), 0) << i;
    }
    hypertext->PrepareLynx();
    EXPECT_EQ(hypertext->GetLynx()->Get("shared"), 24);
}

TEST_F(WordIndexThreads, ARebuildFindsItsNoteGoneAndDoesNothing) {
    Node* const doomed = notes[3];
    Node* const kept = notes[4];
    object->SuspendAgents();
    NodeText(doomed).SetText("never counted");
    NodeText(kept).SetText("counted later");
    {
        ModelHold hold(hypertext->Lock());
        NodeDeleter(doomed).Delete();
    }
    EXPECT_EQ(kept->GetLynx()->Get("later"), 0) << "not yet: the queue is held";
    object->ResumeAgents();
    object->AgentQueue()->WaitUntilAllFinished();
    ModelHold hold(hypertext->Lock());
    EXPECT_EQ(kept->GetLynx()->Get("later"), 1);
}

}  // namespace
}  // namespace plx
