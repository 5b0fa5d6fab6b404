/*
 * Speaks texts through a speech engine one at a time and limits how many may wait. Post counts a
 * text and brings it to the main thread, where Arrived passes it to withString, which starts it or
 * puts it in pending_. When the engine reports the end of a text, the next one is started. engine_
 * and pending_ are used without a lock because they stay on the main thread, while mutex_ guards
 * the counters that other threads also touch.
 */
#include "action/Speak.h"

#include <unicode/unistr.h>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

icu::UnicodeString Folded(std::string const& text) {
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text);
    folded.foldCase();
    return folded;
}

// The language's speak, handed to the speaker without waiting.
class SpeakEffect : public OutsideEffects::Speech {
public:
    explicit SpeakEffect(std::shared_ptr<plx::Speak> speak) : speak_(std::move(speak)) {}
    void Speak(std::string const& text, std::string const& voice) override {
        speak_->Post(text, voice);
    }

private:
    std::shared_ptr<plx::Speak> speak_;
};

}  // namespace

Speak::Speak(std::unique_ptr<SpeechEngine> engine) : engine_(std::move(engine)) {
    if (engine_) engine_->SetDidFinishSpeaking([this] { speechSynthesizerDidFinishSpeaking(); });
}

Speak::~Speak() {
    // The callback holds a bare pointer to this object, so it is taken away before the members are
    // destroyed.
    if (engine_) engine_->SetDidFinishSpeaking(nullptr);
}

std::shared_ptr<OutsideEffects::Speech> Speak::EffectFor(std::shared_ptr<Speak> speak) {
    return std::make_shared<SpeakEffect>(std::move(speak));
}

bool Speak::Usable() {
    if (engine_ && engine_->IsAvailable()) return true;
    if (!unavailableLogged_)
        platform::Log::Write(platform::Log::Level::Warning,
                             "speak: no speech engine or voice; nothing is spoken");
    unavailableLogged_ = true;
    return false;
}

std::string Speak::voiceIdentifierForString(std::string const& name) const {
    platform::AssertMainThread();
    if (!engine_) return name;
    if (name.empty()) return engine_->DefaultVoice();
    icu::UnicodeString const wanted = Folded(name);
    for (std::string const& voice : engine_->Voices())
        if (Folded(voice).indexOf(wanted) >= 0) return voice;
    return name;
}

void Speak::withString(std::string const& text, std::string const& voice) {
    platform::AssertMainThread();
    // Nothing to say would never be reported done.
    if (text.empty() || !Usable()) return;
    // The voice is resolved before queueing, so pending_ holds identifiers and a later start needs
    // no search.
    std::string const identifier = voiceIdentifierForString(voice);
    if (engine_->IsSpeaking()) {
        pending_.push_back({text, identifier});
        platform::MutexLock hold(mutex_);
        ++queued_;
        return;
    }
    engine_->SetVoice(identifier);
    engine_->StartSpeaking(text);
}

void Speak::speechSynthesizerDidFinishSpeaking() {
    platform::AssertMainThread();
    if (pending_.empty()) return;
    Queued const next = std::move(pending_.front());
    pending_.pop_front();
    {
        // The lock covers the counter alone and is released before the engine is called, so
        // nothing the engine does runs under mutex_.
        platform::MutexLock hold(mutex_);
        --queued_;
    }
    engine_->SetVoice(next.voice);
    engine_->StartSpeaking(next.text);
}

void Speak::Post(std::string text, std::string voice) {
    {
        platform::MutexLock hold(mutex_);
        // posted_ counts texts on their way to the main thread and queued_ those in pending_. With
        // 60 posted and 40 queued the sum is 100, so the next text is dropped.
        if (posted_ + queued_ >= kMostWaiting) {
            if (!dropping_)
                platform::Log::Write(platform::Log::Level::Warning,
                                     "speak: too many texts waiting; later ones are dropped");
            dropping_ = true;
            return;
        }
        dropping_ = false;
        ++posted_;
    }
    if (platform::IsMainThread()) {
        Arrived(text, voice);
        return;
    }
    // A text still in the main queue does not keep the speaker alive; if the speaker is gone when
    // its turn comes, the text is discarded.
    std::weak_ptr<Speak> const self = weak_from_this();
    platform::MainQueue::Get().Async([self, text = std::move(text), voice = std::move(voice)] {
        if (std::shared_ptr<Speak> const speak = self.lock()) speak->Arrived(text, voice);
    });
}

void Speak::Arrived(std::string const& text, std::string const& voice) {
    {
        platform::MutexLock hold(mutex_);
        // The text leaves posted_ before withString can add it to queued_, so it is never counted
        // twice.
        --posted_;
    }
    withString(text, voice);
}

size_t Speak::Waiting() const {
    platform::MutexLock hold(mutex_);
    return posted_ + queued_;
}

namespace Speech {

void Say(std::string const& text) {
    if (std::shared_ptr<OutsideEffects::Speech> const speech = OutsideEffects::GetSpeech())
        speech->Speak(text, std::string());
}

}  // namespace Speech
}  // namespace plx
