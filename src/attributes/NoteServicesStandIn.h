#pragma once

// STAND-IN for the note services that computed and note-backed declarations call and that the
// note model does not provide yet: the URL maker, the name index
// (NodeFinder, Hypertext::Renamed) and paths (HTPath). Each operation says what replaces it.
// Callers hold the note's model lock, as they do for every tree walk.

#include <functional>
#include <string>
#include <vector>

namespace plx {

class Node;

class NoteServicesStandIn {
public:
    // The note itself, or the note an alias stands for; null for null. Not a stand-in: kept here
    // so that the declarations share one guard against an alias without its original.
    static Node* Original(Node* note);
    static Node const* Original(Node const* note);

    // The note's URL; empty until a maker is installed. REPLACED by PlxURLMaker.
    using URLMaker = std::function<std::string(Node const*)>;
    static std::string NoteURL(Node const* note);
    // An empty function uninstalls. Not synchronised: install before documents are read.
    static void InstallURLMaker(URLMaker maker);

    // The first note in tree order, from the note's root, with that name: a prototype (its
    // "IsPrototype" true) or any note. Hidden notes count, so callers can refuse them. Null when
    // none. REPLACED by NodeFinder's name index.
    static Node* FindPrototypeNamed(Node const* note, std::string const& name);
    static Node* FindNodeNamed(Node const* note, std::string const& name);

    // What a path names from the root, without making anything: the deepest note that exists
    // along it and the names still missing below that note. An absolute path ("/A/B") walks the
    // names from the root; a bare name finds a note of that name anywhere, else is missing under
    // the root. REPLACED by HTPath.
    struct PathTarget {
        Node* existing = nullptr;
        std::vector<std::string> missing;
    };
    // Whether a step of an absolute path may name an adornment.
    enum class Adornments { kCount, kPassOver };
    static PathTarget ResolvePath(Node const* note, std::string const& path,
                                  Adornments adornments = Adornments::kCount);
    // Makes the missing notes of a resolved path, each the last child of the one before; the last
    // note, or null. REPLACED by HTPath::Create.
    static Node* CreatePath(PathTarget const& target);
};

}  // namespace plx
