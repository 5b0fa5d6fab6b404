#pragma once

// The codes that draw on the word index: word clouds of a note ("cloud", "notecloud"), of a
// note with everything under it ("sectioncloud") and of the whole document ("documentcloud"),
// and "similarto", a list of links to the notes whose words are most like a note's.
//
// A cloud wraps each run of words of one size class in that class's markup, read from the
// source note's HTMLCloud1Start ... HTMLCloud5End. The pending markup, the current class and the
// stop list belong to the one export that evaluates the element at a time (see ExportElement).

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "export/MarkupNodeRelative.h"
#include "model/NodeVector.h"
#include "model/WordList.h"
#include "model/WordRecord.h"

namespace plx {

class Hypertext;

// "cloud([designator], [most words])": the note's most frequent words in byte order.
class MarkupCloud : public MarkupNodeRelative {
public:
    static constexpr int32_t kDefaultMaxWords = 100;
    static constexpr int kSizeClasses = 5;
    // The file of stop words in the configuration folder.
    static constexpr char const* kStopListFile = "stoplist.txt";

    using MarkupNodeRelative::MarkupNodeRelative;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

    // Opens the class's markup (closing the pending one) when the class changes, then writes
    // the word and a blank.
    virtual void ExportWord(std::ostream& out, std::string const& word, std::string const& start,
                            std::string const& end, int sizeClass) const;
    virtual int32_t GetMaxWords() const;
    virtual std::vector<WordRecord> CommonWords(Node const* note,
                                                ExportTemplate const* exportTemplate,
                                                int32_t maxWords) const;
    // When the configuration folder holds the stop-list file, the stop list becomes its words
    // and those of the document's "stoplist" note; otherwise it stays as it is.
    virtual void InitializeStopList(Hypertext const* document) const;

    WordList const& StopList() const { return stopList_; }

private:
    mutable std::string pendingEnd_;
    mutable int currentClass_ = -1;
    mutable WordList stopList_;
};

// "sectioncloud([designator], [most words])": the words of the note and every note under it,
// the most frequent first.
class MarkupCloudSection : public MarkupCloud {
public:
    using MarkupCloud::MarkupCloud;
    std::vector<WordRecord> CommonWords(Node const* note, ExportTemplate const* exportTemplate,
                                        int32_t maxWords) const override;
};

// "documentcloud([most words])": the document's most frequent words in byte order.
class MarkupCloudDocument : public MarkupCloud {
public:
    using MarkupCloud::MarkupCloud;
    int32_t GetMaxWords() const override;
    std::vector<WordRecord> CommonWords(Node const* note, ExportTemplate const* exportTemplate,
                                        int32_t maxWords) const override;
};

// "similarto([designator], [most notes], [prefix], [item prefix], [item suffix], [suffix])":
// links to the exported notes most like the designated one, most similar first. The framing
// defaults are literal markup.
class MarkupSimilar : public MarkupNodeRelative {
public:
    MarkupSimilar(std::string name, std::string argumentText);
    // Some note is similar.
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

private:
    NodeVector Similar(Node const* source) const;

    int32_t count_ = 1;
    std::string prefix_ = "<ul>";
    std::string itemPrefix_ = "<li>";
    std::string itemSuffix_ = "</li>";
    std::string suffix_ = "</ul>";
};

}  // namespace plx
