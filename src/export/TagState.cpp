/*
 * A small state machine, stepped by Scan, that tracks a tagged region. For "<code>x</code>" it
 * opens at unit 0, passes ">" at 5, enters the body at 6, starts closing at 7 and is outside again
 * on the ">" at 13.
 */
#include "export/TagState.h"

namespace plx {

TagState::TagState(std::string open, std::string close)
    : open_(std::move(open)), close_(std::move(close)) {}

bool TagState::BeginsWith(std::u16string_view text, size_t position, std::string const& pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (position + i >= text.size()) return true;
        if (text[position + i] != static_cast<unsigned char>(pattern[i])) return false;
    }
    return true;
}

void TagState::Scan(std::u16string_view text, size_t position) {
    if (position >= text.size()) return;
    char16_t const c = text[position];
    switch (state_) {
    case State::kOutside:
        if (BeginsWith(text, position, open_)) state_ = State::kOpeningTag;
        break;
    case State::kOpeningTag:
        if (c == u'>') state_ = State::kOpened;
        break;
    case State::kOpened:
        // Tested here too, so an empty region goes straight to its closing tag without a body.
        state_ = BeginsWith(text, position, close_) ? State::kClosingTag : State::kBody;
        break;
    case State::kBody:
        if (BeginsWith(text, position, close_)) state_ = State::kClosingTag;
        break;
    case State::kClosingTag:
        if (c == u'>') state_ = State::kOutside;
        break;
    }
}

// Moves the state along as it goes, so the caller resumes Scan at the returned position and does
// not repeat the units passed.
size_t TagState::EndOfTag(std::u16string_view text, size_t position) {
    if (!Inside()) return position;
    while (position < text.size() && Inside()) {
        Scan(text, position);
        ++position;
    }
    return position;
}

}  // namespace plx
