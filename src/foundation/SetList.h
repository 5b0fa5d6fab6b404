#pragma once

// A list of distinct strings in order of first insertion: the value of set attributes, written
// as ";"-joined text. Text is split with ArgListParser; empty items are never added. Items are
// compared byte for byte. A plain value without locks.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace plx {

class SetList {
public:
    using List = std::vector<std::string>;
    using const_iterator = List::const_iterator;

    SetList();
    // Splits text unless it is empty.
    explicit SetList(std::string_view text, char separator = ';');
    virtual ~SetList();

    // Clear(), then Add().
    void Set(std::string_view text, char separator = ';');
    // Inserts every non-empty item of text.
    void Add(std::string_view text, char separator = ';');
    // Removes every item of text.
    void Remove(std::string_view text, char separator = ';');
    // Removes the items of text that are present and appends the others, in text order.
    void Toggle(std::string_view text, char separator = ';');

    bool Has(const std::string& item) const;
    const_iterator Find(const std::string& item) const;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    virtual int size() const;
    virtual bool empty() const;
    virtual const List& GetList() const;
    void Clear();
    void clear() { Clear(); }

    // The items of this set that other has, in this set's order.
    SetList Intersection(const SetList& other) const;

    // The items joined with separator. An item that reads back whole is written as it is; one
    // that contains the separator is written between double quotes when that text reads back
    // whole; otherwise the item's quotes, parentheses and separators get backslashes, when that
    // reads back as the item (an item opening with an apostrophe: its first part as a quote
    // between apostrophes).
    virtual std::string ToString(std::string_view separator = ";") const;
    // A JSON array of the items as strings, e.g. ["b","a"]; "[]" when empty.
    virtual std::string ToJson() const;

    // Appends item unless present.
    virtual void do_insert(const std::string& item);
    // Removes item.
    virtual void do_remove(const std::string& item);
    // Removes item when present, otherwise appends it.
    virtual void do_toggle(const std::string& item);

private:
    template <typename Each>
    static void Split(std::string_view text, char separator, Each each);
    static bool ReadsBackAs(const std::string& text, const std::string& item, char separator);
    static bool ReadsBackWhole(const std::string& item, char separator);
    static std::string Escaped(const std::string& item, char separator);
    static std::string ApostropheQuoted(const std::string& item, char separator);
    static std::string Written(const std::string& item, std::string_view separator);

    List items_;
    std::unordered_set<std::string> index_;
};

}  // namespace plx
