#pragma once

// A table of keys and values written as text, as `at` reads it: items separated by ";", each a
// key part and a value separated by ":", the key part one or more keys separated by "|".
// "red:stop;amber|yellow:wait;default:go". A key given twice takes its later value; an item
// without exactly one key part and one value is ignored. A plain value without locks.

#include <map>
#include <string>

namespace plx {

class PlxLookupTable {
public:
    explicit PlxLookupTable(std::string text);
    PlxLookupTable(PlxLookupTable const&) = default;
    PlxLookupTable& operator=(PlxLookupTable const&) = default;
    virtual ~PlxLookupTable();

    // The key's value (exact match); else the value of "default"; else the empty text.
    virtual std::string Lookup(std::string const& key);
    // Reads the text into the table afresh.
    virtual void Parse();

private:
    std::string text_;
    std::map<std::string, std::string> table_;
};

}  // namespace plx
