#pragma once

// Names notes relative to a note: a designator ("parent", "nextSibling", "child[2]"…), a
// "/"-separated path of names (absolute when it begins with "/"), a bare name, or an expression
// whose value is such a path. A designator may be followed by a parenthesised inner path, which
// names the note the designator starts from ("parent(/Inbox/Today)").
//
// `Get` answers one note, `All` a list (it also knows "children", "descendants", "ancestors",
// "siblings" and "all"), `Create` makes the missing notes of a name path. `GetPlain` is for text
// from outside the document (a link, a URL, a field the user typed): it never evaluates, so
// "$Name" or "find(…)" are only names there.
//
// No shared state but the designator list, built once. Runs on whatever thread evaluates; the
// caller holds what the notes need (the model lock for reading them, the main thread for Create).

#include <functional>
#include <string>

#include "model/NodeVector.h"

namespace plx {

class MatchList;
class Node;

class HTPath {
public:
    // Whether a note may appear in an export; the export variant steps past the rest.
    using ExportTest = std::function<bool(Node const*)>;
    // An empty function restores the default, NodeExport::CanBeExported. Not synchronised:
    // install before paths are evaluated.
    static void InstallExportTest(ExportTest test);

    explicit HTPath(std::string const& text);
    HTPath(std::string const& text, bool exportFlag);
    HTPath(HTPath const&) = default;
    HTPath& operator=(HTPath const&) = default;
    virtual ~HTPath();

    std::string const& Path() const { return path_; }
    std::string const& Prefix() const { return prefix_; }
    bool IsExport() const { return export_; }

    virtual Node* Get(Node* note);
    virtual Node* Get(Node* note, MatchList& matches);
    virtual Node* Get(Node const* note, MatchList& matches);
    virtual NodeVector All(Node const* note, MatchList& matches);
    // The note the path names, making the missing notes of a name path as last children at
    // (0, 0) through the note maker (their container's "OnAdd" runs). A step that the action
    // renames gets its name back. Null when nothing could be made.
    virtual Node* Create(Node* note);
    // The note a name path reaches stepping past adornments, making nothing; null when a step
    // is missing.
    virtual Node* Walk(Node* note) const;
    // The deepest note a name path reaches stepping past adornments, making nothing: where
    // Create would begin making notes (the note named, when nothing is missing).
    virtual Node* Reach(Node* note) const;
    virtual void Parse(std::string const& text);

    virtual Node* Next(Node const* note) const;
    virtual Node* Previous(Node const* note) const;
    virtual Node* Child(Node const* note) const;
    // Counts from 0 at the front and from -1 at the back; null past either end.
    virtual Node* Child(Node const* note, long index) const;
    virtual Node* NextSibling(Node const* note) const;
    virtual Node* PrevSibling(Node const* note) const;
    // "." the note, ".." its parent (the root too), else the first child of exactly that name.
    virtual Node* FindChildNamed(Node const* note, std::string const& name) const;
    virtual Node* FindChildNamedNotAdornment(Node const* note, std::string const& name) const;
    virtual Node* ParsePath(Node const* note, std::string const& text) const;
    virtual bool IsExpression(std::string const& text) const;
    // The action language's text value of the text (quotes removed) for the note.
    virtual std::string Evaluate(Node const* note, std::string const& text,
                                 MatchList& matches) const;
    virtual bool Choose(Node const* note, NodeVector& out, MatchList& matches);
    virtual NodeVector ChooseChildren(Node const* note) const;
    virtual NodeVector ChooseDescendants(Node const* note) const;
    virtual NodeVector ChooseAncestors(Node const* note) const;
    virtual NodeVector ChooseSiblings(Node const* note) const;
    virtual NodeVector ChooseAll(Node const* note) const;
    virtual bool IsIndexedChild(std::string const& word) const;
    // The trimmed text between "child[" and the last "]"; empty when there is none.
    virtual std::string ChildIndex(std::string const& word) const;

    static bool IsDesignator(std::string const& word);
    static Node* Get(Node const* note, std::string const& text, MatchList& matches);
    static Node* Get(Node* note, std::string const& text, MatchList& matches);
    static NodeVector All(Node const* note, std::string const& text, MatchList& matches);
    // The note that text names from the note without evaluating anything: no expressions, no
    // bindings, no evaluation context; a child index must be a number.
    static Node* GetPlain(Node const* note, std::string const& text);

private:
    enum class Evaluation { kFull, kNone };
    // What a name walk does at a missing step: fail, stop there, or make the note.
    enum class Making { kNone, kStop, kMake };
    Node* WalkNames(Node* note, Making making) const;
    Node* Resolve(Node const* note, MatchList& matches, Evaluation evaluation);
    Node* Designated(Node const* start, std::string const& word, MatchList& matches,
                     Evaluation evaluation, bool& handled);
    Node* Lookup(Node const* start, std::string const& word) const;
    bool CanBeExported(Node const* note) const;

    std::string path_;
    std::string prefix_;
    bool export_ = false;
};

// The path export templates use: stepping passes over notes that are not exported.
class HTExportPath : public HTPath {
public:
    explicit HTExportPath(std::string const& text) : HTPath(text, true) {}
    ~HTExportPath() override;
};

}  // namespace plx
