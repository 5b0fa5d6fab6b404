#pragma once

// An ordered list of strings, duplicates allowed, usually made by splitting text at a separator
// (ArgListParser: quotes, parenthesised groups and backslash escapes respected, items trimmed).
// Empty items are dropped unless the list allows them. A plain value without locks.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plx {

class ArgList {
public:
    using List = std::vector<std::string>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    explicit ArgList(bool allowEmpty = false);
    // Splits text unless it is empty.
    ArgList(std::string_view text, char separator = ';', bool allowEmpty = false);
    // Without this a literal would pick the bool constructor.
    ArgList(const char* text, char separator = ';', bool allowEmpty = false)
        : ArgList(std::string_view(text ? text : ""), separator, allowEmpty) {}
    ArgList(const ArgList&) = default;
    ArgList& operator=(const ArgList&) = default;
    virtual ~ArgList();

    void AllowEmpty(bool allowEmpty) { allowEmpty_ = allowEmpty; }

    // Clear(), then Add().
    void Set(std::string_view text, char separator = ';');
    // Splits text and appends its items; an empty text adds one empty item when empty items are
    // allowed.
    void Add(std::string_view text, char separator = ';');
    void Clear() { items_.clear(); }
    // Appends one item as it is, without splitting.
    virtual void push_back(const std::string& item);
    // Inserts before index (0 to size()).
    void Insert(int index, const std::string& item);
    iterator insert(iterator position, const std::string& item);
    iterator erase(iterator position);
    // Removes every equal item.
    void Remove(const std::string& item);
    void RemoveOne(const std::string& item);
    // The index must exist.
    void Remove(int index);
    // Throws std::out_of_range for an index outside the list.
    void Set(int index, const std::string& item);
    // Removes one equal item when present, otherwise adds item split at ";".
    void Toggle(const std::string& item);

    bool Has(const std::string& item) const;
    const_iterator Find(const std::string& item) const;
    int IndexOf(const std::string& item) const;
    // Case-insensitive as UnicodeString::EqualCaseInsensitive.
    bool HasCaseInsensitive(const std::string& item) const;
    int IndexOfCaseInsensitive(const std::string& item) const;

    virtual int size() const;
    virtual bool empty() const;
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    virtual const List& GetList() const;

    // A copy of the item, or an empty string outside the list.
    virtual std::string at(int index) const;
    // Unchecked.
    virtual std::string& operator[](int index);
    const std::string& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    // The item read as a double: leading blanks skipped, the longest numeric prefix, 0 when none.
    // Throws std::out_of_range for an index outside the list.
    double GetNum(int index) const;

    virtual void Apply(const std::function<void(const std::string&)>& block) const;
    // The items joined; the separator goes before an item only when the text so far is not
    // empty, so leading empty items leave no trace.
    virtual std::string ToString(std::string_view separator = ";") const;

protected:
    template <typename SplitParser>
    void AddSplit(std::string_view text, char separator);

    List items_;
    bool allowEmpty_ = false;
};

}  // namespace plx
