#include "editing/PrototypeMarks.h"

#include <string>

#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

void PrototypeMarks::AddOf(Node const* note) {
    Link const* link = note ? note->PrototypeLink() : nullptr;
    if (link && link->KeptSourceMark().kept && link->SourceNode())
        marks_.push_back({link->SourceNode(), link->KeptSourceMark()});
}

void PrototypeMarks::AddWithin(Node* note) {
    if (note) NodeFacade(note).EnumerateWithSelf([this](Node* each) { AddOf(each); });
}

void PrototypeMarks::Mark() const {
    for (Entry const& mark : marks_) mark.source->Set("IsPrototype", std::string("true"));
}

void PrototypeMarks::Unmark() const {
    for (auto it = marks_.rbegin(); it != marks_.rend(); ++it)
        Link::RestoreMark(it->source, it->before);
}

}  // namespace plx
