/*
 * Serves a note's text from its Content, mostly by locking the model, fetching the Content pointer
 * and testing it for null before use. SetText and DoSetText meet in ChangeText, which stores the
 * text first and then sees to the modified date, the change notice and the index; the RTF and RTFD
 * setters hand their bytes directly to Content. Styled strings come by two routes:
 * CreateAttributedString takes the one Content supplies, while CreateAttributedThumbnail parses
 * the stored RTFD or RTF bytes itself. The class keeps no results, so a repeated call repeats its
 * work.
 */
#include "model/NodeText.h"

#include <algorithm>
#include <mutex>

#include "foundation/Utf8.h"
#include "model/ChangeFacet.h"
#include "model/Content.h"
#include "model/History.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeIndexing.h"
#include "platform/core/AttributeRuns.h"
#include "platform/core/Log.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfdArchive.h"

namespace plx {

namespace {

using Hold = ModelHold;

// Styled text is worth showing even without characters once its data is this long: it holds
// pictures or formatting.
constexpr std::size_t kSubstantialStyledBytes = 1000;

// Turns empty bytes into no value, so callers of the optional forms need not test for an empty
// string as well.
std::optional<std::string> AsData(std::string bytes) {
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace

std::string NodeText::Name() const { return note_->Name(); }
std::string NodeText::DisplayName() const { return note_->DisplayName(); }
void NodeText::SetName(std::string const& name) { note_->SetName(name); }

// The pointer comes back with no lock held on the caller's behalf. Code that goes on to read or
// change the content takes a ModelHold first, as the methods below do.
Content* NodeText::GetContent() { return note_->GetContent(); }
Content const* NodeText::GetContent() const { return note_->GetContent(); }

Node* NodeText::GoBack() {
    Hypertext* document = note_->GetHypertext();
    if (!document || !document->GetHistory()) return nullptr;
    Hold hold(note_->Lock());
    // Starts as null so that a Pop that hands back no item ends in a null note.
    HistoryItem* item = nullptr;
    document->GetHistory()->Pop(item);
    return item ? item->GetNode() : nullptr;
}

bool NodeText::CanGoBack() const {
    Hypertext* document = note_->GetHypertext();
    if (!document || !document->GetHistory()) return false;
    Hold hold(note_->Lock());
    return document->GetHistory()->CanBackup();
}

std::string NodeText::GetText() const {
    if (!Valid()) return std::string();
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->GetText() : std::string();
}

// With a styled form present the index reads the characters of the styled string, so RTF control
// words never count as words of the note.
std::string NodeText::IndexText() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    if (!content) return std::string();
    if (content->HasRTF() || content->HasRTFD()) return content->GetAttributedString().String();
    // Plain text alone: the characters of its unstyled string are its own when it is well-formed
    // UTF-8, so most texts are only checked instead of copied through UTF-16 and back.
    std::string text = content->GetText();
    // Malformed text takes the slower line below, so what the index gets is whatever the
    // conversion makes of it and not the raw bytes.
    if (utf8::IsValid(text)) return text;
    return platform::AttributedString(text).String();
}

void NodeText::SetText(std::string const& text) { ChangeText(text, StyledForms::kDrop); }
void NodeText::DoSetText(std::string const& text) { ChangeText(text, StyledForms::kKeep); }

// The inner block limits this method's own hold to the comparison and the store; it is released
// before the date, notice and index steps. Equal text returns before any of them, and with kDrop
// that also means the styled forms stay in place.
void NodeText::ChangeText(std::string const& text, StyledForms forms) {
    {
        Hold hold(note_->Lock());
        Content* content = GetContent();
        if (!content || content->GetText() == text) return;
        if (forms == StyledForms::kDrop)
            content->SetText(text);
        else
            content->DoSetText(text);
    }
    // The modified date belongs to the note the text belongs to: an alias's original.
    Node* original = note_->GetOriginal();
    (original ? original : note_)->HasBeenModified();
    // The notice goes out for the note this facade was made on, even when it is an alias and the
    // date went to its original. Indexing follows the store so that it can work from the new text.
    note_->Changed(kChangedContent);
    NodeIndexing(note_).Index();
}

bool NodeText::HasText() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    if (!content || note_->IsHidden()) return false;
    // Asked for every note a map paints: plain text, or none of any form, answers without
    // reading a styled form.
    if (!content->PlainText().empty()) return true;
    // From here the tests run from cheap to costly: a flag, a size, the length of the RTF and RTFD
    // bytes, and only then the full styled string. Data of 1000 bytes is not enough by itself to
    // count as text, 1001 is.
    if (!content->HasRTF() && !content->HasRTFD()) return false;
    if (content->TextSize() != 0) return true;
    if (content->GetRTF().size() > kSubstantialStyledBytes) return true;
    if (content->GetRTFD().size() > kSubstantialStyledBytes) return true;
    return content->GetAttributedString().Length() > 0;
}

uint32_t NodeText::TextSize() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->TextSize() : 0;
}

std::string NodeText::GetRTFD() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->GetRTFD() : std::string();
}

std::optional<std::string> NodeText::GetRTFDAsNSData() const { return AsData(GetRTFD()); }

bool NodeText::HasRTFD() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content && content->HasRTFD();
}

// Serialises the styled string to RTFD bytes and stores them through the overload below, so both
// ways in end at the same Content call. The null test has to precede the dereference.
void NodeText::SetRTFD(platform::AttributedString const* text) {
    if (!text || Invalid()) return;
    SetRTFD(platform::RtfdArchive::Write(*text));
}

void NodeText::SetRTFD(std::string const& data) {
    if (Invalid()) return;
    Hold hold(note_->Lock());
    if (Content* content = GetContent()) content->SetRTFD(data);
}

bool NodeText::HasRTF() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content && content->HasRTF();
}

std::string NodeText::GetRTF() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->GetRTF() : std::string();
}

std::optional<std::string> NodeText::GetRTFAsNSData() const { return AsData(GetRTF()); }

void NodeText::SetRTF(std::string const& data) {
    Hold hold(note_->Lock());
    if (Content* content = GetContent()) content->SetRTF(data);
}

UnicodeString NodeText::GetUnicodeText() const { return UnicodeString(GetText()); }

// Builds the whole Unicode string just to measure it, so the cost grows with the text.
int NodeText::UnicodeTextSize() const {
    if (!GetContent()) return 0;
    return GetUnicodeText().size();
}

int NodeText::WordCount() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->WordCount() : 0;
}

// Walks the children depth first, making a facade for each. An alias returns 0 before its children
// are visited, so nothing beneath it is counted: a note of 10 words with a child of 5 and an alias
// child gives 15. The lock is taken for each note's count, not for the walk as a whole.
int NodeText::RecursiveWordCount() const {
    if (IsAlias()) return 0;
    int count = WordCount();
    for (Node* child = note_->Son(); child; child = child->Brother())
        count += NodeText(child).RecursiveWordCount();
    return count;
}

// Counts from the runs of the styled string, whereas PictureCount asks Content, so the two numbers
// are reached independently.
int NodeText::ImageCount() const {
    if (!GetContent()) return 0;
    int count = 0;
    platform::AttributedString const text = CreateAttributedString();
    for (auto const& run : text.Runs())
        if (run.attributes.attachment) ++count;
    return count;
}

int16_t NodeText::PictureCount() const { return CountPictures(); }

// The note's TextAlign attribute wins when it is "center" or "right". Any other value, "left"
// included, leaves the answer to the content.
int NodeText::Justification() const {
    std::string const align = note_->GetString("TextAlign");
    if (align == "center") return 1;
    if (align == "right") return -1;
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->Justification() : 0;
}

void NodeText::SetPicture(platform::Image picture) { note_->SetPicture(std::move(picture)); }

Lynx* NodeText::GetLynx() { return note_->GetLynx(); }

double NodeText::ConstantFontSize(platform::TextRange range) const {
    return platform::ConstantFontSize(CreateAttributedString(), range);
}

int16_t NodeText::CountPictures() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->CountPictures() : 0;
}

int32_t NodeText::GetPicturePosition(int n) const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->GetPicturePosition(n) : 0;
}

std::shared_ptr<const platform::TextAttachment> NodeText::GetPicture(int n) const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->GetPicture(n) : nullptr;
}

platform::AttributedString NodeText::CreateAttributedString() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->GetAttributedString() : platform::AttributedString();
}

// Tries RTFD, then RTF, then plain text, and a form that fails to parse falls through to the next.
// The log line is reached only when RTF bytes exist and cannot be read; unreadable RTFD without
// RTF ends in plain text with no message. The getters return copies, so this method holds no lock
// of its own while parsing.
platform::AttributedString NodeText::CreateAttributedThumbnail() const {
    std::string const rtfd = GetRTFD();
    if (!rtfd.empty()) {
        platform::AttributedString styled;
        // Dereferencing the optional relies on SetRightMargin returning nothing only for a null
        // pointer, which &styled cannot be.
        if (platform::RtfdArchive::Read(rtfd, styled)) return *SetRightMargin(&styled, 0);
    }
    std::string const rtf = GetRTF();
    if (!rtf.empty()) {
        platform::AttributedString styled;
        if (platform::RtfReader::Read(rtf, styled)) return *SetRightMargin(&styled, 0);
        platform::Log::Write("Unable to read RTF or RTFD for " + Name());
    }
    return platform::AttributedString(GetText());
}

// Works on a copy over its full length, so the caller's string keeps its indents.
std::optional<platform::AttributedString> NodeText::SetRightMargin(
    platform::AttributedString const* text, double) const {
    if (!text) return std::nullopt;
    platform::AttributedString copy = *text;
    copy.ModifyAttributes({0, copy.Length()},
                          [](platform::TextAttributes& a) { a.paragraph.tailIndent = 0; });
    return copy;
}

std::string NodeText::InitialTextFont() const {
    Hold hold(note_->Lock());
    Content const* content = GetContent();
    return content ? content->InitialFont() : "HelveticaNeue";
}

SFont NodeText::GetTextFont() const {
    return SFont(TextFont(), static_cast<float>(TextFontSize()));
}

// An invalid facade gets 12, which GetTextFont then uses as its size too. Otherwise the stored
// number is returned as it is, with no lower or upper limit.
long NodeText::TextFontSize() const {
    if (Invalid()) return 12;
    return note_->GetLong("TextFontSize");
}

std::string NodeText::TextFont() const { return note_->GetString("TextFont"); }

}  // namespace plx
