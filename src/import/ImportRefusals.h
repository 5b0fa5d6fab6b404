#pragma once

// What an import may not write into notes: an attribute that holds an action (type action: Rule,
// OnAdd, Edict, DisplayExpression, …), the agent query, or a command that reaches outside the
// program (HTMLExportCommand, AutoFetchCommand). Outside files carry names and values; they never
// put code into a document. Readers ask IsRefused for each outside name they would write, and at
// the end Report adds one document error that names each refused attribute once.
//
// Made on the stack for one import, on the thread of the import; owns nothing.

#include <string>
#include <vector>

namespace plx {

class Hypertext;
class Node;

class ImportRefusals {
public:
    explicit ImportRefusals(Hypertext const* document) : document_(document) {}

    static bool IsRefusedName(Hypertext const* document, std::string const& name);
    // Whether the name is refused; a refused name is remembered (once) for Report.
    bool Refuse(std::string const& name);
    std::vector<std::string> const& Names() const { return names_; }
    // One document error naming the refused attributes, tied to the note the import went into;
    // nothing when none was refused.
    void Report(Node* target) const;

private:
    Hypertext const* document_;
    std::vector<std::string> names_;
};

}  // namespace plx
