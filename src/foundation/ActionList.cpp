/*
 * Splits an action's text into statements with the inherited loop run over ActionListParser; Set
 * replaces the items, Add appends.
 */
#include "foundation/ActionList.h"

#include "foundation/ActionListParser.h"

namespace plx {

ActionList::ActionList(bool allowEmpty) : ArgList(allowEmpty) {}

// Only allowEmpty goes to the base, whose text constructor would split with ArgListParser and cut
// inside braces.
ActionList::ActionList(std::string_view text, char separator, bool allowEmpty)
    : ArgList(allowEmpty) {
    if (!text.empty()) Set(text, separator);
}

void ActionList::Set(std::string_view text, char separator) {
    Clear();
    Add(text, separator);
}

void ActionList::Add(std::string_view text, char separator) {
    AddSplit<ActionListParser>(text, separator);
}

}  // namespace plx
