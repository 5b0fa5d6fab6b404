/*
 * Collects entries from the prototype links of created notes, then replays them on the sources:
 * Mark writes the mark again, Unmark settles on one kept value per source before restoring any.
 */
#include "editing/PrototypeMarks.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

void PrototypeMarks::AddWithin(Node* note) {
    if (!note) return;
    NodeFacade(note).EnumerateWithSelf([this](Node* each) {
        Link const* link = each->PrototypeLink();
        if (link && link->KeptSourceMark().kept && link->SourceNode())
            marks_.push_back({link->SourceNode(), link->KeptSourceMark()});
    });
}

void PrototypeMarks::Mark() const {
    for (Entry const& mark : marks_) mark.source->Set("IsPrototype", std::string("true"));
}

// Say a source held nothing and two links marked it: the entries hold "true" and not held.
// Whichever comes first, not held wins and is restored once.
void PrototypeMarks::Unmark() const {
    std::unordered_map<Node*, Link::SourceMark const*> before;
    std::vector<Node*> sources;
    for (Entry const& mark : marks_) {
        auto [at, first] = before.emplace(mark.source, &mark.before);
        if (first)
            sources.push_back(mark.source);
        else if (!mark.before.held || mark.before.text != "true")
            at->second = &mark.before;
    }
    for (Node* source : sources) Link::RestoreMark(source, *before[source]);
}

}  // namespace plx
