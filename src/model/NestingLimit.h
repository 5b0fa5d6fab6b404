#pragma once

// How deep notes nest. Much of the program walks the outline by recursion, and the document
// file must read back whatever was saved, so every reader of documents, clippings and outside
// files keeps the notes it makes within kDeepest levels below the root. A note that would lie
// deeper is made at that depth instead, after the notes made before it: the outline keeps its
// order and loses only levels.
//
// Made on the stack for one read or import, on the thread that makes its notes; owns nothing.

namespace plx {

class Node;

class NestingLimit {
public:
    // The root's children lie at depth 1.
    static constexpr int kDeepest = 1000;

    // Where the notes made inside a note go, and the depth of that container.
    struct Place {
        Node* container;
        // The note the next one follows; null: the container's first son.
        Node* after;
        int depth;
        // The notes go beside the note, not into it.
        bool beside = false;
    };

    // How many notes enclose the note: 0 for the root (or a note outside any tree).
    static int DepthOf(Node const* note);

    // Where notes made inside `note`, which lies at `depth`, go: into the note while it lies
    // above the limit; otherwise after its ancestor at the limit, beside it.
    Place Inside(Node* note, int depth);
    // Inside, with the note's depth looked up.
    Place Inside(Node* note) { return Inside(note, DepthOf(note)); }

    // A note was made in the place: the next one follows it.
    void Made(Place& place, Node* note) {
        place.after = note;
        reached_ = reached_ || place.beside;
    }
    // Whether any note was made beside the note it belongs in.
    bool Reached() const { return reached_; }

private:
    bool reached_ = false;
};

}  // namespace plx
