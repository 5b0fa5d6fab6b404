#pragma once

// The codes that write a list of links to related notes: the ancestors above the note
// ("ancestors"), its siblings ("siblings") and its children ("childlinks"). MarkupList holds the
// four pieces of markup that frame a list and its items (the word "default" stands for the
// note's HTMLListStart, HTMLListItemStart, HTMLListItemEnd and HTMLListEnd) and writes the
// opening tag of a link for the link lists.
//
// Every value written inside an attribute (href, class, title, target) has "&", "<", ">" and
// double quotes encoded, an entity reference already there kept: link titles, classes and web
// addresses come from documents, and a quote in one must not end the attribute.

#include <array>
#include <string>

#include "export/MarkupExportElement.h"

namespace plx {

class Link;

class MarkupList : public MarkupExportElement {
public:
    static constexpr char const* kDefault = "default";

    // Arguments 1 to 4 (when given, empty ones too) replace the four pieces, one pair of
    // matching enclosing quotes removed.
    MarkupList(std::string name, std::string argumentText, std::string prefix,
               std::string itemPrefix, std::string itemSuffix, std::string suffix);

    // Each list writes itself.
    std::string ExportValue(Node const* note,
                            ExportTemplate const* exportTemplate) const override = 0;
    virtual std::string Prefix(Node const* note) const;
    virtual std::string ItemPrefix(Node const* note) const;
    virtual std::string ItemSuffix(Node const* note) const;
    virtual std::string Suffix(Node const* note) const;
    // `<a href="url"`, the link's class, title and target attributes when set, then ">".
    virtual std::string ExportLink(Link const* link, std::string const& url) const;

protected:
    enum class Piece { kPrefix, kItemPrefix, kItemSuffix, kSuffix };
    // The piece of the note's list with its codes expanded for `target`: markup written in the
    // template as template text, the note's own setting ("default") as note data.
    std::string Expanded(Piece piece, Node const* note, Node const* target,
                         ExportTemplate const* exportTemplate) const;
    // The piece as written, or the note's own setting for "default".
    std::string Text(Piece piece, Node const* note) const;
    // <a href="…">name</a> for another note, its address as seen from the note's page.
    std::string ItemLink(Node const* other, Node const* note,
                         ExportTemplate const* exportTemplate) const;

private:
    // "default": the piece is the note's own setting.
    bool IsNotesOwn(Piece piece, Node const* note) const;

    // By Piece.
    std::array<std::string, 4> pieces_;
};

// "ancestors(…)": from the child of the root down to the note's parent; the pieces are written
// as they stand.
class MarkupAncestors : public MarkupList {
public:
    MarkupAncestors(std::string name, std::string argumentText);
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "siblings(…)": the exported children of the note's parent, the note itself as plain text;
// item pieces are expanded with each sibling as the current note.
class MarkupSiblings : public MarkupList {
public:
    MarkupSiblings(std::string name, std::string argumentText);
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "childlinks(…)": the note's exported children; pieces expanded with the note.
class MarkupChildLinks : public MarkupList {
public:
    MarkupChildLinks(std::string name, std::string argumentText);
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx
