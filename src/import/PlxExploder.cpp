/*
 * Cuts a note's text into pieces at a delimiter and works out the title and body of any one piece.
 * Requests go through Prepare, which splits the whole text again under the current settings and
 * leaves the piece in chunk_, so a changed setting takes effect on the next call. The title rules
 * read chunk_, and the two sentence rules also shorten it, so a body is taken from a newly
 * prepared chunk_ or from the styled text.
 */
#include "import/PlxExploder.h"

#include "foundation/Parser.h"
#include "import/Chunker.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

bool IsSentenceEnd(char c) { return c == '.' || c == '!' || c == '?' || c == '\n'; }

size_t LeadingSentenceEnds(std::string const& text) {
    size_t n = 0;
    while (n < text.size() && IsSentenceEnd(text[n])) ++n;
    return n;
}

}  // namespace

PlxExploder::PlxExploder() = default;
PlxExploder::~PlxExploder() = default;

bool PlxExploder::IsValid() const {
    if (delimiter.empty() || !node) return false;
    NodeText text(node);
    return !text.IsAlias() && text.TextSize() > 0;
}

std::string PlxExploder::Text() const {
    if (!IsValid()) return {};
    NodeText text(node);
    // StyledText applies the chunker's ranges to this same attributed string, so a styled note
    // must be split over its characters for the offsets to fit.
    if (text.HasRTFD() || text.HasRTF()) return text.CreateAttributedString().String();
    return text.GetText();
}

void PlxExploder::Prepare(int64_t index) {
    platform::AssertMainThread();
    platform::AssertMainThread();
    if (!chunker_) chunker_ = std::make_unique<Chunker>();
    chunker_->SetDeleteDelimiter(deleteDelimiter);
    chunker_->WithText(Text(), delimiter);
    chunk_ = chunker_->GetChunk(index);
    if (deleteDelimiter) {
        int64_t at = chunker_->IndexOfDelimiter(chunk_);
        if (at >= 0) chunk_.resize(size_t(at));
    }
}

int64_t PlxExploder::Count() {
    // Chunks() needs the split made here; the current chunk becomes piece 0 as a side effect.
    Prepare(0);
    return chunker_->Chunks();
}

std::string PlxExploder::TitleString(int64_t index) {
    if (!IsValid()) return "Can\xE2\x80\x99t explode";
    Prepare(index);
    switch (titleType) {
        case TitleType::FirstSentence:
            return FirstSentence();
        case TitleType::TwoSentences:
            return TwoSentences();
        case TitleType::FirstParagraph:
            return FirstParagraph();
    }
    return {};
}

int64_t PlxExploder::EndOfSentence(std::string const& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (IsSentenceEnd(text[i])) return int64_t(i);
    return -1;
}

int64_t PlxExploder::EndOfParagraph(std::string const& text) {
    size_t at = text.find('\n');
    return at == std::string::npos ? -1 : int64_t(at);
}

std::string PlxExploder::FirstSentence() {
    chunk_.erase(0, LeadingSentenceEnds(chunk_));
    int64_t e = EndOfSentence(chunk_);
    if (e < 0) return chunk_;
    return chunk_.substr(0, size_t(e));
}

std::string PlxExploder::TwoSentences() {
    chunk_.erase(0, LeadingSentenceEnds(chunk_));
    int64_t e1 = EndOfSentence(chunk_);
    if (e1 < 0) return chunk_;
    int64_t e2 = EndOfSentence(chunk_.substr(size_t(e1) + 1));
    if (e2 < 0) return chunk_;
    // e2 counts from just after the first end: "Hi. Go on! Bye" has e1 = 2 and e2 = 6, so 9 bytes,
    // "Hi. Go on", are kept.
    return chunk_.substr(0, size_t(e1 + 1 + e2));
}

std::string PlxExploder::FirstParagraph() {
    int64_t e = EndOfParagraph(chunk_);
    // A piece that starts with a line feed gives itself whole, not an empty title.
    if (e <= 0) return chunk_;
    return chunk_.substr(0, size_t(e));
}

size_t PlxExploder::SkippedByTitle(std::string const& text) const {
    if (titleType == TitleType::FirstSentence || titleType == TitleType::TwoSentences)
        return LeadingSentenceEnds(text);
    return 0;
}

std::string PlxExploder::RemoveTitleFrom(std::string const& text, std::string const& title) const {
    // The 1 is the mark that ended the title: "?!Hi. Bye" by first sentence cuts 2 + 2 + 1 = 5
    // bytes and leaves " Bye". A title reaching the end of the text puts the cut past it, which
    // leaves nothing.
    size_t cut = SkippedByTitle(text) + title.size() + 1;
    return cut >= text.size() ? std::string() : text.substr(cut);
}

platform::AttributedString PlxExploder::RemoveUnicodeTitleFrom(
    platform::AttributedString const& text, std::string const& title) const {
    // Sentence ends are single bytes, so the skipped characters are as many UTF-16 units.
    size_t cut = SkippedByTitle(text.String()) + platform::Utf8ToUtf16(title).size() + 1;
    if (cut >= text.Length()) return {};
    return text.Substring({cut, text.Length() - cut});
}

platform::AttributedString PlxExploder::StyledText(int64_t index) {
    if (!IsValid() || omitText) return {};
    platform::AttributedString whole = NodeText(node).CreateAttributedString();
    Prepare(index);
    Chunker::Range range = chunker_->GetUnicodeRange(index);
    // Negative values become 0 first, since the cast to size_t would make them huge.
    platform::AttributedString piece = whole.Substring(
        {size_t(std::max<int64_t>(range.location, 0)), size_t(std::max<int64_t>(range.length, 0))});
    if (!removeTitle) return piece;
    return RemoveUnicodeTitleFrom(piece, TitleString(index));
}

std::string PlxExploder::Text(int64_t index) {
    if (!IsValid() || omitText) return {};
    std::string title = removeTitle ? TitleString(index) : std::string();
    // Also restores the leading sentence ends TitleString erased, which RemoveTitleFrom counts for
    // itself.
    Prepare(index);
    std::string text = removeTitle ? RemoveTitleFrom(chunk_, title) : chunk_;
    return Parser::Trim(text);
}

}  // namespace plx
