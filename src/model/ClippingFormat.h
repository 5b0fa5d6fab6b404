#pragma once

// How notes become clipping text and clipping text becomes notes. The note model copies and
// pastes through this interface; the document file layer, which knows the format, installs its
// implementation once (document/QelvoClippingFormat.h: every Qelvo does on construction).
// Until one is installed copying writes no clipping and pasting makes nothing.
//
// Threads: Install and Get may be called from any thread; the installed format lives as long as
// the process. Its operations run under the model lock of the document they touch.

#include <string>

#include "model/NodeVector.h"

namespace plx {

class CodeRefusals;
class Hypertext;
class Node;

class ClippingFormat {
public:
    virtual ~ClippingFormat() = default;

    // A clipping of one note (an alias travels as the note it stands for).
    virtual std::string ToClip(Node const* note) const = 0;
    // A clipping of the document's notes; a note inside another copied note travels inside it.
    virtual std::string ToClip(Hypertext const* document, NodeVector const& notes) const = 0;
    // The notes made from the clipping's top-level elements, in the container after `after`,
    // and the first note made; empty and null, with nothing added to the document, when the
    // text is no clipping. With `refusals`, the notes get no value that holds code: each name
    // refused goes to it (document/CodeRefusals.h); null keeps them.
    virtual NodeVector FromClip(std::string const& text, Node* container, Node* after, Node*& first,
                                CodeRefusals* refusals) const = 0;

    // The format to use from now on; the caller keeps it alive for the rest of the process.
    static void Install(ClippingFormat const* format);
    // The installed format; null when none is.
    static ClippingFormat const* Get();
};

}  // namespace plx
