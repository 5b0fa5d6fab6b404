#pragma once

// One element of a parsed XML tree. Readers build the whole tree first and then walk it with the
// accessors here; they act on nothing while parsing, except the document reader, which makes a
// whole document's notes as their elements come and drops each element once read (and keeps
// its notes' "attribute" elements beside the tree, more compactly).
//
// An item owns its children: destroying an item destroys its whole subtree. Items are linked
// both ways (parent, first and last child, brother and elder brother) so walks need no indexes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/XMLAttributes.h"
#include "graphics/PColor.h"

namespace plx {

class XMLItem {
public:
    // Both append the new item to the parent's children when a parent is given.
    XMLItem(std::string_view nameSpace, std::string_view kind, XMLItem* parent);
    XMLItem(std::string_view kind, XMLItem* parent);
    XMLItem(const XMLItem&) = delete;
    XMLItem& operator=(const XMLItem&) = delete;
    // Frees the subtree without recursion, so that hostile nesting depth cannot exhaust the stack.
    virtual ~XMLItem();

    // A deep copy without a parent; the caller owns it.
    virtual XMLItem* Copy() const;

    XMLItem* Parent() { return parent_; }
    const XMLItem* Parent() const { return parent_; }
    bool IsRoot() const { return parent_ == nullptr; }
    XMLItem* Son() { return children_.empty() ? nullptr : children_.front(); }
    const XMLItem* Son() const { return children_.empty() ? nullptr : children_.front(); }
    XMLItem* Brother() { return brother_; }
    const XMLItem* Brother() const { return brother_; }
    XMLItem* ElderBrother() { return elderBrother_; }
    const XMLItem* ElderBrother() const { return elderBrother_; }
    XMLItem* LastChild() { return children_.empty() ? nullptr : children_.back(); }
    const XMLItem* LastChild() const { return children_.empty() ? nullptr : children_.back(); }

    // The first child of that kind (exact, byte-wise), or none.
    XMLItem* First(std::string_view name);
    const XMLItem* First(std::string_view name) const;
    // The first later sibling of that kind, or none. With First it walks the children of a kind.
    XMLItem* Next(std::string_view name);
    const XMLItem* Next(std::string_view name) const;

    // The number of items below this one.
    int64_t Descendants() const;
    const std::vector<XMLItem*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }

    bool Is(std::string_view name) const { return kind_ == name; }
    const std::string& Kind() const { return kind_; }
    const std::string& Namespace() const { return namespace_; }

    // The character data directly inside the element, outside its children, in document order.
    const std::string& Text() const { return text_; }
    std::string TrimmedText() const;
    const std::string& UnicodeText() const { return text_; }
    int32_t TextAsInt() const;

    // Name and value pairs as expat hands them over, ended by a missing name.
    void SetAttributes(const char** pairs);
    void AddAttribute(std::string_view name, std::string_view value) {
        attributes_.Add(name, value);
    }
    void AddText(const char* bytes, size_t length) { text_.append(bytes, length); }
    void AddText(std::string_view text) { text_.append(text); }

    bool Has(std::string_view name) const { return attributes_.Has(name); }
    const std::string& Get(std::string_view name) const { return attributes_.Get(name); }
    // Typed getters read like a formatted stream extraction: leading blanks skipped, the number
    // ends where it cannot go on ("12abc" is 12), no number at all is 0. Missing is 0 too.
    int32_t GetLong(std::string_view name) const;
    uint32_t GetUnsignedLong(std::string_view name) const;
    double GetDouble(std::string_view name) const;
    // "true" and "1" are true, "false" and "0" false (case matters); anything else is true when
    // it reads as a non-zero number. Missing or empty is false.
    bool GetBoolean(std::string_view name) const;
    // A colour literal ("#rrggbb" and the other literal forms); anything else, colour names
    // included, is PColor::BadColor. Callers that accept names ask the colour table.
    PColor GetColor(std::string_view name) const { return PColor(Get(name)); }
    void Set(std::string_view name, std::string_view value) { attributes_.Add(name, value); }

    // Byte length of the parent's text when this element started, so mixed content can be
    // put back together.
    int64_t Position() const { return position_; }
    void Position(int64_t value) { position_ = value; }

    XMLAttributes& Attributes() { return attributes_; }
    const XMLAttributes& Attributes() const { return attributes_; }

    void ApplyToChildren(const std::function<void(XMLItem*)>& block);
    void ApplyToChildren(const std::function<void(const XMLItem*)>& block) const;
    void ApplyToEach(std::string_view name, const std::function<void(XMLItem*)>& block);
    void ApplyToEach(std::string_view name, const std::function<void(const XMLItem*)>& block) const;

    // Links the child after the last child. The child's parent field is left as it is.
    void AddChild(XMLItem* child);
    // Destroys the last child, or every child, with their subtrees: a reader that acts on
    // elements as they end keeps only what is still open.
    void DropLastChild();
    void DropChildren();
    // Unlinks the last child and hands it over, its subtree with it; null when there is none.
    std::unique_ptr<XMLItem> TakeLastChild();
    // A childless item that no parent holds, made over as a fresh element of that kind (appended
    // to the parent when given): its texts and lists keep the room they had, so a reader that
    // drops elements as they end can make the next ones without allocating.
    void Renew(std::string_view nameSpace, std::string_view kind, XMLItem* parent);
    // The bytes the item's own text and attributes hold room for.
    size_t RoomBytes() const;

    // Number readings shared with the typed getters.
    static int32_t ReadInt(std::string_view text);
    static uint32_t ReadUnsigned(std::string_view text);
    static double ReadDouble(std::string_view text);

private:
    XMLItem* parent_ = nullptr;
    XMLItem* brother_ = nullptr;
    XMLItem* elderBrother_ = nullptr;
    std::vector<XMLItem*> children_;
    XMLAttributes attributes_;
    std::string kind_;
    std::string namespace_;
    std::string text_;
    int64_t position_ = 0;
};

}  // namespace plx
