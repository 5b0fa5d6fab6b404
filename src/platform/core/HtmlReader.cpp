/*
 * Turns an HTML page into styled text in a single pass, without building a tree. HtmlReader
 * settles the character set and converts the bytes to UTF-8; Converter then cuts the page into
 * markup and text. Tags push and pop entries on a stack of open elements, whose top holds the
 * attributes for the text that follows, and Builder gathers that text as UTF-16 with its attribute
 * runs. Malformed markup raises no error: missing end tags are implied, stray ones are mostly
 * ignored and a cut-off tag is dropped.
 */
#include "platform/core/HtmlReader.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/HtmlEntities.h"

namespace plx::platform {

namespace {

// --- Characters, locale-free. ---

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
// These tests cover ASCII alone, so the bytes of a multi-byte UTF-8 character fail them and pass
// through unchanged.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    return lower;
}

// Where `needle` (lower case) occurs in `hay` from `from` on, ignoring ASCII case.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from) {
    if (needle.empty() || hay.size() < needle.size()) return std::string_view::npos;
    // The sum on the left keeps hay[i + j] in range; a `from` past the end runs no round and
    // answers npos.
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        size_t j = 0;
        while (j < needle.size() && Lower(hay[i + j]) == needle[j]) ++j;
        if (j == needle.size()) return i;
    }
    return std::string_view::npos;
}

// Expects a code of at most 0x10FFFF that is no surrogate, which NumericCharacter sees to. 0x20AC
// falls in the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// What a numeric reference stands for, as browsers read it: the C1 range as Windows-1252, and
// nothing, surrogates and numbers past Unicode as the replacement character.
uint32_t NumericCharacter(uint32_t code) {
    // Indexed by code - 0x80, so the table needs exactly one entry for each of the 32 codes from
    // 0x80 to 0x9F.
    static constexpr uint16_t kWindows1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    if (code >= 0x80 && code <= 0x9F) return kWindows1252[code - 0x80];
    return code;
}

// Tells DecodeReference how strict to be about a name without a semicolon, since "&" also
// separates the parts of a query in an address.
enum class EntityPlace { kText, kAttribute };

// Decodes the reference at text[at] ('&') into out; answers the bytes it took (0: not one, the
// '&' stays as it is).
size_t DecodeReference(std::string_view text, size_t at, std::string& out, EntityPlace place) {
    // `out` is written only on the paths that answer more than 0, so a caller may copy the "&"
    // itself after a 0. For "&#x41;" the digits give 0x41, "A" is appended and the answer is 6.
    size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        bool const hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        size_t const digitsStart = i;
        uint32_t code = 0;
        for (; i < text.size(); ++i) {
            char const c = Lower(text[i]);
            int digit = -1;
            if (IsDigit(c))
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            if (digit < 0) break;
            code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
            // Capping in every round also keeps the next multiplication far inside 32 bits;
            // otherwise a long number could wrap round to a valid character.
            if (code > 0x10FFFF) code = 0x110000;  // stays past Unicode however long it goes on
        }
        // "&#;" and "&#x" have no digits and stay in the text as written.
        if (i == digitsStart) return 0;
        if (i < text.size() && text[i] == ';') ++i;
        AppendUtf8(out, NumericCharacter(code));
        return i - at;
    }
    size_t end = i;
    while (end < text.size() && end - i < 32 && IsAlnum(text[end])) ++end;
    if (end == i) return 0;
    // With a semicolon the whole name is tried first. If that fails, the prefix search below may
    // still match its beginning.
    if (end < text.size() && text[end] == ';') {
        if (HtmlEntity const* entity = FindHtmlEntity(text.substr(i, end - i))) {
            out += entity->text;
            return end + 1 - at;
        }
    }
    HtmlEntity const* entity = FindHtmlEntityPrefix(text.substr(i, end - i));
    if (!entity) return 0;
    // The prefix may be shorter than the letters scanned. Reading goes on right after it, so the
    // remaining letters and the semicolon come out as ordinary text.
    size_t const after = i + entity->name.size();
    // In an attribute, "&copy=1" is part of a query, not a character.
    if (place == EntityPlace::kAttribute && after < text.size() &&
        (IsAlnum(text[after]) || text[after] == '='))
        return 0;
    out += entity->text;
    return after - at;
}

// Decodes once, from left to right: "&amp;lt;" becomes "&lt;" and is not read again as "<".
std::string DecodeText(std::string_view text, EntityPlace place) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            if (size_t const taken = DecodeReference(text, i, out, place)) {
                i += taken;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// --- Elements. ---

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    // The comparison is exact, so tag names have to be in lower case by the time they get here;
    // Markup sees to that.
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Elements that never have content or an end tag.
bool IsVoid(std::string_view tag) {
    return IsOneOf(tag, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                         "param", "source", "track", "wbr", "keygen", "basefont", "frame"});
}

// Elements whose content is never shown: skipped up to their end tag, unread.
bool IsHidden(std::string_view tag) {
    return IsOneOf(
        tag, {"script", "style", "template", "noscript", "iframe", "object", "svg", "math", "title",
              "noembed", "noframes", "frameset", "canvas", "audio", "video"});
}

// Elements that begin and end a paragraph.
bool IsBlock(std::string_view tag) {
    return IsOneOf(
        tag, {"p",          "div",     "li",       "ul",         "ol",     "dl",      "dt",
              "dd",         "table",   "tr",       "caption",    "h1",     "h2",      "h3",
              "h4",         "h5",      "h6",       "blockquote", "pre",    "section", "article",
              "header",     "footer",  "nav",      "aside",      "main",   "address", "figure",
              "figcaption", "hr",      "fieldset", "legend",     "form",   "center",  "details",
              "summary",    "listing", "xmp",      "menu",       "dir",    "hgroup",  "body",
              "html",       "tbody",   "thead",    "tfoot",      "option", "textarea"});
}

// Elements that close an open paragraph when they start.
bool ClosesParagraph(std::string_view tag) {
    return IsBlock(tag) && !IsOneOf(tag, {"li", "dt", "dd", "tr", "caption", "tbody", "thead",
                                          "tfoot", "option", "body", "html"});
}

// Answers 1 to 6 for "h1" to "h6" and 0 for other names, so the result also serves as a yes or no.
int HeadingLevel(std::string_view tag) {
    return tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6' ? tag[1] - '0' : 0;
}

// A deeper nest of open elements is read as if the extra ones were not there; pages never need
// it, and it bounds the work per tag.
constexpr size_t kMaxDepth = 512;
// Each list level and quotation indents by this many points.
constexpr double kIndent = 36;

struct Attribute {
    std::string name;   // lower case
    std::string value;  // decoded
};

struct Tag {
    std::string name;  // lower case
    bool end = false;
    std::vector<Attribute> attributes;

    // The first attribute of that name wins when a tag repeats it. Null means it is absent, while
    // an attribute written without a value gives an empty string. The pointer leads into this tag
    // and lives no longer than it.
    std::string const* Find(std::string_view key) const {
        for (auto const& attribute : attributes)
            if (attribute.name == key) return &attribute.value;
        return nullptr;
    }
};

// Reads the attributes of a start tag from `inner` (what follows the tag name, up to '>').
std::vector<Attribute> ReadAttributes(std::string_view inner) {
    std::vector<Attribute> attributes;
    size_t i = 0;
    while (i < inner.size()) {
        while (i < inner.size() && (IsBlank(inner[i]) || inner[i] == '/')) ++i;
        size_t const nameStart = i;
        while (i < inner.size() && !IsBlank(inner[i]) && inner[i] != '/' && inner[i] != '=') ++i;
        if (i == nameStart) {
            if (i < inner.size()) ++i;  // a stray '=': pass over it
            continue;
        }
        Attribute attribute{LowerCopy(inner.substr(nameStart, i - nameStart)), {}};
        // j looks ahead for "=" past blanks while i stays behind the name, so in "checked name=x"
        // the first word ends without a value and the next is read as a new name.
        size_t j = i;
        while (j < inner.size() && IsBlank(inner[j])) ++j;
        if (j < inner.size() && inner[j] == '=') {
            ++j;
            while (j < inner.size() && IsBlank(inner[j])) ++j;
            size_t valueStart = j;
            size_t valueEnd;
            if (j < inner.size() && (inner[j] == '"' || inner[j] == '\'')) {
                char const quote = inner[j];
                valueStart = j + 1;
                valueEnd = inner.find(quote, valueStart);
                // A value whose closing quote is missing takes the rest of the tag.
                if (valueEnd == std::string_view::npos) valueEnd = inner.size();
                // valueEnd + 1 would pass the end when the quote is missing, hence the limit.
                i = std::min(inner.size(), valueEnd + 1);
            } else {
                while (j < inner.size() && !IsBlank(inner[j])) ++j;
                // An unquoted value runs to the next blank, slashes included, so href=a/b keeps
                // its "/b".
                valueEnd = j;
                i = j;
            }
            attribute.value = DecodeText(inner.substr(valueStart, valueEnd - valueStart),
                                         EntityPlace::kAttribute);
        }
        // Further attributes are still read, to get past them, but not kept; that bounds the
        // memory one tag can take.
        if (attributes.size() < 64) attributes.push_back(std::move(attribute));
    }
    return attributes;
}

// Where a tag that starts at html[at] ('<') ends: the position after its '>', quotes
// respected; npos when the page ends first.
size_t TagEnd(std::string_view html, size_t at) {
    // Holds the quote that opened the current value, or 0 outside one. In <a title="x > y"> the
    // first ">" is passed over because a quote is open.
    char quote = 0;
    for (size_t i = at + 1; i < html.size(); ++i) {
        char const c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // Quotes only open a value right after '=' (and blanks).
            size_t k = i;
            while (k > at && IsBlank(html[k - 1])) --k;
            // In <p don't> the apostrophe follows no "=", so it opens nothing and the tag still
            // ends at its ">".
            if (k > at && html[k - 1] == '=') quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

bool AllowedLink(std::string_view url) {
    std::string const lower = LowerCopy(url.substr(0, 8));
    for (std::string_view scheme : {"http:", "https:", "ftp:", "mailto:"})
        if (lower.compare(0, scheme.size(), scheme) == 0) return true;
    return false;
}

// --- The styled text being made. ---

class Builder {
public:
    // Keeps the runs in text order, without gaps, and neighbouring runs different: text with the
    // attributes of the last run lengthens that run instead of starting another.
    void Append(std::string_view utf8, TextAttributes const& attributes) {
        if (utf8.empty()) return;
        // Converted first because the run ranges count UTF-16 units, not bytes: "é" is two bytes
        // but adds 1 to the length.
        std::u16string const piece = Utf8ToUtf16(utf8);
        if (!runs_.empty() && runs_.back().attributes == attributes) {
            runs_.back().range.length += piece.size();
        } else {
            runs_.push_back({{text_.size(), piece.size()}, attributes});
        }
        text_ += piece;
    }
    bool Empty() const { return text_.empty(); }
    // Empty text answers a line end, so the start of the page is treated like the start of a line.
    char16_t Last() const { return text_.empty() ? u'\n' : text_.back(); }
    // Paragraph breaks and line ends take the attributes of the text they end, unlinked.
    TextAttributes LastAttributes() const {
        TextAttributes attributes = runs_.empty() ? TextAttributes() : runs_.back().attributes;
        attributes.link.clear();
        return attributes;
    }
    // Trims the line ends and blanks that closing blocks and table cells leave behind: "<p>a</p>"
    // has become "a\n" and ends as "a". It moves the text and the runs out, so it is the last call
    // on a builder.
    AttributedString Finish() {
        size_t end = text_.size();
        while (end > 0 &&
               (text_[end - 1] == u'\n' || text_[end - 1] == u' ' || text_[end - 1] == u'\t'))
            --end;
        text_.resize(end);
        return AttributedString::FromRuns(std::move(text_), std::move(runs_));
    }

private:
    std::u16string text_;
    std::vector<AttributedString::Run> runs_;
};

// Holds the state of one page while it is read. Start is the one place that pushes onto open_ and
// Pop the one place that removes from it; the list stack and the preformatted counter are adjusted
// there too, so a new way of closing an element has to go through Pop.
class Converter {
public:
    explicit Converter(std::string url) : url_(std::move(url)) {}

    AttributedString Run(std::string_view html) {
        size_t i = 0;
        while (i < html.size()) {
            char const c = html[i];
            if (c == '<') {
                i = Markup(html, i);
                continue;
            }
            // The page is split at "<" before references are decoded, so "&lt;b&gt;" shows as
            // "<b>" and is not taken for a tag.
            size_t end = html.find('<', i);
            if (end == std::string_view::npos) end = html.size();
            Text(DecodeText(html.substr(i, end - i), EntityPlace::kText));
            i = end;
        }
        return out_.Finish();
    }

private:
    // The attributes are the complete set, inherited ones included. Closing an element therefore
    // needs no undoing of styles: the entry below is in force again.
    struct Open {
        std::string tag;
        TextAttributes attributes;  // in force inside the element
    };
    struct List {
        bool ordered = false;
        long next = 1;
    };

    // The reference points into open_ and goes stale when an element is pushed or popped; Start
    // copies it before changing anything.
    TextAttributes const& Current() const {
        return open_.empty() ? plain_ : open_.back().attributes;
    }

    // Handles the markup at html[at] ('<'); answers where reading goes on.
    size_t Markup(std::string_view html, size_t at) {
        char const next = at + 1 < html.size() ? html[at + 1] : '\0';
        if (html.compare(at, 4, "<!--") == 0) {
            // An unclosed comment swallows the rest of the page.
            size_t const end = html.find("-->", at + 4);
            return end == std::string_view::npos ? html.size() : end + 3;
        }
        // Doctypes and processing instructions are dropped up to the next ">", without regard to
        // quotes.
        if (next == '!' || next == '?') {
            size_t const end = html.find('>', at);
            return end == std::string_view::npos ? html.size() : end + 1;
        }
        bool const ending = next == '/';
        size_t nameStart = at + (ending ? 2 : 1);
        if (nameStart >= html.size() || !IsAlpha(html[nameStart])) {
            if (ending) {  // "</>" and "</ …>" are dropped
                size_t const end = html.find('>', at);
                return end == std::string_view::npos ? html.size() : end + 1;
            }
            // A "<" that starts no tag is text, as in "a < b". Only that one character is
            // consumed, and what follows is read normally.
            Text("<");
            return at + 1;
        }
        size_t const close = TagEnd(html, at);
        if (close == std::string_view::npos) return html.size();  // a cut-off tag is dropped
        // close - 1 is where the ">" stands, so the name cannot run past it. A "/" ends the name
        // too: "<br/>" gives "br".
        size_t nameEnd = nameStart;
        while (nameEnd < close - 1 && !IsBlank(html[nameEnd]) && html[nameEnd] != '/' &&
               html[nameEnd] != '>')
            ++nameEnd;
        Tag tag;
        tag.name = LowerCopy(html.substr(nameStart, nameEnd - nameStart));
        tag.end = ending;
        if (ending) {
            End(tag.name);
            return close;
        }
        tag.attributes = ReadAttributes(html.substr(nameEnd, close - 1 - nameEnd));
        // The content of these elements is not parsed as markup, or a "<" in a script would be
        // read as a tag. A textarea differs in that its content is shown, with references decoded.
        if (IsHidden(tag.name) || tag.name == "textarea") {
            std::string const endTag = "</" + tag.name;
            size_t end = close;
            for (;;) {
                end = FindNoCase(html, endTag, end);
                if (end == std::string_view::npos) break;
                // The character after the name has to end it, so "</scripts>" does not close a
                // script; the search then resumes behind the false match.
                size_t const after = end + endTag.size();
                if (after >= html.size() || IsBlank(html[after]) || html[after] == '>' ||
                    html[after] == '/')
                    break;
                end = after;
            }
            // Without an end tag the content reaches to the end of the page: shown for a textarea,
            // dropped for the others.
            size_t const contentEnd = end == std::string_view::npos ? html.size() : end;
            if (tag.name == "textarea") {
                Start(tag);
                Text(DecodeText(html.substr(close, contentEnd - close), EntityPlace::kText));
                End(tag.name);
            }
            if (end == std::string_view::npos) return html.size();
            size_t const endClose = html.find('>', end);
            return endClose == std::string_view::npos ? html.size() : endClose + 1;
        }
        Start(tag);
        // A line break right after <pre> belongs to the markup.
        if (tag.name == "pre" || tag.name == "listing") {
            size_t after = close;
            if (after < html.size() && html[after] == '\r') ++after;
            if (after < html.size() && html[after] == '\n') return after + 1;
        }
        return close;
    }

    // The order matters. Elements whose end tag was left out are closed first, so that Current()
    // is then the new element's real parent; after that come the attributes, the paragraph break,
    // the push and, for a list item, the marker.
    void Start(Tag const& tag) {
        std::string const& name = tag.name;
        if (name == "br") {
            LineEnd();
            return;
        }
        if (name == "hr") {
            Break();
            return;
        }
        // Void elements must not be pushed, since no end tag would come to pop them and their
        // entry would stay open.
        if (IsVoid(name)) return;
        // The stops keep a block inside a table cell from closing a paragraph that is open outside
        // the table.
        if (ClosesParagraph(name)) CloseOpen({"p"}, {"td", "th", "table", "button"});
        // In "<li>a<li>b" the second item closes the first. In "<li>a<ul><li>b" the inner "ul" is
        // met first and stops the search, so the outer item stays open.
        if (name == "li") CloseOpen({"li"}, {"ul", "ol", "menu", "dir"});
        if (name == "dt" || name == "dd") CloseOpen({"dt", "dd"}, {"dl"});
        if (name == "tr") {
            CloseOpen({"tr"}, {"table"});
            // The first cell of a row must not be preceded by a tab.
            cellInRow_ = false;
        }
        if (name == "td" || name == "th") CloseOpen({"td", "th"}, {"tr", "table"});
        if (name == "option") CloseOpen({"option"}, {"select", "datalist"});
        // Headings do not nest, and with no stops the search covers the whole stack. The same
        // holds for links below.
        if (IsHeading(name)) CloseOpen({"h1", "h2", "h3", "h4", "h5", "h6"}, {});
        if (name == "a") CloseOpen({"a"}, {});

        // Text inside an element that is not pushed takes the attributes of the innermost one that
        // was.
        if (open_.size() >= kMaxDepth) return;
        TextAttributes attributes = Current();
        if (IsOneOf(name, {"b", "strong", "th"})) attributes.bold = true;
        if (IsOneOf(name, {"i", "em", "cite", "var", "dfn", "address"})) attributes.italic = true;
        if (IsOneOf(name, {"u", "ins"})) attributes.underline = UnderlineStyle::Single;
        if (IsOneOf(name, {"s", "strike", "del"})) attributes.strikethrough = true;
        if (IsOneOf(name, {"code", "tt", "kbd", "samp", "pre", "listing", "xmp"}))
            attributes.fontName = "Courier";
        if (int const level = HeadingLevel(name)) {
            // 2em, 1.5em, 1.17em, 1em, 0.83em and 0.67em of the 12-point body text.
            static constexpr double kSizes[] = {24, 18, 14, 12, 10, 8};
            // The level runs from 1 to 6 here, so "h3" reads kSizes[2] and gets 14 points.
            attributes.bold = true;
            attributes.fontSize = kSizes[level - 1];
        }
        if (name == "a") {
            std::string const* href = tag.Find("href");
            std::string const url = href ? HtmlReader::ResolveUrl(url_, *href) : std::string();
            // The test is made on the resolved address, so a relative href passes when the page's
            // own address has an allowed scheme. Otherwise the link stays empty and the text is
            // kept without it.
            attributes.link = AllowedLink(url) ? url : std::string();
        }
        if (IsOneOf(name, {"ul", "ol", "menu", "dir"})) {
            List list;
            list.ordered = name == "ol";
            if (std::string const* start = tag.Find("start")) list.next = Number(*start, 1);
            lists_.push_back(list);
            // Wrapped lines sit one step further in than the first line, which leaves room for the
            // marker. Starting from zero, the first level gets 36 with a first line at 0, the
            // second 72 with a first line at 36.
            attributes.paragraph.headIndent += kIndent;
            attributes.paragraph.firstLineHeadIndent = attributes.paragraph.headIndent - kIndent;
        }
        if (name == "blockquote" || name == "dd") {
            // Both indents move together, so a quotation shifts as a whole and a list around it
            // keeps its hanging marker.
            attributes.paragraph.headIndent += kIndent;
            attributes.paragraph.firstLineHeadIndent += kIndent;
        }
        if (IsBlock(name)) Break();
        // A count rather than a flag, because these elements can nest and the outer one is still
        // in force when the inner one closes.
        if (name == "pre" || name == "listing" || name == "xmp") ++preformatted_;
        if (name == "td" || name == "th") {
            // Cells are parted by tabs: "<td>a<td>b" gives "a", a tab and "b". The cell is not
            // pushed yet, so the tab takes the row's attributes and not, say, the bold of a "th".
            if (cellInRow_) out_.Append("\t", Current());
            cellInRow_ = true;
            space_ = false;
        }
        open_.push_back({name, std::move(attributes)});
        // Comes after the push, because Marker takes its attributes from Current(), which has to
        // be the item's own.
        if (name == "li") Marker(tag);
    }

    static bool IsHeading(std::string_view name) { return HeadingLevel(name) != 0; }

    // Reads as far as the digits go: " 12px" gives 12 and "-3" gives -3. Text without a digit in
    // that place gives the fallback.
    static long Number(std::string const& text, long fallback) {
        long value = 0;
        size_t i = 0;
        bool negative = false;
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        size_t const digits = i;
        // The limit is tested before another digit is added, so the value reaches 999999999 at
        // most and fits even a 32-bit long.
        for (; i < text.size() && IsDigit(text[i]) && value < 100000000; ++i)
            value = value * 10 + (text[i] - '0');
        if (i == digits) return fallback;
        return negative ? -value : value;
    }

    // The item's marker: a tab, "•" ("◦", "▪" deeper) or the item's number, and a tab.
    void Marker(Tag const& item) {
        std::string marker = "\t";
        if (lists_.empty()) lists_.push_back({});  // an item outside a list: a bullet
        List& list = lists_.back();
        if (list.ordered) {
            // A "value" renumbers the list from this item on: after <li value="7"> the next item
            // is 8. An unreadable value leaves the count as it was.
            if (std::string const* value = item.Find("value"))
                list.next = Number(*value, list.next);
            marker += std::to_string(list.next++) + ".";
        } else {
            static constexpr char const* kBullets[] = {"\xe2\x80\xa2", "\xe2\x97\xa6",
                                                       "\xe2\x96\xaa"};
            // The list stack is not empty here, so the index runs from 0 to 2: depth 1 gives the
            // first bullet, depth 3 and deeper the last. Numbered lists count towards the depth
            // too.
            marker += kBullets[std::min<size_t>(lists_.size(), 3) - 1];
        }
        marker += "\t";
        TextAttributes attributes = Current();
        attributes.link.clear();
        out_.Append(marker, attributes);
        // Blanks between the marker and the item's first word are dropped.
        space_ = false;
    }

    void End(std::string const& name) {
        if (name == "br") {  // "</br>" is read as a line break, as browsers do
            LineEnd();
            return;
        }
        if (name == "p" && !HasOpen("p")) {  // a stray "</p>" still ends a paragraph
            Break();
            return;
        }
        // Searches from the innermost element outwards and closes everything opened inside the
        // match: in "<b><i>x</b>" the "i" ends with the "b". An end tag that matches nothing is
        // ignored.
        for (size_t k = open_.size(); k-- > 0;) {
            if (open_[k].tag == name) {
                while (open_.size() > k) Pop();
                return;
            }
        }
    }

    bool HasOpen(std::string_view name) const {
        for (auto const& open : open_)
            if (open.tag == name) return true;
        return false;
    }

    // Closes the innermost open element named in `tags`, unless one named in `stops` stands
    // nearer.
    void CloseOpen(std::initializer_list<std::string_view> tags,
                   std::initializer_list<std::string_view> stops) {
        for (size_t k = open_.size(); k-- > 0;) {
            // Stops are tested at each step before going further out, so the nearer of the two
            // kinds decides.
            if (IsOneOf(open_[k].tag, stops)) return;
            if (IsOneOf(open_[k].tag, tags)) {
                while (open_.size() > k) Pop();
                return;
            }
        }
    }

    void Pop() {
        // The name is moved out first, since pop_back destroys the entry and the lines below still
        // need it.
        std::string const tag = std::move(open_.back().tag);
        open_.pop_back();
        // From here on what Start did for this element is taken back: its list level, its
        // preformatted count and its row state.
        if (IsOneOf(tag, {"ul", "ol", "menu", "dir"}) && !lists_.empty()) lists_.pop_back();
        if ((tag == "pre" || tag == "listing" || tag == "xmp") && preformatted_ > 0)
            --preformatted_;
        if (tag == "tr" || tag == "table") cellInRow_ = false;
        if (IsBlock(tag)) Break();
    }

    // Ends the paragraph, unless none is open.
    void Break() {
        space_ = false;
        // Blocks that open or close together thus make one break and no empty paragraphs:
        // "<div><p>a</p></div><p>b" gives "a", one line end and "b".
        if (out_.Empty() || out_.Last() == u'\n') return;
        out_.Append("\n", out_.LastAttributes());
    }

    void LineEnd() {
        space_ = false;
        // Unlike Break, this writes a line end even after another one, so "<br><br>" leaves an
        // empty line. At the very start there is no earlier text to take attributes from, so the
        // current ones are used.
        out_.Append("\n", out_.Empty() ? Current() : out_.LastAttributes());
    }

    void Text(std::string const& text) {
        // Blanks are kept as written here; only "\r\n" and a lone "\r" are turned into "\n".
        if (preformatted_ > 0) {
            std::string kept;
            kept.reserve(text.size());
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\r') {
                    kept += '\n';
                    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                } else {
                    kept += text[i];
                }
            }
            out_.Append(kept, Current());
            return;
        }
        // Collects the text of this call, which shares one set of attributes, and hands it over in
        // one go at the end. A run of blanks becomes one waiting space, written when the next word
        // comes, even if that is in a later call.
        std::string words;
        words.reserve(text.size());
        for (char c : text) {
            if (IsBlank(c)) {
                // The space takes the attributes in force at its first blank. In "<u>a</u> b" the
                // blank stands outside the "u", so it is not underlined.
                if (!space_) spaceAttributes_ = Current();
                space_ = true;
                continue;
            }
            if (space_) {
                char16_t const last = out_.Last();
                // out_ does not hold `words` yet, so this describes the text before the current
                // call and matters only while `words` is empty. After a line end or a tab the
                // space is dropped.
                bool const lineStart = last == u'\n' || last == u'\t';
                if (!lineStart && words.empty())
                    out_.Append(" ", spaceAttributes_);
                else if (!words.empty())
                    words += ' ';
                space_ = false;
            }
            words += c;
        }
        out_.Append(words, Current());
    }

    std::string url_;
    Builder out_;
    // In force while no element is open.
    TextAttributes plain_;
    std::vector<Open> open_;
    std::vector<List> lists_;
    // The number of open "pre", "listing" and "xmp" elements; above 0, Text keeps white space.
    int preformatted_ = 0;
    // Set once a cell has begun in the current row, so that the next one writes a tab first.
    bool cellInRow_ = false;
    bool space_ = false;  // white space is waiting to be written as one space
    TextAttributes spaceAttributes_;
};

// The character set a page declares near its start ("<meta charset=…>" or the content type in
// "<meta http-equiv=…>"); empty when it declares none.
std::string DeclaredCharset(std::string_view html) {
    // The search runs on the raw bytes, before the character set is known, and looks at the first
    // 1024 only.
    std::string_view const head = html.substr(0, 1024);
    size_t at = 0;
    while ((at = FindNoCase(head, "<meta", at)) != std::string_view::npos) {
        size_t const end = head.find('>', at);
        std::string_view const meta =
            head.substr(at, end == std::string_view::npos ? head.size() - at : end - at);
        size_t const charset = FindNoCase(meta, "charset", 0);
        if (charset != std::string_view::npos) {
            // 7 is the length of "charset". Skipping blanks, "=" and quotes makes one scan fit
            // both charset="utf-8" and content="text/html; charset=utf-8".
            size_t i = charset + 7;
            while (i < meta.size() &&
                   (IsBlank(meta[i]) || meta[i] == '=' || meta[i] == '"' || meta[i] == '\''))
                ++i;
            size_t j = i;
            while (j < meta.size() && (IsAlnum(meta[j]) || meta[j] == '-' || meta[j] == '_' ||
                                       meta[j] == ':' || meta[j] == '.'))
                ++j;
            // With an empty name the search goes on to the next "<meta".
            if (j > i) return std::string(meta.substr(i, j - i));
        }
        at += 5;
    }
    return {};
}

// Lets a unique_ptr close the ICU converter on every way out of ToUtf8.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

bool HtmlReader::LooksLikeHtml(std::string_view bytes) {
    size_t i = 0;
    if (bytes.compare(0, 3, "\xef\xbb\xbf") == 0) i = 3;  // a UTF-8 byte order mark
    while (i < bytes.size() && IsBlank(bytes[i])) ++i;
    if (i >= bytes.size() || bytes[i] != '<') return false;
    // Text that merely begins with "<" is not enough: one of the marks has to start within the
    // next 512 bytes. They are beginnings of tags, so "<p" also accepts "<p class=…>".
    std::string_view const head = bytes.substr(i, 512);
    for (std::string_view mark : {"<html", "<!doctype html", "<head", "<body", "<p", "<div"})
        if (FindNoCase(head, mark, 0) != std::string_view::npos) return true;
    return false;
}

bool HtmlReader::Read(std::string_view html, AttributedString& out) {
    return Read(html, out, Source());
}

// When the bytes do not look like HTML, `out` is left untouched. Convert makes no such test and
// reads whatever it is given.
bool HtmlReader::Read(std::string_view html, AttributedString& out, Source const& source) {
    if (!LooksLikeHtml(html)) return false;
    out = Convert(html, source);
    return true;
}

AttributedString HtmlReader::Convert(std::string_view html, Source const& source) {
    // A character set given by the caller wins over the one the page declares.
    std::string const charset = source.charset.empty() ? DeclaredCharset(html) : source.charset;
    std::string const text = ToUtf8(html, charset);
    // A view into `text`, which therefore has to live until Run returns.
    std::string_view page = text;
    // A byte order mark would otherwise count as the page's first character and end up in the
    // text.
    if (page.compare(0, 3, "\xef\xbb\xbf") == 0) page.remove_prefix(3);
    return Converter(source.url).Run(page);
}

// Reads the value with or without quotes: both charset=utf-8 and charset="utf-8" give "utf-8".
// Letter case is kept, as ToUtf8 lowers it.
std::string HtmlReader::CharsetOf(std::string_view contentType) {
    size_t const at = FindNoCase(contentType, "charset=", 0);
    if (at == std::string_view::npos) return {};
    std::string_view value = contentType.substr(at + 8);
    if (!value.empty() && (value[0] == '"' || value[0] == '\'')) value.remove_prefix(1);
    size_t end = 0;
    while (end < value.size() && value[end] != ';' && value[end] != '"' && value[end] != '\'' &&
           !IsBlank(value[end]))
        ++end;
    return std::string(value.substr(0, end));
}

std::string HtmlReader::ToUtf8(std::string_view bytes, std::string_view charset) {
    // Besides lowering the name, the copy gives it the terminating zero that ucnv_open needs and a
    // string_view does not promise.
    std::string name = LowerCopy(charset);
    if (name.empty() || name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8")
        return Utf16ToUtf8(Utf8ToUtf16(bytes));
    // Browsers read pages labelled Latin-1 or ASCII as Windows-1252, which they nearly always
    // are.
    if (name == "iso-8859-1" || name == "latin1" || name == "l1" || name == "us-ascii" ||
        name == "ascii" || name == "iso8859-1" || name == "cp1252")
        name = "windows-1252";
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
    // An unknown character set is not an error: the bytes are read as UTF-8 instead.
    if (U_FAILURE(status) || !converter) return Utf16ToUtf8(Utf8ToUtf16(bytes));
    // Room for two UTF-16 units per byte and some spare. If that were too little, ICU would report
    // a failure and the UTF-8 reading below would apply.
    std::u16string wide(bytes.size() * 2 + 16, u'\0');
    status = U_ZERO_ERROR;
    int32_t const length =
        ucnv_toUChars(converter.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                      static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return Utf16ToUtf8(Utf8ToUtf16(bytes));
    // Cuts the buffer to the units actually written.
    wide.resize(static_cast<size_t>(length));
    return Utf16ToUtf8(wide);
}

std::string HtmlReader::ResolveUrl(std::string_view base, std::string_view reference) {
    // Blanks around the address and tabs and line breaks inside it are not part of it.
    std::string ref;
    for (char c : reference)
        if (c != '\t' && c != '\n' && c != '\r') ref += c;
    size_t first = 0;
    while (first < ref.size() && (ref[first] == ' ' || ref[first] == '\f')) ++first;
    size_t last = ref.size();
    while (last > first && (ref[last - 1] == ' ' || ref[last - 1] == '\f')) --last;
    ref = ref.substr(first, last - first);

    // Answers where the ":" after a scheme stands, as 6 in "mailto:x". In "a/b:c" the "/" comes
    // first, so that is a relative address.
    auto schemeEnd = [](std::string_view url) -> size_t {
        if (url.empty() || !IsAlpha(url[0])) return std::string_view::npos;
        for (size_t i = 1; i < url.size(); ++i) {
            char const c = url[i];
            if (c == ':') return i;
            if (!IsAlnum(c) && c != '+' && c != '-' && c != '.') return std::string_view::npos;
        }
        return std::string_view::npos;
    };
    if (schemeEnd(ref) != std::string_view::npos) return ref;
    size_t const baseScheme = schemeEnd(base);
    // Without a base to build on, the reference comes back relative, and AllowedLink then refuses
    // it as a link.
    if (base.empty() || baseScheme == std::string_view::npos) return ref;

    std::string_view const scheme = base.substr(0, baseScheme + 1);  // with ':'
    std::string_view rest = base.substr(baseScheme + 1);
    std::string_view authority;
    if (rest.compare(0, 2, "//") == 0) {
        // Searching from 2 skips the leading "//", which stays part of the authority and so needs
        // no adding back later.
        size_t const end = rest.find_first_of("/?#", 2);
        authority = rest.substr(0, end == std::string_view::npos ? rest.size() : end);
        rest.remove_prefix(authority.size());
    }
    size_t const queryAt = rest.find_first_of("?#");
    std::string_view const basePath = rest.substr(0, queryAt);
    std::string_view const baseQuery =
        queryAt == std::string_view::npos ? std::string_view() : rest.substr(queryAt);

    // A reference such as "//host/x" brings its own host and takes over only the scheme.
    if (ref.compare(0, 2, "//") == 0) return std::string(scheme) + ref;
    std::string prefix = std::string(scheme) + std::string(authority);
    if (ref.empty()) {
        // An empty reference means the page itself: path and query stay, the fragment goes.
        // Without a "#" the position is npos and the whole query is kept.
        size_t const hash = baseQuery.find('#');
        return prefix + std::string(basePath) + std::string(baseQuery.substr(0, hash));
    }
    if (ref[0] == '#') {
        size_t const hash = baseQuery.find('#');
        return prefix + std::string(basePath) + std::string(baseQuery.substr(0, hash)) + ref;
    }
    // A new query replaces the old query and fragment, while the path stays.
    if (ref[0] == '?') return prefix + std::string(basePath) + ref;

    // Query and fragment are split off first, so that slashes and dots in "x?p=../y" are not
    // treated as path steps.
    size_t const refQuery = ref.find_first_of("?#");
    std::string path = ref.substr(0, refQuery);
    std::string const tail = refQuery == std::string::npos ? std::string() : ref.substr(refQuery);
    if (path.empty() || path[0] != '/') {
        // The last part of the base path is the page's own name and is dropped: "/a/b.html" gives
        // "/a/". An empty base path counts as "/".
        size_t const slash = basePath.rfind('/');
        std::string directory = slash == std::string_view::npos
                                    ? std::string("/")
                                    : std::string(basePath.substr(0, slash + 1));
        path = directory + path;
    }
    // Dot segments: "." steps nowhere, ".." back up one (never above the top).
    std::vector<std::string> segments;
    size_t start = 1;
    bool trailing = false;
    // The "<=" lets an empty last segment be read, which keeps the final "/" of a path such as
    // "/a/".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string const segment = path.substr(start, end - start);
        // A path that ends in "." or ".." names a folder and has to end in "/": "/a/b/.." leaves
        // "a" and gives "/a/".
        trailing = end == path.size() && (segment == "." || segment == "..");
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (std::string const& segment : segments) resolved += "/" + segment;
    if (resolved.empty() || trailing) resolved += "/";
    return prefix + resolved + tail;
}

}  // namespace plx::platform
