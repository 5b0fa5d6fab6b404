/*
 * Builds notes from a parsed mind map: each "node" element becomes a note, with its colours, font
 * settings and rich text carried over. Finish starts the work once a root element exists, and
 * DoOutline walks the tree with its own stack of levels, so deep maps do not use up the call
 * stack. The nesting limit decides for each note whether its children go inside it or beside it.
 * Containers are tidied on the way back up, when their children are complete. Rich content is
 * turned back into HTML text and handed to the HTML converter.
 */
#include "import/FreemindReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "document/Prefs.h"
#include "document/XMLItem.h"
#include "editing/NodeCleanupAction.h"
#include "import/ImportLimits.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/AttributedString.h"
#include "platform/core/HtmlReader.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Quotation marks can stay as they are, because the result is used only as element content and no
// attributes are written.
void WriteEncoded(std::ostream& stream, std::string_view text) {
    for (char c : text) {
        if (c == '&')
            stream << "&amp;";
        else if (c == '<')
            stream << "&lt;";
        else if (c == '>')
            stream << "&gt;";
        else
            stream << c;
    }
}

}  // namespace

FreemindReader::FreemindReader(Node* target) : target_(target) {}

FreemindReader::~FreemindReader() { Dispose(); }

// False only when there is no root element. A root without a "node" child still counts as read and
// makes no notes.
bool FreemindReader::Finish() {
    XMLItem* root = GetRoot();
    if (!root) return false;
    platform::AssertMainThread();
    DoMap(root);
    return true;
}

void FreemindReader::DoMap(XMLItem* root) {
    XMLItem* node = root->First("node");
    // Only the first "node" under the root is read; it becomes the top note and the rest of the
    // map hangs below it.
    if (!node || !target_) return;
    // One batch for the whole map: sorting and the views' notices run once, when it closes, not
    // after every note.
    StChanges batch(target_);
    DoOutline(node, target_, nullptr);
    ImportLimits::ReportNesting(nesting_, target_);
}

Node* FreemindReader::MakeNote(XMLItem* node, Node* father, Node* elder) {
    // Title and place are fixed at creation. Each colour is set only when the element has one, so
    // otherwise the note keeps what it already has.
    Node* note = NodeMaker(target_).Make(MakeName(node->Get("TEXT")), father, elder, 0, 0);
    if (!note) return nullptr;
    if (std::string const& color = node->Get("BACKGROUND_COLOR"); !color.empty())
        note->Set("Color", color);
    if (std::string const& color = node->Get("COLOR"); !color.empty())
        note->Set("NameColor", color);
    return note;
}

// The order matters: the note's own map is tidied first, then a note with children is enlarged to
// 6 by 6, and only then is the father's map tidied, so that it is laid out with the final size. A
// null father skips that last step.
void FreemindReader::FinishNote(XMLItem* node, Node* note, Node* father) {
    if (node->ChildCount() > 0) Tidy(note);
    if (NodeFacade(note).ChildCount() > 0) {
        note->SetDouble("Width", 6);
        note->SetDouble("Height", 6);
    }
    Tidy(father);
}

Node* FreemindReader::DoOutline(XMLItem* node, Node* father, Node* elder) {
    if (!father) return nullptr;
    NestingLimit::Place place = nesting_.Inside(father);
    // When the nesting limit puts the note beside its father, the given elder is used only if it
    // lives in the same container; otherwise the place keeps the neighbour it came with.
    if (!place.beside || (elder && elder->Father() == place.container)) place.after = elder;
    Node* const made = MakeNote(node, place.container, place.after);
    if (!made) return nullptr;
    nesting_.Made(place, made);
    // Each level: the element whose children are being read, its note, the next child to read
    // and where the notes of its children go (into the note, or beside it at the nesting limit)
    // after the last note made there.
    struct Level {
        XMLItem* element;
        Node* note;
        size_t next;
        NestingLimit::Place children;
    };
    std::vector<Level> levels{{node, made, 0, nesting_.Inside(made, place.depth + 1)}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.element->ChildCount()) {
            // Copied because popping the level ends the reference to it, and its element, note and
            // last place are still needed below.
            Level const done = level;
            levels.pop_back();
            if (levels.empty()) {
                FinishNote(done.element, done.note, place.container);
                continue;
            }
            Level& up = levels.back();
            // A note at the limit leaves its father's map to be tidied once, with the father:
            // tidying it after each of the many notes placed there would cost their square.
            bool const atLimit = up.children.depth + 1 >= NestingLimit::kDeepest;
            FinishNote(done.element, done.note, atLimit ? nullptr : up.note);
            // Decides what the next sibling follows. If the children went into the finished note,
            // that is the note itself; if they were laid beside it, it is the last of them. A note
            // N with c1 and c2 beside it therefore gives N, c1, c2 and then the next sibling.
            up.children.after =
                done.children.container == done.note ? done.note : done.children.after;
            continue;
        }
        // The index moves on before the child is handled, so the walk resumes at the following
        // child after a descent, and a child whose note could not be made is passed over with its
        // subtree.
        XMLItem* child = level.element->Children()[level.next++];
        if (child->Is("node")) {
            NestingLimit::Place& into = level.children;
            if (Node* note = MakeNote(child, into.container, into.after)) {
                nesting_.Made(into, note);
                // Adding a level can move the vector's storage, so level and into must not be used
                // after this line; the next pass fetches them again.
                levels.push_back({child, note, 0, nesting_.Inside(note, into.depth + 1)});
            }
        } else if (child->Is("font")) {
            DoFont(child, level.note);
        } else if (child->Is("richcontent")) {
            DoRichContent(child, level.note);
        }
    }
    return made;
}

// Accepts null and does nothing for a container without children, so callers need not check
// either.
void FreemindReader::Tidy(Node* container) {
    if (container && container->Son()) NodeCleanupAction(container, 0.5, false).Redo();
}

void FreemindReader::DoFont(XMLItem* font, Node* note) {
    if (std::string const& name = font->Get("FONT"); !name.empty()) note->Set("NameFont", name);
    if (!font->Get("BOLD").empty()) note->SetBoolean("NameBold", true);
    if (!font->Has("SIZE")) return;
    // The size is stored as a percentage of the map's label size: 18 against a label size of 12
    // gives 150. The lower bound of 9 also keeps the division away from zero.
    double const labelSize = std::max(9, NodeFacade(note).GetPreferences()->GetMapLabelSize());
    double const size = std::round(font->GetDouble("SIZE") * 100 / labelSize);
    if (!std::isfinite(size)) return;
    // Clamped before the conversion, because turning a double outside the range of long into one
    // is undefined.
    long const percent = long(std::clamp(size, -kLargestTextSize, kLargestTextSize));
    note->SetLong("MapTextSize", percent);
    note->SetLong("OutlineTextSize", percent);
}

void FreemindReader::DoRichContent(XMLItem* richContent, Node* note) {
    XMLItem const* html = richContent->Son();
    if (!html) return;
    std::ostringstream stream;
    ToHTML(stream, html);
    platform::AttributedString text = platform::HtmlReader::Convert(stream.str(), {});
    NodeText(note).SetRTFD(&text);
}

// Rebuilds markup from an element that keeps all its character data in one string, with each child
// recording the offset where it stood. For a "p" with text "one two" and a "b" child at 4 holding
// "x", it writes "one ", then the child, then "two". Attributes are not written.
void FreemindReader::ToHTML(std::ostream& stream, XMLItem const* element) const {
    if (!element) return;
    // Each open element: how far its character data has been written and its next child.
    struct Open {
        XMLItem const* element;
        size_t written;
        size_t next;
    };
    stream << '<' << element->Kind() << '>';
    std::vector<Open> open{{element, 0, 0}};
    while (!open.empty()) {
        Open& top = open.back();
        std::string const& text = top.element->Text();
        if (top.next < top.element->ChildCount()) {
            XMLItem const* child = top.element->Children()[top.next++];
            // The offset is held between what is already written and the end of the text, so a
            // negative, backward or too large position can neither repeat characters nor run past
            // the string.
            size_t const at =
                std::clamp<size_t>(size_t(std::max<int64_t>(child->Position(), 0)), top.written,
                                   text.size());
            WriteEncoded(stream, std::string_view(text).substr(top.written, at - top.written));
            // Stored before the child is pushed, since the push can invalidate top.
            top.written = at;
            stream << '<' << child->Kind() << '>';
            open.push_back({child, 0, 0});
            continue;
        }
        // With all children closed, what remains is the text after the last one, or the whole text
        // of an element without children.
        if (top.written < text.size()) WriteEncoded(stream, std::string_view(text).substr(top.written));
        stream << "</" << top.element->Kind() << '>';
        open.pop_back();
    }
}

}  // namespace plx
