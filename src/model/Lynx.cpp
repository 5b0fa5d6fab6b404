#include "model/Lynx.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "document/PlxDocument.h"
#include "foundation/Utf8.h"
#include "model/Content.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "model/WordList.h"

namespace plx {
namespace {

// Whitespace and line separators, punctuation and symbols end a word.
bool Separates(UChar32 c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    switch (u_charType(c)) {
        case U_SPACE_SEPARATOR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_CONNECTOR_PUNCTUATION:
        case U_DASH_PUNCTUATION:
        case U_START_PUNCTUATION:
        case U_END_PUNCTUATION:
        case U_INITIAL_PUNCTUATION:
        case U_FINAL_PUNCTUATION:
        case U_OTHER_PUNCTUATION:
        case U_MATH_SYMBOL:
        case U_CURRENCY_SYMBOL:
        case U_MODIFIER_SYMBOL:
        case U_OTHER_SYMBOL:
            return true;
        default:
            return false;
    }
}

// The last prototype of the chain; a chain that comes back on itself ends where it does.
Node const* ChainEnd(Node const* prototype) {
    std::set<Node const*> seen;
    while (seen.insert(prototype).second) {
        Node const* next = prototype->GetPrototype();
        if (!next) break;
        prototype = next;
    }
    return prototype;
}

double Weight(Node const* note) {
    return static_cast<double>(NodeText(note).TextSize()) +
           static_cast<double>(note->Name().size()) + 50.0;
}

// The text of a value, read where the value keeps it when it does; a view lives only for the
// call, which holds the value.
template <class Block>
void WithText(ValueRef const& value, Block&& block) {
    std::string_view text;
    if (!value)
        block(std::string_view());
    else if (value->BorrowText(text))
        block(text);
    else
        block(std::string_view(value->AsString()));
}

// Hands the block, under the model lock, each text a note's index is built from: what
// NodeText::IndexText, Node::Name and Node::GetString answer, read in place wherever the note
// keeps that very text, so that a note indexed as it is read costs no copies of its texts.
template <class Block>
void ForEachIndexedText(Node* note, Block&& block) {
    Content const* const content = note->GetContent();
    std::string_view const plain = content ? content->PlainText() : std::string_view();
    if (content && !content->HasRTF() && !content->HasRTFD() && utf8::IsValid(plain))
        block(plain);
    else
        block(std::string_view(NodeText(note).IndexText()));
    Node const* named = note->GetOriginal();
    if (!named) named = note;
    WithText(named->SharedValue(named->NameAttribute()), [&block](std::string_view name) {
        block(utf8::IsValid(name) ? name : std::string_view());
    });
    static std::string const kUser = "User";  // a name made once, not once a note
    Attribute const* user = AttributeInfo(note->GetHypertext()).GetAttribute(kUser);
    if (!user || !user->IsValid()) return;
    for (Attribute const* each = user->Son(); each && each != user->Sentinel();
         each = each->Next()) {
        if (each->GetType() == AttributeType::kString) WithText(note->SharedValue(each), block);
    }
}

// The same texts copied, for counting outside the lock.
std::vector<std::string> IndexedTexts(Node* note) {
    std::vector<std::string> texts;
    ForEachIndexedText(note, [&texts](std::string_view text) { texts.emplace_back(text); });
    return texts;
}

}  // namespace

Lynx::Lynx() = default;

Lynx::Lynx(std::string const& text) : Lynx() { Scan(text); }

Lynx::Lynx(std::string const& text, int32_t minimumLength)
    : minimumLength_(minimumLength), lastIndexed_(nullptr) {
    Scan(text);
}

Lynx::Lynx(Lynx const& other)
    : words_(other.words_),
      minimumLength_(other.minimumLength_),
      indexing_(other.indexing_.load()),
      lastIndexed_(other.lastIndexed_) {}

Lynx& Lynx::operator=(Lynx const& other) {
    if (this == &other) return *this;
    words_ = other.words_;
    minimumLength_ = other.minimumLength_;
    indexing_ = other.indexing_.load();
    lastIndexed_ = other.lastIndexed_;
    return *this;
}

// --- Tokens ---

namespace {

enum class AsciiKind : unsigned char { kPart, kDigit, kSeparator };

// What each ASCII character is to a word, as the general path decides it.
struct AsciiKinds {
    AsciiKinds() {
        for (UChar32 c = 0; c < 128; ++c)
            kinds[c] = Separates(c)                                 ? AsciiKind::kSeparator
                       : u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? AsciiKind::kDigit
                                                                 : AsciiKind::kPart;
    }
    AsciiKind kinds[128];
};

// Taken once per text, not per character: a local static is checked at every use.
AsciiKinds const& AsciiTable() {
    static AsciiKinds const table;
    return table;
}

AsciiKind KindOf(AsciiKinds const& table, char c) {
    return table.kinds[static_cast<unsigned char>(c)];
}

// Lowercasing in the root locale moves only A to Z among ASCII characters.
char LoweredAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

namespace {

// The word being gathered, at the end of `out` (words written side by side there need no copy
// each): each character ends it (a separator), or joins it (a digit marks it, and a word with a
// digit is dropped). The block is given each word as it ends and answers whether it stays in
// `out`; it never writes to `out` itself.
template <class Block>
class Gathering {
public:
    Gathering(std::string& out, Block& block) : out_(out), start_(out.size()), block_(block) {}

    // ASCII characters, in room made once for the run: lowered, they are as long as they were.
    void Ascii(std::string_view run) {
        std::size_t write = out_.size();
        out_.resize(write + run.size());
        char* const room = out_.data();
        for (char const c : run) {
            AsciiKind const kind = KindOf(table_, c);
            if (kind == AsciiKind::kSeparator) {
                write = End(room, write);
                continue;
            }
            if (kind == AsciiKind::kDigit) hasDigit_ = true;
            room[write++] = LoweredAscii(c);
        }
        out_.resize(write);
    }
    // Characters lowered already.
    void Lowered(icu::UnicodeString const& lowered) {
        int32_t const length = lowered.length();
        for (int32_t i = 0; i < length;) {
            UChar32 const c = lowered.char32At(i);
            i += U16_LENGTH(c);
            if (Separates(c)) {
                End();
                continue;
            }
            if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER) hasDigit_ = true;
            utf8::Append(out_, static_cast<char32_t>(c));
        }
    }
    void End() { out_.resize(End(out_.data(), out_.size())); }

private:
    // Ends the word written up to `write` in `room` (out's bytes); answers where the next one
    // starts.
    std::size_t End(char* room, std::size_t write) {
        if (hasDigit_ || !block_(std::string_view(room + start_, write - start_))) write = start_;
        start_ = write;
        hasDigit_ = false;
        return write;
    }

    AsciiKinds const& table_ = AsciiTable();
    std::string& out_;
    std::size_t start_;
    Block& block_;
    bool hasDigit_ = false;
};

}  // namespace

template <class Block>
void Lynx::ForEachToken(std::string_view text, std::string& out, Block&& block) {
    Gathering gathering(out, block);
    // Most texts are ASCII: read as they are, not through a UTF-16 copy.
    std::size_t const ascii = utf8::AsciiPrefix(text);
    if (ascii == text.size()) {
        gathering.Ascii(text);
        gathering.End();
        return;
    }
    // In the root locale only the capital sigma lowers differently by what stands around it
    // (a final sigma): without one, the runs of other characters between ASCII ones lower alone
    // as they would in the whole text, and the ASCII ones, mostly all but a few, need no copy.
    if (text.find("\xCE\xA3", ascii) != std::string_view::npos) {
        icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(
            icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
        lowered.toLower(icu::Locale::getRoot());
        gathering.Lowered(lowered);
        gathering.End();
        return;
    }
    // A run lowers the same wherever it stands, and texts repeat their few runs (accented
    // letters, typographic quotes): the last one lowered is kept with what it was made from.
    thread_local icu::UnicodeString lowered;
    thread_local std::string loweredFrom;
    gathering.Ascii(text.substr(0, ascii));
    std::size_t const size = text.size();
    for (std::size_t at = ascii; at < size;) {
        std::size_t end = at + 1;
        while (end < size && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
        std::string_view const run = text.substr(at, end - at);
        if (run != loweredFrom) {
            lowered =
                icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), int32_t(run.size())));
            lowered.toLower(icu::Locale::getRoot());
            loweredFrom.assign(run);
        }
        gathering.Lowered(lowered);
        std::size_t const asciiEnd = end + utf8::AsciiPrefix(text.substr(end));
        gathering.Ascii(text.substr(end, asciiEnd - end));
        at = asciiEnd;
    }
    gathering.End();
}

// --- Packed words ---

Lynx::Words::Words(Words const& other)
    : block_(other.block_ ? std::make_unique_for_overwrite<uint32_t[]>(other.Units()) : nullptr) {
    if (block_) std::copy_n(other.block_.get(), other.Units(), block_.get());
}

Lynx::Words& Lynx::Words::operator=(Words const& other) {
    if (this != &other) {
        Words copy(other);
        swap(copy);
    }
    return *this;
}

std::size_t Lynx::Words::Units() const {
    std::size_t const n = size();
    if (n == 0) return block_ ? 1 : 0;
    return 1 + 2 * n + (Ends()[n - 1] + 3) / 4;
}

std::string_view Lynx::Words::Word(std::size_t index) const {
    uint32_t const start = index == 0 ? 0 : Ends()[index - 1];
    return {Bytes() + start, Ends()[index] - start};
}

std::ptrdiff_t Lynx::Words::Find(std::string_view word) const {
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        std::size_t const middle = low + (high - low) / 2;
        if (Word(middle) < word)
            low = middle + 1;
        else
            high = middle;
    }
    return low < size() && Word(low) == word ? static_cast<std::ptrdiff_t>(low) : -1;
}

void Lynx::Words::Builder::Add(std::string_view word, int32_t count) {
    counts_.push_back(static_cast<uint32_t>(count));
    bytes_.append(word);
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
}

Lynx::Words Lynx::Words::Builder::Build() {
    Words words;
    std::size_t const n = counts_.size();
    if (n > 0) {
        std::size_t const units = 1 + 2 * n + (bytes_.size() + 3) / 4;
        words.block_ = std::make_unique<uint32_t[]>(units);
        uint32_t* block = words.block_.get();
        block[0] = static_cast<uint32_t>(n);
        std::copy(counts_.begin(), counts_.end(), block + 1);
        std::copy(ends_.begin(), ends_.end(), block + 1 + n);
        std::copy(bytes_.begin(), bytes_.end(), reinterpret_cast<char*>(block + 1 + 2 * n));
    }
    counts_.clear();
    ends_.clear();
    bytes_.clear();
    return words;
}

template <class Change>
void Lynx::Combine(Words const& other, Change&& change) {
    if (other.empty()) return;
    // Read whole before the result replaces these words, so other may be these words.
    Words::Builder joined;
    std::size_t mine = 0;
    std::size_t theirs = 0;
    std::size_t const mineEnd = words_.size();
    std::size_t const theirsEnd = other.size();
    while (mine != mineEnd || theirs != theirsEnd) {
        if (theirs == theirsEnd || (mine != mineEnd && words_.Word(mine) < other.Word(theirs))) {
            joined.Add(words_.Word(mine), words_.Count(mine));
            ++mine;
        } else if (mine == mineEnd || other.Word(theirs) < words_.Word(mine)) {
            joined.Add(other.Word(theirs), change(0, other.Count(theirs)));
            ++theirs;
        } else {
            joined.Add(words_.Word(mine), change(words_.Count(mine), other.Count(theirs)));
            ++mine;
            ++theirs;
        }
    }
    words_ = joined.Build();
}

namespace {

// Counts kept while many indexes are added up, in word order (looked up by a word's bytes).
using WordCounting = std::map<std::string, int32_t, std::less<>>;

int32_t& CountOf(WordCounting& counts, std::string_view word) {
    auto const found = counts.find(word);
    return found != counts.end() ? found->second : counts.emplace(word, 0).first->second;
}

Lynx::Words InWordOrder(WordCounting const& counts) {
    Lynx::Words::Builder words;
    for (auto const& [word, count] : counts) words.Add(word, count);
    return words.Build();
}

}  // namespace

std::string Lynx::Filter(std::string const& text) const {
    std::string result;
    std::string token;
    ForEachToken(text, token, [&result](std::string_view word) {
        if (!result.empty()) result += ' ';
        result += word;
        return false;
    });
    return result;
}

Lynx::Words Lynx::Count(std::span<std::string const> texts) const {
    return CountWords(texts, minimumLength_);
}

Lynx::Words Lynx::CountWords(std::span<std::string const> texts, int32_t minimumLength) {
    return CountWordsOf(
        [texts](auto&& each) {
            for (std::string const& text : texts) each(std::string_view(text));
        },
        minimumLength);
}

namespace {

// A gathered word: where its bytes start and how many, and its first eight bytes as one number
// (big-endian, zeros after a shorter word), which orders most pairs of words without comparing
// their bytes.
struct Token {
    uint64_t head;
    std::size_t at;
    std::size_t size;
};

uint64_t HeadOf(std::string_view word) {
    uint64_t head = 0;
    std::size_t const n = std::min<std::size_t>(word.size(), 8);
    for (std::size_t i = 0; i < n; ++i)
        head |= uint64_t(static_cast<unsigned char>(word[i])) << (56 - 8 * i);
    return head;
}

// Where counting gathers a note's words, kept by each thread for the next note: every note read
// is counted.
struct CountingRoom {
    std::string bytes;
    std::vector<Token> tokens;
    Lynx::Words::Builder counted;
};

thread_local CountingRoom countingRoom;

}  // namespace

template <class Texts>
Lynx::Words Lynx::CountWordsOf(Texts&& texts, int32_t minimumLength) {
    // The texts' words gathered side by side in one buffer (where each starts and its length),
    // sorted and counted in word order: most words are short.
    std::string& bytes = countingRoom.bytes;
    auto& tokens = countingRoom.tokens;
    bytes.clear();
    tokens.clear();
    texts([minimumLength, &bytes, &tokens](std::string_view text) {
        ForEachToken(text, bytes, [minimumLength, &bytes, &tokens](std::string_view word) {
            if (static_cast<int64_t>(word.size()) < minimumLength) return false;
            tokens.push_back(
                {HeadOf(word), static_cast<std::size_t>(word.data() - bytes.data()), word.size()});
            return true;
        });
    });
    char const* const gathered = bytes.data();
    auto const word = [gathered](Token const& token) {
        return std::string_view(gathered + token.at, token.size);
    };
    // Byte order, as string_view orders them: heads that differ decide it; equal ones (words
    // alike in their first eight bytes, or a zero byte read as padding) leave it to the bytes.
    std::sort(tokens.begin(), tokens.end(), [&word](Token const& a, Token const& b) {
        return a.head != b.head ? a.head < b.head : word(a) < word(b);
    });
    auto const same = [&word](Token const& a, Token const& b) {
        return a.head == b.head && word(a) == word(b);
    };
    // Packed in one block of the words' size: the list is kept as long as the note is.
    Words::Builder& counted = countingRoom.counted;
    for (std::size_t i = 0; i < tokens.size();) {
        std::size_t run = i + 1;
        while (run < tokens.size() && same(tokens[run], tokens[i])) ++run;
        counted.Add(word(tokens[i]), static_cast<int32_t>(run - i));
        i = run;
    }
    return counted.Build();
}

void Lynx::Extend(std::string const& text) {
    Words counted = Count(std::span<std::string const>(&text, 1));
    if (words_.empty())
        words_.swap(counted);
    else
        Combine(counted, [](int32_t mine, int32_t theirs) { return mine + theirs; });
}

void Lynx::Scan(std::string const& text) {
    words_.clear();
    Extend(text);
}

int32_t Lynx::Get(std::string const& word) const {
    std::ptrdiff_t const found = words_.Find(Filter(word));
    return found < 0 ? 0 : words_.Count(static_cast<std::size_t>(found));
}

// --- Combining ---

void Lynx::Merge(Lynx const* other) {
    if (!other) return;
    Combine(other->words_, [](int32_t mine, int32_t) { return mine + 1; });
}

void Lynx::Add(Lynx const* other) {
    if (!other) return;
    Combine(other->words_, [](int32_t mine, int32_t theirs) { return mine + theirs; });
}

void Lynx::Subtract(Lynx const* other) {
    if (!other) return;
    if (other == this) {
        for (std::size_t i = 0; i < words_.size(); ++i) words_.SetCount(i, 0);
        return;
    }
    Combine(other->words_, [](int32_t mine, int32_t theirs) { return mine - theirs; });
}

void Lynx::Merge(Hypertext* document) {
    if (!document) return;
    ModelHold hold(document->Lock());
    // Built aside and swapped in, so that the document's own index is never read half made.
    WordCounting merged;
    Node const* const root = document->GetRoot();
    HypertextFacade(document).ApplyConst([&merged, root, this](Node const* note) {
        if (note == root || note->IsAlias()) return;
        Lynx const* const own = note->GetLynx();
        if (!own || own == this) return;
        Words const& words = own->words_;
        for (std::size_t i = 0; i < words.size(); ++i) ++CountOf(merged, words.Word(i));
    });
    Words counted = InWordOrder(merged);
    words_.swap(counted);
    lastIndexed_ = STime();
}

void Lynx::ForSection(Node const* note) {
    words_.clear();
    if (!note) return;
    ModelHold hold(note->Lock());
    WordCounting section;
    NodeFacade(note).EnumerateWithSelf([&section, this](Node* each) {
        if (each->IsRoot() || each->IsAlias()) return;
        Lynx const* const own = each->GetLynx();
        if (!own || own == this) return;
        Words const& words = own->words_;
        for (std::size_t i = 0; i < words.size(); ++i)
            CountOf(section, words.Word(i)) += words.Count(i);
    });
    Words counted = InWordOrder(section);
    words_.swap(counted);
}

// --- Indexing a note ---

void Lynx::IndexNode(Node* note) {
    if (!Indexing() || !note || note->IsAlias()) return;
    NodeFacade facade(note);
    if (facade.Invalid()) return;
    facade.Renamed();
    Hypertext* const document = note->GetHypertext();
    if (!document || !document->IsValid()) return;
    uint32_t const id = note->GetQuarnewellID();
    std::shared_ptr<PlxDocument> const owner = HypertextFacade(document).GetDocument();
    if (!owner || !owner->AgentQueue()) {
        // No queue to hand the work to (a document being read, before it has its window): the
        // block would run here and now, so the counts are made at once, without it.
        ModelHold hold(document->Lock());
        Node* const found = document->FindNode(id);
        if (!found || found->IsAlias()) return;
        // Counted under the lock already held, so the texts are read where the note keeps them.
        Words counted = CountWordsOf([found](auto&& each) { ForEachIndexedText(found, each); },
                                     kDefaultMinimumLength);
        if (Lynx* const own = found->GetLynx()) own->words_.swap(counted);
        return;
    }
    std::weak_ptr<PlxDocument> const weakOwner = owner;
    facade.OnAgentQueue([document, id, weakOwner] {
        // Held while the work runs, so that the hypertext outlives it.
        std::shared_ptr<PlxDocument> const alive = weakOwner.lock();
        if (!alive || alive->IsClosing() || alive->GetHypertext() != document) return;
        std::vector<std::string> texts;
        {
            ModelHold hold(document->Lock());
            Node* const found = document->FindNode(id);
            if (!found || found->IsAlias()) return;
            texts = IndexedTexts(found);
        }
        // Counted outside the lock: a long text keeps no reader waiting.
        Words counted = CountWords(texts, kDefaultMinimumLength);
        ModelHold hold(document->Lock());
        Node* const found = document->FindNode(id);
        if (!found || found->IsAlias()) return;
        if (Lynx* const own = found->GetLynx()) own->words_.swap(counted);
    });
}

// --- Similarity ---

double Lynx::Similarity(Lynx const& other, Lynx const& documentIndex, int noteCount) const {
    if (other.words_.empty() || noteCount <= 0) return 0;
    double const k = noteCount >= 12 ? 3.0 : 0.0;
    double const share = 1.0 / static_cast<double>(other.words_.size());
    double sum = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::string_view const word = words_.Word(i);
        std::ptrdiff_t const there = other.words_.Find(word);
        if (there < 0 || other.words_.Count(static_cast<std::size_t>(there)) < 1) continue;
        std::ptrdiff_t const inDocument = documentIndex.words_.Find(word);
        int32_t const count =
            inDocument < 0 ? 0 : documentIndex.words_.Count(static_cast<std::size_t>(inDocument));
        sum += share * std::log(static_cast<double>(noteCount) /
                                (static_cast<double>(std::max(count, 1)) + k));
    }
    return sum;
}

double Lynx::Similarity(Lynx const* other, Hypertext* document) const {
    if (!other || !document) return 0;
    ModelHold hold(document->Lock());
    if (!document->GetLynx()) document->PrepareLynx();
    Lynx const* const documentIndex = document->GetLynx();
    if (!documentIndex) return 0;
    return Similarity(*other, *documentIndex, document->CellCount());
}

double Lynx::TextLengthFactor(Node const* a, Node const* b) const {
    if (!a || !b) return 0;
    double const x = Weight(a);
    double const y = Weight(b);
    return x * y / (std::sqrt(x * x + y * y) * (x + y));
}

double Lynx::PrototypeFactor(Node const* a, Node const* b) const {
    Node const* const first = a ? a->GetPrototype() : nullptr;
    Node const* const second = b ? b->GetPrototype() : nullptr;
    if (!first && !second) return 1.0;
    if (first == second) return 2.0;
    if (!first || !second) return 0.75;
    return ChainEnd(first) == ChainEnd(second) ? 1.25 : 0.75;
}

bool Lynx::IsExportable(Node const* note) const {
    NodeExport const exporting(note);
    // "To be exported" is the note's own export settings, HTMLDontExport among them.
    if (exporting.Invalid() || !exporting.CanBeExported()) return false;
    for (Node const* above = note->Father(); above; above = above->Father()) {
        if (above->IsRoot()) return true;
        if (!NodeExport(above).CanExportChildren()) return false;
    }
    return true;
}

template <class Score>
NodeVector Lynx::Best(Hypertext* document, int n, double least, Score&& score) {
    std::vector<LynxRecord> records;
    Node* const root = document->GetRoot();
    for (Node* candidate = root ? root->Next() : nullptr; candidate;
         candidate = candidate->Next()) {
        if (candidate->IsAlias() || candidate->IsAdornment() || !candidate->GetLynx()) continue;
        std::optional<double> const value = score(candidate);
        if (value && *value >= least) records.emplace_back(candidate, *value);
    }
    size_t const m = std::min(static_cast<size_t>(std::max(n, 0)), records.size());
    // Stable, so that equal scores keep outline order.
    std::stable_sort(records.begin(), records.end(), std::greater<LynxRecord>());
    NodeVector result;
    for (size_t i = 0; i < m; ++i) result.push_back(records[i].note);
    return result;
}

NodeVector Lynx::MostSimilarTo(Node const* note, int n, bool exportableOnly) const {
    if (!note || n <= 0) return {};
    Hypertext* const document = note->GetHypertext();
    if (!document) return {};
    ModelHold hold(document->Lock());
    return Best(document, n, kLeastNoteScore, [&](Node* candidate) -> std::optional<double> {
        if (candidate == note || candidate->IsSeparator()) return std::nullopt;
        if (exportableOnly && !IsExportable(candidate)) return std::nullopt;
        return Similarity(candidate->GetLynx(), document) * TextLengthFactor(note, candidate) *
               PrototypeFactor(note, candidate);
    });
}

NodeVector Lynx::MostSimilarTo(std::string const& text, Hypertext* document, int n) {
    if (!document || n <= 0) return {};
    Lynx const query(text);
    ModelHold hold(document->Lock());
    // The query counts as part of the document while it is scored, on a copy: the shared index
    // is read by other threads and never changes here.
    Lynx withQuery;
    if (Lynx const* const documentIndex = document->GetLynx()) withQuery = *documentIndex;
    withQuery.Add(&query);
    int const noteCount = document->CellCount();
    return Best(document, n, kLeastTextScore, [&](Node* candidate) -> std::optional<double> {
        return query.Similarity(*candidate->GetLynx(), withQuery, noteCount);
    });
}

// --- Common words ---

std::vector<WordRecord> Lynx::CommonWords(int n) const {
    return CommonWordsAlphabetically(n, WordList());
}

std::vector<WordRecord> Lynx::CommonWords(int n, WordList const& stopList) const {
    std::vector<WordRecord> records;
    for (auto [word, count] : words_)
        if (!stopList.Has(word)) records.emplace_back(std::move(word), count);
    size_t const m = std::min(static_cast<size_t>(std::max(n, 0)), records.size());
    // Stable over word order, so that equal counts keep their words in that order.
    std::stable_sort(records.begin(), records.end(), std::greater<WordRecord>());
    records.resize(m);
    return records;
}

std::vector<WordRecord> Lynx::CommonWordsAlphabetically(int n, WordList const& stopList) const {
    std::vector<WordRecord> records = CommonWords(n, stopList);
    std::sort(records.begin(), records.end(), &WordRecord::byName);
    return records;
}

// --- Export markup ---

std::istream& Lynx::SkipMarkup(std::istream& stream) const {
    bool opened = false;
    char c = 0;
    while (stream >> c) {
        if (c == '^') break;
        if (c == '(') opened = true;
        if (opened ? (c == ')' || c == ',')
                   : (c == ' ' || (c >= '\t' && c <= '\r')))
            break;
    }
    return stream;
}

}  // namespace plx
