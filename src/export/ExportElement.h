#pragma once

// An element of a compiled export template. A plain ExportElement is a container (the root of a
// parsed template, each clause of a conditional); LiteralElement holds a run of literal text and
// MarkupExportElement is the base of every export code. Elements own their children.
//
// Elements are not changed after parsing (a conditional receives its clauses while the text is
// read), so one tree may be evaluated by one export at a time on that export's thread; the
// caller holds the document's model lock while an element reads notes.

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx {

class AbstractHTMLView;
class ExportTemplate;
class MatchList;
class Node;

class ExportElement {
public:
    // What the HTML pane colours each exported piece by.
    enum class Kind : int32_t {
        kCode = 0,
        kNoteText = 1,
        kIncludeChildren = 2,
        kInclude = 3,
        kLiteral = 4,
    };

    ExportElement() = default;
    ExportElement(ExportElement const&) = delete;
    ExportElement& operator=(ExportElement const&) = delete;
    // Deletes the children in order.
    virtual ~ExportElement();

    virtual void Apply(std::function<void(ExportElement*)> const& block);
    // Takes the element; null is ignored.
    virtual void Add(std::unique_ptr<ExportElement> element);
    virtual bool IsElse() const { return false; }
    virtual bool IsEndif() const { return false; }
    // The last child answers IsElse.
    virtual bool HasElse() const;
    virtual Kind Type() const { return Kind::kCode; }
    // True without children; otherwise the first child's truth.
    virtual bool Eval(Node const* note, ExportTemplate const* exportTemplate) const;
    // Each child's Export in order; stops at and answers the first non-zero status.
    virtual int16_t Export(std::ostream& out, Node const* note,
                           ExportTemplate const* exportTemplate, AbstractHTMLView* view) const;
    virtual std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const;
    // The children's styled values appended, then trimmed of white space at both ends.
    virtual platform::AttributedString NSExportValue(Node const* note,
                                                     ExportTemplate const* exportTemplate) const;
    // The first non-zero number of the children.
    virtual uint64_t AsNumber(Node const* note, ExportTemplate const* exportTemplate) const;
    virtual void AddTrueClause(std::unique_ptr<ExportElement>) {}
    virtual void AddFalseClause(std::unique_ptr<ExportElement>) {}
    virtual int Count() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range outside the children.
    virtual ExportElement* at(int index) const;
    // A fresh match list whose current export is the template's Exporting() note.
    virtual MatchList GetMatchList(ExportTemplate const* exportTemplate) const;

    static platform::AttributedString& Trim(platform::AttributedString& text);
    static std::string Trim(std::string const& text);

    // The root container of the text parsed as a template; null when the stream is already
    // unreadable. Owned by the caller.
    static std::unique_ptr<ExportElement> FromStream(std::istream& stream);
    static std::unique_ptr<ExportElement> FromString(std::string const& text);
    static std::unique_ptr<ExportElement> FromNSString(platform::AttributedString const& text);

protected:
    std::vector<std::unique_ptr<ExportElement>>& Children() { return children_; }
    std::vector<std::unique_ptr<ExportElement>> const& Children() const { return children_; }
    // Writes one element's value: tells the view first, then the stream. Answers 0.
    int16_t WriteValue(std::ostream& out, std::string const& text, AbstractHTMLView* view) const;

private:
    std::vector<std::unique_ptr<ExportElement>> children_;
};

}  // namespace plx
