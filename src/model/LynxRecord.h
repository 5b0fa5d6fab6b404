#pragma once

// A note with its similarity score, as the word index ranks candidates. Copied by value; the
// note is not owned.

namespace plx {

class Node;

class LynxRecord {
public:
    LynxRecord() = default;
    LynxRecord(Node* note, double score) : note(note), score(score) {}

    // By score only.
    bool operator<(LynxRecord const& other) const { return score < other.score; }
    bool operator>(LynxRecord const& other) const { return score > other.score; }

    Node* note = nullptr;
    double score = 0;
};

}  // namespace plx
