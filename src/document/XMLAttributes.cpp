#include "document/XMLAttributes.h"

namespace plx {

void XMLAttributes::Add(const std::vector<std::string>& names,
                        const std::vector<std::string>& values) {
    if (names.size() != values.size()) return;
    for (size_t i = 0; i < names.size(); ++i) Add(names[i], values[i]);
}

void XMLAttributes::Add(std::string_view name, std::string_view value) {
    auto it = map_.find(name);
    if (it != map_.end())
        it->second.assign(value);
    else
        map_.emplace(std::string(name), std::string(value));
}

const std::string& XMLAttributes::Get(std::string_view name) const {
    static const std::string kEmpty;
    auto it = map_.find(name);
    return it == map_.end() ? kEmpty : it->second;
}

bool XMLAttributes::Has(std::string_view name) const { return map_.find(name) != map_.end(); }

void XMLAttributes::Add(const Map& pairs) {
    for (const auto& [name, value] : pairs) Add(name, value);
}

}  // namespace plx
