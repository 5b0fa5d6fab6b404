// Speaking texts on a recording engine: one at a time in the order given, each in its own voice;
// voice names matched in any case; texts from a worker posted to the main queue; at most a
// hundred waiting; no engine or no voice.

#include "action/Speak.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "action/OutsideEffects.h"
#include "platform/core/DispatchGroup.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

using Lines = std::vector<std::string>;

// Speaks nothing: records "voice: text" as each text starts, and finishes when the test says.
class RecordingEngine : public SpeechEngine {
public:
    // Shared between the test and the engine. Speak takes the engine by unique_ptr, so the test
    // keeps no access to it and reads and steers it through this record instead.
    struct Record {
        Lines spoken;
        bool speaking = false;
        bool available = true;
        std::function<void()> done;
    };
    explicit RecordingEngine(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    bool IsAvailable() override { return record_->available; }
    bool IsSpeaking() const override { return record_->speaking; }
    std::vector<std::string> Voices() const override {
        // The order matters: "alex" is contained in both the first and the last identifier and the
        // tests expect the first, while "andra" fits only the last. The default voice stands
        // second, so taking the first voice by mistake would show.
        return {"com.example.voice.Alex", "com.example.voice.Kathy", "com.example.voice.Alexandra"};
    }
    std::string DefaultVoice() const override { return "com.example.voice.Kathy"; }
    // An identifier that is not in Voices() leaves the current voice in place. The test of the
    // unknown voice relies on this.
    void SetVoice(std::string const& identifier) override {
        for (std::string const& voice : Voices())
            if (voice == identifier) voice_ = identifier;
    }
    void StartSpeaking(std::string const& text) override {
        record_->speaking = true;
        // The voice is recorded at the start of the text, so a voice set for a later text cannot
        // change an earlier line.
        record_->spoken.push_back(voice_ + ": " + text);
    }
    void SetDidFinishSpeaking(std::function<void()> done) override {
        record_->done = std::move(done);
    }

private:
    std::shared_ptr<Record> record_;
    std::string voice_ = "com.example.voice.Kathy";
};

class SpeakTest : public ::testing::Test {
protected:
    void SetUp() override {
        speak = std::make_shared<Speak>(std::make_unique<RecordingEngine>(record));
    }
    // The installed speaker and the main queue outlive a test. Taking the speaker out and running
    // what is still queued keeps one test's texts from reaching the next.
    void TearDown() override {
        OutsideEffects::Install(std::shared_ptr<OutsideEffects::Speech>());
        platform::MainQueue::Get().RunUntilIdle();
    }
    // The engine is done with the text it is speaking.
    void Finish() {
        // Cleared before the callback, because done may start the next text, which sets the flag
        // again. In the other order the engine would look idle while it speaks.
        record->speaking = false;
        record->done();
    }

    std::shared_ptr<RecordingEngine::Record> record = std::make_shared<RecordingEngine::Record>();
    std::shared_ptr<Speak> speak;
};

TEST_F(SpeakTest, TextsAreSpokenInTurnEachInItsOwnVoice) {
    speak->withString("one", "alex");
    EXPECT_EQ(record->spoken, Lines{"com.example.voice.Alex: one"}) << "started at once";
    speak->withString("two", "KATHY");
    speak->withString("three", "andra");
    EXPECT_EQ(record->spoken.size(), 1u);
    // The text being spoken does not count as waiting: of three texts given, one is speaking and
    // two wait.
    EXPECT_EQ(speak->Waiting(), 2u);
    Finish();
    Finish();
    Finish();
    EXPECT_EQ(record->spoken, (Lines{"com.example.voice.Alex: one", "com.example.voice.Kathy: two",
                                     "com.example.voice.Alexandra: three"}));
    EXPECT_EQ(speak->Waiting(), 0u);
    Finish();  // nothing waits: nothing more
    EXPECT_EQ(record->spoken.size(), 3u);
}

TEST_F(SpeakTest, AnUnknownVoiceKeepsTheVoiceTheEngineHad) {
    EXPECT_EQ(speak->voiceIdentifierForString(""), "com.example.voice.Kathy");
    // A name that matches no voice comes back unchanged, and it is the engine that then ignores
    // it.
    EXPECT_EQ(speak->voiceIdentifierForString("Nobody"), "Nobody");
    speak->withString("first", "alexandra");
    Finish();
    speak->withString("second", "Nobody");
    speak->withString("");  // nothing to say
    EXPECT_EQ(record->spoken, (Lines{"com.example.voice.Alexandra: first",
                                     "com.example.voice.Alexandra: second"}));
}

TEST_F(SpeakTest, SpeechSayAndTheLanguagesSpeakUseTheInstalledSpeaker) {
    // With no speaker installed this must do nothing. The text is not kept for later either, as it
    // is missing from the list expected below.
    Speech::Say("nothing installed");
    OutsideEffects::Install(Speak::EffectFor(speak));
    Speech::Say("default voice");
    OutsideEffects::GetSpeech()->Speak("chosen", "alex");
    Finish();
    EXPECT_EQ(record->spoken,
              (Lines{"com.example.voice.Kathy: default voice", "com.example.voice.Alex: chosen"}));
}

TEST_F(SpeakTest, FromAWorkerTheTextIsPostedAndNeverWaitedFor) {
    auto worker = platform::DispatchQueue::CreateSerial("speak test worker");
    platform::DispatchGroup group;
    // The group lets the test wait for the worker alone. If Post waited for the main thread, which
    // is blocked in Wait, the wait would run out and the assertion fail.
    worker->Async(group, [this] {
        speak->Post("from a rule", "alex");
        speak->Post("and another", "");
    });
    // The worker is done though the main thread has not run: it did not wait.
    ASSERT_TRUE(group.Wait(platform::Clock::Interval(10.0)));
    EXPECT_TRUE(record->spoken.empty());
    // Posted texts count as waiting even before the main queue has taken them up.
    EXPECT_EQ(speak->Waiting(), 2u);
    platform::MainQueue::Get().RunUntilIdle();
    Finish();
    // The second text gave no voice and gets the default one, not Alex, which the first text had
    // set.
    EXPECT_EQ(record->spoken, (Lines{"com.example.voice.Alex: from a rule",
                                     "com.example.voice.Kathy: and another"}));
}

TEST_F(SpeakTest, AtMostAHundredTextsWaitAndDropsAreLoggedOnce) {
    platform::Log::Capture log;
    auto worker = platform::DispatchQueue::CreateSerial("speak test worker");
    platform::DispatchGroup group;
    worker->Async(group, [this] {
        for (int i = 0; i < 150; ++i) speak->Post("text " + std::to_string(i), "");
    });
    ASSERT_TRUE(group.Wait(platform::Clock::Interval(10.0)));
    // 150 texts are posted while the main queue stands still, so 100 are kept and 50 dropped, with
    // a single log line for the 50.
    EXPECT_EQ(speak->Waiting(), Speak::kMostWaiting);
    int drops = 0;
    for (std::string const& line : log.Lines())
        if (line.find("too many texts waiting") != std::string::npos) ++drops;
    EXPECT_EQ(drops, 1);
    platform::MainQueue::Get().RunUntilIdle();
    // One is speaking, 99 queued: room for one more.
    EXPECT_EQ(speak->Waiting(), 99u);
    speak->Post("one more", "");
    EXPECT_EQ(speak->Waiting(), 100u);
    while (speak->Waiting() > 0) Finish();
    // The 100 texts kept and the one added later. The assertion guards the two indices read next.
    ASSERT_EQ(record->spoken.size(), 101u);
    // The last of the first hundred is still there: when the queue is full the new text is
    // refused, and the older ones stay.
    EXPECT_EQ(record->spoken[99], "com.example.voice.Kathy: text 99");
    EXPECT_EQ(record->spoken[100], "com.example.voice.Kathy: one more");
}

TEST_F(SpeakTest, WithoutAVoiceNothingIsSpokenAndOneLineIsLogged) {
    platform::Log::Capture log;
    record->available = false;
    speak->withString("unheard");
    speak->withString("unheard too");
    EXPECT_TRUE(record->spoken.empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no speech engine or voice"));

    // A Speak without an engine logs a line of its own, so the one-line limit belongs to the
    // object and not to the process.
    Speak without(nullptr);
    without.withString("nobody to speak");
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace plx
