/*
 * Ranks candidate names against a typed text by summed cost. Adding fills a list of names, which
 * the search walks in order, and a map that turns the winning name back into its note. The search
 * keeps the cheapest name, the earlier one on a tie.
 */
#include "model/Matcher.h"

#include "model/NodeText.h"

namespace plx {

void Matcher::Add(Node* note) {
    std::string name = NodeText(note).DisplayName();
    for (char& c : name) c = lc(c);
    auto const found = notes_.find(name);
    if (found != notes_.end() && found->second) return;
    Add(name);
    // Must follow the other Add, which resets the entry to null.
    notes_[name] = note;
}

void Matcher::Add(std::string const& name) {
    names_.push_back(name);
    notes_[name] = nullptr;
}

void Matcher::Clear() {
    names_.clear();
    notes_.clear();
}

std::uint32_t Matcher::Score(std::string const& name, std::string const& typed) {
    if (typed.empty()) return static_cast<std::uint32_t>(name.size());
    if (name.empty()) return kMiss;
    auto const gapCost = [](std::size_t position) {
        return static_cast<std::uint32_t>((position != 0 ? 100 : 0) + position);
    };
    std::size_t const p = name.find(typed);
    if (p != std::string::npos) {
        return gapCost(p) + static_cast<std::uint32_t>(name.size() - p - typed.size());
    }
    // Not there in one piece: the first typed letter is taken at its earliest place and the rest
    // scored on what follows, so "ab" in "axb" costs 0 + 101 = 101. A miss further on keeps the
    // sum at kMiss or above, which Find never picks.
    std::size_t const i = name.find(typed.front());
    if (i == std::string::npos) return kMiss;
    return gapCost(i) + Score(name.substr(i + 1), typed.substr(1));
}

std::string Matcher::Find(std::string const& typed) {
    confident_ = true;
    std::string best;
    std::uint32_t bestCost = kMiss;
    for (std::string const& name : names_) {
        if (name.size() < typed.size()) continue;
        std::uint32_t const cost = Score(name, typed);
        if (cost == 0) return name;
        if (cost < bestCost) {
            best = name;
            bestCost = cost;
            confident_ = true;
        } else if (cost == bestCost) {
            confident_ = false;
        }
    }
    return best;
}

Node* Matcher::Choice(std::string const& typed) {
    if (typed.empty()) return nullptr;
    std::string const name = Find(typed);
    // No candidate fitted: a note whose display name is empty (a separator) is no answer.
    if (name.empty()) return nullptr;
    auto const found = notes_.find(name);
    return found != notes_.end() ? found->second : nullptr;
}

}  // namespace plx
