/*
 * Cuts a note's text into paragraphs, gathers neighbouring list paragraphs into a tree, and places
 * the markup of each entry through HTMLMarkup. FromText makes a flat list, Assemble folds each run
 * of list paragraphs under its first one, and AddTo walks the result, so the three run in that
 * order. In the tree, items_ holds the later paragraphs of the same list and children_ the first
 * paragraph of a list nested below. Whether a paragraph belongs to a list depends on the markup
 * object's list setting, so its settings must be ready before Assemble is called.
 */
#include "export/HTMLMarkupParagraph.h"

#include <algorithm>

#include <unicode/unistr.h>

#include "export/HTMLMarkup.h"
#include "export/TagState.h"
#include "foundation/UnicodeString.h"
#include "platform/core/Ascii.h"
#include "platform/core/AttributeRuns.h"

namespace plx {
namespace {

constexpr char16_t kBullet = 0x2022;

// White space as the C library's isspace counts it in the "C" locale.
bool IsBlankUnit(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool EndsWith(std::u16string_view text, std::u16string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The range is tested before narrowing, as a unit such as 0x0161 would otherwise be cut to 0x61
// and pass for the letter a.
bool IsAsciiLetter(char16_t c) { return c < 128 && ascii::IsAlpha(static_cast<char>(c)); }

}  // namespace

// The list class is declared while its element type is still incomplete. Its copying, moving and
// destruction need the whole type, so they are defined here, where it is known.
HTMLMarkupParagraphList::HTMLMarkupParagraphList() = default;
HTMLMarkupParagraphList::HTMLMarkupParagraphList(HTMLMarkupParagraphList const&) = default;
HTMLMarkupParagraphList::HTMLMarkupParagraphList(HTMLMarkupParagraphList&&) noexcept = default;
HTMLMarkupParagraphList& HTMLMarkupParagraphList::operator=(HTMLMarkupParagraphList const&) =
    default;
HTMLMarkupParagraphList& HTMLMarkupParagraphList::operator=(HTMLMarkupParagraphList&&) noexcept =
    default;
HTMLMarkupParagraphList::~HTMLMarkupParagraphList() = default;

size_t HTMLMarkupParagraphList::EatWhitespace(std::u16string_view text, size_t position,
                                              size_t end) {
    end = std::min(end, text.size());
    while (position < end && IsBlankUnit(text[position])) ++position;
    return position;
}

HTMLMarkupParagraphList HTMLMarkupParagraphList::FromText(UnicodeString const& text) {
    icu::UnicodeString const* units = text.CFString();
    if (!units) return {};
    // The view borrows the ICU buffer without copying it. That is enough for this call, because
    // each paragraph keeps its own copy of its text.
    return FromText(std::u16string_view(reinterpret_cast<char16_t const*>(units->getBuffer()),
                                        static_cast<size_t>(units->length())));
}

HTMLMarkupParagraphList HTMLMarkupParagraphList::FromText(std::u16string_view text) {
    HTMLMarkupParagraphList paragraphs;
    TagState pre("<pre", "</pre");
    size_t const end = text.size();
    size_t start = 0;
    size_t p = 0;
    while (true) {
        bool const atEnd = p >= end;
        if (!atEnd) pre.Scan(text, p);
        bool const breaks = !atEnd && (text[p] == u'\n' || text[p] == u'\r' || pre.Inside());
        if (!atEnd && !breaks) {
            ++p;
            continue;
        }
        // Nothing is added when the break comes right at the start, as with a line break at the
        // head of the text. White space before the first paragraph stays part of it, since
        // skipping happens only after a break.
        if (p != start) paragraphs.emplace_back(text, start, p);
        if (atEnd) break;
        if (pre.Inside()) {
            // The unit at p is already scanned: the region goes on from the next one.
            size_t const after = pre.EndOfTag(text, p + 1);
            paragraphs.emplace_back(text, p, after);
            paragraphs.back().Preformatted(true);
            p = after;
        }
        // A run of line breaks and blanks counts as one break: for a, two line breaks and b, the
        // paragraphs are [0, 1) and [3, 4). Trailing white space moves p to the end with start
        // beside it, so no empty paragraph follows.
        p = EatWhitespace(text, p, end);
        start = p;
    }
    return paragraphs;
}

HTMLMarkupParagraphList HTMLMarkupParagraphList::Assemble(HTMLMarkup* markup) const {
    if (empty()) return *this;
    HTMLMarkupParagraphList result;
    result.reserve(size());
    result.push_back(front());
    for (size_t i = 1; i < size(); ++i) {
        HTMLMarkupParagraph q = (*this)[i];
        // Only the last entry of the result can take in q, so an ordinary paragraph between two
        // list paragraphs ends the first list. Intro, "* a", "* b" and End become three entries,
        // with b held by a.
        if (q.ListLevel(markup) > 0 && result.back().ListLevel(markup) > 0)
            result.back().AddList(q, markup);
        else
            result.push_back(std::move(q));
    }
    return result;
}

void HTMLMarkupParagraphList::AddTo(HTMLMarkup* markup) {
    int index = 0;
    for (HTMLMarkupParagraph& paragraph : *this)
        if (paragraph.Add(markup, index)) ++index;
}

HTMLMarkupParagraph::HTMLMarkupParagraph(std::u16string_view text, size_t first, size_t last)
    : start_(static_cast<uint32_t>(first)),
      end_(static_cast<uint32_t>(last)),
      text_(text.substr(std::min(first, text.size()), last > first ? last - first : 0)) {}

HTMLMarkupParagraph::~HTMLMarkupParagraph() = default;

bool HTMLMarkupParagraph::IsListCharacter(int c) const {
    return c == GetListCharacter() || c == GetOrderedListCharacter() || c == kBullet;
}

bool HTMLMarkupParagraph::HasText() const {
    for (char16_t c : text_) {
        if (c == 0) return false;
        if (!IsBlankUnit(c)) return true;
    }
    return false;
}

bool HTMLMarkupParagraph::IsHTMLMarkup() const {
    auto const trimmed = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    size_t first = 0;
    size_t last = text_.size();
    while (first < last && trimmed(text_[first])) ++first;
    while (last > first && trimmed(text_[last - 1])) --last;
    if (first == last) return false;
    // Only the two outer units are compared, so a line with plain words between its first and last
    // tag also counts as markup.
    return text_[first] == u'<' && text_[last - 1] == u'>';
}

bool HTMLMarkupParagraph::IsMacro() const {
    // The shortest match is "^do)". Nothing is trimmed, so a blank after the closing character
    // makes this an ordinary paragraph.
    return text_.size() >= 4 && text_.compare(0, 3, u"^do") == 0 &&
           (EndsWith(text_, u")") || EndsWith(text_, u")^"));
}

bool HTMLMarkupParagraph::IsMarkup() const {
    return text_.size() >= 4 && text_[0] == u'^' && IsAsciiLetter(text_[1]) &&
           (EndsWith(text_, u")^") || EndsWith(text_, u"^"));
}

int HTMLMarkupParagraph::Level() const {
    int level = 0;
    while (static_cast<size_t>(level) < text_.size() && IsListCharacter(text_[level])) ++level;
    return level;
}

int HTMLMarkupParagraph::ListLevel(HTMLMarkup const* markup) {
    if (!markup || !markup->ListsAreEnabled()) return 0;
    int const level = Level();
    // Only the low byte is kept: the bullet 0x2022 becomes 0x22, which is not '#', so it selects
    // an unordered list.
    if (level > 0) listCharacter_ = static_cast<char>(text_[0] & 0xFF);
    return level;
}

void HTMLMarkupParagraph::AddList(HTMLMarkupParagraph const& q, HTMLMarkup* markup) {
    HTMLMarkupParagraph copy = q;
    int const level = copy.ListLevel(markup);
    // A level no deeper than the first paragraph's makes q a further item of this same list.
    if (level <= ListLevel(markup)) {
        items_.push_back(std::move(copy));
        return;
    }
    // The deepest fitting place, found without recursion.
    HTMLMarkupParagraph* cur = this;
    // Each turn goes down into the latest item, or into the nested list when there are no further
    // items. For levels 1, 2, 2, 1, 2, the second hangs under the first, the third joins the
    // second's items, the fourth joins the first's items, and the fifth hangs under the fourth. A
    // child is added only where both lists are empty, so children_ holds at most one entry.
    while (true) {
        HTMLMarkupParagraph* next = !cur->items_.empty()      ? &cur->items_.back()
                                    : !cur->children_.empty() ? &cur->children_.front()
                                                              : nullptr;
        if (!next) {
            cur->children_.push_back(std::move(copy));
            return;
        }
        if (level > next->ListLevel(markup)) {
            cur = next;
            continue;
        }
        next->items_.push_back(std::move(copy));
        return;
    }
}

uint32_t HTMLMarkupParagraph::EndOfList() const {
    HTMLMarkupParagraph const* p = this;
    while (true) {
        // Items are looked at before children because they come later in the text: the first
        // paragraph's nested list ends before its next sibling starts.
        if (!p->items_.empty())
            p = &p->items_.back();
        else if (!p->children_.empty())
            p = &p->children_.back();
        else
            return p->end_;
    }
}

bool HTMLMarkupParagraph::Add(HTMLMarkup* markup, int index) {
    // Blank paragraphs, preformatted regions and paragraphs that are already markup or export
    // codes get no tags and do not advance the index.
    if (!HasText() || IsPreformatted() || IsHTMLMarkup() || IsMacro() || IsMarkup()) return false;
    if (ListLevel(markup) == 0) return ParagraphMarkup(markup, index);
    ListMarkup(markup);
    return false;
}

int HTMLMarkupParagraph::ConstantFontSize(HTMLMarkup const* markup, int start, int end) {
    if (!markup || end < start) return 0;
    return static_cast<int>(platform::ConstantFontSize(
        markup->StyledText(),
        {static_cast<size_t>(std::max(start, 0)), static_cast<size_t>(end - start)}));
}

bool HTMLMarkupParagraph::ParagraphMarkup(HTMLMarkup* markup, int index) {
    int const base = static_cast<int>(markup->TextFontSize());
    bool const enabled = !markup->OpenParagraphMarkup(index, ' ').empty() ||
                         !markup->CloseParagraphMarkup(index, ' ').empty();
    // With no paragraph tags to write, the base size is used, which also turns headings off. Mixed
    // sizes give 0, so d is negative and the paragraph is treated as ordinary text.
    int const size =
        enabled ? ConstantFontSize(markup, static_cast<int>(start_), static_cast<int>(end_)) : base;
    int const d = size - base;
    int32_t const close = std::min(static_cast<int32_t>(end_), markup->End());
    auto const heading = [&](char const* open, char const* closing) {
        markup->Enclose(HTMLMarkupTag(open, static_cast<int32_t>(start_), true),
                        HTMLMarkupTag(closing, close, false));
        return false;
    };
    // One point above the base is still ordinary text. With a base of 12, sizes 14 and 15 give a
    // third-level heading, 16 and 17 a second-level one, and 18 or more a first-level one.
    if (d <= 1) {
        if (markup->IsProse()) {
            markup->AddParagraphMarkup(*this, index);
            return true;
        }
        // Outside prose a line break after the paragraph replaces the paragraph tags, and the
        // index does not advance.
        markup->Add(HTMLMarkupTag("<br>", static_cast<int32_t>(end_), true), false);
        return false;
    }
    if (d <= 3) return heading("<h3>", "</h3>");
    if (d <= 5) return heading("<h2>", "</h2>");
    return heading("<h1>", "</h1>");
}

void HTMLMarkupParagraph::ListMarkup(HTMLMarkup* markup) {
    int const level = ListLevel(markup);
    uint32_t itemEnd = end_;
    if (!children_.empty()) {
        // Nested lists hold as many levels as the text has growing bullet runs, and a run of n
        // levels needs n * (n + 1) / 2 bullets: the depth stays small beside the text.
        children_.front().ListMarkup(markup);
        // The first item reaches to the end of its own nested list, not to EndOfList() of this
        // paragraph, which would take in the later items too.
        itemEnd = children_.front().EndOfList();
    }
    markup->AddListItem(static_cast<int>(start_), static_cast<int>(itemEnd), level);
    for (HTMLMarkupParagraph& q : items_) {
        if (!q.children_.empty()) q.children_.front().ListMarkup(markup);
        markup->AddListItem(static_cast<int>(q.start_), static_cast<int>(q.EndOfList()), level);
    }
    // The list is enclosed last, after its items and their nested lists, as its opening tag shares
    // the position of the first item's.
    markup->AddList(static_cast<int>(start_), static_cast<int>(EndOfList()), listCharacter_);
}

}  // namespace plx
