/*
 * Collects into one std::set, which sorts and drops duplicates: the schema's suggestions first,
 * then what the notes hold. Without a note or its document the answer is empty.
 */
#include "model/ValueList.h"

#include "attributes/AttributeInfo.h"
#include "foundation/ArgList.h"
#include "foundation/SetList.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"

namespace plx {

std::set<std::string> ValueList::Values() const { return Values(name_); }

std::set<std::string> ValueList::Values(std::string const& name) const {
    std::set<std::string> result;
    if (!note_) return result;
    Hypertext* document = note_->GetHypertext();
    if (!document) return result;
    AttributeInfo const info(document);
    bool const split = info.IsSetAttribute(name) || info.IsListAttribute(name);
    ArgList const suggested(info.SuggestedValues(name), ';');
    result.insert(suggested.begin(), suggested.end());
    std::size_t const limit = static_cast<std::size_t>(NodeDefaults(note_).UniqueValueLimit());
    HypertextFacade(document).Apply([&](Node* n) {
        // The callback cannot end the walk, so it returns early for each remaining note. With a
        // limit of 100, reading goes on at exactly 100 values and stops from 101; one list value
        // may overshoot further.
        if (result.size() > limit || n->IsAlias()) return;
        std::string const value = NodeFacade(n).GetString(name);
        if (!split) {
            result.insert(value);
            return;
        }
        SetList const items(value, ';');
        result.insert(items.begin(), items.end());
    });
    return result;
}

}  // namespace plx
