#pragma once

// A document's table of link types, one per name, in byte-wise name order. Filled from the
// defaults file "linkTypes.xml" for a new document and from the "linkTypes" element of a file;
// written back as that element; offered in link-type menus.

#include <map>
#include <string>

#include "model/LinkType.h"

namespace plx {

class Hypertext;
class SMenu;
class XMLItem;
class XMLWriter;

class LinkTypes {
public:
    using Table = std::map<std::string, LinkType>;

    LinkTypes() = default;
    virtual ~LinkTypes() = default;

    // Each stores a type under its name, replacing one of the same name.
    virtual void Add(XMLItem const* item);
    virtual void Add(LinkType const& type);
    virtual void Add(std::string const& name, std::string const& label, PColor const& color,
                     std::string const& colorString, LinkType::Visibility visible,
                     LinkType::LabelShown showLabel, LinkStyle style);
    // Clears the menu, one item per type name, selects `selected` (else the first item).
    virtual void BuildMenu(SMenu* menu, std::string const& selected) const;
    // The named type's label; "" when there is none.
    virtual std::string GetLabel(std::string const& name) const;
    // The first type (in name order) with that label, else Get(label, create).
    virtual LinkType GetForLabel(std::string const& label, bool create);
    // A copy of the named type; a plain type of that name when there is none, stored when
    // `create` is true.
    virtual LinkType Get(std::string const& name, bool create);
    // The same without storing (for readers that must not change the table).
    LinkType Get(std::string const& name) const;
    // The named type itself, or null when there is none: no copy, for what asks once per link
    // drawn (a plain type answers as a missing one).
    LinkType const* Find(std::string const& name) const;
    virtual bool Has(std::string const& name) const { return table_.count(name) != 0; }
    virtual void Delete(std::string const& name) { table_.erase(name); }
    // Keeps the types that are required or used by a link of the document.
    virtual void DeleteAllUnused(Hypertext* document);
    // Keeps the required types only.
    virtual void Reset();
    // Stores the type under the new name, with name and label both the new name.
    virtual void Rename(std::string const& oldName, std::string const& newName);
    virtual std::size_t size() const { return table_.size(); }
    // The "linkTypes" element.
    virtual void ToXML(XMLWriter& writer) const;

    // Reads a defaults file ("linkTypes.xml"): every child of its root becomes a type. A file
    // that cannot be read leaves the table as it was and answers false.
    bool ReadDefaultsFile(std::string const& path);

    Table::iterator begin() { return table_.begin(); }
    Table::const_iterator begin() const { return table_.begin(); }
    Table::iterator end() { return table_.end(); }
    Table::const_iterator end() const { return table_.end(); }

private:
    Table table_;
};

}  // namespace plx
