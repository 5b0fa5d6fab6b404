/*
 * Keeps a table of link types keyed by name, with lookups, clean-up, a menu and XML. Whatever adds
 * a type ends in the one Add that replaces a type of the same name. Get answers a plain black type
 * for an unknown name, so its callers needn't handle a miss, while Find shows the miss as null.
 */
#include "model/LinkTypes.h"

#include <vector>

#include "document/QelvoLinkTypeReader.h"
#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "platform/core/SMenu.h"

namespace plx {

namespace {

LinkType PlainType(std::string const& name) {
    return LinkType(name, name, PColor::Black(), "normal", LinkType::Visibility::kVisible,
                    LinkType::LabelShown::kShown, LinkStyle());
}

}  // namespace

void LinkTypes::Add(XMLItem const* item) {
    if (!item) return;
    Add(LinkType(item));
}

// The key is taken from the type itself, so key and Name() agree in the table.
void LinkTypes::Add(LinkType const& type) { table_.insert_or_assign(type.Name(), type); }

void LinkTypes::Add(std::string const& name, std::string const& label, PColor const& color,
                    std::string const& colorString, LinkType::Visibility visible,
                    LinkType::LabelShown showLabel, LinkStyle style) {
    Add(LinkType(name, label, color, colorString, visible, showLabel, style));
}

void LinkTypes::BuildMenu(SMenu* menu, std::string const& selected) const {
    if (!menu) return;
    menu->Clear();
    bool found = false;
    for (auto const& [name, type] : table_) {
        menu->Add(name);
        if (name == selected) {
            menu->Select(name);
            found = true;
        }
    }
    // With an unknown selection the first entry is made current; an empty table leaves nothing to
    // select.
    if (!found && menu->GetCount() > 0) menu->SetCurrentItem(0);
}

std::string LinkTypes::GetLabel(std::string const& name) const {
    auto found = table_.find(name);
    return found == table_.end() ? std::string() : found->second.Label();
}

LinkType LinkTypes::GetForLabel(std::string const& label, bool create) {
    for (auto const& [name, type] : table_) {
        if (type.Label() == label) return type;
    }
    // No label matches, so the text is tried as a name; with create, a new type gets it as both
    // name and label.
    return Get(label, create);
}

LinkType LinkTypes::Get(std::string const& name, bool create) {
    auto found = table_.find(name);
    if (found != table_.end()) return found->second;
    LinkType made = PlainType(name);
    if (create) Add(made);
    return made;
}

LinkType LinkTypes::Get(std::string const& name) const {
    LinkType const* const found = Find(name);
    return found ? *found : PlainType(name);
}

// The pointer is into the table, so it must not be kept across a call that erases the type, such
// as Rename or Reset.
LinkType const* LinkTypes::Find(std::string const& name) const {
    auto found = table_.find(name);
    return found != table_.end() ? &found->second : nullptr;
}

void LinkTypes::DeleteAllUnused(Hypertext* document) {
    for (auto it = table_.begin(); it != table_.end();) {
        // With a null document no type counts as in use, so just the required ones stay.
        if (it->second.Required() || it->second.InUse(document))
            ++it;
        else
            it = table_.erase(it);
    }
}

void LinkTypes::Reset() {
    for (auto it = table_.begin(); it != table_.end();) {
        if (it->second.Required())
            ++it;
        else
            it = table_.erase(it);
    }
}

void LinkTypes::Rename(std::string const& oldName, std::string const& newName) {
    auto found = table_.find(oldName);
    if (found == table_.end()) return;
    // Copied before the erase destroys the entry. Adding it again under the new name replaces a
    // type that already has that name.
    LinkType type = found->second;
    table_.erase(found);
    type.SetName(newName);
    type.SetLabel(newName);
    Add(type);
}

void LinkTypes::ToXML(XMLWriter& writer) const {
    writer.Open("linkTypes");
    writer.EndTag(false);
    for (auto const& [name, type] : table_) type.ToXML(writer);
    writer.Close("linkTypes");
}

bool LinkTypes::ReadDefaultsFile(std::string const& path) {
    // Types are gathered first, so that a file that breaks off half way changes nothing.
    std::vector<LinkType> read;
    QelvoLinkTypeReader reader([&](XMLItem const* item) { read.emplace_back(item); });
    if (!reader.ParseFile(path)) return false;
    // Types with the same name are replaced, and the table's other types stay.
    for (LinkType const& type : read) Add(type);
    return true;
}

}  // namespace plx
