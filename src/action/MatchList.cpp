/*
 * Keeps variables in two maps under the same names, one for values and one for types. Bind fills
 * both and Reset empties both.
 */
#include "action/MatchList.h"

namespace plx {

void MatchList::Reset() {
    bindings_.clear();
    types_.clear();
}

void MatchList::Bind(std::string const& name, std::string const& value, int type) {
    bindings_[name] = value;
    types_[name] = type;
}

void MatchList::Set(std::string const& name, std::string const& value) {
    auto found = bindings_.find(name);
    // Looks the name up instead of indexing, which would create a value without a type for an
    // unbound name.
    if (found != bindings_.end()) found->second = value;
}

bool MatchList::HasBinding(std::string const& name) const { return bindings_.count(name) != 0; }

std::string MatchList::Lookup(std::string const& name) const {
    // Tested first because at throws for a missing name.
    if (!HasBinding(name)) return {};
    return bindings_.at(name);
}

int MatchList::Type(std::string const& name) const {
    if (!HasBinding(name)) return 0;
    auto found = types_.find(name);
    return found == types_.end() ? 0 : found->second;
}

void MatchList::CurrentContext(ActionContext const* context) {
    // A null context leaves the earlier copy in force.
    if (context) context_ = *context;
}

std::vector<std::string> MatchList::Variables() const {
    std::vector<std::string> names;
    names.reserve(bindings_.size());
    for (auto const& [name, value] : bindings_) names.push_back(name);
    return names;
}

}  // namespace plx
