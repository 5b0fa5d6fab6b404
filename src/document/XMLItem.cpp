/*
 * Builds, walks, copies and dismantles a tree of elements, and turns their text and attribute
 * values into numbers. AddChild makes the sibling links, whether an item comes from a constructor
 * or from Renew, and TakeLastChild undoes them at the end of the list, so children_ and the
 * brother pointers keep the same order. Destruction, Copy and Descendants work through a list of
 * pending items instead of recursing. The numeric getters go through ReadInt, ReadUnsigned or
 * ReadDouble, and the two integer readers share ReadLeading.
 */
#include "document/XMLItem.h"

#include <limits>
#include <memory>
#include <utility>

#include "foundation/Parser.h"
#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx {

XMLItem::XMLItem(std::string_view nameSpace, std::string_view kind, XMLItem* parent)
    : parent_(parent), kind_(kind), namespace_(nameSpace) {
    // AddChild leaves parent_ alone, so the initialiser above has to set it.
    if (parent_) parent_->AddChild(this);
}

XMLItem::XMLItem(std::string_view kind, XMLItem* parent)
    : XMLItem(std::string_view(), kind, parent) {}

// The parent's list is not touched: an item that a parent still holds has to come out through
// TakeLastChild first, or the parent keeps a dangling pointer.
XMLItem::~XMLItem() {
    std::vector<XMLItem*> pending;
    pending.swap(children_);
    while (!pending.empty()) {
        XMLItem* item = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), item->children_.begin(), item->children_.end());
        // Without this the item's own destructor would free the children now waiting in pending a
        // second time.
        item->children_.clear();
        delete item;  // childless now, so this does not recurse
    }
}

// Each item of the copy is a plain XMLItem, whatever class the source has. The last sibling is
// expanded first, yet document order is kept, because all children of an item are copied and
// linked in one pass.
XMLItem* XMLItem::Copy() const {
    auto copyAlone = [](const XMLItem& from, XMLItem* parent) {
        // Items own their children (XMLItem.h); the caller owns the copy's root.
        auto* to = new XMLItem(from.namespace_, from.kind_, parent);
        to->attributes_ = from.attributes_;
        to->text_ = from.text_;
        to->position_ = from.position_;
        return to;
    };
    // Held here so that the copies already linked below the root are freed if a later allocation
    // throws.
    std::unique_ptr<XMLItem> root(copyAlone(*this, nullptr));
    std::vector<std::pair<const XMLItem*, XMLItem*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        // Copies keep their parent, so that walking up a copied tree works like in the original.
        for (const XMLItem* child : from->children_)
            pending.emplace_back(child, copyAlone(*child, to));
    }
    return root.release();
}

XMLItem* XMLItem::First(std::string_view name) {
    for (XMLItem* child : children_)
        if (child->kind_ == name) return child;
    return nullptr;
}

const XMLItem* XMLItem::First(std::string_view name) const {
    return const_cast<XMLItem*>(this)->First(name);
}

XMLItem* XMLItem::Next(std::string_view name) {
    for (XMLItem* item = brother_; item; item = item->brother_)
        if (item->kind_ == name) return item;
    return nullptr;
}

const XMLItem* XMLItem::Next(std::string_view name) const {
    return const_cast<XMLItem*>(this)->Next(name);
}

// Each item adds its direct children, so the starting item is not counted: a root with two
// children, one of which has three, gives 2 + 3 = 5.
int64_t XMLItem::Descendants() const {
    int64_t count = 0;
    std::vector<const XMLItem*> pending{this};
    while (!pending.empty()) {
        const XMLItem* item = pending.back();
        pending.pop_back();
        count += int64_t(item->children_.size());
        pending.insert(pending.end(), item->children_.begin(), item->children_.end());
    }
    return count;
}

std::string XMLItem::TrimmedText() const { return Parser::Trim(text_); }

int32_t XMLItem::TextAsInt() const { return ReadInt(text_); }

void XMLItem::SetAttributes(const char** pairs) { attributes_.AddPairs(pairs); }

int32_t XMLItem::GetLong(std::string_view name) const { return ReadInt(Get(name)); }

uint32_t XMLItem::GetUnsignedLong(std::string_view name) const { return ReadUnsigned(Get(name)); }

double XMLItem::GetDouble(std::string_view name) const { return ReadDouble(Get(name)); }

bool XMLItem::GetBoolean(std::string_view name) const {
    const std::string& value = Get(name);
    if (value.empty() || value == "false" || value == "0") return false;
    if (value == "true" || value == "1") return true;
    // Other spellings land here: " 1" and "-3" are true, while "TRUE" and "0.5" read as 0 and are
    // false.
    return ReadInt(value) != 0;
}

// The block must not add or remove children of this item, since that can invalidate the running
// iteration.
void XMLItem::ApplyToChildren(const std::function<void(XMLItem*)>& block) {
    for (XMLItem* child : children_) block(child);
}

void XMLItem::ApplyToChildren(const std::function<void(const XMLItem*)>& block) const {
    for (const XMLItem* child : children_) block(child);
}

void XMLItem::ApplyToEach(std::string_view name, const std::function<void(XMLItem*)>& block) {
    for (XMLItem* child : children_)
        if (child->kind_ == name) block(child);
}

void XMLItem::ApplyToEach(std::string_view name,
                          const std::function<void(const XMLItem*)>& block) const {
    for (const XMLItem* child : children_)
        if (child->kind_ == name) block(child);
}

// The child must not be in this or another item's list already: nothing checks for it, and both
// entries would lead to a delete.
void XMLItem::AddChild(XMLItem* child) {
    if (!child) return;
    XMLItem* last = LastChild();
    children_.push_back(child);  // first, so that a failure leaves no half-made links
    child->elderBrother_ = last;
    child->brother_ = nullptr;
    if (last) last->brother_ = child;
}

void XMLItem::DropLastChild() { TakeLastChild(); }

std::unique_ptr<XMLItem> XMLItem::TakeLastChild() {
    if (children_.empty()) return nullptr;
    std::unique_ptr<XMLItem> last(children_.back());
    children_.pop_back();
    // The new last child has to end the Brother walk instead of pointing at the item handed out.
    if (XMLItem* elder = LastChild()) elder->brother_ = nullptr;
    last->parent_ = nullptr;
    last->elderBrother_ = nullptr;
    return last;
}

// children_ is not cleared here, hence the demand for a childless item. The sibling links are
// reset before AddChild, which sets them anew when a parent is given.
void XMLItem::Renew(std::string_view nameSpace, std::string_view kind, XMLItem* parent) {
    parent_ = parent;
    brother_ = nullptr;
    elderBrother_ = nullptr;
    attributes_.Clear();
    kind_.assign(kind);
    namespace_.assign(nameSpace);
    text_.clear();
    position_ = 0;
    if (parent_) parent_->AddChild(this);
}

size_t XMLItem::RoomBytes() const {
    return text_.capacity() + attributes_.size() * sizeof(XMLAttributes::Map::value_type);
}

void XMLItem::DropChildren() {
    // Detached first, so this item is already childless while the subtrees are destroyed.
    std::vector<XMLItem*> children;
    children.swap(children_);
    for (XMLItem* child : children) delete child;
}

namespace {

// Sign and magnitude of a leading decimal number, saturated at the 64-bit unsigned range.
struct Leading {
    // Stays false when no digit was read, as for "-" or "abc"; the callers then answer 0.
    bool found = false;
    bool negative = false;
    uint64_t magnitude = 0;
    // Stays set once a digit did not fit. The magnitude is then no longer the number, so the
    // callers test this first.
    bool overflow = false;
};

Leading ReadLeading(std::string_view text) {
    Leading out;
    size_t i = 0;
    while (i < text.size() && ascii::IsSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    // Up to this magnitude no digit can overflow: the exact test is left to the longest numbers.
    constexpr uint64_t kSafe = (std::numeric_limits<uint64_t>::max() - 9) / 10;
    for (; i < text.size() && ascii::IsDigit(text[i]); ++i) {
        out.found = true;
        unsigned digit = unsigned(text[i] - '0');
        // At 1844674407370955161 a further 5 still gives 18446744073709551615, the largest value,
        // while a 6 sets overflow.
        if (out.magnitude > kSafe &&
            out.magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            out.overflow = true;
        else
            out.magnitude = out.magnitude * 10 + digit;
    }
    return out;
}

}  // namespace

int32_t XMLItem::ReadInt(std::string_view text) {
    Leading n = ReadLeading(text);
    if (!n.found) return 0;
    // Out of range saturates, as a stream extraction does.
    constexpr uint64_t kMax = uint64_t(std::numeric_limits<int32_t>::max());
    // The negative side reaches one further, so "-2147483648" is read exactly. The negation is
    // done in 64 bits because 2147483648 does not fit an int32_t.
    if (n.negative)
        return n.overflow || n.magnitude > kMax + 1 ? std::numeric_limits<int32_t>::min()
                                                    : int32_t(-int64_t(n.magnitude));
    return n.overflow || n.magnitude > kMax ? std::numeric_limits<int32_t>::max()
                                            : int32_t(n.magnitude);
}

uint32_t XMLItem::ReadUnsigned(std::string_view text) {
    Leading n = ReadLeading(text);
    if (!n.found) return 0;
    // The range is tested before the sign is looked at: "-4294967295" wraps around to 1, but
    // "-5000000000" saturates at 4294967295.
    if (n.overflow || n.magnitude > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    // A minus sign wraps around, as it does when a stream reads an unsigned number.
    return n.negative ? uint32_t(0u - uint32_t(n.magnitude)) : uint32_t(n.magnitude);
}

double XMLItem::ReadDouble(std::string_view text) { return number_text::ParseDoublePrefix(text); }

}  // namespace plx
