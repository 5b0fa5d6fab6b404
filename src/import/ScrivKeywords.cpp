/*
 * Reads nested keyword elements into a map by number and a flat list. Each keyword reads its
 * children first, then adds itself to the table.
 */
#include "import/ScrivKeywords.h"

#include "document/XMLItem.h"

namespace plx {

void ScrivKeyword::FromXML(XMLItem const* keyword, ScrivKeywords* table) {
    FromXML(keyword, table, 0);
}

void ScrivKeyword::FromXML(XMLItem const* keyword, ScrivKeywords* table, int depth) {
    id = keyword->GetLong("ID");
    if (XMLItem const* t = keyword->First("Title")) title = t->Text();
    XMLItem const* list = keyword->First("Children");
    // At the depth limit the keyword itself is still read and added, without its children.
    if (list && depth < kMaxDepth) {
        for (XMLItem const* child : list->Children()) {
            ScrivKeyword read;
            read.FromXML(child, table, depth + 1);
            children.push_back(std::move(read));
        }
    }
    if (table) table->Add(this);
}

void ScrivKeywords::clear() {
    keywords_.clear();
    all_.clear();
}

void ScrivKeywords::FromXML(XMLItem const* keywords) {
    if (!keywords) return;
    for (XMLItem const* child : keywords->Children()) {
        if (!child->Is("Keyword")) continue;
        ScrivKeyword keyword;
        keyword.FromXML(child, this);
    }
}

void ScrivKeywords::Add(ScrivKeyword const* keyword) {
    if (!keyword) return;
    // A repeated number replaces the earlier keyword here, while the list below keeps both, so the
    // two can differ in size.
    keywords_[keyword->id] = *keyword;
    all_.push_back(*keyword);
}

ScrivKeyword ScrivKeywords::Get(int32_t id) {
    // Inserts only when the number is absent; an existing keyword stays unchanged.
    auto [it, added] = keywords_.try_emplace(id);
    if (added) it->second.id = id;
    return it->second;
}

}  // namespace plx
