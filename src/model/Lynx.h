#pragma once

// A word index: for each word of some text, how often it occurs. Every note owns one (the words
// of its text, name and string-valued user attributes); the document owns one more whose count
// for a word is the number of notes holding it. From these come the notes most similar to a note
// or a text, and the most common words of a note, a section or the document.
//
// Words are the text lowercased (root locale) and split at whitespace, punctuation and symbols;
// tokens holding a decimal digit are dropped, and words shorter in bytes than the minimum length
// (3 unless a constructor says otherwise) are not counted.
//
// Threads. The index has no lock of its own: its words are read and written under the model lock
// of the document it belongs to. IndexNode returns at once; the rebuild runs on the document's
// agent queue, finds its note again by ID (nothing when it has gone) and swaps the new counts in
// under the model lock. The indexing switch may be used from any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/STime.h"
#include "model/LynxRecord.h"
#include "model/NodeVector.h"
#include "model/WordRecord.h"

namespace plx {

class Hypertext;
class Node;
class WordList;

class Lynx {
public:
    // Each word once with its count, in word order. Every note has an index of a few words: they
    // lie in one block, the counts, then where each word ends, then the words' bytes side by
    // side, so that a note's index takes one allocation of about the size of its words.
    class Words {
    public:
        // One entry as walks see it: the word copied out, and its count.
        using Entry = std::pair<std::string, int32_t>;
        class Iterator {
        public:
            Iterator(Words const* words, std::size_t index) : words_(words), index_(index) {}
            Entry operator*() const {
                return {std::string(words_->Word(index_)), words_->Count(index_)};
            }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator==(Iterator const& other) const { return index_ == other.index_; }

        private:
            Words const* words_;
            std::size_t index_;
        };
        // Gathers words given in strictly increasing byte order, then packs them. Build empties
        // the builder and keeps its room, for the next list.
        class Builder {
        public:
            void Add(std::string_view word, int32_t count);
            Words Build();

        private:
            std::vector<uint32_t> counts_;
            std::vector<uint32_t> ends_;
            std::string bytes_;
        };

        Words() = default;
        Words(Words const& other);
        Words& operator=(Words const& other);
        Words(Words&&) noexcept = default;
        Words& operator=(Words&&) noexcept = default;

        std::size_t size() const { return block_ ? block_[0] : 0; }
        bool empty() const { return size() == 0; }
        void clear() { block_.reset(); }
        void swap(Words& other) noexcept { block_.swap(other.block_); }
        std::string_view Word(std::size_t index) const;
        int32_t Count(std::size_t index) const { return static_cast<int32_t>(block_[1 + index]); }
        void SetCount(std::size_t index, int32_t count) {
            block_[1 + index] = static_cast<uint32_t>(count);
        }
        // The entry of the word, or -1.
        std::ptrdiff_t Find(std::string_view word) const;
        Iterator begin() const { return Iterator(this, 0); }
        Iterator end() const { return Iterator(this, size()); }

    private:
        // In 32-bit units: the number of words, their counts, where each word's bytes end, the
        // bytes.
        std::size_t Units() const;
        uint32_t const* Ends() const { return block_.get() + 1 + size(); }
        char const* Bytes() const {
            return reinterpret_cast<char const*>(block_.get() + 1 + 2 * size());
        }

        std::unique_ptr<uint32_t[]> block_;
    };

    // Empty; minimum length 3; last indexed now.
    Lynx();
    // As Lynx(), then Scan(text).
    explicit Lynx(std::string const& text);
    // The minimum length given; last indexed never; then Scan(text).
    Lynx(std::string const& text, int32_t minimumLength);
    // Every field, the words included.
    Lynx(Lynx const& other);
    Lynx& operator=(Lynx const& other);
    virtual ~Lynx() = default;

    // --- Building. ---
    // Clears the index, then Merge(each note's index) for every note of the document in outline
    // order but the root and aliases: the counts are numbers of notes. Last indexed becomes now.
    // Under the document's model lock.
    virtual void Merge(Hypertext* document);
    // Clears the index, then adds the indexes of the note and every note below it, the root and
    // aliases left out. Under the note's model lock.
    virtual void ForSection(Node const* note);
    // Clears the index, then Extend(text).
    virtual void Scan(std::string const& text);
    // Counts the words of the text in.
    virtual void Extend(std::string const& text);
    virtual size_t size() const { return words_.size(); }
    // The count of Filter(word) taken as one key: 0 for a text of more than one word.
    virtual int32_t Get(std::string const& word) const;
    // How much this index's words say about the other's note, against the document's index
    // (rebuilt first when the document has none); 0 without a document.
    virtual double Similarity(Lynx const* other, Hypertext* document) const;
    virtual void clear() { words_.clear(); }
    // Each word of the other index counts 1 more here, whatever its count there.
    virtual void Merge(Lynx const* other);
    // The other's counts added to, or taken from, these; words at 0 or below stay.
    virtual void Add(Lynx const* other);
    virtual void Subtract(Lynx const* other);
    // Asked of the note's index or a copy of it: at most n notes of the note's document most
    // similar to it, the most similar first. Skips the note, the root, aliases, adornments,
    // separators and, with exportableOnly, notes IsExportable refuses; a score below
    // kLeastNoteScore leaves a note out. Takes the model lock.
    virtual NodeVector MostSimilarTo(Node const* note, int n, bool exportableOnly) const;
    // The n words with the highest counts, in word order.
    virtual std::vector<WordRecord> CommonWords(int n) const;
    // The n words not in the stop list with the highest counts, highest first.
    virtual std::vector<WordRecord> CommonWords(int n, WordList const& stopList) const;
    // The same words in word order.
    virtual std::vector<WordRecord> CommonWordsAlphabetically(int n, WordList const& stopList) const;
    // The text lowercased and split into words, joined by single spaces; separators side by side
    // leave empty words (so doubled spaces) between them.
    virtual std::string Filter(std::string const& text) const;
    virtual bool Indexing() const { return indexing_.load(); }
    virtual void Indexing(bool on) { indexing_.store(on); }
    // Rebuilds the note's own index from its text, name and string-valued user attributes, later
    // on the agent queue; nothing while indexing is off, nor for an alias.
    virtual void IndexNode(Node* note);
    virtual STime LastIndexed() const { return lastIndexed_; }
    virtual void LastIndexed(STime const& when) { lastIndexed_ = when; }
    // a·b / (√(a² + b²)·(a + b)), a and b each a note's text bytes + name bytes + 50.
    virtual double TextLengthFactor(Node const* a, Node const* b) const;
    // 1 with no prototypes, 2 for the same one, 1.25 for different ones whose chains end at the
    // same note, else 0.75.
    virtual double PrototypeFactor(Node const* a, Node const* b) const;
    // The note may be exported and no ancestor below the root keeps its children from export.
    virtual bool IsExportable(Node const* note) const;
    // Reads past one export code's markup: up to and with a "^"; once a "(" was read, up to and
    // with a ")" or ","; before any "(", up to and with a whitespace character (which >> skips
    // unless the stream is set to noskipws); or to the stream's end.
    virtual std::istream& SkipMarkup(std::istream& stream) const;

    Words::Iterator begin() const { return words_.begin(); }
    Words::Iterator end() const { return words_.end(); }

    // At most n notes of the document whose indexes the text's words say most about, the most
    // similar first; scored against a copy of the document's index with the text's words added,
    // so the document's own index is never changed. Takes the model lock.
    static NodeVector MostSimilarTo(std::string const& text, Hypertext* document, int n);

    static constexpr int32_t kDefaultMinimumLength = 3;
    static constexpr double kLeastNoteScore = 0.001;
    static constexpr double kLeastTextScore = 0.0001;

private:
    // Calls the block with every word (empty ones too) of the lowercased text that holds no
    // decimal digit, in order. Each word is written at the end of `out` first; it stays there
    // when the block answers true.
    template <class Block>
    static void ForEachToken(std::string_view text, std::string& out, Block&& block);
    // The words of the texts that are long enough, each with its count.
    Words Count(std::span<std::string const> texts) const;
    static Words CountWords(std::span<std::string const> texts, int32_t minimumLength);
    // The same for the texts that `texts` hands, one by one, to the block it is called with.
    template <class Texts>
    static Words CountWordsOf(Texts&& texts, int32_t minimumLength);
    // Every word of the sorted, counted words added into these: a word already here gets
    // `change(count, theirs)`, a new one `change(0, theirs)`.
    template <class Change>
    void Combine(Words const& other, Change&& change);
    // The similarity of this index to the other's against the document index and note count.
    double Similarity(Lynx const& other, Lynx const& documentIndex, int noteCount) const;
    // Notes of the document scored by the block, best first, at most n.
    template <class Score>
    static NodeVector Best(Hypertext* document, int n, double least, Score&& score);

    Words words_;
    int32_t minimumLength_ = kDefaultMinimumLength;
    std::atomic<bool> indexing_{true};
    STime lastIndexed_;
};

}  // namespace plx
