#pragma once

// The base of every export code, and the factory that turns a code name and its argument text
// into an element (Create). A code that defines no output writes its own name. The helpers here
// are what all codes share: designating notes, evaluating arguments that hold codes, entity
// filtering, walking to neighbouring exported notes, templates for includes and URLs.
//
// Argument evaluation nests at most kMaxEvaluationNesting deep on one thread (the count is kept
// per thread, so exports on different queues do not share it); deeper, an argument is left as
// written.
//
// Codes in a template run as written. Codes in what a code reads out of a note (EntityFilter's
// text: names, values, link anchors) still expand, but as note data: they came from wherever the
// note's contents came from, so nothing they run reaches outside the program. So is a designator
// that codes wrote, when it is resolved as a path expression.

#include <istream>
#include <memory>
#include <string>

#include "export/ExportElement.h"
#include "foundation/ArgList.h"
#include "foundation/SFile.h"

namespace plx {

class MarkupExportElement : public ExportElement {
public:
    static constexpr int kMaxEvaluationNesting = 20;

    explicit MarkupExportElement(std::string name);
    MarkupExportElement(std::string name, std::string argumentText);

    int16_t Export(std::ostream& out, Node const* note, ExportTemplate const* exportTemplate,
                   AbstractHTMLView* view) const override;
    // The code's name.
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    platform::AttributedString NSExportValue(Node const* note,
                                             ExportTemplate const* exportTemplate) const override;

    virtual Node const* GetNodeNamed(Node const* note, std::string const& designator,
                                     ExportTemplate const* exportTemplate, bool strict) const;
    virtual Node const* GetNodeNamed(Node const* note, Node const* container,
                                     std::string const& name, ExportTemplate const* exportTemplate,
                                     bool strict) const;
    virtual bool CanBeExported(Node const* note) const;
    virtual bool AlreadyIncluded(Node const* note, ExportTemplate const* exportTemplate) const;
    virtual Node const* GetCurrentNode(ExportTemplate const* exportTemplate) const;
    virtual bool IsExported(Node const* note) const;
    virtual Node const* Next(Node const* note) const;
    virtual Node const* Previous(Node const* note) const;
    virtual Node const* NextSibling(Node const* note) const;
    virtual Node const* PrevSibling(Node const* note) const;
    virtual bool EncodeEntities(Node const* note) const;
    virtual bool UsingEntities(ExportTemplate const* exportTemplate) const;
    virtual std::string EntityFilter(std::string const& text, Node const* note,
                                     ExportTemplate const* exportTemplate) const;
    // Codes never read a template from a file: no file.
    virtual SFile ExportTemplateFor(Node const* note) const;
    virtual SFile ExportTemplateFor(std::string const& name, Node const* note, Node const* second,
                                    ExportTemplate const* exportTemplate) const;
    virtual std::unique_ptr<ExportTemplate> LoadExportTemplate(
        std::string const& name, Node const* note, Node const* second,
        ExportTemplate const* exportTemplate) const;
    virtual std::unique_ptr<ExportTemplate> LoadExportTemplate(
        Node const* note, ExportTemplate const* exportTemplate) const;
    virtual Node const* ExportTemplateInNote(Node const* note) const;
    // The text with its codes expanded for the note (unchanged when it holds no caret, or past
    // the nesting bound).
    virtual std::string EvaluateArgument(std::string const& text, Node const* note,
                                         ExportTemplate const* exportTemplate) const;
    // Text read out of a note (a name, a value, a note's own markup setting) expanded as
    // EvaluateArgument does, as note data: nothing its codes run reaches outside the program
    // (DocumentTrust::StNoteData).
    std::string ExpandNoteData(std::string const& text, Node const* note,
                               ExportTemplate const* exportTemplate) const;
    virtual void Including(Node const* note, ExportTemplate const* exportTemplate) const;
    virtual std::string TrimQuotes(std::string const& text) const;
    virtual std::string URLFor(Node const* from, Node const* to,
                               ExportTemplate const* exportTemplate) const;

    // The element for a code; never null. Unknown names become literal text.
    static std::unique_ptr<ExportElement> Create(std::string const& name,
                                                 std::string const& argumentText,
                                                 std::istream& stream);
    // Exactly one code at the stream's position (its caret already read).
    static std::unique_ptr<ExportElement> FromStream(std::istream& stream);
    static std::string lowercase(std::string const& text);

    std::string const& Name() const { return name_; }
    std::string const& ArgumentText() const { return argumentText_; }
    ArgList const& Arguments() const { return arguments_; }

protected:
    // Splits the argument text into children: literal runs and the codes after each caret.
    void ParseArgument();

private:
    std::string name_;
    std::string argumentText_;
    ArgList arguments_;
};

}  // namespace plx
