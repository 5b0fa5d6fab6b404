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
    friend class KeptOwnValues;

    // Writes the very value kept (its text where it cannot be kept as a value).
    void WriteBack(Node* note, std::string const& attribute) const;

    std::string text_;
    ValueRef own_;
};

// Every value a note holds itself (a copy, with its text). Restoring gives the note exactly those
// own values: values it has come to hold since go, and the kept ones are written back where they
// differ in text or in kind.
class KeptOwnValues {
public:
    KeptOwnValues() = default;
    static KeptOwnValues Of(Node const* note);

    void RestoreTo(Node* note) const;

private:
    // The values the note holds itself, by name, each a copy with its text.
    static std::vector<std::pair<std::string, KeptValue>> OwnValues(Node const* note);

    // By attribute name, in the note's order.
    std::vector<std::pair<std::string, KeptValue>> values_;
};

}  // namespace plx
