#include "import/FreemindReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "document/Prefs.h"
#include "document/XMLItem.h"
#include "editing/NodeCleanupAction.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/AttributedString.h"
#include "platform/core/HtmlReader.h"

namespace plx {

namespace {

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

bool FreemindReader::Finish() {
    XMLItem* root = GetRoot();
    if (!root) return false;
    DoMap(root);
    return true;
}

void FreemindReader::DoMap(XMLItem* root) {
    XMLItem* node = root->First("node");
    if (!node || !target_) return;
    // One batch for the whole map: sorting and the views' notices run once, when it closes, not
    // after every note.
    StChanges batch(target_);
    DoOutline(node, target_, nullptr);
}

Node* FreemindReader::MakeNote(XMLItem* node, Node* father, Node* elder) {
    Node* note = NodeMaker(target_).Make(MakeName(node->Get("TEXT")), father, elder, 0, 0);
    if (!note) return nullptr;
    if (std::string const& color = node->Get("BACKGROUND_COLOR"); !color.empty())
        note->Set("Color", color);
    if (std::string const& color = node->Get("COLOR"); !color.empty())
        note->Set("NameColor", color);
    return note;
}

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
    Node* const made = MakeNote(node, father, elder);
    if (!made) return nullptr;
    // Each level: the element whose children are being read, its note, the next child to read
    // and the last note made among them.
    struct Level {
        XMLItem* element;
        Node* note;
        size_t next;
        Node* previous;
    };
    std::vector<Level> levels{{node, made, 0, nullptr}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.element->ChildCount()) {
            Level const done = level;
            levels.pop_back();
            Node* const doneFather = levels.empty() ? father : levels.back().note;
            FinishNote(done.element, done.note, doneFather);
            if (!levels.empty()) levels.back().previous = done.note;
            continue;
        }
        XMLItem* child = level.element->Children()[level.next++];
        if (child->Is("node")) {
            if (Node* note = MakeNote(child, level.note, level.previous))
                levels.push_back({child, note, 0, nullptr});
        } else if (child->Is("font")) {
            DoFont(child, level.note);
        } else if (child->Is("richcontent")) {
            DoRichContent(child, level.note);
        }
    }
    return made;
}

void FreemindReader::Tidy(Node* container) {
    if (container && container->Son()) NodeCleanupAction(container, 0.5, false).Redo();
}

void FreemindReader::DoFont(XMLItem* font, Node* note) {
    if (std::string const& name = font->Get("FONT"); !name.empty()) note->Set("NameFont", name);
    if (!font->Get("BOLD").empty()) note->SetBoolean("NameBold", true);
    if (!font->Has("SIZE")) return;
    double const labelSize = std::max(9, NodeFacade(note).GetPreferences()->GetMapLabelSize());
    double const size = std::round(font->GetDouble("SIZE") * 100 / labelSize);
    if (!std::isfinite(size)) return;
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
            size_t const at =
                std::clamp<size_t>(size_t(std::max<int64_t>(child->Position(), 0)), top.written,
                                   text.size());
            WriteEncoded(stream, std::string_view(text).substr(top.written, at - top.written));
            top.written = at;
            stream << '<' << child->Kind() << '>';
            open.push_back({child, 0, 0});
            continue;
        }
        if (top.written < text.size()) WriteEncoded(stream, std::string_view(text).substr(top.written));
        stream << "</" << top.element->Kind() << '>';
        open.pop_back();
    }
}

}  // namespace plx
