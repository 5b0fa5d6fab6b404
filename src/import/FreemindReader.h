#pragma once

// Turns a Freemind mind map into notes under a target note: the map's central "node" and the
// nodes nested in it become notes named by their "TEXT", with their colours, a "font" child's
// font, boldness and size, and a "richcontent" child (HTML) as styled text, read through
// platform::HtmlReader, which loads and runs nothing. Notes that receive children become 6 by 6
// containers, and every container's map is tidied.
//
// Rich content is written back out as HTML with its character data encoded, so text such as
// "a < b" survives. Deep maps are walked with a stack of their own, not the call stack; nodes
// nested deeper than NestingLimit::kDeepest are made at that depth, after the notes before them,
// and a document error says so.
//
// Used where notes may be changed (the main thread during an import); the notes belong to the
// document.

#include <ostream>
#include <string>

#include "document/XMLReader.h"
#include "model/NestingLimit.h"

namespace plx {

class Node;

class FreemindReader : public XMLReader {
public:
    explicit FreemindReader(Node* target);
    ~FreemindReader() override;

    bool Finish() override;
    // The root's first "node"; later top-level nodes are not read.
    virtual void DoMap(XMLItem* root);
    virtual Node* DoOutline(XMLItem* node, Node* father, Node* elder);
    virtual std::string MakeName(std::string const& text) const { return text; }
    virtual void DoFont(XMLItem* font, Node* note);
    virtual void DoRichContent(XMLItem* richContent, Node* note);
    // The element as HTML: its name as a tag (attributes left out), its character data encoded,
    // its children in place.
    virtual void ToHTML(std::ostream& stream, XMLItem const* element) const;

    // Text sizes are kept within this many percent.
    static constexpr double kLargestTextSize = 100000;

private:
    // The note of one node element, before its children.
    Node* MakeNote(XMLItem* node, Node* father, Node* elder);
    // After its children: tidies its map, sizes it as a container, tidies its father's map.
    void FinishNote(XMLItem* node, Node* note, Node* father);
    void Tidy(Node* container);

    Node* target_;
    NestingLimit nesting_;
};

}  // namespace plx
