#pragma once

// Speaks texts one after another, each in the voice asked for it: a text that arrives while
// another is being spoken waits its turn. The action language's speak reaches it through
// OutsideEffects::Speech (EffectFor), and Speech::Say speaks with the default voice.
//
// Without an engine, or with one that has no voice, nothing is spoken and one line is logged.
//
// Threads. The engine and the waiting texts belong to the main thread (withString and the
// engine's callback assert it). Post may be called from any thread, agents and rules among
// them: off the main thread the text is posted to the main queue and never waited for. At most
// kMostWaiting texts wait (posted or queued); later ones are dropped, with one log line for each
// run of drops.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "action/OutsideEffects.h"
#include "action/SpeechEngine.h"
#include "platform/core/Mutex.h"

namespace plx {

class Speak : public std::enable_shared_from_this<Speak> {
public:
    explicit Speak(std::unique_ptr<SpeechEngine> engine);
    ~Speak();
    Speak(Speak const&) = delete;
    Speak& operator=(Speak const&) = delete;

    // Speaks the text now when nothing is being spoken, else queues it. An empty voice is the
    // engine's default. Main thread.
    void withString(std::string const& text, std::string const& voice = std::string());
    // The identifier of the first voice whose identifier contains the name, in any case; the
    // default voice for no name; the name itself when none contains it. Main thread.
    std::string voiceIdentifierForString(std::string const& name) const;
    // The engine's word that a text is done: the next waiting one is started. Main thread.
    void speechSynthesizerDidFinishSpeaking();

    // withString from any thread, never waiting (see above).
    void Post(std::string text, std::string voice);
    // Texts posted or queued and not yet started. Any thread.
    size_t Waiting() const;

    // The action language's service over this speaker.
    static std::shared_ptr<OutsideEffects::Speech> EffectFor(std::shared_ptr<Speak> speak);

    static constexpr size_t kMostWaiting = 100;

private:
    struct Queued {
        std::string text;
        std::string voice;  // identifier
    };
    // The posted text's turn on the main thread.
    void Arrived(std::string const& text, std::string const& voice);
    bool Usable();

    std::unique_ptr<SpeechEngine> engine_;
    std::deque<Queued> pending_;
    bool unavailableLogged_ = false;
    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "Speak"};
    size_t posted_ PLX_GUARDED_BY(mutex_) = 0;
    size_t queued_ PLX_GUARDED_BY(mutex_) = 0;
    bool dropping_ PLX_GUARDED_BY(mutex_) = false;
};

namespace Speech {
// Speaks the UTF-8 text with the default voice through the installed speech service; nothing
// without one.
void Say(std::string const& text);
}  // namespace Speech

}  // namespace plx
