#pragma once

// What content from outside may not write into notes: an attribute that holds an action (type
// action: Rule, OnAdd, Edict, DisplayExpression, …), the agent query, or a command that reaches
// outside the program (HTMLExportCommand, AutoFetchCommand). Imports never set them: outside
// files carry names and values; they never put code into a document. Nor does a paste of notes
// that came from another program or from a document that is not allowed to run code. Readers
// ask Refuse for each outside name they would write, and at the end Report adds one document
// error that names each refused attribute once.
//
// Made on the stack for one import or paste, on the thread that does it; owns nothing.

#include <string>
#include <vector>

namespace plx {

class Hypertext;
class Node;

class CodeRefusals {
public:
    // What met the refused names: the error says so.
    enum class Source { kImport, kPaste };

    CodeRefusals(Hypertext const* document, Source source) : document_(document), source_(source) {}

    static bool IsRefusedName(Hypertext const* document, std::string const& name);
    // Whether the name is refused; a refused name is remembered (once) for Report.
    bool Refuse(std::string const& name);
    std::vector<std::string> const& Names() const { return names_; }
    // One document error naming the refused attributes, tied to the note the import or paste
    // went into; nothing when none was refused.
    void Report(Node* target) const;

private:
    Hypertext const* document_;
    Source source_;
    std::vector<std::string> names_;
};

}  // namespace plx
