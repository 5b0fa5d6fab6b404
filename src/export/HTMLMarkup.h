#pragma once

// One note's styled text as HTML: bold, italic, underlined and struck-through runs, links
// anchored in the text, pictures, paragraphs, headings and lists. Every tag text comes from an
// attribute of the note, read with inheritance, so that a note, a prototype or the whole document
// chooses its markup. All tags are placed by the constructor; ToString writes the text.
//
// Style runs are read from platform::AttributedString one attribute at a time, neighbouring runs
// that agree on that attribute merged: a colour change inside a bold run does not reopen the bold
// tags. Positions are UTF-16 code units of the note's text.
//
// Pictures are written into the export folder like pages: the path is checked to lie below the
// folder, the write is atomic, and a failure is recorded with the export's others.
//
// Made, asked once and dropped within one call on the exporting thread; takes the note's model
// lock while it reads the note.

#include <cstdint>
#include <memory>
#include <string>

#include "export/HTMLCode.h"
#include "export/HTMLMarkupParagraph.h"
#include "platform/core/AttributedString.h"

namespace plx {

class ExportTemplate;
class Node;

class HTMLMarkup {
public:
    // maximumLength 0 (or less) converts the whole text, otherwise that many UTF-16 units.
    HTMLMarkup(Node const* note, Node const* exportedNode, ExportTemplate const* exportTemplate,
               int maximumLength);
    HTMLMarkup(HTMLMarkup const&) = delete;
    HTMLMarkup& operator=(HTMLMarkup const&) = delete;
    virtual ~HTMLMarkup();

    virtual std::string ToString();
    virtual Node const* GetExportedNode() const { return exportedNode_; }
    virtual Node const* GetNode() const { return note_; }
    virtual void Add(HTMLMarkupTag const& tag, bool flag);
    virtual void Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    virtual void Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    virtual bool ListsAreEnabled() const { return listsEnabled_; }
    virtual void AddList(int start, int end, char listCharacter);
    virtual void AddListItem(int start, int end, int skip);
    virtual bool IsProse() const { return prose_; }
    virtual void AddParagraphMarkup(HTMLMarkupParagraph const& paragraph, int index);
    virtual void AddTextLinks();
    virtual void AddWebLinks();
    virtual void Init();
    virtual void AddParagraphs();
    virtual HTMLMarkupParagraphList FindParagraphs() const;
    virtual HTMLMarkupParagraphList AssembleParagraphs(HTMLMarkupParagraphList const& list);
    virtual void AddImages();
    virtual void AddStyleMarkup(platform::AttributedString const& text, std::string const& start,
                                std::string const& end, unsigned char mask);
    virtual void AddUnderlineMarkup(platform::AttributedString const& text,
                                    std::string const& start, std::string const& end,
                                    unsigned char mask);
    virtual void AddStrikeMarkup(platform::AttributedString const& text, std::string const& start,
                                 std::string const& end);
    // Writes picture `index` of the note (the name serves the page's reference only).
    virtual void ExportImageFile(std::string const& name, Node const* note, int index);

    // The converted length (HTMLCode::End).
    int32_t End() const { return code_->End(); }
    // The note's styled text, as read for this conversion.
    platform::AttributedString const& StyledText() const { return styled_; }
    // The size headings are measured against.
    long TextFontSize() const { return textFontSize_; }
    std::string OpenParagraphMarkup(int index, char first) const;
    std::string CloseParagraphMarkup(int index, char first) const;

private:
    std::string Attribute(char const* name) const;

    Node const* note_;
    Node const* exportedNode_;
    ExportTemplate const* template_;
    std::unique_ptr<HTMLCode> code_;
    platform::AttributedString styled_;
    long textFontSize_ = 12;
    bool listsEnabled_ = true;
    bool prose_ = true;
};

}  // namespace plx
