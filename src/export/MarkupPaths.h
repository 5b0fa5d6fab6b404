#pragma once

// The codes that say where notes are exported to: a note's page file name, path and folder, the
// address of its page from the page being written ("url" and the fixed shortcuts "parenturl",
// "nextsibling" …), the site address, the way up to the export's root folder, the outline
// section number, and a whole link to a note's page. "setroot" sets the root path that later
// codes of the same page write. Names and addresses come from the template's exporter; these
// codes choose the note and assemble the text. A designator that finds nothing means the note
// itself.

#include <string>

#include "export/MarkupNodeRelative.h"

namespace plx {

// "file([designator])".
class MarkupFileName : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "path([designator])".
class MarkupPath : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "directory([designator])": the page path up to and including its last "/".
class MarkupDirectory : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "url([designator])" and the address shortcuts, which the factory gives a fixed designator.
class MarkupURL : public MarkupPath {
public:
    using MarkupPath::MarkupPath;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "host([designator])": the export's site address, ending in "/" when set.
class MarkupHost : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "root([designator])": the root path set on this page, else one "../" per level between the
// page's note (or the designated note) and the top of the document.
class MarkupRoot : public MarkupPath {
public:
    using MarkupPath::MarkupPath;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "setroot(path)": writes nothing; the path serves later codes until the export moves on.
class MarkupSetRoot : public MarkupExportElement {
public:
    MarkupSetRoot(std::string name, std::string argumentText);
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

private:
    std::string rootPath_;
};

// "sectionnumber([designator])": "2.3" for the third child of the second top-level note.
class MarkupSectionNumber : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "linkto(designator[, label[, class]])": <a href="…" class="…">label</a>. Label and class may
// hold codes; the label defaults to the target's name. The address and class are written as
// attribute values (quotes and markup characters encoded).
class MarkupLinkTo : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx
