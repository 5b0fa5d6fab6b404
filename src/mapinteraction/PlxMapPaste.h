#pragma once

// Reads the general pasteboard for the paste command. Notes this program copied come back as
// notes through a paste of their clipping ("Paste"); anything else becomes a new note made for
// the purpose, which the importer fills and may follow with further notes ("Create note").
// A clipping carries the trust of the document it came from: its values that hold code are set
// only when the trust gate allows its source into the receiving document (DocumentTrust); a
// clipping of another program has no source and sets none.
// On a map the notes go to the controller's menu position; elsewhere after the elder.
//
// Made for one paste or one validation. Main thread only.

#include <string>

#include "editing/NodePasteAction.h"
#include "mapinteraction/PasteboardHolder.h"

namespace plx {

class Actionable;
class Hypertext;
class Node;

class PlxMapPaste : public PasteboardHolder {
public:
    // Neither is owned; the pasteboard may be null (nothing to paste).
    PlxMapPaste(platform::Pasteboard const* pasteboard, Hypertext* hypertext);

    platform::Pasteboard const* GetPasteboard() const override { return pasteboard_; }
    void SetHypertext(Hypertext* hypertext) { hypertext_ = hypertext; }
    Hypertext* GetHypertext() const { return hypertext_; }
    // The document's clipping type; empty without a document.
    std::string ScrapType() const;
    // A clipping, or anything the importer can read.
    bool CanPaste() const;
    // Pastes into the container after the elder. Answers whether an undoable step was filed;
    // false when nothing was importable (and nothing is left behind).
    bool Import(Actionable* controller, Node* father, Node* elder);

private:
    // Whether the pasteboard's clipping may set code in the target document.
    ClippingCode ClippingCodeFor(Hypertext const* target) const;

    platform::Pasteboard const* pasteboard_;
    Hypertext* hypertext_;
};

}  // namespace plx
