#pragma once

// The paragraph structure of a note's text as its HTML conversion reads it: the text cut at line
// breaks, preformatted regions kept whole, paragraphs that are markup or export codes left alone,
// bullet paragraphs gathered into nested lists, and paragraphs in a larger font made headings.
// The markup itself is placed through HTMLMarkup, which reads the tag texts from the note.
//
// Positions are UTF-16 code units of the note's text. Plain values for one conversion.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plx {

class HTMLMarkup;
class HTMLMarkupParagraph;
class UnicodeString;

class HTMLMarkupParagraphList : public std::vector<HTMLMarkupParagraph> {
public:
    HTMLMarkupParagraphList();
    HTMLMarkupParagraphList(HTMLMarkupParagraphList const&);
    HTMLMarkupParagraphList(HTMLMarkupParagraphList&&) noexcept;
    HTMLMarkupParagraphList& operator=(HTMLMarkupParagraphList const&);
    HTMLMarkupParagraphList& operator=(HTMLMarkupParagraphList&&) noexcept;
    virtual ~HTMLMarkupParagraphList();

    // Adds the markup of every paragraph of an assembled list; the index counts the paragraphs
    // that received paragraph tags, so that index 0 selects the first-paragraph tags.
    virtual void AddTo(HTMLMarkup* markup);
    // A new list in which each run of list paragraphs is gathered under its first paragraph.
    virtual HTMLMarkupParagraphList Assemble(HTMLMarkup* markup) const;

    // The paragraphs of the text, in order; none is empty.
    static HTMLMarkupParagraphList FromText(std::u16string_view text);
    static HTMLMarkupParagraphList FromText(UnicodeString const& text);
    // The first position at or after the given one whose unit is not ASCII white space, or end.
    static size_t EatWhitespace(std::u16string_view text, size_t position, size_t end);
};

class HTMLMarkupParagraph {
public:
    // The paragraph [first, last) of the text.
    HTMLMarkupParagraph(std::u16string_view text, size_t first, size_t last);
    HTMLMarkupParagraph(HTMLMarkupParagraph const&) = default;
    HTMLMarkupParagraph(HTMLMarkupParagraph&&) noexcept = default;
    HTMLMarkupParagraph& operator=(HTMLMarkupParagraph const&) = default;
    HTMLMarkupParagraph& operator=(HTMLMarkupParagraph&&) noexcept = default;
    virtual ~HTMLMarkupParagraph();

    virtual bool IsListCharacter(int c) const;
    virtual char GetListCharacter() const { return '*'; }
    virtual char GetOrderedListCharacter() const { return '#'; }

    uint32_t Start() const { return start_; }
    uint32_t End() const { return end_; }
    std::u16string const& Text() const { return text_; }
    HTMLMarkupParagraphList Children() const { return children_; }
    HTMLMarkupParagraphList const& Items() const { return items_; }
    char ListCharacter() const { return listCharacter_; }
    void Preformatted(bool preformatted) { preformatted_ = preformatted; }
    bool IsPreformatted() const { return preformatted_; }

    // A character other than white space before any NUL.
    bool HasText() const;
    // Trimmed, the text begins with "<" and ends with ">".
    bool IsHTMLMarkup() const;
    // A macro call: "^do…)" or "^do…)^".
    bool IsMacro() const;
    // An export code of its own: "^" and a letter, ending "^" or ")^".
    bool IsMarkup() const;
    // The number of leading list characters (the first kept as the list character); 0 when the
    // note's lists are off.
    int ListLevel(HTMLMarkup const* markup);

    // Places this paragraph's markup; true when it received paragraph tags.
    bool Add(HTMLMarkup* markup, int index);
    bool ParagraphMarkup(HTMLMarkup* markup, int index);
    void ListMarkup(HTMLMarkup* markup);
    // Called on the first paragraph of a list: puts q at its place in the list's nesting.
    void AddList(HTMLMarkupParagraph const& q, HTMLMarkup* markup);
    // The end of the last paragraph of this list, nested lists included.
    uint32_t EndOfList() const;
    // The one whole point size of [start, end) of the converted text, 0 when sizes are mixed.
    static int ConstantFontSize(HTMLMarkup const* markup, int start, int end);

private:
    int Level() const;

    uint32_t start_ = 0;
    uint32_t end_ = 0;
    std::u16string text_;
    char listCharacter_ = '*';
    bool preformatted_ = false;
    HTMLMarkupParagraphList items_;
    HTMLMarkupParagraphList children_;
};

}  // namespace plx
