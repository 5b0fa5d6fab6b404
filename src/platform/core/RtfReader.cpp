/*
 * Turns RTF bytes into an AttributedString in one forward pass over a stack of group states. An
 * opening brace copies the top state and a closing brace drops it, so formatting ends with its
 * group. Control words change the top state or redirect its text with SetDest, and Emit sends
 * characters to the document text, a table, a field instruction or a name by that destination.
 * Bytes in a legacy code page gather in a batch that has to be flushed before the state they
 * belong to changes. Finish closes the last paragraph and splits the runs where paragraphs meet.
 * Damage is noted in the result and does not discard text already read.
 */
#include "platform/core/RtfReader.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/core/Ascii.h"

namespace plx::platform {

namespace {

// Deeper nesting than any writer produces; the rest of such a group is skipped unread.
constexpr size_t kMaxDepth = 200;
// These limits bound what a hostile or broken document can make the parser store. What exceeds
// them is dropped without a message, and reading goes on.
constexpr size_t kMaxTabStops = 64;
constexpr size_t kMaxNameLength = 256;
constexpr size_t kMaxInstructionLength = 4096;
// Used until the document names a page, and again by Decode when ICU has no converter for the page
// named.
constexpr int kDefaultCodePage = 1252;

// Character formatting as the document wrote it: table indices and half points, not yet resolved.
// AttributesOf resolves it when text is emitted, by which time the font and colour tables have
// normally been read.
struct CharProps {
    // A key of fonts_; -1 until \f or \deff chooses one.
    int font = -1;
    // 24 stands for 12 points; 0 means no size was given.
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    UnderlineStyle underline = UnderlineStyle::None;
    bool strike = false;
    // An index into colors_; -1, an index past the table and an automatic entry all leave the
    // colour unset.
    int foreground = -1;
    int background = -1;
    std::string link;  // set by a field result, kept across \plain
    bool operator==(const CharProps&) const = default;
};

// Paragraph formatting in twips, twentieths of a point, as written. StyleOf converts it when a
// paragraph ends.
struct ParaProps {
    TextAlignment alignment = TextAlignment::Natural;
    long long left = 0, first = 0, right = 0, before = 0, after = 0;
    // lineRule is a multiple of 240 per line when `multiple` is set, and a height in twips
    // otherwise.
    long long lineRule = 0, leading = 0;
    bool multiple = false;
    std::vector<TabStop> tabs;
    // The kind for the next \tx only; a tab stop puts it back to Left.
    TabStop::Kind nextTabKind = TabStop::Kind::Left;
};

// Where the characters of a group go. Groups inside inherit it by the copy of State, and Skip
// cannot be left from within except by closing the group.
enum class Dest { Text, Skip, FontTable, ColorTable, FieldInstruction, Attachment, GraphicName };

// All that a group scopes. Whatever must outlive a closing brace, such as the tables or the code
// page, belongs in Parser instead.
struct State {
    Dest dest = Dest::Text;
    CharProps chr;
    ParaProps para;
    int unicodeSkip = 1;
    // Index into fields_, or -1 outside any field. The instruction and result groups are siblings
    // that both inherit it from the \field group, which is how the result finds its link. An index
    // stays good when fields_ grows.
    int field = -1;
    // Set inside a graphic group and inherited by the groups within it, so PopGroup can tell when
    // the outermost one closes.
    bool graphic = false;
};

struct FontEntry {
    std::u16string name;
    int codePage = 0;  // 0: the document's
    // Set by the semicolon that ends the name; characters after it are not added.
    bool nameDone = false;
};

// Code page of an RTF character set number; 0 for "the document's".
int CodePageOfCharset(long long charset) {
    // Character set 238 gives 1250, for example. A number not listed gives 0, and CurrentCodePage
    // then falls back to the document's page.
    switch (charset) {
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

// Pages in which a character may take two bytes; AddByte pairs bytes up for these alone.
bool IsDoubleByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// Meant for the double-byte pages. In 932 the bytes 0xA0 to 0xDF stand alone (half-width katakana
// lie there), so treating them as lead bytes would swallow the character after them.
bool IsLeadByte(int codePage, unsigned char byte) {
    if (codePage == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

// The name ICU knows a code page by. Pages without a case of their own follow the pattern, so 1251
// gives "windows-1251"; a name ICU rejects is handled in Decode.
std::string ConverterName(int codePage) {
    switch (codePage) {
        case 10000:
            return "macintosh";
        case 437:
            return "ibm-437";
        case 850:
            return "ibm-850";
        case 932:
            return "windows-31j";
        case 936:
            return "windows-936";
        case 949:
            return "windows-949";
        case 950:
            return "windows-950";
        case 874:
            return "windows-874";
        default:
            return "windows-" + std::to_string(codePage);
    }
}

// The URL of a HYPERLINK field instruction, or empty for other fields.
std::string LinkOfInstruction(const std::u16string& instruction) {
    // Traced on HYPERLINK "a.html" \l "b" \o "c": a.html becomes the url, \l directs b to the
    // anchor, \o directs c to `ignored`, and the result is a.html#b.
    std::string text = Utf16ToUtf8(instruction);
    std::string_view rest = ascii::TrimBlanks(text);
    constexpr std::string_view kWord = "HYPERLINK";
    if (rest.size() < kWord.size() ||
        !ascii::EqualsIgnoreCase(rest.substr(0, kWord.size()), kWord)) {
        return {};
    }
    rest.remove_prefix(kWord.size());
    std::string url, anchor;
    // Where the next argument goes when a switch has just been read; null when the argument is a
    // candidate for the URL.
    std::string* pendingSwitch = nullptr;
    std::string ignored;
    while (true) {
        rest = ascii::TrimBlanks(rest);
        if (rest.empty()) break;
        std::string argument;
        if (rest.front() == '"') {
            size_t close = rest.find('"', 1);
            // Without a closing quote the argument runs to the end of the instruction, and the min
            // below keeps remove_prefix within it.
            if (close == std::string_view::npos) close = rest.size();
            argument = std::string(rest.substr(1, close - 1));
            rest.remove_prefix(std::min(rest.size(), close + 1));
        } else {
            size_t end = 0;
            while (end < rest.size() && !ascii::IsSpace(rest[end])) ++end;
            argument = std::string(rest.substr(0, end));
            rest.remove_prefix(end);
            // Only an unquoted argument can be a switch, so a quoted path that begins with a
            // backslash is still taken as a value.
            if (argument.size() >= 2 && argument[0] == '\\') {
                // \l takes the anchor; \o, \t and \m take an argument we do not use.
                char name = argument[1];
                // Any other switch is taken to stand alone, so the argument after it may still be
                // the URL.
                pendingSwitch = name == 'l'                                   ? &anchor
                                : (name == 'o' || name == 't' || name == 'm') ? &ignored
                                                                              : nullptr;
                continue;
            }
        }
        if (pendingSwitch) {
            *pendingSwitch = argument;
            // A switch takes one argument; the one after it counts as the URL again.
            pendingSwitch = nullptr;
        } else if (url.empty()) {
            url = argument;
        }
    }
    // An anchor without a URL gives "#b", a link within the document.
    if (!anchor.empty()) url += "#" + anchor;
    return url;
}

// What a control word does. Words that differ only in a value share a kind and carry the
// difference in Keyword::value.
enum class Kw {
    Unknown,
    FontTable,
    ColorTable,
    FieldInstruction,
    FieldResult,
    Attachment,
    Field,
    Graphic,
    SkippedDestination,
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    CodePage,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Plain,
    FontSize,
    Bold,
    Italic,
    Underline,
    Strike,
    Foreground,
    Background,
    ParagraphDefaults,
    Alignment,
    LeftIndent,
    FirstIndent,
    RightIndent,
    SpaceBefore,
    SpaceAfter,
    LineRule,
    LineMultiple,
    Leading,
    TabKind,
    TabStop,
    Paragraph,
    Character,
};

struct Keyword {
    Kw kind = Kw::Unknown;
    int value = 0;  // the code page, style, alignment, tab kind or character the word stands for
};

// The control words the reader acts on. Destinations not listed are kept as text unless \*
// marks them ignorable, so the list names those that hold no text of the document.
const std::unordered_map<std::string_view, Keyword>& Keywords() {
    // Built on the first call and shared by all parsers; the language makes that initialisation
    // thread-safe. The keys are views of string literals, so they stay valid. Matching is
    // case-sensitive, as RTF control words are.
    static const std::unordered_map<std::string_view, Keyword> table = [] {
        std::unordered_map<std::string_view, Keyword> t;
        for (const char* name : {"stylesheet",
                                 "info",
                                 "pict",
                                 "header",
                                 "headerl",
                                 "headerr",
                                 "headerf",
                                 "footer",
                                 "footerl",
                                 "footerr",
                                 "footerf",
                                 "footnote",
                                 "annotation",
                                 "xe",
                                 "tc",
                                 "txe",
                                 "rxe",
                                 "objdata",
                                 "objclass",
                                 "pn",
                                 "do",
                                 "upr",
                                 "shpinst",
                                 "shppict",
                                 "nonshppict",
                                 "themedata",
                                 "private",
                                 "atnid",
                                 "atnauthor",
                                 "listtable",
                                 "listoverridetable",
                                 "revtbl",
                                 "rsidtbl",
                                 "filetbl",
                                 "generator",
                                 "xmlnstbl",
                                 "datastore",
                                 "latentstyles",
                                 "colorschememapping",
                                 "mmathPr",
                                 "author",
                                 "operator",
                                 "title",
                                 "subject",
                                 "keywords",
                                 "comment",
                                 "doccomm"}) {
            t[name] = {Kw::SkippedDestination};
        }
        t["fonttbl"] = {Kw::FontTable};
        t["colortbl"] = {Kw::ColorTable};
        t["fldinst"] = {Kw::FieldInstruction};
        t["fldrslt"] = {Kw::FieldResult};
        t["plxattachment"] = {Kw::Attachment};
        t["field"] = {Kw::Field};
        t["NeXTGraphic"] = {Kw::Graphic};
        t["f"] = {Kw::Font};
        t["fcharset"] = {Kw::FontCharset};
        t["cpg"] = {Kw::FontCodePage};
        t["red"] = {Kw::Red};
        t["green"] = {Kw::Green};
        t["blue"] = {Kw::Blue};
        t["ansi"] = {Kw::CodePage, kDefaultCodePage};
        t["mac"] = {Kw::CodePage, 10000};
        t["pc"] = {Kw::CodePage, 437};
        t["pca"] = {Kw::CodePage, 850};
        t["ansicpg"] = {Kw::AnsiCodePage};
        t["deff"] = {Kw::DefaultFont};
        t["uc"] = {Kw::UnicodeSkip};
        t["u"] = {Kw::Unicode};
        t["plain"] = {Kw::Plain};
        t["fs"] = {Kw::FontSize};
        t["b"] = {Kw::Bold};
        t["i"] = {Kw::Italic};
        // Dotted, dashed and wavy underlines all become a single one, and their thick forms below
        // become a thick one.
        for (const char* name : {"ul", "uld", "uldash", "uldashd", "uldashdd", "ulw", "ulwave",
                                 "ulhwave", "ulldash"}) {
            t[name] = {Kw::Underline, int(UnderlineStyle::Single)};
        }
        for (const char* name :
             {"ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash"}) {
            t[name] = {Kw::Underline, int(UnderlineStyle::Thick)};
        }
        t["uldb"] = {Kw::Underline, int(UnderlineStyle::Double)};
        t["ulnone"] = {Kw::Underline, int(UnderlineStyle::None)};
        t["strike"] = {Kw::Strike};
        t["striked"] = {Kw::Strike};
        // Colour words carry an index into the colour table, not a colour.
        t["cf"] = {Kw::Foreground};
        t["cb"] = {Kw::Background};
        // Three ways to write a background share one field, so the last one read wins.
        t["highlight"] = {Kw::Background};
        t["chcbpat"] = {Kw::Background};
        t["pard"] = {Kw::ParagraphDefaults};
        t["ql"] = {Kw::Alignment, int(TextAlignment::Left)};
        t["qr"] = {Kw::Alignment, int(TextAlignment::Right)};
        t["qc"] = {Kw::Alignment, int(TextAlignment::Center)};
        t["qj"] = {Kw::Alignment, int(TextAlignment::Justified)};
        t["qd"] = {Kw::Alignment, int(TextAlignment::Justified)};
        t["qnatural"] = {Kw::Alignment, int(TextAlignment::Natural)};
        // The older and newer spellings of an indent set the same field; the later one in the
        // input wins.
        t["li"] = t["lin"] = {Kw::LeftIndent};
        t["fi"] = {Kw::FirstIndent};
        t["ri"] = t["rin"] = {Kw::RightIndent};
        t["sb"] = {Kw::SpaceBefore};
        t["sa"] = {Kw::SpaceAfter};
        t["sl"] = {Kw::LineRule};
        t["slmult"] = {Kw::LineMultiple};
        t["slleading"] = {Kw::Leading};
        t["tqr"] = {Kw::TabKind, int(TabStop::Kind::Right)};
        t["tqc"] = {Kw::TabKind, int(TabStop::Kind::Center)};
        t["tqdec"] = {Kw::TabKind, int(TabStop::Kind::Decimal)};
        t["tx"] = t["tb"] = {Kw::TabStop};
        // Together with the cells below, this flattens a table: each cell ends in a tab and each
        // row ends a paragraph.
        for (const char* name : {"par", "sect", "page", "row", "nestrow"}) {
            t[name] = {Kw::Paragraph};
        }
        // A \line becomes U+2028, which breaks the line without ending the paragraph, so no
        // paragraph style is recorded there.
        const std::pair<const char*, char16_t> characters[] = {
            {"line", 0x2028},    {"tab", u'\t'},        {"cell", u'\t'},       {"nestcell", u'\t'},
            {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
            {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
        };
        for (const auto& [name, c] : characters) t[name] = {Kw::Character, int(c)};
        return t;
    }();
    return table;
}

// An unlisted word gives Kw::Unknown, which Word ignores unless \* came before it.
Keyword Lookup(std::string_view word) {
    const auto& table = Keywords();
    auto it = table.find(word);
    return it == table.end() ? Keyword{} : it->second;
}

// Parses one document, once: Run consumes the members and moves the text out. The data, the
// attachment list and the callback are borrowed and must outlive the call to Run.
class Parser {
public:
    Parser(std::string_view data, const std::vector<std::shared_ptr<const TextAttachment>>* files,
           const RtfReader::GraphicFiles* graphicFiles = nullptr)
        : in_(data), files_(files), graphicFiles_(graphicFiles) {}

    ~Parser() {
        for (auto& [page, converter] : converters_) {
            // An entry stays null when its converter could not be opened.
            if (converter) ucnv_close(converter);
        }
    }

    RtfReader::Result Run(AttributedString& out) {
        RtfReader::Result result;
        size_t start = 0;
        while (start < in_.size() && ascii::IsSpace(in_[start])) ++start;
        // Blanks before the opening brace are allowed. When this test fails, `out` is left
        // untouched.
        if (in_.substr(start, 5) != "{\\rtf") {
            result.message = "not RTF";
            return result;
        }
        pos_ = start;
        // A base state below the outermost group keeps Top() valid after that group closes. A
        // stack of size 1 therefore means that the document has ended.
        stack_.push_back(State{});
        while (pos_ < in_.size() && !finished_) Step();
        // Input cut off in the middle of a group can leave bytes undecoded; they are still part of
        // the text.
        FlushBytes();
        if (!finished_) Damage("the data ends inside a group");
        out = Finish();
        // Damage makes the result incomplete, not unreadable: `out` holds what was read.
        result.readable = true;
        result.complete = message_.empty();
        result.message = message_;
        return result;
    }

private:
    State& Top() { return stack_.back(); }

    void Damage(const std::string& what) {
        // The first problem is kept, since later ones often follow from it.
        if (message_.empty()) message_ = what;
    }

    void Step() {
        char c = in_[pos_];
        switch (c) {
            case '{':
                // Pending bytes belong to the outer state and must be emitted before the push
                // changes what Top() is.
                FlushBytes();
                skip_ = 0;
                ++pos_;
                // The base state counts as one, so 200 nested groups are read and the 201st is
                // skipped.
                if (stack_.size() > kMaxDepth) {
                    Damage("groups nested too deeply");
                    SkipRawGroup();
                } else {
                    stack_.push_back(Top());
                    ignorable_ = false;
                }
                return;
            case '}':
                FlushBytes();
                skip_ = 0;
                ++pos_;
                PopGroup();
                return;
            case '\\':
                ++pos_;
                ControlSequence();
                return;
            // Raw line breaks carry no meaning in RTF. They neither use up a fallback count nor
            // flush the batch, so a two-byte character may be split across lines.
            case '\r':
            case '\n':
            case '\0':
                ++pos_;
                return;
            default:
                ++pos_;
                TextByte(static_cast<unsigned char>(c));
                return;
        }
    }

    // The rest of a group, braces counted, escapes honoured; used past the depth limit.
    void SkipRawGroup() {
        // The opening brace has already been consumed by Step, so one group is open.
        size_t depth = 1;
        while (pos_ < in_.size() && depth > 0) {
            char c = in_[pos_++];
            if (c == '\\') {
                // Passes over the escaped character, so that \{ and \} do not change the depth.
                ++pos_;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
            }
        }
    }

    void PopGroup() {
        if (stack_.size() <= 1) return;
        State closing = std::move(stack_.back());
        stack_.pop_back();
        // The state is already popped here: the emitters take the formatting from `closing` but
        // look at the destination of the parent, now on top.
        if (closing.dest == Dest::Attachment) EmitAttachment(closing);
        if (closing.dest == Dest::GraphicName) EmitGraphic(closing);
        // Text between two entries of the font table must not be added to the name of the entry
        // just closed.
        if (closing.dest == Dest::FontTable) fontEntry_ = -1;
        // Other programs write an attachment as {{\NeXTGraphic name ...}\'ac}; without the file
        // the sign after the name group stands for nothing.
        if (closing.graphic && !stack_.back().graphic) dropNotSign_ = true;
        // The outermost group has closed and Run stops, so whatever follows it is ignored. Its
        // paragraph formatting is kept for a last paragraph that has no \par.
        if (stack_.size() == 1) {
            finished_ = true;
            endPara_ = closing.para;
            haveEndPara_ = true;
        }
    }

    void TextByte(unsigned char byte) {
        ignorable_ = false;
        // Each byte, escape, symbol or control word counts as one fallback character.
        if (skip_ > 0) {
            --skip_;
            return;
        }
        int page = CurrentCodePage();
        // The second byte of a pair may lie in the ASCII range. In page 932, \'83 followed by a
        // plain e (0x65) is one character, so the e must join the batch and not be emitted as a
        // letter.
        if (byte >= 0x80 || (trailNeeded_ && !bytes_.empty())) {
            AddByte(byte, page);
            return;
        }
        FlushBytes();
        Emit(char16_t(byte));
    }

    void AddByte(unsigned char byte, int page) {
        // A batch is decoded with a single converter, so bytes of another page start a new one.
        if (!bytes_.empty() && page != bytesPage_) FlushBytes();
        bytesPage_ = page;
        bytes_ += char(byte);
        if (IsDoubleByte(page)) {
            // Lead and trail alternate: the byte after a lead byte is a trail byte whatever its
            // value, and only then is the next one tested again.
            trailNeeded_ = trailNeeded_ ? false : IsLeadByte(page, byte);
        } else {
            trailNeeded_ = false;
        }
    }

    void FlushBytes() {
        // A lead byte left without its partner must not claim the first byte of the next batch.
        trailNeeded_ = false;
        if (bytes_.empty()) return;
        std::u16string decoded = Decode(bytes_, bytesPage_);
        bytes_.clear();
        for (char16_t c : decoded) Emit(c);
    }

    std::u16string Decode(const std::string& bytes, int page) {
        // Converters are kept per page, since opening one for every short batch would be slow.
        UConverter*& converter = converters_[page];
        if (!converter) {
            UErrorCode status = U_ZERO_ERROR;
            converter = ucnv_open(ConverterName(page).c_str(), &status);
            if (U_FAILURE(status)) {
                if (converter) ucnv_close(converter);
                converter = nullptr;
            }
            // An unknown page is read as 1252, which keeps at least its ASCII readable. The page
            // test also ends the recursion; if 1252 fails too, each byte becomes U+FFFD.
            if (!converter && page != kDefaultCodePage) return Decode(bytes, kDefaultCodePage);
            if (!converter) return std::u16string(bytes.size(), char16_t(0xFFFD));
        }
        // Room for two UTF-16 units per byte and a terminator; the string is cut to the real
        // length afterwards.
        std::u16string out(bytes.size() * 2 + 4, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = ucnv_toUChars(converter, out.data(), int32_t(out.size()), bytes.data(),
                                       int32_t(bytes.size()), &status);
        if (U_FAILURE(status)) return std::u16string(bytes.size(), char16_t(0xFFFD));
        out.resize(size_t(length));
        return out;
    }

    int CurrentCodePage() const {
        const State& s = stack_.back();
        // A font's name is written in the code page of that font, so inside the font table the
        // entry being read decides, not the current font.
        int font = s.dest == Dest::FontTable ? fontEntry_ : s.chr.font;
        auto it = fonts_.find(font);
        if (it != fonts_.end() && it->second.codePage != 0) return it->second.codePage;
        return codePage_;
    }

    // Reads what follows a backslash: letters make a control word with an optional number, and any
    // other character makes a control symbol.
    void ControlSequence() {
        if (pos_ >= in_.size()) {
            Damage("the data ends inside a control word");
            return;
        }
        char c = in_[pos_];
        if (!ascii::IsAlpha(c)) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        size_t start = pos_;
        while (pos_ < in_.size() && ascii::IsAlpha(in_[pos_])) ++pos_;
        // A longer word is consumed whole but cut to 32 letters, more than any word in the table
        // has, so it matches nothing.
        std::string_view word = in_.substr(start, std::min<size_t>(pos_ - start, 32));
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        // A minus belongs to the word only when a digit follows; otherwise it is text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            ascii::IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && ascii::IsDigit(in_[pos_])) {
            hasParam = true;
            // Stops growing once it reaches a thousand million, so a long run of digits cannot
            // overflow; the remaining digits are still consumed.
            if (param < 1000000000LL) param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative) param = -param;
        // One space ends the word and is part of it; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (word == "bin") {
            // Binary data follows the word directly; it is never text.
            FlushBytes();
            size_t count = hasParam && param > 0 ? size_t(param) : 0;
            // A count larger than the input is cut to what is left, so pos_ does not pass the end.
            pos_ += std::min(count, in_.size() - pos_);
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        // The word may change font, page or destination, so the bytes before it are decoded first.
        FlushBytes();
        Word(word, hasParam, param);
        // A \* applies to the one word after it. ControlSymbol is left out of this, as it is what
        // sets the flag.
        ignorable_ = false;
    }

    void ControlSymbol(char c) {
        if (c == '\'') {
            if (pos_ + 2 > in_.size()) {
                Damage("the data ends inside a \\' escape");
                pos_ = in_.size();
                return;
            }
            if (ascii::HexValue(in_[pos_]) < 0 || ascii::HexValue(in_[pos_ + 1]) < 0) {
                // The characters after the quote are not consumed; they are read as ordinary
                // input.
                Damage("bad \\' escape");
                return;
            }
            unsigned char byte = static_cast<unsigned char>(ascii::HexValue(in_[pos_]) * 16 +
                                                            ascii::HexValue(in_[pos_ + 1]));
            pos_ += 2;
            if (skip_ > 0) {
                --skip_;
                return;
            }
            // No flush here: two escapes in a row may be the halves of one character.
            AddByte(byte, CurrentCodePage());
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        FlushBytes();
        switch (c) {
            case '\\':
            case '{':
            case '}':
                Emit(char16_t(c));
                break;
            case '~':
                Emit(0x00A0);
                break;
            case '_':
                Emit(0x2011);
                break;
            case '*':
                ignorable_ = true;
                break;
            // A backslash before a line break means \par. With \r\n the \r ends the paragraph and
            // Step drops the \n, so only one paragraph results.
            case '\n':
            case '\r':
                EndParagraph();
                break;
            case '\t':
                Emit(u'\t');
                break;
            default:
                break;  // \- optional hyphen, \: index entries, \| formulas
        }
    }

    void Word(std::string_view w, bool hasParam, long long param) {
        State& s = Top();
        // A toggle without a number switches on: \b and \b1 set bold, \b0 clears it.
        const bool on = !hasParam || param != 0;
        // The parameter can be larger than an int holds, so it is clamped before the cast.
        const int p = int(std::clamp<long long>(param, -1000000000LL, 1000000000LL));
        const Keyword keyword = Lookup(w);

        // Destinations first: they decide where the rest of the group goes.
        switch (keyword.kind) {
            case Kw::FontTable:
                return SetDest(Dest::FontTable);
            case Kw::ColorTable:
                colorPending_ = false;
                return SetDest(Dest::ColorTable);
            case Kw::FieldInstruction:
                // Emit indexes fields_ with s.field, so an instruction outside any field has
                // nowhere to go and is skipped.
                return SetDest(s.field >= 0 ? Dest::FieldInstruction : Dest::Skip);
            case Kw::FieldResult:
                if (s.dest != Dest::Skip) s.dest = Dest::Text;
                if (s.field >= 0) {
                    // The instruction has to be complete by now: the link is read once, when the
                    // result group begins. Groups nested in the result inherit it.
                    std::string link = LinkOfInstruction(fields_[size_t(s.field)]);
                    if (!link.empty()) s.chr.link = link;
                }
                return;
            case Kw::Attachment:
                attachmentNumber_.clear();
                // The number follows as text, not as the word's parameter, and is collected by
                // Emit until the group closes.
                return SetDest(files_ ? Dest::Attachment : Dest::Skip);
            case Kw::Field:
                s.field = int(fields_.size());
                fields_.emplace_back();
                return;
            case Kw::Graphic:
                // Set even when the name is skipped, because the sign after the group has to be
                // dropped either way.
                s.graphic = true;
                graphicName_.clear();
                return SetDest(graphicFiles_ && *graphicFiles_ ? Dest::GraphicName : Dest::Skip);
            case Kw::SkippedDestination:
                return SetDest(Dest::Skip);
            default:
                break;
        }
        // Tested after the known destinations, so \* before one of those is harmless, while
        // {\*\other ...} is skipped with all its text.
        if (ignorable_) return SetDest(Dest::Skip);

        // Words inside the two tables describe entries. They return early so as not to alter the
        // formatting of the document around them.
        if (s.dest == Dest::FontTable) {
            if (keyword.kind == Kw::Font) {
                fontEntry_ = p;
                // A font number defined again starts over with an empty name and the document's
                // code page.
                fonts_[p] = FontEntry{};
            } else if (keyword.kind == Kw::FontCharset && fontEntry_ >= 0) {
                fonts_[fontEntry_].codePage = CodePageOfCharset(param);
            } else if (keyword.kind == Kw::FontCodePage && fontEntry_ >= 0 && p > 0) {
                fonts_[fontEntry_].codePage = p;
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            // Spreads 8 bits over 16: 255 * 257 is 65535, and 0 stays 0.
            uint16_t value = uint16_t(std::clamp<long long>(param, 0, 255) * 257);
            if (keyword.kind == Kw::Red) color_.red = value, colorPending_ = true;
            if (keyword.kind == Kw::Green) color_.green = value, colorPending_ = true;
            if (keyword.kind == Kw::Blue) color_.blue = value, colorPending_ = true;
            return;
        }

        switch (keyword.kind) {
            // Document.
            case Kw::CodePage:
                codePage_ = keyword.value;
                break;
            case Kw::AnsiCodePage:
                if (p > 0) codePage_ = p;
                break;
            case Kw::DefaultFont:
                defaultFont_ = p;
                // The outer group is already open when \deff is read, so its state is given the
                // default too. States that have chosen a font keep it.
                for (State& st : stack_) {
                    if (st.chr.font < 0) st.chr.font = p;
                }
                break;
            case Kw::UnicodeSkip:
                s.unicodeSkip = int(std::clamp<long long>(param, 0, 64));
                break;
            // A character beyond U+FFFF arrives as two escapes, one per surrogate; Finish checks
            // that they pair up. A negative value wraps: -3913 gives 61623, which is U+F0B7.
            case Kw::Unicode:
                // Signed 16 bits by the book; some writers use unsigned. Anything else is garbage.
                Emit(p < -32768 || p > 65535 ? char16_t(0xFFFD) : char16_t(p < 0 ? p + 65536 : p));
                skip_ = s.unicodeSkip;
                break;
            // Characters.
            case Kw::Plain: {
                // The link comes from the field around the text, not from its formatting, so
                // resetting the characters must not end it.
                std::string link = std::move(s.chr.link);
                s.chr = CharProps{};
                s.chr.font = defaultFont_;
                s.chr.link = std::move(link);
                break;
            }
            case Kw::Font:
                s.chr.font = p;
                break;
            case Kw::FontSize:
                s.chr.halfPoints = std::clamp(p, 0, 100000);
                break;
            case Kw::Bold:
                s.chr.bold = on;
                break;
            case Kw::Italic:
                s.chr.italic = on;
                break;
            case Kw::Underline:
                s.chr.underline = on ? UnderlineStyle(keyword.value) : UnderlineStyle::None;
                break;
            case Kw::Strike:
                s.chr.strike = on;
                break;
            case Kw::Foreground:
                s.chr.foreground = p;
                break;
            case Kw::Background:
                s.chr.background = p;
                break;
            // Paragraphs.
            case Kw::ParagraphDefaults:
                s.para = ParaProps{};
                break;
            case Kw::Alignment:
                s.para.alignment = TextAlignment(keyword.value);
                break;
            case Kw::LeftIndent:
                s.para.left = p;
                break;
            case Kw::FirstIndent:
                s.para.first = p;
                break;
            case Kw::RightIndent:
                s.para.right = p;
                break;
            case Kw::SpaceBefore:
                s.para.before = p;
                break;
            case Kw::SpaceAfter:
                s.para.after = p;
                break;
            case Kw::LineRule:
                s.para.lineRule = p;
                break;
            case Kw::LineMultiple:
                s.para.multiple = on;
                break;
            case Kw::Leading:
                s.para.leading = p;
                break;
            case Kw::TabKind:
                s.para.nextTabKind = TabStop::Kind(keyword.value);
                break;
            case Kw::TabStop:
                if (s.para.tabs.size() < kMaxTabStops) {
                    // \tqr\tx1440 makes a right-aligned stop at 72 points.
                    s.para.tabs.push_back(TabStop{p / 20.0, s.para.nextTabKind});
                }
                // Reset even when the stop was dropped, so its kind does not pass to a later one.
                s.para.nextTabKind = TabStop::Kind::Left;
                break;
            // Text.
            case Kw::Paragraph:
                EndParagraph();
                break;
            case Kw::Character:
                Emit(char16_t(keyword.value));
                break;
            default:
                break;  // formatting we do not keep; its text stays
        }
    }

    void SetDest(Dest dest) {
        State& s = Top();
        if (s.dest == Dest::Skip) return;  // nothing inside a skipped group comes back
        s.dest = dest;
    }

    void EndParagraph() {
        if (Top().dest != Dest::Text) return;
        // The line break goes in first, so the recorded end lies past it and the break belongs to
        // the paragraph it closes. The style is the one in force here, at the end of the
        // paragraph, not at its start.
        Emit(u'\n');
        paragraphs_.push_back(Paragraph{text_.size(), StyleOf(Top().para)});
    }

    static ParagraphStyle StyleOf(const ParaProps& p) {
        ParagraphStyle style;
        style.alignment = p.alignment;
        // \li720\fi-360 gives 36 points for the later lines and 18 for the first, since RTF counts
        // the first line from the left indent.
        style.headIndent = p.left / 20.0;
        style.firstLineHeadIndent = (p.left + p.first) / 20.0;
        // A right indent becomes a negative tail indent, 720 twips giving -36 points; zero or less
        // gives none.
        style.tailIndent = p.right > 0 ? -p.right / 20.0 : 0;
        style.paragraphSpacingBefore = p.before / 20.0;
        style.paragraphSpacing = p.after / 20.0;
        if (p.multiple && p.lineRule > 0) {
            // 240 is a single line, so \sl360\slmult1 gives 1.5.
            style.lineHeightMultiple = p.lineRule / 240.0;
        } else if (p.lineRule != 0) {
            // Negative means "exactly"; we keep it as the least height.
            style.minimumLineHeight = (p.lineRule < 0 ? -p.lineRule : p.lineRule) / 20.0;
        }
        style.lineSpacing = p.leading / 20.0;
        style.tabStops = p.tabs;
        return style;
    }

    void Emit(char16_t c) {
        State& s = Top();
        switch (s.dest) {
            case Dest::Text:
                EmitText(c, s.chr, nullptr);
                return;
            case Dest::Skip:
                return;
            case Dest::FontTable: {
                // The cached attributes may hold a name or colour looked up before this change to
                // the table.
                haveCached_ = false;
                if (fontEntry_ < 0) return;
                FontEntry& font = fonts_[fontEntry_];
                if (c == u';') {
                    font.nameDone = true;
                } else if (!font.nameDone && font.name.size() < kMaxNameLength) {
                    font.name += c;
                }
                return;
            }
            case Dest::ColorTable:
                haveCached_ = false;
                if (c == u';') {
                    // An entry with no components is the automatic colour. \colortbl;\red255;
                    // stores an empty entry 0 and a colour as entry 1, which keeps the indices of
                    // \cf in step.
                    colors_.push_back(colorPending_ ? std::optional<TextColor>(color_)
                                                    : std::nullopt);
                    color_ = TextColor{};
                    colorPending_ = false;
                }
                return;
            case Dest::FieldInstruction: {
                std::u16string& instruction = fields_[size_t(s.field)];
                if (instruction.size() < kMaxInstructionLength) instruction += c;
                return;
            }
            case Dest::Attachment:
                // Nine digits at most, so the number converts without overflow; other characters
                // are ignored.
                if (c >= u'0' && c <= u'9' && attachmentNumber_.size() < 9) {
                    attachmentNumber_ += char(c);
                }
                return;
            case Dest::GraphicName:
                if (graphicName_.size() < kMaxNameLength) graphicName_ += c;
                return;
        }
    }

    void EmitGraphic(const State& closing) {
        std::string name = AttributedString::FromUtf16(std::move(graphicName_)).String();
        graphicName_.clear();
        size_t first = name.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) return;
        name = name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
        // A graphic in a skipped group or a table yields nothing, just as its text would.
        if (stack_.back().dest != Dest::Text) return;
        std::shared_ptr<const TextAttachment> file = (*graphicFiles_)(name);
        if (file) EmitText(AttributedString::kAttachmentCharacter, closing.chr, file);
    }

    void EmitAttachment(const State& closing) {
        if (!files_ || attachmentNumber_.empty()) return;
        size_t index = size_t(std::stoul(attachmentNumber_));
        attachmentNumber_.clear();
        // An index past the list or an empty slot leaves no trace in the text.
        if (index >= files_->size() || !(*files_)[index]) return;
        // Written inside the group of its formatting; the text goes where that group's went.
        if (stack_.back().dest != Dest::Text) return;
        EmitText(AttributedString::kAttachmentCharacter, closing.chr, (*files_)[index]);
    }

    void EmitText(char16_t c, const CharProps& chr,
                  const std::shared_ptr<const TextAttachment>& attachment) {
        if (dropNotSign_) {
            // Cleared by the first character to arrive, whatever it is, so a real not sign later
            // in the text survives.
            dropNotSign_ = false;
            if (c == 0x00AC) return;
        }
        // Resolving the attributes looks up tables and builds strings, so it is done once per
        // change of formatting, not once per character.
        if (!haveCached_ || !(chr == cachedProps_)) {
            cachedProps_ = chr;
            cachedAttributes_ = AttributesOf(chr);
            haveCached_ = true;
        }
        // Each attachment gets a run of its own, and the character after one starts a new run, so
        // neither merges with its neighbours.
        if (attachment || (!runs_.empty() && runs_.back().attributes.attachment)) {
            TextAttributes a = cachedAttributes_;
            a.attachment = attachment;
            runs_.push_back(AttributedString::Run{TextRange{text_.size(), 1}, std::move(a)});
        } else if (!runs_.empty() && runs_.back().range.End() == text_.size() &&
                   runs_.back().attributes == cachedAttributes_) {
            // Formatting written differently but resolving to the same attributes continues the
            // run.
            ++runs_.back().range.length;
        } else {
            runs_.push_back(AttributedString::Run{TextRange{text_.size(), 1}, cachedAttributes_});
        }
        // Appended last: the run ranges above rely on text_.size() being the position of this
        // character.
        text_ += c;
    }

    TextAttributes AttributesOf(const CharProps& chr) const {
        TextAttributes a;
        auto font = fonts_.find(chr.font);
        if (font != fonts_.end()) {
            a.fontName = std::string(ascii::TrimBlanks(Utf16ToUtf8(font->second.name)));
        }
        a.fontSize = chr.halfPoints / 2.0;
        a.bold = chr.bold;
        a.italic = chr.italic;
        a.underline = chr.underline;
        a.strikethrough = chr.strike;
        if (chr.foreground >= 0 && size_t(chr.foreground) < colors_.size() &&
            colors_[size_t(chr.foreground)]) {
            a.SetForeground(*colors_[size_t(chr.foreground)]);
        }
        if (chr.background >= 0 && size_t(chr.background) < colors_.size() &&
            colors_[size_t(chr.background)]) {
            a.SetBackground(*colors_[size_t(chr.background)]);
        }
        a.link = chr.link;
        return a;
    }

    AttributedString Finish() {
        // True for text after the last \par and for a document without any. When the input broke
        // off, the innermost open group supplies the style.
        if (paragraphs_.empty() || paragraphs_.back().end < text_.size()) {
            const ParaProps& last = haveEndPara_ ? endPara_ : stack_.back().para;
            paragraphs_.push_back(Paragraph{text_.size(), StyleOf(last)});
        }
        // Unpaired surrogates from \u escapes become U+FFFD; the length stays.
        for (size_t i = 0; i < text_.size(); ++i) {
            char16_t c = text_[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text_.size() && text_[i + 1] >= 0xDC00 &&
                text_[i + 1] <= 0xDFFF) {
                ++i;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                text_[i] = 0xFFFD;
            }
        }
        // Each run takes the paragraph style of every paragraph it crosses, split where they meet.
        std::vector<AttributedString::Run> runs;
        // A paragraph end splits at most one run, so this is enough for all the pieces.
        runs.reserve(runs_.size() + paragraphs_.size());
        // Moves only forward, as both lists are in text order. A run over 0 to 10 with paragraphs
        // ending at 4 and 10 becomes the pieces 0 to 4 and 4 to 10, each with its own style.
        size_t p = 0;
        for (AttributedString::Run& run : runs_) {
            size_t at = run.range.location;
            const size_t end = run.range.End();
            while (at < end) {
                while (p < paragraphs_.size() && paragraphs_[p].end <= at) ++p;
                size_t stop = p < paragraphs_.size() ? std::min(end, paragraphs_[p].end) : end;
                AttributedString::Run piece{TextRange{at, stop - at}, run.attributes};
                if (p < paragraphs_.size()) piece.attributes.paragraph = paragraphs_[p].style;
                runs.push_back(std::move(piece));
                at = stop;
            }
        }
        return AttributedString::FromRuns(std::move(text_), std::move(runs));
    }

    // `end` is exclusive and counts UTF-16 units; a paragraph starts where the one before it ends.
    struct Paragraph {
        size_t end;
        ParagraphStyle style;
    };

    std::string_view in_;
    const std::vector<std::shared_ptr<const TextAttachment>>* files_;
    size_t pos_ = 0;
    bool finished_ = false;
    std::string message_;
    std::vector<State> stack_;
    // True between \* and the word or text after it.
    bool ignorable_ = false;
    int skip_ = 0;

    int codePage_ = kDefaultCodePage;
    int defaultFont_ = -1;
    // Bytes not yet decoded, all of the page bytesPage_.
    std::string bytes_;
    int bytesPage_ = kDefaultCodePage;
    bool trailNeeded_ = false;
    std::map<int, UConverter*> converters_;

    std::map<int, FontEntry> fonts_;
    int fontEntry_ = -1;
    // An empty entry means the automatic colour.
    std::vector<std::optional<TextColor>> colors_;
    TextColor color_;
    bool colorPending_ = false;
    // One instruction for each \field met, in order of appearance; State::field points into it.
    std::vector<std::u16string> fields_;
    std::string attachmentNumber_;
    bool dropNotSign_ = false;
    const RtfReader::GraphicFiles* graphicFiles_;
    std::u16string graphicName_;

    std::u16string text_;
    // Runs follow one another without gaps and cover text_; their paragraph styles are filled in
    // only by Finish.
    std::vector<AttributedString::Run> runs_;
    std::vector<Paragraph> paragraphs_;
    ParaProps endPara_;
    bool haveEndPara_ = false;
    // Has to be cleared whenever the font or colour table changes.
    bool haveCached_ = false;
    CharProps cachedProps_;
    TextAttributes cachedAttributes_;
};

}  // namespace

// With neither a list nor a callback, attachment and graphic groups are skipped.
RtfReader::Result RtfReader::Read(std::string_view data, AttributedString& text) {
    return Parser(data, nullptr).Run(text);
}

// The number in an attachment group is a position in `attachments`, counted from 0.
RtfReader::Result RtfReader::Read(
    std::string_view data, const std::vector<std::shared_ptr<const TextAttachment>>& attachments,
    AttributedString& text) {
    return Parser(data, &attachments).Run(text);
}

// Graphics are asked for by the name in their group, with blanks trimmed; a null answer leaves the
// graphic out. Numbered attachment groups are skipped here.
RtfReader::Result RtfReader::Read(std::string_view data, GraphicFiles const& fileNamed,
                                  AttributedString& text) {
    return Parser(data, nullptr, &fileNamed).Run(text);
}

}  // namespace plx::platform
