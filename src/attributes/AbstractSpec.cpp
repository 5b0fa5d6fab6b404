/*
 * Writes settings to notes so that a value equal to the inherited one is not stored. The three
 * writers follow the same steps: find the inherited value, store a value that differs from it, and
 * otherwise remove an own value that hides it. The remaining methods read values from a prototype
 * or check that action text compiles.
 */
#include "attributes/AbstractSpec.h"

#include <charconv>

#include "action/Action.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeInheritance.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

// A decimal integer read the way a stream extraction reads one: leading blanks skipped, reading
// stops at the first byte that does not fit; 0 when nothing can be read.
long LeadingInteger(std::string const& text) {
    std::size_t i = 0;
    while (i < text.size() && ascii::IsSpace(text[i])) ++i;
    // std::from_chars does not accept a leading plus, so it is skipped here: "  +42px" gives 42.
    // When nothing can be read or the number does not fit a long, it leaves the 0 set below.
    if (i < text.size() && text[i] == '+') ++i;
    long number = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), number);
    return number;
}

// The text compiles to an action that is valid for the document's root.
bool Compiles(Hypertext* document, std::string const& text) {
    if (text.empty()) return true;
    try {
        std::unique_ptr<Action> action = Action::Create(text);
        // Without a document the action is checked against a null root.
        return action && action->IsValid(document ? document->GetRoot() : nullptr);
    } catch (...) {
        // An exception while compiling or checking means the text is not valid; it does not reach
        // the caller.
        return false;
    }
}

}  // namespace

AbstractSpec::~AbstractSpec() = default;

void AbstractSpec::SetIfNotInherited(Node* note, std::string const& name,
                                     std::string const& value) const {
    if (!note) return;
    // The record's prototype decides, not the one the note has now, so the result does not depend
    // on whether the note has been given it yet.
    std::string const inherited =
        prototype ? prototype->GetString(name) : NodeInheritance(note).GetDefaultValueOf(name);
    if (value != inherited) {
        note->Set(name, value);
        return;
    }
    // The value is the inherited one here. If the prototype has "red" and the note its own "blue",
    // writing "red" removes the "blue". A note that already reads "red" is left untouched.
    if (note->GetString(name) != value) note->Remove(name);
}

void AbstractSpec::SetIfNotInherited(Node* note, std::string const& name, bool value) const {
    if (!note) return;
    // Stays false for a note with neither a record prototype nor a document, so true is then
    // stored as the note's own value.
    bool inherited = false;
    if (prototype)
        inherited = prototype->GetBoolean(name);
    else if (note->GetHypertext())
        inherited = NodeDefaults(note).GetDefaultAsBoolean(name);
    if (value != inherited) {
        note->SetBoolean(name, value);
        return;
    }
    if (note->GetBoolean(name) != value) note->Remove(name);
}

void AbstractSpec::SetIfNotInheritedInt(Node* note, std::string const& name, long value) const {
    if (!note) return;
    long inherited = 0;
    if (prototype)
        inherited = prototype->GetLong(name);
    else if (note->GetHypertext())
        inherited = LeadingInteger(NodeInheritance(note).GetDefaultValueOf(name));
    if (value != inherited) {
        note->SetLong(name, value);
        return;
    }
    // Compared as doubles so that a fraction counts as a difference: an own 3.5 is removed when
    // the inherited and wanted value is 3.
    if (note->GetDouble(name) != static_cast<double>(value)) note->Remove(name);
}

bool AbstractSpec::ToBoolean(std::string const& text) const {
    // The match is exact: "FALSE" and "0" both count as true.
    return !(text.empty() || text == "false" || text == "False");
}

bool AbstractSpec::HasImmediate(Node* note, std::string const& name) const {
    return note && NodeDefaults(note).HasImmediate(name);
}

void AbstractSpec::AdaptToPrototype(PDialog&, Node* prototype, std::string const& name,
                                    std::string& value, int) const {
    if (prototype) value = prototype->GetString(name);
}

void AbstractSpec::AdaptToPrototype(PDialog&, Node* prototype, std::string const& name, bool& value,
                                    int) const {
    if (prototype) value = prototype->GetBoolean(name);
}

void AbstractSpec::AdaptPopupToPrototype(PDialog& dialog, Node* prototype, std::string const& name,
                                         std::string& value, int item) const {
    // Goes through the virtual text form, so a subclass that overrides that one changes popups
    // too.
    AdaptToPrototype(dialog, prototype, name, value, item);
}

bool AbstractSpec::ValidateAction(Hypertext* document, std::string const& text) const {
    return Compiles(document, text);
}

bool AbstractSpec::ValidateQuery(Hypertext* document, std::string const& text) const {
    return Compiles(document, text);
}

void AbstractSpec::SetPrototype(Node* note, Node* prototype) {
    // Only the note is tested, because a null prototype is a valid request to remove the current
    // one.
    if (note) note->SetPrototype(prototype, true);
}

}  // namespace plx
