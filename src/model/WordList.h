#pragma once

// A set of words: the stop list that common-word lists leave out. Filled from a file and from the
// text of the document's note named "stoplist"; entries are lowercased (root locale), nothing
// else. Copied by value.

#include <istream>
#include <set>
#include <string>

namespace plx {

class Hypertext;
class SFile;

class WordList {
public:
    WordList() = default;
    WordList(WordList const&) = default;
    WordList& operator=(WordList const&) = default;
    virtual ~WordList() = default;

    virtual void clear() { words_.clear(); }
    virtual bool empty() const { return words_.empty(); }
    virtual void insert(std::string const& word) { words_.insert(word); }
    // Clears the list, then reads the file's words; a file that cannot be opened leaves it empty.
    virtual void FromFile(SFile const& file);
    // Adds the words of the note named "stoplist", when the document has one; the list is not
    // cleared first. Takes the model lock.
    virtual void For(Hypertext const* document);
    // Exact membership.
    virtual bool Has(std::string const& word) const { return words_.count(word) != 0; }
    // The word lowercased, digits and punctuation kept.
    virtual std::string Filter(std::string const& word) const;
    // Adds each whitespace-separated token of the stream, filtered, until the stream fails.
    virtual std::istream& FromStream(std::istream& stream);

    size_t size() const { return words_.size(); }

    // The name of the note whose words For adds.
    static constexpr char const* kNoteName = "stoplist";

private:
    std::set<std::string> words_;
};

}  // namespace plx
