#pragma once

// The codes that write text taken from a note: "text" (the whole text or its first words),
// "paragraphs" (its first paragraphs), "randomline" (one line, chosen at random) and "indent"
// (an indentation by the note's depth). "text" and "paragraphs" hand the text to the conversion
// of note text to HTML unless plain text is asked for or the note's text is shown unmarked.

#include <cstdint>
#include <string>
#include <string_view>

#include "export/MarkupNodeRelative.h"

namespace plx {

// "text([designator], [count], ["plain"])": a lone number is a count for the note itself.
class MarkupText : public MarkupNodeRelative {
public:
    MarkupText(std::string name, std::string argumentText);

    Kind Type() const override { return Kind::kNoteText; }
    // The designated note (strict off) has text.
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    // The note's own styled text, whatever the arguments.
    platform::AttributedString NSExportValue(Node const* note,
                                             ExportTemplate const* exportTemplate) const override;
    // The length in bytes of the beginning of the UTF-8 text that holds its first count words
    // (IsWordDelimiter decides what separates them): the cut falls before the first character of
    // word count+1, and a single delimiter between the two words is cut off too. 0 for a count
    // below 1 or an empty text; the whole length when the text has no more words.
    virtual size_t FindFirstWordsOf(std::string_view text, int32_t count) const;
    // Words are separated by the C library's white space; bytes beyond ASCII never separate.
    virtual bool IsWordDelimiter(char c, bool inDelimiter) const;

    bool Plain() const { return plain_; }
    int32_t WordCount() const { return count_; }

private:
    bool plain_ = false;
    // 0: the whole text.
    int32_t count_ = 0;
};

// "paragraphs([designator], [count], ["plain"])": the count counts paragraphs.
class MarkupFirstParagraphs : public MarkupText {
public:
    using MarkupText::MarkupText;
    // Line ends always separate; other white space only after a line end, so blanks inside a
    // paragraph do not end it.
    bool IsWordDelimiter(char c, bool inDelimiter) const override;
};

// "randomline([designator])": one of the text's carriage-return-separated lines, each as likely,
// written as it stands. Draws from the calling thread's generator.
class MarkupRandomLine : public MarkupNodeRelative {
public:
    static constexpr char kLineDelimiter = '\r';

    using MarkupNodeRelative::MarkupNodeRelative;
    Kind Type() const override { return Kind::kNoteText; }
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "indent([indent], [depth expression])": the indent repeated as often as the expression's
// value for the note, when that lies between 0 and kMaxDepth.
class MarkupIndent : public MarkupExportElement {
public:
    static constexpr int32_t kMaxDepth = 100;

    MarkupIndent(std::string name, std::string argumentText);
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

private:
    std::string indent_ = "\t";
    std::string depthExpression_ = "$OutlineDepth-1";
};

}  // namespace plx
