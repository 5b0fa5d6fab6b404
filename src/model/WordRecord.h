#pragma once

// One word of a common-words list with the number of times it occurs. The word index answers
// lists of these; word clouds and the common-words views show them. Copied by value.

#include <cstdint>
#include <string>

namespace plx {

class WordRecord {
public:
    WordRecord() = default;
    WordRecord(std::string word, int32_t count) : word(std::move(word)), count(count) {}
    WordRecord(WordRecord const&) = default;
    WordRecord& operator=(WordRecord const&) = default;
    virtual ~WordRecord() = default;

    // By count only.
    virtual bool operator<(WordRecord const& other) const { return count < other.count; }
    virtual bool operator>(WordRecord const& other) const { return count > other.count; }
    // Byte order of the words.
    static bool byName(WordRecord const& a, WordRecord const& b) { return a.word < b.word; }

    std::string word;
    int32_t count = 0;
};

}  // namespace plx
