// The text pane's loading from bytes: a note whose RTF, tab stops, spacings and margin come from
// the input, with a text link whose anchor may lie beyond the end, loaded into the text view,
// marked (links, misspelt words, a search pattern from the input) and copied back. Nothing may
// crash or hang; the copy holds exactly the characters loaded (a CR LF pair read as one break),
// and no mark reaches it.
//
// Links plx_gui: the text view is a widget.

#include <QApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInterface.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/core/NumberText.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewHighlighting.h"
#include "textpane/PlxTextViewLinks.h"

namespace {

using namespace plx;

// The input split at zero bytes: RTF, Tabs, pattern, then numbers.
std::vector<std::string> Pieces(uint8_t const* data, size_t size) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size && pieces.size() < 8; ++i) {
        if (data[i] == 0)
            pieces.emplace_back();
        else
            pieces.back() += char(data[i]);
    }
    pieces.resize(8);
    return pieces;
}

double Number(std::string const& text) { return number_text::ParseDoublePrefix(text); }

class Owner : public TextViewOwner {
public:
    Node* Viewing() const override { return note; }
    Node* note = nullptr;
};

// The loaded text as the view holds it: a CR LF pair is one break, the frame marks Qt keeps for
// itself are U+FFFD.
std::u16string Folded(std::u16string text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r') continue;
        out += text[i] == 0xFDD0 || text[i] == 0xFDD1 ? char16_t(0xFFFD) : text[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plx::fuzz::StartInterface<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    if (size > 8192) return 0;
    std::vector<std::string> const pieces = Pieces(data, size);
    auto document = std::make_unique<Hypertext>();
    Node* root = document->GetRoot();
    Node* note = Node::Create("note", root, nullptr, 0, 0, false);
    Node* other = Node::Create("other", root, note, 0, 0, false);
    NodeText(note).SetText("plain");
    NodeText(note).SetRTF(pieces[0]);
    NodeFacade(note).SetString("Tabs", pieces[1]);
    NodeFacade(note).SetDouble("LineSpacing", Number(pieces[3]));
    NodeFacade(note).SetDouble("ParagraphSpacing", Number(pieces[4]));
    NodeFacade(note).SetDouble("LeftMargin", std::fmod(Number(pieces[5]), 100.0));
    if (Link* link = NodeLinks(note).CreateLink(note, other))
        link->BeTextLink(int(Number(pieces[6])), int(Number(pieces[7])), -1, 0);

    Owner owner;
    owner.note = note;
    PlxTextView view;
    view.SetOwner(&owner);
    view.resize(300, 200);
    view.PrepareTextPane(note);
    view.LoadText(note);
    view.AddLinksFor(note);
    view.HighlightText(pieces[2]);
    view.Highlighting().Refresh();
    platform::AttributedString const loaded = PlxTextView::LoadedText(note);
    platform::AttributedString const copy = view.Text();
    if (copy.Utf16() != Folded(loaded.Utf16())) std::abort();
    if (view.Links().TextLinkCount() > 1) std::abort();
    return 0;
}
