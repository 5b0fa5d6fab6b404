#pragma once

// A set of lower-case words: the stop list that word clouds leave out. Copied by value.

#include <set>
#include <string>
#include <string_view>

namespace plx {

class Hypertext;
class SFile;

class WordList {
public:
    WordList() = default;
    WordList(WordList const&) = default;
    WordList& operator=(WordList const&) = default;
    virtual ~WordList() = default;

    // The list becomes the white-space-separated words of the file, lower-cased; a file that
    // cannot be read leaves the list empty.
    virtual void FromFile(SFile const& file);
    // Adds the words of the text of the document's note named "stoplist", when it has one.
    virtual void For(Hypertext const* document);
    // Adds the white-space-separated words of the text, lower-cased.
    virtual void AddWords(std::string_view text);
    virtual bool Has(std::string const& word) const { return words_.count(word) != 0; }
    bool empty() const { return words_.empty(); }
    size_t size() const { return words_.size(); }

    // The name of the note whose words For adds.
    static constexpr char const* kNoteName = "stoplist";

private:
    std::set<std::string> words_;
};

}  // namespace plx
