#pragma once

// A note's value of one attribute as text, and the value the note held itself, if any (for an
// alias, a value it passes on to its original is held where it goes, by the original).
// Restoring writes that very value back (a copy of it: a whole number stays one where text of the
// same digits would differ from the default) and removes the note's own value where it had
// inherited one, so that the note shows the same value and inherits again.

#include <string>
#include <utility>
#include <vector>

#include "attributes/ValueRef.h"

namespace plx {

class Node;

class KeptValue {
public:
    KeptValue() = default;
    static KeptValue Of(Node const* note, std::string const& attribute);

    std::string const& Text() const { return text_; }
    bool IsOwn() const { return bool(own_); }
    void RestoreTo(Node* note, std::string const& attribute) const;

private:
    std::string text_;
    ValueRef own_;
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
