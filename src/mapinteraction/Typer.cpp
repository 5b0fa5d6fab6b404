/*
 * Collects typed characters into a text and asks the tellable to act on it once the typing pauses.
 * Each key restarts both timers, so a quick run of keys leads to one update after the last. The
 * update is skipped when the text is empty or unchanged since the previous one.
 */
#include "mapinteraction/Typer.h"

namespace plx {

bool Typer::KeyDown(char16_t character) {
    StartTimers();
    switch (character) {
        case kEnter:
        case kReturn:
            return false;
        case kEscape:
            Clear();
            return true;
        case kDelete:
            if (tellable_) tellable_->HandleBackspace();
            if (!text_.empty()) text_.pop_back();
            Show();
            needsUpdate_ = true;
            return false;
        case kSpace:
            // A space counts only inside a text that has begun, so the text cannot start with one.
            if (text_.empty()) return false;
            break;
        default:
            break;
    }
    // One byte per key: the controller hands over ASCII only.
    text_.push_back(static_cast<char>(character & 0xFF));
    Show();
    needsUpdate_ = true;
    return true;
}

void Typer::StartTimers() {
    ResetTimers();
    resetTimer_.Start(kResetDelay, [this] { Reset(); });
    updateTimer_.Start(kUpdateDelay, [this] { Update(); });
}

void Typer::ResetTimers() {
    updateTimer_.Invalidate();
    resetTimer_.Invalidate();
}

void Typer::Update() {
    updateTimer_.Invalidate();
    if (text_.empty() || !needsUpdate_) return;
    // Cleared before the call, so a key that arrives during it can ask for another update.
    needsUpdate_ = false;
    if (tellable_) tellable_->DoTypeahead();
}

void Typer::Clear() {
    text_.clear();
    needsUpdate_ = false;
    ResetTimers();
    Show();
}

Typeaheader::Typeaheader(Tellable* client) : client_(client) {
    if (client_) client_->SetTypeahead(this);
    Typing();
}

Typer& Typeaheader::Typing() {
    if (!typer_) {
        typer_ = std::make_unique<Typer>(this);
        typer_->SetTellable(client_);
    }
    return *typer_;
}

}  // namespace plx
