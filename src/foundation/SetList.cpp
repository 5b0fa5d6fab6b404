#include "foundation/SetList.h"

#include <algorithm>
#include <sstream>

#include "foundation/ArgListParser.h"
#include "foundation/UnicodeString.h"

namespace plx {

SetList::SetList() = default;

SetList::SetList(std::string_view text, char separator) {
    if (!text.empty()) Set(text, separator);
}

SetList::~SetList() = default;

template <typename Each>
void SetList::Split(std::string_view text, char separator, Each each) {
    std::istringstream stream{std::string(text)};
    ArgListParser parser(stream, separator);
    while (!stream.fail()) each(parser.Token());
}

void SetList::Set(std::string_view text, char separator) {
    Clear();
    Add(text, separator);
}

void SetList::Add(std::string_view text, char separator) {
    Split(text, separator, [this](const std::string& item) {
        if (!item.empty()) do_insert(item);
    });
}

void SetList::Remove(std::string_view text, char separator) {
    Split(text, separator, [this](const std::string& item) { do_remove(item); });
}

void SetList::Toggle(std::string_view text, char separator) {
    Split(text, separator, [this](const std::string& item) {
        if (!item.empty()) do_toggle(item);
    });
}

bool SetList::Has(const std::string& item) const { return index_.count(item) != 0; }

SetList::const_iterator SetList::Find(const std::string& item) const {
    if (!Has(item)) return items_.end();
    return std::find(items_.begin(), items_.end(), item);
}

int SetList::size() const { return static_cast<int>(items_.size()); }

bool SetList::empty() const { return items_.empty(); }

const SetList::List& SetList::GetList() const { return items_; }

void SetList::Clear() {
    items_.clear();
    index_.clear();
}

SetList SetList::Intersection(const SetList& other) const {
    SetList both;
    for (const std::string& item : items_)
        if (other.Has(item)) both.do_insert(item);
    return both;
}

// Whether splitting the item alone gives it back whole: it holds the separator only inside
// quotes, groups or after a backslash ("x;y" with its quotes, (a;b)).
bool SetList::ReadsBackWhole(const std::string& item, char separator) {
    std::vector<std::string> tokens;
    Split(item, separator, [&](const std::string& token) { tokens.push_back(token); });
    return tokens.size() == 1 && tokens.front() == item;
}

std::string SetList::ToString(std::string_view separator) const {
    std::string text;
    for (const std::string& item : items_) {
        if (!text.empty()) text += separator;
        // Quoting an item that already reads back whole would wrap it a second time on every
        // save ("x;y" became ""x;y"", which splits in three).
        bool needsQuotes = separator.empty() ||
                           (item.find(separator) != std::string::npos &&
                            (separator.size() != 1 || !ReadsBackWhole(item, separator.front())));
        if (needsQuotes) {
            text += '"';
            text += item;
            text += '"';
        } else {
            text += item;
        }
    }
    return text;
}

std::string SetList::ToJson() const {
    std::string json = "[";
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) json += ',';
        json += '"';
        json += UnicodeString(items_[i]).ToJSON();
        json += '"';
    }
    json += ']';
    return json;
}

void SetList::do_insert(const std::string& item) {
    if (index_.insert(item).second) items_.push_back(item);
}

void SetList::do_remove(const std::string& item) {
    if (index_.erase(item) != 0) std::erase(items_, item);
}

void SetList::do_toggle(const std::string& item) {
    if (Has(item)) {
        do_remove(item);
    } else {
        do_insert(item);
    }
}

}  // namespace plx
