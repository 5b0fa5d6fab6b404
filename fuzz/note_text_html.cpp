// Random text with random style runs, text links, pictures and markup attributes converted to
// HTML. The bytes say, in turn: the markup attributes and the cut, the text, then one step after
// another (a style over a range, a picture, a link to a note or to the web). Beyond not crashing:
// the conversion is the same when run twice, and a text converted with no tags at all and no
// encoding comes back as the text itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSettings.h"
#include "FuzzWorld.h"
#include "document/Prefs.h"
#include "export/ExportTemplate.h"
#include "export/HTMLMarkup.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Log.h"

namespace {

using plx::platform::AttributedString;
using plx::platform::TextAttributes;
using plx::platform::TextRange;

// One document with the note to convert and two link destinations. The name of the second note
// holds an ampersand and quotes, which HTML must treat with care, and the third is marked as not
// to be exported. The constructor body runs after the member initializers, so the hidden note
// exists by then.
struct World {
    std::unique_ptr<plx::Hypertext> document = std::make_unique<plx::Hypertext>();
    plx::Node* note = plx::Node::Create("Note", document->GetRoot(), nullptr, 0, 0, false);
    plx::Node* other =
        plx::Node::Create("Other & \"more\"", document->GetRoot(), note, 0, 0, false);
    plx::Node* hidden = plx::Node::Create("Hidden", document->GetRoot(), other, 0, 0, false);
    World() { hidden->SetBoolean("HTMLDontExport", true); }
};

// Reads the input front to back; past its end every read answers 0 or nothing.
class Bytes {
public:
    Bytes(uint8_t const* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Text(size_t most) {
        size_t const length = std::min<size_t>(Byte() % (most + 1), size_ - at_);
        std::string text(reinterpret_cast<char const*>(data_ + at_), length);
        at_ += length;
        return text;
    }

private:
    uint8_t const* data_;
    size_t size_;
    size_t at_ = 0;
};

// Tag texts to choose from: the defaults, nothing, and texts that are themselves odd.
constexpr char const* kTags[] = {"", "<b>", "</b>", "<p>", "</p>", "<li>", "^", "&", "\"<", "<br>"};

// The list does two jobs. For a tagged note its order decides which input byte sets which
// attribute; for a bare note it names what has to be emptied. An attribute that writes markup but
// is missing here could put a tag into output that is compared with the plain text.
constexpr char const* kAttributes[] = {"HTMLBoldStart",
                                       "HTMLBoldEnd",
                                       "HTMLItalicStart",
                                       "HTMLItalicEnd",
                                       "HTMLUnderlineStart",
                                       "HTMLUnderlineEnd",
                                       "HTMLStrikeStart",
                                       "HTMLStrikeEnd",
                                       "HTMLImageStart",
                                       "HTMLImageEnd",
                                       "HTMLFirstParagraphStart",
                                       "HTMLFirstParagraphEnd",
                                       "HTMLParagraphStart",
                                       "HTMLParagraphEnd",
                                       "HTMLIndentedParagraphStart",
                                       "HTMLIndentedParagraphEnd",
                                       "HTMLListStart",
                                       "HTMLListEnd",
                                       "HTMLOrderedListStart",
                                       "HTMLOrderedListEnd",
                                       "HTMLListItemStart",
                                       "HTMLListItemEnd",
                                       "HTMLExportBefore",
                                       "HTMLExportAfter"};

}  // namespace

// The world is asked for last, once the folders and services are in place, and before the first
// input arrives.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plx::platform::Log::SetSink([](plx::platform::Log::Level, std::string const&) {});
    plx::fuzz::UseTemporaryFolders();
    plx::fuzz::UseCoreServices();
    plx::fuzz::TheWorld<World>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = plx::fuzz::TheWorld<World>();
    plx::Node* note = world.note;
    Bytes in(data, size);

    // Bit 0x80 makes the note bare, 1 turns on entities, 2 HTML quoting, 4 picks the paragraph
    // style and 8 asks for a cut. Flags of 0x84 give a bare, uncut note in style 1, which can be
    // compared with its own text below.
    uint8_t const flags = in.Byte();
    bool const bare = (flags & 0x80) != 0;
    // A bare note reads no bytes in this loop, a tagged one reads one for each name, so the same
    // bytes after the flags mean different things in the two cases.
    for (char const* name : kAttributes) {
        // A bare note writes no tags at all.
        if (bare)
            note->Set(name, std::string());
        else
            note->Set(name, std::string(kTags[in.Byte() % std::size(kTags)]));
    }
    // Entities stay off for a bare note, because an encoded character would no longer match the
    // text it came from.
    note->SetBoolean("HTMLEntities", bare ? false : (flags & 1) != 0);
    note->SetBoolean("HTMLQuoteHTML", (flags & 2) != 0);
    note->Set("TextFontSize", std::to_string(8 + in.Byte() % 16));
    plx::HypertextFacade(world.document.get()).GetPreferences()->fHTMLParagraphStyle =
        (flags & 4) != 0 ? 1 : 2;
    // 0 stands for no cut; a cut is at most 255.
    int const maximumLength = (flags & 8) != 0 ? in.Byte() : 0;

    AttributedString styled(in.Text(200));
    std::vector<plx::Link*> links;
    // Each step takes three bytes: what to do, where to start and how long. If the input ends
    // inside a step, the bytes it lacks read as 0.
    while (in.More()) {
        uint8_t const step = in.Byte();
        size_t const start = in.Byte();
        size_t const length = in.Byte() % 32;
        // The start goes up to 255 and the length up to 31, while the text begins with at most 200
        // bytes, so a range may run over the end or lie wholly past it.
        TextRange const range{start, length};
        switch (step % 8) {
            case 0:
                // Flipped, not set, so overlapping steps break the text into more runs: bold over
                // 0 to 9 and then over 5 to 14 leaves 0 to 4 and 10 to 14 bold.
                styled.ModifyAttributes(range, [](TextAttributes& a) { a.bold = !a.bold; });
                break;
            case 1:
                styled.ModifyAttributes(range, [](TextAttributes& a) { a.italic = !a.italic; });
                break;
            case 2:
                styled.ModifyAttributes(range, [](TextAttributes& a) {
                    a.underline = a.underline == plx::platform::UnderlineStyle::None
                                      ? plx::platform::UnderlineStyle::Single
                                      : plx::platform::UnderlineStyle::None;
                });
                break;
            case 3:
                styled.ModifyAttributes(
                    range, [](TextAttributes& a) { a.strikethrough = !a.strikethrough; });
                break;
            case 4: {
                // Steps that reach this case leave 4 when divided by 8, so the sizes are 6, 10,
                // 14, 18 or 22. A step of 28 gives 6 + 8 = 14.
                double const points = 6 + step % 20;
                styled.ModifyAttributes(range,
                                        [points](TextAttributes& a) { a.fontSize = points; });
                break;
            }
            case 5:
                styled.SetForeground(range, plx::platform::TextColor::FromRgb8(step, 0, 0));
                break;
            case 6: {
                AttributedString const picture =
                    AttributedString::WithAttachment({"p.png", "bytes"});
                // A range of length 0 inserts without replacing anything, and moves the text after
                // it along for later steps.
                styled.ReplaceCharacters(TextRange{start, 0}, picture);
                break;
            }
            default: {
                // The upper bits of the step choose the destination, with the note itself as the
                // fallback. Bit 0x40 overrides the choice with the root and later adds a web
                // address, so a step of 0x57 picks the other note first and ends at the root.
                plx::Node* destination = step & 0x10   ? world.other
                                         : step & 0x20 ? world.hidden
                                                       : note;
                if (step & 0x40) destination = world.document->GetRoot();
                plx::Link* link = plx::NodeLinks(note).CreateLink(note, destination);
                // Leaves only the switch; the loop goes on with the next step.
                if (!link) break;
                // Taking 8 off lets the start run from -8 to 247, so links may begin before the
                // text as well as after it.
                link->BeTextLink(static_cast<int>(start) - 8, static_cast<int>(length), -1, 0);
                if (step & 0x40) link->SetURL("http://e.com/?a=1&b=\"2\"");
                if (step & 0x80) link->SetTitle("T & \"t\" <x>");
                links.push_back(link);
                break;
            }
        }
    }
    // The styled text reaches the note only now, after the links were made, so their positions
    // were set without regard to its length.
    plx::NodeText(note).SetRTFD(&styled);

    // The template is nothing but the text mark, so no other template text gets into the output
    // compared below.
    plx::ExportTemplate const exportTemplate(std::string("^text^"), nullptr, nullptr);
    // Each conversion has its own HTMLMarkup, so a difference would come from something the first
    // one left changed outside itself.
    std::string const once = plx::HTMLMarkup(note, note, &exportTemplate, maximumLength).ToString();
    std::string const again =
        plx::HTMLMarkup(note, note, &exportTemplate, maximumLength).ToString();
    if (once != again) __builtin_trap();
    // The expected text is worked out for paragraph style 1 only, and a link would add markup of
    // its own, so other inputs stop at the repeat check.
    if (bare && links.empty() && (flags & 4) != 0) {
        // No tags, no encoding and no pictures: the text itself, up to the cut.
        std::u16string const units = plx::platform::Utf8ToUtf16(plx::NodeText(note).GetText());
        // The cut counts UTF-16 units, not bytes or characters: a character outside the basic
        // plane takes two.
        size_t const cut =
            maximumLength > 0 ? std::min<size_t>(maximumLength, units.size()) : units.size();
        // A picture right at the cut is still written, as every tag placed at the end is.
        size_t pictures = 0;
        // Looks one unit past the cut: with a cut of 5 in a text of 9 units it checks units 0 to
        // 5. The minimum keeps it inside the text when nothing is cut off.
        for (size_t i = 0; i < std::min(cut + 1, units.size()); ++i)
            if (units[i] == AttributedString::kAttachmentCharacter) ++pictures;
        if (pictures == 0) {
            std::string expected = plx::platform::Utf16ToUtf8(units.substr(0, cut));
            // The dots appear only if something was dropped: "abcdef" cut at 3 is "abc...", cut at
            // 6 it stays whole.
            if (cut < units.size()) expected += "...";
            if (once != expected) {
                std::fprintf(stderr, "converted: [%s]\nexpected:  [%s]\n", once.c_str(),
                             expected.c_str());
                __builtin_trap();
            }
        }
    }
    // The links hang on a note that outlives this run, so they are deleted here, after both
    // conversions have used them, or they would pile up from input to input.
    for (plx::Link* link : links) link->Delete();
    return 0;
}
