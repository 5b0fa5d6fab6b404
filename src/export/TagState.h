#pragma once

// Follows a text one UTF-16 code unit at a time and tells whether the position lies inside a
// region that an opening tag pattern ("<code") begins and a closing pattern ("</code") ends. The
// entity filter uses it so that markup typed inside a code element shows as text.
//
// States: 0 outside, 1 inside the opening tag, 2 just after the opening tag's ">", 3 in the
// region's body, 4 inside the closing tag. A region whose closing pattern never comes lasts to
// the end of the text. A plain value for one scan; no locks.

#include <cstddef>
#include <string>
#include <string_view>

namespace plx {

class TagState {
public:
    enum class State { kOutside = 0, kOpeningTag = 1, kOpened = 2, kBody = 3, kClosingTag = 4 };

    TagState(std::string open, std::string close);

    // Advances by the unit at `position` of `text`; called once for every position, in order,
    // before the caller looks at that unit.
    void Scan(std::u16string_view text, size_t position);
    // When inside: scans forward from `position` until outside or at the end, and answers the
    // position after the last unit scanned; otherwise `position` unchanged.
    size_t EndOfTag(std::u16string_view text, size_t position);

    bool Inside() const { return state_ != State::kOutside; }
    bool InBody() const { return state_ == State::kBody; }
    State Current() const { return state_; }

private:
    // The units from `position` begin with the pattern; a text ending part-way matches too.
    static bool BeginsWith(std::u16string_view text, size_t position, std::string const& pattern);

    State state_ = State::kOutside;
    std::string open_;
    std::string close_;
};

}  // namespace plx
