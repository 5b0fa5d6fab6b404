#pragma once

// The project-wide tables of a project package (labels, statuses, keywords) that its binder
// items refer to by number, and the records in which the project reader collects text links and
// references until every note exists. Tables and records live only as long as the reader.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "drawing/PColor.h"

namespace plx {

class Node;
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

class ScrivKeywords;

class ScrivKeyword {
public:
    virtual ~ScrivKeyword() = default;
    // Reads the keyword and its children; each is added to the table when one is given,
    // children before their parent.
    virtual void FromXML(XMLItem const* keyword, ScrivKeywords* table);
    size_t ChildCount() const { return children.size(); }

    // Keywords nest at most this deep; deeper ones are not read. Each keyword holds copies of
    // its children, so unbounded nesting in a hostile file would cost the stack and quadratic
    // memory.
    static constexpr int kMaxDepth = 64;

    int32_t id = 0;
    PColor color;
    std::string title;
    std::vector<ScrivKeyword> children;

private:
    void FromXML(XMLItem const* keyword, ScrivKeywords* table, int depth);
};

class ScrivKeywords {
public:
    virtual ~ScrivKeywords() = default;
    virtual size_t GetCount() const { return keywords_.size(); }
    virtual void clear();
    virtual void FromXML(XMLItem const* keywords);
    virtual void Add(ScrivKeyword const* keyword);
    // A copy; a missing ID gets an empty keyword first.
    virtual ScrivKeyword Get(int32_t id);
    std::vector<ScrivKeyword> const& All() const { return all_; }

private:
    std::map<int32_t, ScrivKeyword> keywords_;
    std::vector<ScrivKeyword> all_;
};

// One text link waiting for its target.
class ScrivLinkMemo {
public:
    // The range reads "start,length" (any one character between the two numbers).
    ScrivLinkMemo(Node* source, std::string const& range, std::string const& targetID);
    virtual ~ScrivLinkMemo() = default;

    Node* source = nullptr;
    Node* target = nullptr;
    int64_t start = -1;
    int64_t length = 0;
    std::string targetID;
};

// One reference: to another item (binder ID) or to an outside address (no binder ID).
class ScrivReferenceMemo {
public:
    ScrivReferenceMemo(Node* note, std::string const& binderID, std::string const& destination);
    virtual ~ScrivReferenceMemo() = default;

    Node* note = nullptr;
    std::string destination;
    std::string binderID;
};

}  // namespace plx
