#pragma once

// A note's value of one attribute as text, and whether the note held it itself. Restoring writes
// an own value back and removes the note's own value where it had inherited one, so that the note
// shows the same value and inherits again.

#include <string>
#include <utility>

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

}  // namespace plx
