#pragma once

// The attributes of one parsed or hand-built XML element: names to values, both UTF-8, kept in
// byte order of the names so that everything written from them comes out in a stable order.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plx {

class XMLAttributes {
public:
    using Map = std::map<std::string, std::string, std::less<>>;

    XMLAttributes() = default;
    XMLAttributes(const XMLAttributes&) = default;
    XMLAttributes& operator=(const XMLAttributes&) = default;
    virtual ~XMLAttributes() = default;

    // Adds each name with the value at the same place; lists of different lengths add nothing.
    virtual void Add(const std::vector<std::string>& names, const std::vector<std::string>& values);
    // Sets the value of the name, replacing an earlier one.
    virtual void Add(std::string_view name, std::string_view value);
    // The value, or the empty string when the name is absent.
    virtual const std::string& Get(std::string_view name) const;
    virtual bool Has(std::string_view name) const;

    Map::iterator begin() { return map_.begin(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::iterator end() { return map_.end(); }
    Map::const_iterator end() const { return map_.end(); }

    virtual const Map& GetAttributeList() const { return map_; }

    // Adds every pair of another map; its values win over ours.
    void Add(const Map& pairs);

    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }

private:
    Map map_;
};

}  // namespace plx
