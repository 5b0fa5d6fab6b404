#pragma once

// The settings of one explosion of a note (delimiter, whether it is deleted, how each piece's
// title is found, whether the title leaves the text, whether text is left out) and, for any
// piece, its title, plain text and styled text. Splitting is the Chunker's.
//
// Titles: by first sentence, first two sentences or first paragraph. Sentence ends are the bytes
// ".", "!", "?" and the line feed; a paragraph ends at a line feed. The sentence rules skip
// sentence ends at the start of a piece; removing the title removes those skipped characters
// too, so the cut always falls just after the title's end.
//
// Holds the note it explodes without owning it. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/AttributedString.h"

namespace plx {

class Chunker;
class Node;

class PlxExploder {
public:
    enum class TitleType : int64_t { FirstSentence = 0, TwoSentences = 1, FirstParagraph = 2 };

    PlxExploder();
    virtual ~PlxExploder();

    std::string delimiter;
    bool deleteDelimiter = false;
    bool removeTitle = false;
    bool omitText = false;
    // Any value but the three named gives empty titles.
    TitleType titleType = TitleType::FirstSentence;
    Node* node = nullptr;
    int64_t sampleIndex = 0;

    // A delimiter, a note that is no alias, and some text to split.
    virtual bool IsValid() const;
    // The text to split: the styled text's characters when the note holds styled text, else
    // its plain text; empty when not valid.
    virtual std::string Text() const;
    virtual void Prepare(int64_t index);
    virtual int64_t Count();
    // "Can’t explode" when not valid.
    virtual std::string TitleString(int64_t index);
    virtual platform::AttributedString StyledText(int64_t index);
    // The plain text of a piece, trimmed, as the sample shows it.
    virtual std::string Text(int64_t index);

    // Offset of the first sentence end or line feed, or -1.
    static int64_t EndOfSentence(std::string const& text);
    static int64_t EndOfParagraph(std::string const& text);
    // Titles of the current chunk. The sentence rules drop leading sentence ends from it.
    virtual std::string FirstSentence();
    virtual std::string TwoSentences();
    virtual std::string FirstParagraph();

    // The text with its title removed, for the piece whose title is given.
    virtual std::string RemoveTitleFrom(std::string const& text, std::string const& title) const;
    virtual platform::AttributedString RemoveUnicodeTitleFrom(
        platform::AttributedString const& text, std::string const& title) const;

    std::string SampleTitleString() { return TitleString(sampleIndex); }
    std::string SampleText() { return Text(sampleIndex); }
    platform::AttributedString SampleStyledText() { return StyledText(sampleIndex); }

    std::string const& Chunk() const { return chunk_; }
    Chunker* GetChunker() const { return chunker_.get(); }

private:
    // How many sentence ends at the text's start the current title rule skips.
    size_t SkippedByTitle(std::string const& text) const;

    std::unique_ptr<Chunker> chunker_;
    std::string chunk_;
};

}  // namespace plx
