#pragma once

// The codes that put the export of other notes into the page: the note's children or all its
// descendants, each through a template ("children", "justchildren", "descendants",
// "descendents"); named notes exported whole ("include"); one random child of a named note
// ("randomchildof"); and stretchtext ("stretch"), a phrase that the text pane shows as a link
// to another note's text.
//
// Inclusion counts live in the outermost template of the page: a note included
// ExportTemplate::kIncludeLimit times stops further inclusion with a message in the page, which
// ends include cycles. Templates loaded here belong to the code for one inclusion.

#include <cstdint>
#include <string>

#include "export/MarkupExportElement.h"
#include "model/NodeVector.h"

namespace plx {

// "descendants([template[, limit]])", also "descendents": every note below the note's
// underlying note in outline order, including those below a note that is not exported.
class MarkupIncludeChildrenHere : public MarkupExportElement {
public:
    static constexpr int32_t kNoLimit = -1;

    MarkupIncludeChildrenHere(std::string name, std::string argumentText);
    Kind Type() const override { return Kind::kIncludeChildren; }
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    Node const* Next(Node const* note) const override;

    std::string const& TemplateDesignator() const { return templateDesignator_; }
    int32_t Limit() const { return limit_; }

private:
    std::string templateDesignator_;
    // Tested after each written note, so any limit other than kNoLimit writes at least one.
    int32_t limit_ = kNoLimit;
};

// "children([template[, limit]])", also "justchildren": the children only.
class MarkupIncludeJustChildrenHere : public MarkupIncludeChildrenHere {
public:
    using MarkupIncludeChildrenHere::MarkupIncludeChildrenHere;
    Node const* Next(Node const* note) const override;
};

// "include(designators[, template])": the notes designated (";"-separated, after expansion),
// each exported whole through the template, else through its own.
class MarkupInclude : public MarkupExportElement {
public:
    MarkupInclude(std::string name, std::string argumentText);
    Kind Type() const override { return Kind::kInclude; }
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    // Empty: the text pane does not show included notes.
    platform::AttributedString NSExportValue(Node const* note,
                                             ExportTemplate const* exportTemplate) const override;
    virtual ConstNodeVector ChosenNodes(Node const* note,
                                        ExportTemplate const* exportTemplate) const;
    virtual std::string DoExport(Node const* included, Node const* note,
                                 ExportTemplate const* exportTemplate) const;

protected:
    std::string const& NoteDesignator() const { return noteDesignator_; }

private:
    std::string noteDesignator_;
    std::string templateDesignator_;
};

// "randomchildof(name[, template])": one child of the note with exactly that name, drawn from
// the calling thread's generator; the note itself when it has no children.
class MarkupRandomChild : public MarkupInclude {
public:
    using MarkupInclude::MarkupInclude;
    ConstNodeVector ChosenNodes(Node const* note,
                                ExportTemplate const* exportTemplate) const override;
};

// "stretch(text, designators, paths…)": the text in a page; in the text pane the text links to
// the first path whose note meets its requirements, when some designated note other than the
// note itself exists.
class MarkupStretchtext : public MarkupExportElement {
public:
    MarkupStretchtext(std::string name, std::string argumentText);
    Kind Type() const override { return Kind::kCode; }
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    platform::AttributedString NSExportValue(Node const* note,
                                             ExportTemplate const* exportTemplate) const override;
    virtual ConstNodeVector ChosenNodes(Node const* note,
                                        ExportTemplate const* exportTemplate) const;
    // Empty; nothing calls it.
    virtual std::string DoExport(Node const* included, Node const* note,
                                 ExportTemplate const* exportTemplate) const;

private:
    std::string stretchText_;
    std::string noteDesignators_;
};

}  // namespace plx
