#pragma once

// STAND-IN for the note service that note-backed declarations call and that the note model does
// not provide yet: the URL maker. Each operation says what replaces it.
// Callers hold the note's model lock, as they do for every tree walk.

#include <functional>
#include <string>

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
};

}  // namespace plx
