#pragma once

// What note-backed declarations ask of the notes beyond the model: an alias's original, and the
// note's URL, which the application's URL maker answers while the application lives (the
// attributes sit below the application, so the maker comes in through this seam). The seam is
// one per process as the program's URL scheme is: a note's URL is the same whoever asks.
// Callers hold the note's model lock, as they do for every tree walk.

#include <functional>
#include <string>

namespace plx {

class Node;

class NoteServices {
public:
    // The note itself, or the note an alias stands for; null for null: the declarations share one
    // guard against an alias without its original.
    static Node* Original(Node* note);
    static Node const* Original(Node const* note);

    // The note's URL; empty until a maker is installed.
    using URLMaker = std::function<std::string(Node const*)>;
    static std::string NoteURL(Node const* note);
    // An empty function uninstalls; answers the one installed before, for its installer to put
    // back. Install before documents are read and take it back after they have gone.
    static URLMaker InstallURLMaker(URLMaker maker);
};

}  // namespace plx
