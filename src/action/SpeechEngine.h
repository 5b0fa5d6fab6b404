#pragma once

// What Speak needs of a speech synthesizer: speaking one text at a time with a chosen voice,
// telling when a text is done, and its voices. The interface supplies one over the desktop's
// speech service; tests supply a recording fake.
//
// Thread safety: used on the main thread only; the finished callback is called there too.

#include <functional>
#include <string>
#include <vector>

namespace plx {

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // False when there is no engine, or no voice to speak with.
    virtual bool IsAvailable() = 0;
    virtual bool IsSpeaking() const = 0;
    // Voice identifiers, in the engine's order.
    virtual std::vector<std::string> Voices() const = 0;
    virtual std::string DefaultVoice() const = 0;
    // An identifier the engine does not know leaves its voice as it was.
    virtual void SetVoice(std::string const& identifier) = 0;
    // Starts speaking and returns; the finished callback follows when the text has been spoken
    // or was cut short.
    virtual void StartSpeaking(std::string const& text) = 0;
    virtual void SetDidFinishSpeaking(std::function<void()> done) = 0;
};

}  // namespace plx
