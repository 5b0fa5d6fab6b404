#pragma once

// Type-ahead: keys typed while no text field has the focus collect into a short text that is
// shown at once, acted on by the client 0.75 seconds after the last key, and forgotten 3 seconds
// after it (or on Escape).
//
// Typer keeps the text and the two timers and reports to its client (Tellable); Typeaheader is
// the wrapper that code reaching the typer through virtual operations holds.
//
// Main thread only; the timers fire on the main queue.

#include <memory>
#include <string>

#include "platform/core/Timer.h"

namespace plx {

class Typeaheader;

// The type-ahead's client.
class Tellable {
public:
    virtual ~Tellable() = default;
    virtual void SetTypeahead(Typeaheader* /*typeahead*/) {}
    // The text changed or was cleared: show it.
    virtual void ShowTypeahead() = 0;
    // Typing paused with new text: act on it.
    virtual void DoTypeahead() = 0;
    virtual void HandleBackspace() {}
    virtual void ClearTypeahead() {}
};

class Typer {
public:
    static constexpr platform::Clock::Interval kUpdateDelay{0.75};
    static constexpr platform::Clock::Interval kResetDelay{3.0};
    // Character codes the typer treats apart.
    static constexpr char16_t kEnter = 3;
    static constexpr char16_t kReturn = 13;
    static constexpr char16_t kEscape = 27;
    static constexpr char16_t kSpace = 32;
    static constexpr char16_t kDelete = 127;

    explicit Typer(Typeaheader* wrapper = nullptr) : typer_(wrapper) {}
    Typer(Typer const&) = delete;
    Typer& operator=(Typer const&) = delete;

    // Restarts both timers, then takes the key; answers whether it was consumed.
    bool KeyDown(char16_t character);
    void StartTimers();
    void ResetTimers();
    // The update timer fired: the client acts on new text.
    void Update();
    void Reset() { Clear(); }
    // Forgets the text and the timers; the client shows that nothing is typed.
    void Clear();
    // From the first key until the text is forgotten.
    bool IsActive() const { return resetTimer_.IsArmed(); }

    std::string const& StringValue() const { return text_; }
    bool NeedsUpdate() const { return needsUpdate_; }
    Typeaheader* Wrapper() const { return typer_; }
    Tellable* GetTellable() const { return tellable_; }
    void SetTellable(Tellable* tellable) { tellable_ = tellable; }

private:
    void Show() {
        if (tellable_) tellable_->ShowTypeahead();
    }

    Typeaheader* typer_;
    Tellable* tellable_ = nullptr;
    std::string text_;
    bool needsUpdate_ = false;
    platform::Timer updateTimer_;
    platform::Timer resetTimer_;
};

// The typer behind virtual operations; tells its client it is the client's type-ahead.
class Typeaheader {
public:
    explicit Typeaheader(Tellable* client);
    virtual ~Typeaheader() = default;
    Typeaheader(Typeaheader const&) = delete;
    Typeaheader& operator=(Typeaheader const&) = delete;

    // The typed text; empty when there is none.
    virtual std::string Get() const { return typer_ ? typer_->StringValue() : std::string(); }
    virtual bool empty() const { return Get().empty(); }
    virtual void Clear() { Typing().Clear(); }
    virtual void Update() { Typing().Update(); }
    virtual bool Typeahead(char16_t character) { return Typing().KeyDown(character); }
    virtual void WaitingTime(unsigned int /*milliseconds*/) {}
    Typer& Typing();

private:
    Tellable* client_;
    std::unique_ptr<Typer> typer_;
};

}  // namespace plx
