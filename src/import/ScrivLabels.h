#pragma once

// The label and status tables of a project package: numbered entries, each a colour and a
// name, that binder items refer to by number. Filled once by the project reader and dropped
// with it; looking up a missing number adds an empty entry.

#include <cstdint>
#include <map>
#include <string>

#include "graphics/PColor.h"

namespace plx {

class XMLItem;

struct ScrivLabel {
    int32_t id = 0;
    PColor color;  // black until set
    std::string name;
};

class ScrivLabels {
public:
    ScrivLabels();
    virtual ~ScrivLabels() = default;

    virtual size_t GetCount() const { return labels_.size(); }
    // Fills the table from a settings element; nothing for none.
    virtual void FromXML(XMLItem const* settings);
    virtual std::string Title() const { return title_; }
    // The default ID text as a number; 0 when it does not start with one.
    virtual int32_t DefaultLabelID() const;
    // A copy of the entry; a missing ID gets an empty entry first.
    virtual ScrivLabel Get(int32_t id);
    virtual void ImportLabels(XMLItem const* items);
    virtual void ImportLabel(XMLItem const* label);
    // Removes the entries; title and default ID stay.
    void clear() { labels_.clear(); }

    // A "Color" text of three fractions from 0 to 1 in the order red, blue, green.
    static PColor ColorFrom(std::string const& text);

protected:
    ScrivLabels(std::string defaultIDElement, std::string itemsElement);

private:
    std::string title_;
    std::string defaultIDText_;
    std::map<int32_t, ScrivLabel> labels_;
    std::string defaultIDElement_;
    std::string itemsElement_;
};

class ScrivStatuses : public ScrivLabels {
public:
    ScrivStatuses();
};

}  // namespace plx
