#pragma once

// Stretchtext: a link object naming a note by path. Clicked, the clicked text is replaced by that
// note's text, with its caret codes substituted for the note, so the text grows in place. The
// path is read as a plain path or name, never evaluated: it comes from exported text.
//
// Main thread only.

#include <functional>
#include <string>

#include "platform/core/AttributedString.h"

namespace plx {

class Node;
class PlxTextView;

class StretchTextLink {
public:
    // Turns the caret codes of a note's text into their values for that note.
    using Substitution = std::function<platform::AttributedString(
        platform::AttributedString const& text, Node* note)>;

    // Without a substitution, the text is put in as the note holds it.
    explicit StretchTextLink(std::string path, Substitution substitution = {});
    // The program's stretch: the note's caret codes become their values for that note.
    static StretchTextLink For(std::string path);

    std::string const& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    // The note the path names from the root of the note the view shows; null when none.
    Node* DestinationFor(PlxTextView const& view) const;
    // The note's text after substitution; false for no note.
    bool ReplacementTextFor(Node* note, platform::AttributedString& text) const;
    // Replaces the clicked range by the destination's text; answers whether text was put in.
    bool ForView(PlxTextView& view, platform::TextRange range) const;

private:
    std::string path_;
    Substitution substitution_;
};

}  // namespace plx
