#pragma once

// A walk over a subtree in outline order that keeps its own stack instead of using the call
// stack, so an outline of any depth is walked as safely as a flat one.
//
// `enter` is called on each note reached and answers whether the walk goes inside it; `leave`
// is called on each note entered once everything inside it is done (at once for a note without
// sons). A note not entered is passed over with everything inside it. Sons and brothers are read
// as the walk reaches them, as a recursive walk would read them: a note that `enter` or `leave`
// moves away from ahead of the walk is not reached, and a note entered that moves away ends the
// walk of its brothers. Sons are taken eldest first, or youngest first where a walk undoes one
// that went the other way.

#include <vector>

namespace plx {

enum class SonOrder { kEldestFirst, kYoungestFirst };

template <class T, class Enter, class Leave>
void WalkSubtree(T* top, Enter const& enter, Leave const& leave,
                 SonOrder order = SonOrder::kEldestFirst) {
    bool const eldestFirst = order == SonOrder::kEldestFirst;
    auto firstSon = [eldestFirst](T* note) {
        return eldestFirst ? note->Son() : note->YoungestSon();
    };
    auto next = [eldestFirst](T* note) {
        return eldestFirst ? note->Brother() : note->ElderBrother();
    };
    std::vector<T*> entered;
    T* note = top;
    while (note) {
        bool const inside = enter(note);
        if (inside && firstSon(note)) {
            entered.push_back(note);
            note = firstSon(note);
            continue;
        }
        if (inside) leave(note);
        while (!entered.empty() && !next(note)) {
            note = entered.back();
            entered.pop_back();
            leave(note);
        }
        note = entered.empty() ? nullptr : next(note);
    }
}

}  // namespace plx
