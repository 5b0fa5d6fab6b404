#pragma once

// Explodes a note: one new note per piece of its text, gathered in a new container "exploded
// notes" inside it, all within one change batch. The source's own text is left as it was and no
// undo record is made. The popover's explode command calls this with its exploder and the text
// of its action field.

#include <string>

namespace plx {

class Node;
class PlxExploder;

// The container made, or null when the exploder is not valid or no container could be made.
// A non-empty action text is applied to every new note it is valid for, and becomes the
// container's "OnAdd".
Node* ExplodeNote(PlxExploder& exploder, std::string const& actionText);

}  // namespace plx
