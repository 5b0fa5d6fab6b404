#pragma once

// The document's reading history: the notes visited, oldest first, each with the moment of the
// visit; the last visit is the current one. It lives only in memory and has no limit. Visits of
// a note that goes away are dropped with Remove (the document does so when a note is deleted).
//
// Threads: none of its own; used under the document's model lock.

#include <memory>
#include <string>
#include <vector>

#include "model/HistoryItem.h"

namespace plx {

class Hypertext;
class Node;

class History {
public:
    explicit History(Hypertext* document) : document_(document) {}
    History(History const&) = delete;
    History& operator=(History const&) = delete;
    virtual ~History() = default;

    // Called after every change of the list; nothing here.
    virtual void UpdateClients() {}
    // Appends a visit stamped now, unless the note is null or already the current visit.
    virtual void Remember(Node* note);
    // Drops every visit of the note.
    virtual void Remove(Node* note);
    // With more than one visit: drops the current one, sets `item` to the new current one and
    // answers true. With one: sets `item` to it and answers false. With none: answers false.
    virtual bool Pop(HistoryItem*& item);
    // As above, with the item's note (null when there is no visit).
    virtual bool Pop(Node*& note);
    virtual bool CanBackup() const { return items_.size() > 1; }
    virtual bool Current(HistoryItem*& item) const;
    virtual void Reset() { RewindTo(0); }
    // Keeps the first n visits when n lies in 0 .. count - 1; otherwise changes nothing.
    virtual void RewindTo(int n);
    // Whether a visited note bears exactly that name.
    virtual bool HasRead(std::string const& name) const;
    virtual bool HasRead(Node const* note) const;
    // Whether the note was visited, newest first; the count does not narrow the search.
    virtual bool RecentlyRead(Node* note, int count) const;
    // The visits, oldest first; owned by the history.
    virtual std::vector<HistoryItem*> GetHistoryList() const;

    Hypertext* GetHypertext() const { return document_; }

private:
    Hypertext* document_;
    std::vector<std::unique_ptr<HistoryItem>> items_;
};

}  // namespace plx
