#pragma once

// A word index: each note owns one (its word statistics), and the document owns one for all its
// notes. Indexing can be switched off while a reader makes many notes and on again after.
//
// STAND-IN: replaced by Lynx. The switch, the choice of notes and the questions asked of the
// counts are real: IndexNode counts the notes it would index but reads no words, so the counts
// are only those set through SetCount. Common words and similar notes are answered from them.
//
// Threads: the switch and the indexed-note count may be used from any thread; the word counts
// and the questions about them under the document's model lock.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/NodeVector.h"
#include "model/WordRecord.h"

namespace plx {

class Node;
class WordList;

class Lynx {
public:
    Lynx() = default;
    // Words, counts and the indexing switch; the indexed-note count starts again.
    Lynx(Lynx const& other);
    Lynx& operator=(Lynx const& other);
    virtual ~Lynx() = default;

    // Whether notes are indexed; on at first.
    virtual void Indexing(bool on) { indexing_ = on; }
    virtual bool Indexing() const { return indexing_; }
    // Indexes the note's text, unless indexing is off or the note is an alias (its original is
    // indexed instead).
    virtual void IndexNode(Node* note);
    // How often the word occurs in the indexed text.
    virtual int Get(std::string const& word) const;
    // Sets how often the word occurs; 0 or less removes it.
    virtual void SetCount(std::string const& word, int count);
    // The number of different words in the index.
    virtual int WordCount() const { return static_cast<int>(Counts().size()); }
    // Adds the other index's counts to this one's; nothing for null.
    virtual void Add(Lynx const* other);
    // The index becomes the combined counts of the note's own index and those of all its
    // descendants (aliases count nothing: their originals are indexed); empty for no note. Takes
    // the note's model lock.
    virtual void ForSection(Node const* note);
    // The count most frequent words not in the stop list, most frequent first (equal counts in
    // byte order of the words); none for a count below 1.
    virtual std::vector<WordRecord> CommonWords(int count, WordList const& stopList) const;
    // The same words in byte order (WordRecord::byName).
    virtual std::vector<WordRecord> CommonWordsAlphabetically(int count,
                                                              WordList const& stopList) const;
    // Asked of the note's own index: at most count notes of the note's document whose words are
    // most like the note's, the most similar first (equal scores in outline order). Candidates
    // are the notes with an index in outline order from the root, other than the note, the root,
    // aliases, adornments and separators (with exportableOnly, only those IsExportable accepts);
    // a candidate's score is Similarity times TextLengthFactor times PrototypeFactor, and scores
    // below kLeastScore are dropped.
    virtual NodeVector MostSimilarTo(Node const* note, int count, bool exportableOnly) const;
    // The note may be exported.
    static bool IsExportable(Node const* note);
    // How many notes IndexNode took since this index was made.
    int IndexedCount() const { return indexed_; }

    static constexpr double kLeastScore = 0.001;

    // The parts of a similarity score, for the note whose index this is and one candidate.
    // Over the words of this index that the candidate's index holds: 1 / (the candidate's word
    // count) times ln(N / (max(d, 1) + k)), N the document's note count, d the word's count in
    // the document's index, k 3 when N is 12 or more, else 0.
    virtual double Similarity(Lynx const& candidate, Lynx const& document, int noteCount) const;
    // a·b / (√(a² + b²)·(a + b)), each of a and b a note's text bytes + name bytes + 50.
    static double TextLengthFactor(Node const* a, Node const* b);
    // 2 for the same prototype, 1 when neither has one, 0.75 when one has, 1.25 for different
    // prototypes whose chains end at the same prototype, else 0.75.
    static double PrototypeFactor(Node const* a, Node const* b);

private:
    std::atomic<bool> indexing_{true};
    std::atomic<int> indexed_{0};
    using WordCounts = std::map<std::string, int>;
    // The counts, empty while none was set: every note holds an index, few hold words.
    WordCounts const& Counts() const;
    WordCounts& MutableCounts();

    std::unique_ptr<WordCounts> counts_;
};

}  // namespace plx
