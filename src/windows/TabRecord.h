#pragma once

// The "tab" element of a window's "tabs": one tab's selected flag and its whole view state, in a
// fixed order of attributes. Writing and reading agree attribute by attribute, except that a
// missing "splitRatio" reads as 0.5, colours that are missing or no colour keep the defaults, and
// "selected" decides which tab is selected instead of being kept in the state. `sortDirection`
// is not stored.
//
// Numbers from a file are taken as they come with three exceptions, so that a damaged or hostile
// file cannot hand the views a number they cannot draw with: a number that is not finite reads as
// its default, a "scale" not above 0 reads as 0 (not set), and "splitRatio" is kept to 0..1.

#include <memory>
#include <string>
#include <string_view>

#include "model/NodeVector.h"
#include "windows/ViewState.h"

namespace plx {

class Hypertext;
class XMLItem;
class XMLWriter;

struct TabRecord {
    std::shared_ptr<ViewState> state;
    bool selected = false;
};

// A copy of the state, policies included.
std::shared_ptr<ViewState> CopyOf(ViewState const& state);

// Opens "tab", writes its attributes and closes it as an empty element (then a line end). A tab
// without a state writes the attributes of a new one.
void WriteTab(XMLWriter& writer, ViewState const* state, bool selected);

// The state a "tab" element describes, its notes looked up in the document (none found: null),
// made with the table of policies.
TabRecord ReadTab(XMLItem const& tab, Hypertext const* document,
                  std::shared_ptr<ViewState::PolicyTable const> table = {});

// Each note's ID followed by one blank.
std::string NoteListString(NodeVector const& notes);
// Reads IDs until the first piece that is no number; IDs that name no note are dropped.
NodeVector NotesFromString(std::string_view text, Hypertext const* document);

}  // namespace plx
