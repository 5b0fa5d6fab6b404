#pragma once

// The codes that write one value of a note: its name, an expression's result, an attribute of it
// or of another note, an expanded macro, the program's version, an HTML comment, the note's
// creator; "action" runs an action and writes nothing. MarkupNodeRelative is the base of every
// code whose first argument designates the note it speaks of.

#include <memory>
#include <mutex>
#include <string>

#include "export/MarkupExportElement.h"

namespace plx {

class AAValue;

class MarkupNodeRelative : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;

    // A designated note exists (strictly).
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    // The note itself without arguments; otherwise the note argument 0 designates.
    virtual Node const* GetNode(Node const* note, ExportTemplate const* exportTemplate,
                                bool strict) const;
};

// "title([designator])": the designated note's name, entity-filtered.
class MarkupTitle : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "value(expression)": the expression's result, not filtered.
class MarkupValue : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

private:
    // The expression, parsed on first use and kept: one parsed template serves every page of a
    // walk. Evaluated outside the lock, as a text attribute's kept expression is; null when the
    // text does not parse.
    AAValue* Expression() const;
    mutable std::mutex expressionMutex_;
    mutable std::shared_ptr<AAValue> expression_;
    mutable bool parsed_ = false;
};

// "action(action)": runs the action on the note; writes nothing.
class MarkupAction : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "do(macro, arguments...)": the document's macro expanded, its codes evaluated.
class MarkupDo : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "get(attribute[, date format])".
class MarkupGetAttribute : public MarkupExportElement {
public:
    static constexpr char const* kDefaultDateFormat = "d M y t";
    MarkupGetAttribute(std::string name, std::string argumentText);
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    uint64_t AsNumber(Node const* note, ExportTemplate const* exportTemplate) const override;

private:
    std::string attribute_;
    std::string format_ = kDefaultDateFormat;
};

// "getfor(designator, attribute[, date format])".
class MarkupGetAttributeFrom : public MarkupNodeRelative {
public:
    MarkupGetAttributeFrom(std::string name, std::string argumentText);
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    uint64_t AsNumber(Node const* note, ExportTemplate const* exportTemplate) const override;

private:
    Node const* Target(Node const* note, ExportTemplate const* exportTemplate) const;

    std::string attribute_;
    std::string format_ = MarkupGetAttribute::kDefaultDateFormat;
    std::string designator_;
};

// "doctitle": recognised; writes nothing.
class MarkupDocumentTitle : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    std::string ExportValue(Node const*, ExportTemplate const*) const override { return {}; }
};

// "version(["major" or "minor"])".
class MarkupVersion : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "comment(text)": "<!-- text -->", the text neither expanded nor filtered.
class MarkupComment : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "creator([designator])": the creator of the designated note's identity.
class MarkupCreator : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx
