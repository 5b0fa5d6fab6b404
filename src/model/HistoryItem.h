#pragma once

// One visit of the reading history: the note (not owned) and the moment of the visit in seconds
// since 1970-01-01 00:00 UTC.

#include <cstdint>

namespace plx {

class Node;

class HistoryItem {
public:
    // Stamped now (the test clock when one is set).
    explicit HistoryItem(Node* note);
    HistoryItem(Node* note, long time);
    virtual ~HistoryItem() = default;

    Node* GetNode() const { return note_; }
    int64_t GetTime() const { return time_; }

private:
    Node* note_;
    int64_t time_;
};

}  // namespace plx
