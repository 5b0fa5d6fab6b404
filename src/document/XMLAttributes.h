#pragma once

// The attributes of one parsed or hand-built XML element: names to values, both UTF-8, kept in
// byte order of the names so that everything written from them comes out in a stable order.
//
// Side by side in one block rather than a node each: an element holds few attributes, and a
// document's elements are many.

#include <string>
#include <string_view>
#include <vector>

namespace plx {

class XMLAttributes {
public:
    using Map = std::vector<std::pair<std::string, std::string>>;

    XMLAttributes() = default;
    XMLAttributes(const XMLAttributes&) = default;
    XMLAttributes& operator=(const XMLAttributes&) = default;
    virtual ~XMLAttributes() = default;

    // Adds each name with the value at the same place; lists of different lengths add nothing.
    virtual void Add(const std::vector<std::string>& names, const std::vector<std::string>& values);
    // Sets the value of the name, replacing an earlier one.
    virtual void Add(std::string_view name, std::string_view value);
    // Name and value pairs as expat hands them over, ended by a missing name; a later pair of a
    // name wins. Taken as they come when the names are in order already, else ordered once, in
    // time that grows with the bytes of the names, not faster.
    void AddPairs(const char** pairs);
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

    // Forgets every pair, keeping the room for them.
    void Clear() { map_.clear(); }

    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }

private:
    Map::const_iterator Find(std::string_view name) const;

    Map map_;
};

}  // namespace plx
