/*
 * Resolves a path text (a designator, a slash path, a name or an expression) to notes, starting
 * from a given note. Parse splits off a parenthesised inner path at construction; Resolve runs
 * that first, then bindings and expressions, then Designated for the reserved words and Lookup for
 * names. All goes through Choose, which handles lists and list words and leaves single notes to
 * Get. Create, Walk and Reach share WalkNames, which follows child names and differs by what
 * happens at a missing one.
 */
#include "model/HTPath.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>

#include "action/Action.h"
#include "action/MatchList.h"
#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "foundation/ThreadRandom.h"
#include "model/ActionContext.h"
#include "model/AdornmentList.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeFinder.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

HTPath::ExportTest& InstalledExportTest() {
    static HTPath::ExportTest test;
    return test;
}

// Searches take const notes but answer notes the caller may change, so the start note itself needs
// this cast when it is the answer.
Node* Mutable(Node const* note) { return const_cast<Node*>(note); }

bool StartsWith(std::string const& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// Words a parenthesised inner path may follow: the designators, the spellings Get also takes,
// and the list designators of All.
bool TakesInnerPath(std::string const& word) {
    static std::set<std::string> const more = {
        "..",         ".",          "previoussibling", "lastchild",   "children",
        "descendant", "descendent", "descendants",     "descendents", "ancestor",
        "ancestors",  "sibling",    "siblings",        "all"};
    if (HTPath::IsDesignator(word) || more.count(word)) return true;
    // The closing bracket must come before the parenthesis: "child[2](parent)" takes an inner
    // path, while in "child[$F(x)]" the parenthesis belongs to the index and the text stays whole.
    return StartsWith(word, "child[") && word.find(']') != std::string::npos;
}

bool IsListDesignator(std::string const& word) {
    static std::set<std::string> const lists = {
        "children", "child",     "descendant", "descendent", "descendants", "descendents",
        "ancestor", "ancestors", "sibling",    "siblings",   "all"};
    return lists.count(word) > 0;
}

// A whole signed number, else 0.
long ReadIndex(std::string const& text) {
    if (text.empty()) return 0;
    // strtol stops at the first character it cannot use, so "12" gives 12 and "12a" gives 0. As a
    // child index, 0 means the first child.
    char* end = nullptr;
    long const n = std::strtol(text.c_str(), &end, 10);
    return (end && *end == '\0') ? n : 0;
}

}  // namespace

void HTPath::InstallExportTest(ExportTest test) { InstalledExportTest() = std::move(test); }

HTPath::HTPath(std::string const& text) : HTPath(text, false) {}

HTPath::HTPath(std::string const& text, bool exportFlag) : export_(exportFlag) { Parse(text); }

HTPath::~HTPath() = default;
HTExportPath::~HTExportPath() = default;

// Case counts, and this is not the full list Designated knows: "lastchild" and ".." are listed in
// TakesInnerPath. A new spelling in Designated needs a place in one of the two sets before it can
// take an inner path.
bool HTPath::IsDesignator(std::string const& word) {
    static std::set<std::string> const designators = {
        "parent",       "grandparent", "child",       "lastChild",       "nextSibling",
        "nextsibling",  "prevSibling", "prevsibling", "previousSibling", "firstSibling",
        "firstsibling", "lastSibling", "lastsibling", "previous",        "next",
        "this",         "cover",       "agent",       "current",         "that",
        "destination",  "source",      "adornment",   "original",        "randomChild",
        "randomchild"};
    return designators.count(word) > 0;
}

// Paths read from the inside out: "parent(child)" gives prefix_ "child" and path_ "parent",
// meaning the parent of the note's child.
void HTPath::Parse(std::string const& text) {
    prefix_.clear();
    // Kept whole and untrimmed, since parentheses in an expression are its own.
    if (IsExpression(text)) {
        path_ = text;
        return;
    }
    std::string const t = Parser::Trim(text);
    size_t const open = t.find('(');
    // The last closing parenthesis matches the first opening one, so "parent(child(next))" leaves
    // "child(next)" for the inner path to split again.
    size_t const close = t.rfind(')');
    // Split only after a word that takes an inner path, so that a name holding parentheses
    // ("Budget (2024)") stays a name.
    if (!t.empty() && t.front() != '/' && open != std::string::npos && close != std::string::npos &&
        open < close && TakesInnerPath(Parser::Trim(t.substr(0, open)))) {
        prefix_ = t.substr(open + 1, close - open - 1);
        path_ = Parser::Trim(t.substr(0, open));
        return;
    }
    path_ = t;
}

bool HTPath::IsExpression(std::string const& text) const {
    if (text.empty()) return false;
    char const first = text.front();
    if (first == '$' || first == '"' || first == '\'') return true;
    return StartsWith(Parser::Trim(text), "find(");
}

bool HTPath::CanBeExported(Node const* note) const {
    // An installed test replaces the NodeExport rule entirely.
    ExportTest const& test = InstalledExportTest();
    return test ? test(note) : NodeExport(note).CanBeExported();
}

Node* HTPath::Next(Node const* note) const {
    if (!note || note->Invalid()) return nullptr;
    if (!export_) return note->Next();
    // When exporting, notes below this one that cannot be exported are passed over, but the first
    // such note outside its descendants ends the search with null.
    for (Node* n = note->Next(); n; n = n->Next()) {
        if (CanBeExported(n)) return n;
        if (!n->IsDescendedFrom(note)) return nullptr;
    }
    return nullptr;
}

Node* HTPath::Previous(Node const* note) const {
    if (!note || note->Invalid()) return nullptr;
    Node* p = note->Previous();
    // Looks back one note only: when exporting, a previous note that cannot be exported gives
    // null, not the one before it.
    if (!export_ || !p) return p;
    return CanBeExported(p) ? p : nullptr;
}

Node* HTPath::NextSibling(Node const* note) const {
    if (!note || note->Invalid()) return nullptr;
    Node* n = note->Brother();
    while (export_ && n && !CanBeExported(n)) n = n->Brother();
    return n;
}

Node* HTPath::PrevSibling(Node const* note) const {
    if (!note || note->Invalid()) return nullptr;
    Node* n = note->ElderBrother();
    while (export_ && n && !CanBeExported(n)) n = n->ElderBrother();
    return n;
}

Node* HTPath::Child(Node const* note) const { return note ? note->Son() : nullptr; }

// Counts from 0 at the front and from -1 at the back. Index 2 takes two NextSibling steps to the
// third child; -1 takes none and answers the last child; -2 takes one PrevSibling step. Running
// off either end gives null.
Node* HTPath::Child(Node const* note, long index) const {
    if (!note || !note->Son()) return nullptr;
    Node* n = note->Son();
    if (note->Invalid() || index == 0) return n;
    if (index > 0) {
        for (long i = 0; i < index && n; ++i) n = NextSibling(n);
        return n;
    }
    n = note->YoungestSon();
    for (long i = 0; i < -index - 1 && n; ++i) n = PrevSibling(n);
    return n;
}

namespace {

enum class Adornments { kCount, kPassOver };

// Names must match exactly, and among children of the same name the first in order wins. "." and
// ".." are steps too, so "../B" names a sibling.
Node* ChildNamed(Node const* note, std::string const& name, Adornments adornments) {
    if (!note) return nullptr;
    if (name == ".") return Mutable(note);
    if (name == "..") return note->Father();
    for (Node* n = note->Son(); n; n = n->Brother())
        if (n->Name() == name && !(adornments == Adornments::kPassOver && n->IsAdornment()))
            return n;
    return nullptr;
}

}  // namespace

Node* HTPath::FindChildNamed(Node const* note, std::string const& name) const {
    return ChildNamed(note, name, Adornments::kCount);
}

Node* HTPath::FindChildNamedNotAdornment(Node const* note, std::string const& name) const {
    return ChildNamed(note, name, Adornments::kPassOver);
}

// Follows child names separated by slashes. An empty first item, from a leading slash, starts at
// the root, and a later empty item, from a trailing slash, ends the walk where it stands. A
// missing name gives null.
Node* HTPath::ParsePath(Node const* note, std::string const& text) const {
    if (!note) return nullptr;
    ArgList const items(text, '/', true);
    if (items.size() == 0) return nullptr;
    // A relative path's first name is a step too: "A/B" is the child B of the child A.
    auto it = items.begin();
    Node* at = Mutable(note);
    if (it->empty()) {
        at = note->Root();
        ++it;
    }
    for (; it != items.end(); ++it) {
        if (it->empty()) return at;
        at = FindChildNamed(at, *it);
        if (!at) return nullptr;
    }
    // The root holds the document's notes and is not one a path may name, so "/" finds nothing.
    return (at && at->IsRoot()) ? nullptr : at;
}

bool HTPath::IsIndexedChild(std::string const& word) const { return !ChildIndex(word).empty(); }

// Takes what lies between "child[" and the last bracket, so the index may contain brackets itself:
// "child[ 2 ]" gives "2". "child[]" gives an empty text, which makes IsIndexedChild false and
// leaves the word to the name lookup.
std::string HTPath::ChildIndex(std::string const& word) const {
    if (!StartsWith(word, "child[")) return {};
    size_t const close = word.rfind(']');
    if (close == std::string::npos || close < 6) return {};
    return Parser::Trim(word.substr(6, close - 6));
}

std::string HTPath::Evaluate(Node const* note, std::string const& text, MatchList& matches) const {
    return Action::Evaluate(note, Parser::TrimQuotes(text), matches, true);
}

// Goes from near to far: a path from the start note, then a child whose whole name is the word,
// then NodeFinder. The second step finds a child named "A/B", which ParsePath would split.
Node* HTPath::Lookup(Node const* start, std::string const& word) const {
    if (Node* n = ParsePath(start, word)) return n;
    if (Node* n = FindChildNamed(start, word)) return n;
    return NodeFinder(start).FindNodeNamed(word);
}

Node* HTPath::Get(Node* note) {
    MatchList matches;
    return Get(note, matches);
}

Node* HTPath::Get(Node* note, MatchList& matches) {
    return Get(static_cast<Node const*>(note), matches);
}

Node* HTPath::Get(Node const* note, MatchList& matches) {
    return Resolve(note, matches, Evaluation::kFull);
}

// Resolves without bindings, expressions or action context. Words such as "agent" and "that" are
// then looked up as names, and an index that is no number reads as 0, the first child.
Node* HTPath::GetPlain(Node const* note, std::string const& text) {
    HTPath path(text);
    MatchList none;
    return path.Resolve(note, none, Evaluation::kNone);
}

Node* HTPath::Resolve(Node const* note, MatchList& matches, Evaluation evaluation) {
    if (!note || !note->IsValid()) return nullptr;
    Node const* start = note;
    if (!prefix_.empty()) {
        HTPath inner(prefix_);
        // An inner path that finds nothing leaves the original note as the start, so
        // "parent(child)" on a childless note answers that note's own parent. Choose treats the
        // same case differently and yields no notes.
        if (Node* n = inner.Resolve(note, matches, evaluation)) start = n;
    }
    std::string word = Parser::Trim(path_);
    if (evaluation == Evaluation::kFull) {
        // The bound value takes the word's place before the tests below, so it may itself be an
        // expression or a designator.
        if (matches.HasBinding(word)) word = matches.Lookup(word);
        if (IsExpression(word)) {
            // A note with the expression's text as its name, quotes aside, comes before
            // evaluation, so a quoted name finds its note directly.
            if (Node* n = NodeFinder(start).FindNodeNamed(Parser::TrimQuotes(word))) return n;
            // The result goes on as an ordinary word: an expression that yields "parent" acts as
            // that designator.
            word = Evaluate(start, word, matches);
        }
    }
    // Separates a reserved word that has no note from a word that is not reserved. "parent" on a
    // top-level note ends in null even if some note is called "parent"; only unhandled words go on
    // to Lookup.
    bool handled = false;
    Node* found = Designated(start, word, matches, evaluation, handled);
    return handled ? found : Lookup(start, word);
}

Node* HTPath::Designated(Node const* start, std::string const& word, MatchList& matches,
                         Evaluation evaluation, bool& handled) {
    handled = true;
    Node* parent = start->Father();
    if (word == "parent" || word == "..") {
        // The root is hidden from paths, so a top-level note has no parent here; "grandparent"
        // applies the same test one level higher.
        return (start->IsRoot() || !parent || parent->IsRoot()) ? nullptr : parent;
    }
    if (word == "grandparent") {
        if (start->IsRoot() || !parent || parent->IsRoot()) return nullptr;
        Node* grand = parent->Father();
        return (!grand || grand->IsRoot()) ? nullptr : grand;
    }
    if (word == "child") return Child(start);
    if (IsIndexedChild(word)) {
        std::string index = ChildIndex(word);
        // A number is its own value; anything else is an expression to evaluate.
        bool const number = std::to_string(ReadIndex(index)) == index;
        // The number test compares text after a round trip: "-1" comes back as "-1" and is used
        // directly, while "007" comes back as "7" and is evaluated.
        if (evaluation == Evaluation::kFull && !number) index = Evaluate(start, index, matches);
        return Child(start, ReadIndex(Parser::Trim(index)));
    }
    if (word == "nextsibling" || word == "nextSibling") return NextSibling(start);
    if (word == "prevsibling" || word == "prevSibling" || word == "previoussibling" ||
        word == "previousSibling")
        return PrevSibling(start);
    if (word == "lastchild" || word == "lastChild") return start->YoungestSon();
    if (word == "firstsibling" || word == "firstSibling")
        return (start->IsRoot() || !parent) ? nullptr : parent->Son();
    if (word == "lastsibling" || word == "lastSibling")
        return (start->IsRoot() || !parent) ? nullptr : parent->YoungestSon();
    if (word == "previous") return Previous(start);
    if (word == "next") return Next(start);
    if (word == "this" || word == ".") return Mutable(start);
    if (word == "cover") {
        Hypertext* document = start->GetHypertext();
        return document ? document->FirstNode() : nullptr;
    }
    if (word == "original") return Mutable(start->GetOriginal());
    if (word == "randomchild" || word == "randomChild") {
        Node* n = start->Son();
        // A childless note answers itself, not null.
        if (!n) return Mutable(start);
        // The fraction is scaled by the number of children and counted down one sibling at a time:
        // 4 children and 0.6 give 2.4, then 1.4, then 0.4, which stops at the third child. The
        // Brother test keeps the walk from passing the last one.
        double x = start->ChildCount() * ThreadRandom::Fraction();
        while (x > 1.0 && n->Brother()) {
            n = n->Brother();
            x -= 1.0;
        }
        return n;
    }
    if (evaluation == Evaluation::kFull) {
        ActionContext const* context = &matches.CurrentContext();
        Node* named = nullptr;
        if (word == "agent" && context) named = context->CurrentAgent();
        if (word == "current" && context) named = context->CurrentExport();
        if (word == "that") {
            // The match list's own "that" comes before the one in the action context.
            named = matches.CurrentThat();
            if (!named && context) named = context->CurrentThat();
        }
        if (word == "destination" && context) named = context->CurrentDestination();
        if (word == "source" && context) named = context->CurrentSource();
        if (named) return named;
        if (word == "adornment") {
            // Asks the match list, then the action context, then the start note's adornment list.
            // The last answer is final even when null: unlike the words above, "adornment" is not
            // looked up as a name.
            if (Node* a = matches.CurrentAdornment()) return a;
            if (context && context->CurrentAdornment()) return context->CurrentAdornment();
            return AdornmentList(start).FindAdornment();
        }
    }
    // "agent", "current", "that", "destination" and "source" with nothing to name, and any other
    // word, are looked up as names.
    handled = false;
    return nullptr;
}

NodeVector HTPath::All(Node const* note, MatchList& matches) {
    NodeVector result;
    if (!note || note->Invalid()) return result;
    // The boolean is not needed here; a path that is not understood leaves the result empty.
    Choose(note, result, matches);
    return result;
}

// True means the path was understood, which can still leave `out` empty, as for "children" of a
// childless note.
bool HTPath::Choose(Node const* note, NodeVector& out, MatchList& matches) {
    if (!note || note->Invalid()) return false;
    // Quotes come off the working copy only; path_ keeps them, so the later IsExpression test
    // still recognises a quoted path.
    std::string word = Parser::TrimQuotes(Parser::Trim(path_));
    if (matches.HasBinding(word)) word = matches.Lookup(word);
    Node const* start = note;
    if (!prefix_.empty()) {
        HTPath inner(prefix_);
        start = inner.Get(note, matches);
        // With no inner note there is nothing to start from, but a list word or a list of items
        // still counts as understood.
        if (!start) return IsListDesignator(word) || ArgList(word, ';').size() >= 2;
    }
    auto chooseEach = [&](std::string const& text) {
        ArgList const items(text, ';');
        // One item is no list. Accepting it would make All call Choose again with the same text,
        // without end.
        if (items.size() < 2) return false;
        for (std::string const& item : items) {
            // Each item is a full path of its own, so "children;parent" joins both results in the
            // order written.
            NodeVector const some = HTPath(item).All(start, matches);
            out.insert(out.end(), some.begin(), some.end());
        }
        return true;
    };
    if (chooseEach(word)) return true;
    if (IsExpression(path_)) {
        // Existing notes come before evaluation, as in Resolve: a path from the start, then a note
        // of that name.
        if (Node* n = ParsePath(start, word)) {
            out.push_back(n);
            return true;
        }
        if (Node* n = NodeFinder(start).FindNodeNamed(word)) {
            out.push_back(n);
            return true;
        }
        word = Evaluate(start, word, matches);
        // An expression may yield a list, so the value is split again; a single value goes on to
        // the list words and the final Get.
        if (chooseEach(word)) return true;
    }
    if (word == "children" || word == "child") {
        out = ChooseChildren(start);
        return true;
    }
    if (word == "descendant" || word == "descendent" || word == "descendants" ||
        word == "descendents") {
        out = ChooseDescendants(start);
        return true;
    }
    if (word == "ancestor" || word == "ancestors") {
        out = ChooseAncestors(start);
        return true;
    }
    if (word == "sibling" || word == "siblings") {
        out = ChooseSiblings(start);
        return true;
    }
    if (word == "all") {
        out = ChooseAll(start);
        return true;
    }
    // Parsed anew because the word may come from a binding or an evaluation and hold an inner path
    // of its own. It starts from the note that prefix_ already found.
    if (Node* n = HTPath(word).Get(start, matches)) {
        out.push_back(n);
        return true;
    }
    return false;
}

NodeVector HTPath::ChooseChildren(Node const* note) const {
    NodeVector result;
    // An alias shows the children of the note it stands for, so the walk starts from the original.
    Node const* original = note->GetOriginal();
    for (Node* n = original->Son(); n; n = n->Brother())
        if (!n->IsAdornment()) result.push_back(n);
    return result;
}

namespace {

// Lists each child followed by its own descendants, adornments included. `own` holds what this
// call has gathered, and duplicates are sought only there: with children A, B and an alias of A,
// the alias is skipped, but an alias standing before A is listed along with A.
void AppendDescendants(Node const* note, NodeVector& result) {
    NodeVector own;
    for (Node* n = note->GetOriginal()->Son(); n; n = n->Brother()) {
        Node const* original = n->GetOriginal();
        bool const listed = std::find(own.begin(), own.end(), n) != own.end() ||
                            std::find(own.begin(), own.end(), original) != own.end();
        if (listed) continue;
        own.push_back(n);
        // An alias is listed but not entered. It may stand for a note above it, and going in would
        // then never end.
        if (!n->IsAlias()) AppendDescendants(n, own);
    }
    result.insert(result.end(), own.begin(), own.end());
}

}  // namespace

NodeVector HTPath::ChooseDescendants(Node const* note) const {
    NodeVector result;
    AppendDescendants(note, result);
    return result;
}

// Nearest first, without the root: for C inside B inside top-level A, the result is B, then A.
NodeVector HTPath::ChooseAncestors(Node const* note) const {
    NodeVector result;
    for (Node* n = note->IsRoot() ? nullptr : note->Father(); n && !n->IsRoot(); n = n->Father())
        result.push_back(n);
    return result;
}

// The note itself is among its siblings unless it is an adornment. Top-level notes have siblings
// too, since the root is their father.
NodeVector HTPath::ChooseSiblings(Node const* note) const {
    NodeVector result;
    if (note->IsRoot() || !note->Father()) return result;
    for (Node* n = note->Father()->Son(); n; n = n->Brother())
        if (!n->IsAdornment()) result.push_back(n);
    return result;
}

NodeVector HTPath::ChooseAll(Node const* note) const {
    NodeVector result;
    Node* root = note->Root();
    // Starts below the root and follows Next to the end, with no filter for adornments or aliases.
    for (Node* n = root ? root->Son() : nullptr; n; n = n->Next()) result.push_back(n);
    return result;
}

Node* HTPath::Get(Node const* note, std::string const& text, MatchList& matches) {
    return HTPath(text).Get(note, matches);
}

Node* HTPath::Get(Node* note, std::string const& text, MatchList& matches) {
    return HTPath(text).Get(note, matches);
}

NodeVector HTPath::All(Node const* note, std::string const& text, MatchList& matches) {
    return HTPath(text).All(note, matches);
}

Node* HTPath::Create(Node* note) {
    // Notes are made on the main thread, or by a worker that holds the model lock.
    if (note && !platform::IsMainThread()) note->Lock().AssertHeld("HTPath::Create");
    // The whole path is resolved first, so a note it already names, wherever that is, is answered
    // and nothing is made. A found adornment does not count.
    if (Node* found = Get(note); found && !found->IsAdornment()) return found;
    return WalkNames(note, Making::kMake);
}

Node* HTPath::Walk(Node* note) const { return WalkNames(note, Making::kNone); }

// For "A/B/C" where only A exists, Reach answers A, Walk answers null, and Create makes B in A and
// C in B.
Node* HTPath::Reach(Node* note) const { return WalkNames(note, Making::kStop); }

Node* HTPath::WalkNames(Node* note, Making making) const {
    if (!note) return nullptr;
    ArgList const items(path_, '/', true);
    if (items.size() == 0) return nullptr;
    auto it = items.begin();
    Node* at = note;
    if (it->empty()) {
        at = note->Root();
        ++it;
    }
    for (; it != items.end(); ++it) {
        // A trailing slash ends the path, so "A/" answers A and no unnamed note is made.
        if (it->empty()) return at;
        // Adornments are passed over, so a step does not lead into an adornment that shares the
        // name.
        if (Node* child = FindChildNamedNotAdornment(at, *it)) {
            at = child;
            continue;
        }
        if (making == Making::kNone) return nullptr;
        if (making == Making::kStop) return at;
        // Placed after the youngest son, so a new note becomes its container's last child.
        Node* made = NodeMaker(at).Make(*it, at, at->YoungestSon(), 0, 0);
        // Notes made for earlier names in the path stay in the document when a later one cannot be
        // made.
        if (!made) return nullptr;
        // The container's action may have renamed it; the path still needs the name.
        if (made->Name() != *it) made->SetName(*it);
        at = made;
    }
    return at;
}

}  // namespace plx
