#pragma once

// Type-ahead's choice of a note: candidate names (notes' display names with ASCII letters
// lowercased), a cost of how well a typed text fits each name, and the best candidate. Typing
// "alp" fits "alpha" better than "alphabet", and "ab" fits "axb" (letters in order, gaps cost)
// but hardly "ba".
//
// Costs are unsigned 32-bit sums, lower is better, 0 only for the typed text itself; kMiss marks
// a name the typed letters cannot be found in. The caller lowercases the typed text; bytes are
// compared exactly, so non-ASCII letters match only byte for byte.
//
// Made for one type-ahead step, filled, asked once and thrown away. No lock of its own: fill it
// under the model lock, on one thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plx {

class Node;

class Matcher {
public:
    static constexpr std::uint32_t kMiss = 99999999;

    Matcher() = default;
    virtual ~Matcher() = default;

    // The note under its lowercased display name; the first note added under a name keeps it.
    virtual void Add(Node* note);
    // A candidate name with no note (appended again when already there).
    virtual void Add(std::string const& name);
    // Forgets the candidates; the confidence of the last Find stays.
    virtual void Clear();
    // The best candidate for the typed text, or empty. A tie for the best cost makes the answer
    // not confident; an exact name is answered at once.
    virtual std::string Find(std::string const& typed);
    // The note of the best candidate; none for an empty typed text or a name without a note.
    virtual Node* Choice(std::string const& typed);
    virtual bool IsConfident() const { return confident_; }
    virtual std::uint32_t Score(std::string const& name, std::string const& typed);

    // The ASCII lower-case letter for A to Z; any other byte unchanged.
    static char lc(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

private:
    std::vector<std::string> names_;
    std::map<std::string, Node*> notes_;
    bool confident_ = false;
};

}  // namespace plx
