// A note's styled text full of caret codes, substituted for notes of a small document: the
// characters come from the input, and every eighth byte after the first zero byte styles the
// next run (bold, a colour, a link). Nothing may crash or hang; the ranges found lie in order
// inside the text, and the characters before the first and after the last stay as they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSettings.h"
#include "export/QNWTextSubstitution.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/MainQueue.h"

namespace {

struct Document {
    std::unique_ptr<plx::Hypertext> doc = std::make_unique<plx::Hypertext>();
    plx::Node* note = nullptr;
    plx::Node* child = nullptr;

    Document() {
        plx::Node* root = doc->GetRoot();
        note = plx::Node::Create("Alpha & Co", root, nullptr, 0, 0, false);
        child = plx::Node::Create("Beta", note, nullptr, 0, 0, false);
        plx::NodeText(child).SetText("text with ^title(parent)^ inside");
    }
};

plx::platform::TextAttributes Style(uint8_t bits) {
    plx::platform::TextAttributes style;
    style.fontName = (bits & 1) ? "Helvetica" : "";
    style.fontSize = (bits & 2) ? 12 : 0;
    style.bold = (bits & 4) != 0;
    if (bits & 8) style.SetForeground(plx::platform::TextColor::FromRgb8(bits, 0, 0));
    if (bits & 16) style.link = "https://example.com/";
    return style;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return plx::fuzz::StartLogic("Europe/Berlin");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string const input(reinterpret_cast<const char*>(data), size);
    size_t const split = input.find('\0');
    std::string const chars = input.substr(0, split);
    std::string const styles = split == std::string::npos ? "" : input.substr(split + 1);

    plx::platform::AttributedString text;
    size_t const runs = styles.size() / 8 + 1;
    size_t const step = chars.size() / runs + 1;
    for (size_t i = 0, run = 0; i < chars.size(); i += step, ++run) {
        uint8_t const bits = run * 8 < styles.size() ? uint8_t(styles[run * 8]) : 0;
        text.Append(chars.substr(i, step), Style(bits));
    }

    Document document;
    plx::QNWTextSubstitution const substitution(text);
    size_t end = 0;
    for (plx::platform::TextRange const range : substitution.Ranges()) {
        if (range.location < end || range.End() > text.Length() || range.length == 0) std::abort();
        end = range.End();
    }
    for (plx::Node* note : {document.note, document.child}) {
        plx::platform::AttributedString const out = substitution.Transform(text, note);
        if (substitution.Ranges().empty()) {
            if (!(out == text)) std::abort();
            continue;
        }
        size_t const head = substitution.Ranges().front().location;
        size_t const tail = text.Length() - substitution.Ranges().back().End();
        std::u16string const& before = text.Utf16();
        std::u16string const& after = out.Utf16();
        if (after.size() < head + tail) std::abort();
        if (after.compare(0, head, before, 0, head) != 0) std::abort();
        if (after.compare(after.size() - tail, tail, before, before.size() - tail, tail) != 0)
            std::abort();
    }
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
