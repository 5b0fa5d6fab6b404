#include "foundation/SetList.h"

#include <algorithm>
#include <sstream>

#include "foundation/ArgListParser.h"
#include "foundation/UnicodeString.h"
#include "platform/core/Ascii.h"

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
    // Room for as many items as the text can hold, at most: a long list is indexed without
    // growing its index again and again.
    std::size_t const most = std::size_t(std::count(text.begin(), text.end(), separator)) + 1;
    if (most > 64) index_.reserve(index_.size() + most);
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

// Whether splitting text gives exactly one token, equal to item.
bool SetList::ReadsBackAs(const std::string& text, const std::string& item, char separator) {
    std::vector<std::string> tokens;
    Split(text, separator, [&](const std::string& token) { tokens.push_back(token); });
    return tokens.size() == 1 && tokens.front() == item;
}

// Whether splitting the item alone gives it back whole: it holds the separator only inside
// quotes, groups or after a backslash ("x;y" with its quotes, (a;b)).
bool SetList::ReadsBackWhole(const std::string& item, char separator) {
    return ReadsBackAs(item, item, separator);
}

// The item with a backslash before every double quote, parenthesis and separator, so that the
// splitter takes them as plain bytes. A backslash pair of the item is copied as it stands, since
// the splitter keeps such a pair whole too.
std::string SetList::Escaped(const std::string& item, char separator) {
    std::string text;
    for (size_t i = 0; i < item.size(); ++i) {
        char c = item[i];
        if (c == '\\' && i + 1 < item.size()) {
            text += c;
            text += item[++i];
            continue;
        }
        if (c == '"' || c == '(' || c == ')' || c == separator) text += '\\';
        text += c;
    }
    return text;
}

// An item that opens with an apostrophe reads as apostrophe-quoted text up to a closing
// apostrophe. Written as such a quote (its apostrophes doubled) followed by the escaped rest,
// trying the item's apostrophes in turn as the closing one; empty when none reads back as the
// item. The tries are bounded: an item with very many apostrophes is left to the other forms.
std::string SetList::ApostropheQuoted(const std::string& item, char separator) {
    constexpr int kMostTries = 64;
    if (item.empty() || item.front() != '\'') return {};
    size_t close = item.find('\'', 1);
    for (int tries = 0; close != std::string::npos && tries < kMostTries; ++tries) {
        std::string text = "'";
        for (size_t i = 1; i < close; ++i) {
            if (item[i] == '\'') text += '\'';
            text += item[i];
        }
        text += '\'';
        text += Escaped(item.substr(close + 1), separator);
        if (ReadsBackAs(text, item, separator)) return text;
        close = item.find('\'', close + 1);
    }
    return {};
}

// How one item is written so that reading the text gives it back.
std::string SetList::Written(const std::string& item, std::string_view separator) {
    if (separator.size() != 1) {
        if (separator.empty() || item.find(separator) != std::string::npos) return '"' + item + '"';
        return item;
    }
    char const sep = separator.front();
    // Letters, digits and underscores (every declared name) read back as they are: no reading
    // is needed to know it, which counts for a list of many thousand names.
    auto const plain = [](char c) { return ascii::IsAlnum(c) || c == '_'; };
    if (!item.empty() && !plain(sep) && std::all_of(item.begin(), item.end(), plain)) return item;
    // Quoting an item that already reads back whole would wrap it a second time on every
    // save ("x;y" became ""x;y"", which splits in three).
    if (ReadsBackWhole(item, sep)) return item;
    bool const holdsSeparator = item.find(sep) != std::string::npos;
    std::string quoted = '"' + item + '"';
    // Between quotes when that text reads back as the item, or as itself with the quotes, and
    // so stays as it is on later readings.
    if (holdsSeparator && (ReadsBackAs(quoted, item, sep) || ReadsBackWhole(quoted, sep)))
        return quoted;
    // An item holding quotes: wrapping it would let its own quotes close the wrapping ones,
    // and the text changed again at each reading. Escapes give the item back exactly.
    std::string escaped = Escaped(item, sep);
    if (ReadsBackAs(escaped, item, sep)) return escaped;
    std::string apostrophe = ApostropheQuoted(item, sep);
    if (!apostrophe.empty()) return apostrophe;
    return holdsSeparator ? quoted : item;
}

std::string SetList::ToString(std::string_view separator) const {
    std::string text;
    for (const std::string& item : items_) {
        if (!text.empty()) text += separator;
        text += Written(item, separator);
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
