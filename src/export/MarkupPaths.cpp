/*
 * Works out where a note's page lies and how to reach it from the page being written. Each code
 * except setroot picks its note with the lenient GetNode, gets a name, path or address for it, and
 * trims or wraps the answer. The root path is state kept on the template: setroot stores it and
 * root reads it, so setroot has to be evaluated first. Without a template these codes write
 * nothing, except sectionnumber, which needs only the note.
 */
#include "export/MarkupPaths.h"

#include "export/ExportTemplate.h"
#include "foundation/HTMLEscape.h"
#include "model/Node.h"
#include "model/NodeExport.h"

namespace plx {

std::string MarkupFileName::ExportValue(Node const* note,
                                        ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate) return {};
    return exportTemplate->NameOfFile(GetNode(note, exportTemplate, false));
}

std::string MarkupPath::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate) return {};
    return exportTemplate->FileNameFor(GetNode(note, exportTemplate, false));
}

std::string MarkupDirectory::ExportValue(Node const* note,
                                         ExportTemplate const* exportTemplate) const {
    if (!note) return {};
    std::string const path =
        exportTemplate ? exportTemplate->FileNameFor(GetNode(note, exportTemplate, false))
                       : std::string();
    // The slash is kept, so a file name can be appended directly: a/b/c.html gives a/b/, and
    // c.html gives an empty string.
    size_t const slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string MarkupURL::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!exportTemplate) return {};
    // The address is reckoned from the page being exported, which need not be the page of the note
    // the code runs for.
    return URLFor(GetNode(note, exportTemplate, false), exportTemplate->Exporting(),
                  exportTemplate);
}

bool MarkupHost::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    return !ExportValue(note, exportTemplate).empty();
}

std::string MarkupHost::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!exportTemplate) return {};
    Node const* target = GetNode(note, exportTemplate, false);
    return target ? exportTemplate->HostFor(target) : std::string();
}

std::string MarkupRoot::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!exportTemplate) return {};
    std::string const set = exportTemplate->RootPath();
    // A stored path wins before the designator is looked at; an empty one counts as not set.
    if (!set.empty()) return set;
    Node const* target = GetNode(note, exportTemplate, false);
    if (!target) return {};
    Node const* start = Arguments().empty() ? exportTemplate->Exporting() : target;
    if (!start) return {};
    std::string up;
    // Each ancestor below the root adds one step: for B under A under the root, starting at B
    // gives ../ and starting at A gives nothing.
    for (Node const* each = start->Father(); each && !each->IsRoot(); each = each->Father())
        up += "../";
    return up;
}

MarkupSetRoot::MarkupSetRoot(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    // Without an argument the path stays empty, and storing that sends root back to counting
    // levels.
    if (!Arguments().empty()) rootPath_ = Arguments().at(0);
}

std::string MarkupSetRoot::ExportValue(Node const*, ExportTemplate const* exportTemplate) const {
    if (exportTemplate) exportTemplate->RootPath(rootPath_);
    return {};
}

bool MarkupSectionNumber::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* target = GetNode(note, exportTemplate, false);
    return target && !target->Name().empty();
}

std::string MarkupSectionNumber::ExportValue(Node const* note,
                                             ExportTemplate const* exportTemplate) const {
    Node const* target = GetNode(note, exportTemplate, false);
    return target ? NodeExport(target).GetSectionNumber() : std::string();
}

std::string MarkupLinkTo::ExportValue(Node const* note,
                                      ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate || Arguments().empty()) return {};
    Node const* target = GetNode(note, exportTemplate, false);
    if (!target) return {};
    std::string label;
    // Enclosing quotes come off before the codes run, so quotes that a code produces stay in the
    // label. The codes see the current note, not the link's target.
    if (Arguments().size() >= 2)
        label = EvaluateArgument(TrimQuotes(Arguments().at(1)), note, exportTemplate);
    // Tested after expansion, so a label whose codes come out empty also falls back to the name.
    if (label.empty()) label = target->Name();
    std::string cssClass;
    if (Arguments().size() >= 3)
        cssClass = EvaluateArgument(TrimQuotes(Arguments().at(2)), note, exportTemplate);
    std::string link = "<a href=\"";
    link += HTMLEscape::AttributeValue(URLFor(target, exportTemplate->Exporting(), exportTemplate));
    link += '"';
    if (!cssClass.empty()) link += " class=\"" + HTMLEscape::AttributeValue(cssClass) + '"';
    link += '>';
    link += EntityFilter(label, note, exportTemplate);
    link += "</a>";
    return link;
}

}  // namespace plx
