/*
 * Builds the HTML of one note by placing tags at positions in its text and leaving the final
 * writing to HTMLCode. The constructor does all the placing: it reads the styled text, fixes how
 * much of it is converted, and runs Init, which adds character styles, links, pictures and finally
 * paragraphs. The paragraph list calls back into this class for the tags of paragraphs, lists and
 * headings, so the note's settings must be stored before it runs. The steps share code_, which
 * collects the tags, and styled_, which supplies runs and pictures. Constructing the object can
 * also write picture files.
 */
#include "export/HTMLMarkup.h"

#include <algorithm>
#include <mutex>
#include <tuple>

#include "export/ExportTemplate.h"
#include "export/Exporter.h"
#include "export/LinkCluster.h"
#include "foundation/HTMLEscape.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/AttributeRuns.h"

namespace plx {
namespace {

// Each value is a bit of its own, so a run that is both bold and italic carries 3 and answers to
// either mask.
enum StyleFlag : unsigned char { kBold = 1, kItalic = 2, kUnderline = 4 };

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

HTMLMarkup::HTMLMarkup(Node const* note, Node const* exportedNode,
                       ExportTemplate const* exportTemplate, int maximumLength)
    : note_(note), exportedNode_(exportedNode), template_(exportTemplate) {
    // Without a note there is nothing to lock or read. code_ still gets an empty text, because
    // ToString uses it in either case, and Init is not run, so no tags are placed.
    if (!note_) {
        code_ = std::make_unique<HTMLCode>(std::u16string(), HTMLCode::Entities::kEncoded,
                                           HTMLEncoder::Markup::kInCodeOnly);
        return;
    }
    ModelHold hold(note_->Lock());
    // Every styled read parses the note's stored text again: read it once. Its characters are the
    // note's text (the plain text itself when the note has no styled form), and the positions of
    // its runs and pictures are positions in it.
    styled_ = NodeText(note_).CreateAttributedString();
    code_ = std::make_unique<HTMLCode>(
        styled_.Utf16(),
        note_->GetBoolean("HTMLEntities") ? HTMLCode::Entities::kEncoded
                                          : HTMLCode::Entities::kAsWritten,
        note_->GetBoolean("HTMLQuoteHTML") ? HTMLEncoder::Markup::kQuoted
                                           : HTMLEncoder::Markup::kInCodeOnly);
    // The length is set before Init because the steps there compare their positions with End().
    // With a text of 25 units, a maximum of 10 converts 10 units, while 0, a negative value or 40
    // converts all 25.
    int32_t const length = static_cast<int32_t>(code_->Text().size());
    code_->SetLast(maximumLength > 0 ? std::min(maximumLength, length) : length);
    // A virtual call from a constructor runs this class's own version, and so do the virtual steps
    // Init calls. An override in a derived class is not reached from here.
    Init();
}

HTMLMarkup::~HTMLMarkup() = default;

std::string HTMLMarkup::Attribute(char const* name) const { return note_->GetString(name); }

// The constructor's hold ended with the constructor, so the lock is taken again while the tags and
// text are written out for the note.
std::string HTMLMarkup::ToString() {
    if (!note_) return code_->ToHTML(nullptr);
    ModelHold hold(note_->Lock());
    return code_->ToHTML(note_);
}

void HTMLMarkup::Add(HTMLMarkupTag const& tag, bool flag) { code_->Add(tag, flag); }

void HTMLMarkup::Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    code_->Enclose(open, close);
}

void HTMLMarkup::Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    code_->Insert(open, close);
}

void HTMLMarkup::Init() {
    NodeText const text(note_);
    // As NodeText::HasText, without reading the stored text again.
    if (note_->IsHidden() || code_->Text().empty()) return;
    // The font size, list and prose settings are stored first because the paragraph code at the
    // end of Init asks for them. One non-empty list item attribute is enough to enable lists.
    textFontSize_ = text.TextFontSize();
    listsEnabled_ =
        !Attribute("HTMLListItemStart").empty() || !Attribute("HTMLListItemEnd").empty();
    prose_ = NodeSettings(note_).IsProse();
    AddStyleMarkup(styled_, Attribute("HTMLBoldStart"), Attribute("HTMLBoldEnd"), kBold);
    AddStyleMarkup(styled_, Attribute("HTMLItalicStart"), Attribute("HTMLItalicEnd"), kItalic);
    AddUnderlineMarkup(styled_, Attribute("HTMLUnderlineStart"), Attribute("HTMLUnderlineEnd"),
                       kUnderline);
    AddStrikeMarkup(styled_, Attribute("HTMLStrikeStart"), Attribute("HTMLStrikeEnd"));
    AddTextLinks();
    AddImages();
    // A shortened text gets an ellipsis where it was cut; a maximum equal to the text's length
    // cuts nothing and adds none.
    if (End() < static_cast<int32_t>(code_->Text().size()))
        Add(HTMLMarkupTag("...", End(), false), false);
    AddParagraphs();
}

void HTMLMarkup::AddStyleMarkup(platform::AttributedString const& text, std::string const& start,
                                std::string const& end, unsigned char mask) {
    // Tags that write nothing would only cut the text into more pieces.
    if (start.empty() && end.empty()) return;
    // The font is one attribute: its name, size and traits together.
    auto const font = [](platform::TextAttributes const& a) {
        // Name and size belong to the compared value, so a bold passage that changes from 12 to 14
        // points is visited as two ranges and gets two pairs of bold tags.
        return std::make_tuple(a.fontName, a.fontSize, a.bold, a.italic);
    };
    platform::EnumerateAttribute(text, font, [&](platform::TextRange range, auto const& value) {
        unsigned char const flags =
            (std::get<2>(value) ? kBold : 0) | (std::get<3>(value) ? kItalic : 0);
        if (!(flags & mask)) return;
        Insert(HTMLMarkupTag(start, static_cast<int32_t>(range.location), true),
               HTMLMarkupTag(end, static_cast<int32_t>(range.End()), false));
    });
}

void HTMLMarkup::AddUnderlineMarkup(platform::AttributedString const& text,
                                    std::string const& start, std::string const& end,
                                    unsigned char mask) {
    if (start.empty() && end.empty()) return;
    auto const underline = [](platform::TextAttributes const& a) { return a.underline; };
    platform::EnumerateAttribute(text, underline, [&](platform::TextRange range, auto value) {
        // Every style other than None is written with the same pair of tags.
        unsigned char const flags = value != platform::UnderlineStyle::None ? kUnderline : 0;
        if (!(flags & mask)) return;
        Insert(HTMLMarkupTag(start, static_cast<int32_t>(range.location), true),
               HTMLMarkupTag(end, static_cast<int32_t>(range.End()), false));
    });
}

void HTMLMarkup::AddStrikeMarkup(platform::AttributedString const& text, std::string const& start,
                                 std::string const& end) {
    if (start.empty() && end.empty()) return;
    auto const strike = [](platform::TextAttributes const& a) { return a.strikethrough; };
    platform::EnumerateAttribute(text, strike, [&](platform::TextRange range, bool value) {
        if (!value) return;
        Insert(HTMLMarkupTag(start, static_cast<int32_t>(range.location), true),
               HTMLMarkupTag(end, static_cast<int32_t>(range.End()), false));
    });
}

void HTMLMarkup::AddTextLinks() {
    if (!template_ || !template_->HasTextLinks()) return;
    // Links are taken from the original when the note has one; otherwise the note stands for
    // itself.
    Node const* original = note_->GetOriginal();
    if (!original) original = note_;
    LinkClusters clusters;
    clusters.FormFrom(NodeLinks(original).OutboundTextLinks(), original, this);
    clusters.DoMarkup(original, template_);
}

void HTMLMarkup::AddWebLinks() {
    if (!template_) return;
    LinkClusters clusters;
    clusters.FormFrom(NodeLinks(note_).WebLinks(), note_, this);
    clusters.DoMarkup(note_, template_);
}

void HTMLMarkup::AddImages() {
    auto const pictures = styled_.Attachments();
    std::string const imageStart = Attribute("HTMLImageStart");
    std::string const imageEnd = Attribute("HTMLImageEnd");
    for (size_t i = 0; i < pictures.size(); ++i) {
        int const index = static_cast<int>(i);
        // The same index names the file in the page and selects the picture in ExportImageFile, so
        // both must count the same attachment list.
        std::string const name = template_ ? template_->ImageFileName(note_, index) : std::string();
        // The src and alt attributes are appended to the start text, which therefore has to leave
        // its tag open for the end text to close. Without a template src is empty and no file is
        // written.
        std::string const tag = "\n" + imageStart + " src=\"" + HTMLEscape::AttributeValue(name) +
                                "\" alt=\"\" " + imageEnd + "\n";
        Add(HTMLMarkupTag(tag, static_cast<int32_t>(pictures[i].first), false), false);
        ExportImageFile(name, note_, index);
    }
}

void HTMLMarkup::ExportImageFile(std::string const&, Node const* note, int index) {
    Exporter const* exporter = template_ ? template_->GetExporter() : nullptr;
    if (!exporter || !note) return;
    auto const pictures = note == note_ ? styled_.Attachments()
                                        : NodeText(note).CreateAttributedString().Attachments();
    if (index < 0 || static_cast<size_t>(index) >= pictures.size() || !pictures[index].second)
        return;
    // The name comes from the document: the exporter resolves it below the export folder and
    // records a name that leaves it, instead of joining the two strings as they are.
    SFile file;
    if (template_->OpenFileFor(template_->ImageLocalFileName(note, index), file) != 0) return;
    // With HTMLOverwriteImages off, a file already there is kept even if the picture in the note
    // has changed.
    if (file.Exists() && !note->GetBoolean("HTMLOverwriteImages")) return;
    exporter->WriteFile(file, pictures[index].second->contents, note);
}

HTMLMarkupParagraphList HTMLMarkup::FindParagraphs() const {
    return HTMLMarkupParagraphList::FromText(code_->Text());
}

HTMLMarkupParagraphList HTMLMarkup::AssembleParagraphs(HTMLMarkupParagraphList const& list) {
    return list.Assemble(this);
}

void HTMLMarkup::AddParagraphs() {
    // The text is cut into paragraphs, list paragraphs are gathered, and only then is markup
    // placed, since nested lists are reached through the first paragraph of their list.
    HTMLMarkupParagraphList assembled = AssembleParagraphs(FindParagraphs());
    assembled.AddTo(this);
    std::string const before = Attribute("HTMLExportBefore");
    std::string const after = Attribute("HTMLExportAfter");
    if (!before.empty() || !after.empty())
        Enclose(HTMLMarkupTag(before, 0, true), HTMLMarkupTag(after, End(), false));
}

std::string HTMLMarkup::OpenParagraphMarkup(int index, char first) const {
    return NodeExport(note_).OpenParagraphMarkup(index, first);
}

std::string HTMLMarkup::CloseParagraphMarkup(int index, char first) const {
    return NodeExport(note_).CloseParagraphMarkup(index, first);
}

void HTMLMarkup::AddParagraphMarkup(HTMLMarkupParagraph const& paragraph, int index) {
    int32_t const start = static_cast<int32_t>(paragraph.Start());
    if (start >= End()) return;
    std::u16string const& text = code_->Text();
    // FromText skips white space before a paragraph, so a leading tab usually lies just before its
    // start. In the four units A, line break, tab, B, the second paragraph starts at 3 and the tab
    // at 2 is read. At start 0 nothing lies before it, so the first unit itself is taken.
    size_t const at = start == 0 || IsBlank(text[start]) ? start : start - 1;
    // Only a tab chooses other tags; a character beyond ASCII is never taken for one.
    char16_t const unit = text[at];
    char const first = unit < 0x80 ? static_cast<char>(unit) : ' ';
    // A paragraph that runs past the cut is closed at the cut, so its closing tag stays inside the
    // converted text.
    int32_t const end = std::min(static_cast<int32_t>(paragraph.End()), End());
    Enclose(HTMLMarkupTag(OpenParagraphMarkup(index, first), start, true),
            HTMLMarkupTag(CloseParagraphMarkup(index, first), end, false));
}

void HTMLMarkup::AddList(int start, int end, char listCharacter) {
    if (start >= End()) return;
    // Any list character but '#' gives an unordered list.
    bool const ordered = listCharacter == '#';
    Enclose(
        HTMLMarkupTag(Attribute(ordered ? "HTMLOrderedListStart" : "HTMLListStart"), start, true),
        HTMLMarkupTag(Attribute(ordered ? "HTMLOrderedListEnd" : "HTMLListEnd"),
                      std::min(end, End()), false));
}

void HTMLMarkup::AddListItem(int start, int end, int skip) {
    if (start >= End()) return;
    // The opening tag carries the number of list characters at the start of the item, such as 2
    // for a paragraph beginning with two asterisks.
    HTMLMarkupTag open(Attribute("HTMLListItemStart"), start, true);
    open.Skip(skip);
    Enclose(open, HTMLMarkupTag(Attribute("HTMLListItemEnd"), std::min(end, End()), false));
}

}  // namespace plx
