#pragma once

// A note's value of one attribute as text, and whether the note held it itself (for an alias,
// a value it passes on to its original is held where it goes, by the original). Restoring writes
// an own value back and removes the note's own value where it had inherited one, so that the note
// shows the same value and inherits again.

#include <string>
#include <utility>
#include <vector>

namespace plx {

class Node;

class KeptValue {
public:
    KeptValue() = default;
    KeptValue(std::string text, bool own) : text_(std::move(text)), own_(own) {}
    static KeptValue Of(Node const* note, std::string const& attribute);

    std::string const& Text() const { return text_; }
    bool IsOwn() const { return own_; }
    void RestoreTo(Node* note, std::string const& attribute) const;

private:
    std::string text_;
    bool own_ = false;
};

// Every value a note holds itself, as text. Restoring gives the note exactly those own values:
// values it has come to hold since go, and the kept ones are written back where they differ.
class KeptOwnValues {
public:
    KeptOwnValues() = default;
    static KeptOwnValues Of(Node const* note);

    void RestoreTo(Node* note) const;

private:
    // By attribute name, in the note's order.
    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace plx
