#pragma once

// Book records that the book library application puts on the pasteboard, read into a note: the
// ISBN, authors, title (also the note's name), publisher, pages, type and identifier as
// attributes, and a cover picture appended to the note's text when its bytes decode as a
// picture. The record is a property list (XML or binary) of one dictionary.
//
// Main thread, like the import that calls it.

#include <string>

namespace plx {

class Node;

class DeliciousMonsterValet {
public:
    static constexpr char const* kFlavor = "com.delicious-monster.library3.attribute-dictionary";

    static char const* Flavor() { return kFlavor; }
    // Writes the record into the note; false when there is no record (nothing, or bytes that
    // are not a property list dictionary).
    bool Import(std::string const& record, Node* note) const;
    // The bytes read as a record (a property list dictionary).
    static bool IsRecord(std::string const& record);
};

}  // namespace plx
