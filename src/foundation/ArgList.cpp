/*
 * Keeps the items in one vector and fills it by splitting text: the text goes into a string
 * stream, and a parser given as template argument cuts items off it until the stream fails.
 * ArgList and ActionList share that loop and differ in the parser. Look-ups are linear and give
 * the first match; removal and Toggle compare whole items exactly.
 */
#include "foundation/ArgList.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "foundation/ActionListParser.h"
#include "foundation/ArgListParser.h"
#include "foundation/UnicodeString.h"
#include "platform/core/NumberText.h"

namespace plx {

ArgList::ArgList(bool allowEmpty) : allowEmpty_(allowEmpty) {}

ArgList::ArgList(std::string_view text, char separator, bool allowEmpty) : allowEmpty_(allowEmpty) {
    if (!text.empty()) Set(text, separator);
}

ArgList::~ArgList() = default;

template <typename SplitParser>
void ArgList::AddSplit(std::string_view text, char separator) {
    std::istringstream stream{std::string(text)};
    SplitParser parser(stream, separator);
    // The stream is tested before an item is read, so the item that the end of the text cuts off
    // is still kept: "a;b" gives "a" and "b".
    while (!stream.fail()) {
        std::string item = parser.Token();
        if (!item.empty() || allowEmpty_) items_.push_back(std::move(item));
    }
}

// ActionList splits with its own parser through the same loop.
template void ArgList::AddSplit<ActionListParser>(std::string_view, char);

// The text must not view an item of this list: Clear destroys the items before Add reads it.
void ArgList::Set(std::string_view text, char separator) {
    Clear();
    Add(text, separator);
}

// Not virtual: a call through an ArgList, and Toggle too, splits with ArgListParser even when the
// object is an ActionList.
void ArgList::Add(std::string_view text, char separator) {
    AddSplit<ArgListParser>(text, separator);
}

void ArgList::push_back(const std::string& item) { items_.push_back(item); }

void ArgList::Insert(int index, const std::string& item) {
    items_.insert(items_.begin() + index, item);
}

ArgList::iterator ArgList::insert(iterator position, const std::string& item) {
    return items_.insert(position, item);
}

ArgList::iterator ArgList::erase(iterator position) { return items_.erase(position); }

// The item must not be a reference into this list, because elements move while it is still being
// compared. RemoveOne has finished comparing before it erases.
void ArgList::Remove(const std::string& item) { std::erase(items_, item); }

void ArgList::RemoveOne(const std::string& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) items_.erase(it);
}

void ArgList::Remove(int index) { items_.erase(items_.begin() + index); }

void ArgList::Set(int index, const std::string& item) {
    // A negative index becomes size(), one past the last item, so at() throws for it as for one
    // too large.
    items_.at(static_cast<size_t>(index < 0 ? items_.size() : size_t(index))) = item;
}

void ArgList::Toggle(const std::string& item) {
    if (Has(item)) {
        RemoveOne(item);
    } else {
        Add(item, ';');
    }
}

bool ArgList::Has(const std::string& item) const { return Find(item) != items_.end(); }

ArgList::const_iterator ArgList::Find(const std::string& item) const {
    return std::find(items_.begin(), items_.end(), item);
}

int ArgList::IndexOf(const std::string& item) const {
    auto it = Find(item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool ArgList::HasCaseInsensitive(const std::string& item) const {
    return IndexOfCaseInsensitive(item) >= 0;
}

int ArgList::IndexOfCaseInsensitive(const std::string& item) const {
    UnicodeString wanted(item);
    for (size_t i = 0; i < items_.size(); ++i)
        if (wanted.EqualCaseInsensitive(UnicodeString(items_[i]))) return static_cast<int>(i);
    return -1;
}

int ArgList::size() const { return static_cast<int>(items_.size()); }

bool ArgList::empty() const { return items_.empty(); }

const ArgList::List& ArgList::GetList() const { return items_; }

std::string ArgList::at(int index) const {
    if (index < 0 || index >= size()) return {};
    return items_[static_cast<size_t>(index)];
}

std::string& ArgList::operator[](int index) { return items_[static_cast<size_t>(index)]; }

double ArgList::GetNum(int index) const {
    const std::string& item =
        items_.at(static_cast<size_t>(index < 0 ? items_.size() : size_t(index)));
    return number_text::ParseDoublePrefix(item);
}

// The block must not add or remove items, which would invalidate the running iteration.
void ArgList::Apply(const std::function<void(const std::string&)>& block) const {
    for (const std::string& item : items_) block(item);
}

std::string ArgList::ToString(std::string_view separator) const {
    std::string text;
    for (const std::string& item : items_) {
        // The items "", "a", "", "b" give "a;;b": the first adds nothing, the third adds its
        // separator. Splitting the result again need not give the same list.
        if (!text.empty()) text += separator;
        text += item;
    }
    return text;
}

}  // namespace plx
