#pragma once

// The neighbourhood of a selection: the selected notes, the notes their visible outgoing links
// lead to, and the records of those links. Links of the neighbourhood are drawn opaque with
// marching dashes and their middle buttons; the notes outside a non-empty neighbourhood are
// flagged so they can be drawn dimmed. Adornments do not count as selected notes.
//
// Holds neither notes nor records: the records belong to the link animator's list, and a
// neighbourhood is dropped whenever that list is filled again. Main thread, under the model
// lock (it reads links and the selection).

#include <vector>

#include "model/NodeVector.h"

namespace plx {

class LayoutHolder;
class LinkInfo;

class Neighborhood {
public:
    Neighborhood(NodeVector const& notes, std::vector<LinkInfo*> const& records);
    virtual ~Neighborhood() = default;

    // No notes or no records.
    virtual bool IsEmpty() const;
    // Unless empty, flags the notes' layout records and the links' records.
    virtual void UpdateView(LayoutHolder& holder);
    virtual void MarkNodes(LayoutHolder& holder);
    virtual void MarkLinks(LayoutHolder& holder);

    NodeVector const& Nodes() const { return notes_; }
    std::vector<LinkInfo*> const& Links() const { return links_; }

private:
    NodeVector notes_;
    std::vector<LinkInfo*> links_;
};

}  // namespace plx
