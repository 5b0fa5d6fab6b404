#include "editing/KeptPrototype.h"

#include <algorithm>

#include "editing/PrototypeMarks.h"
#include "model/ChangeFacet.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodePosition.h"

namespace plx {

KeptPrototype KeptPrototype::Of(Node* note) {
    KeptPrototype kept;
    Node* original = note ? note->GetOriginal() : nullptr;
    if (!original) return kept;
    NodeLinks links(original);
    for (Link* link : links.PrototypeLinksIn())
        kept.links_.push_back({HeldLink(original, link),
                               std::make_shared<LinkRecord const>(RecordOfLink(link)),
                               uint32_t(links.PriorityOf(link)), link->KeptSourceMark()});
    for (Node* child = original->Son(); child; child = child->Brother()) {
        if (child->IsHidden()) continue;
        kept.children_.push_back(child);
        kept.places_.push_back(NodePosition(child).GetPosition());
    }
    if (Content const* content = original->GetContent()) kept.text_.emplace(*content);
    return kept;
}

void KeptPrototype::RestoreTo(Node* note, Direction direction) const {
    Node* original = note ? note->GetOriginal() : nullptr;
    if (!original) return;
    // The prototype links of the children the change copied in marked their sources after the
    // change's own link did: undone, those marks go first; redone, they come back with them.
    PrototypeMarks copiedIn;
    if (direction == Direction::kUndo) {
        for (Node* child : Added(original)) copiedIn.AddWithin(child);
        copiedIn.Unmark();
    }
    RestoreLinks(original, direction);
    for (Node* child : RestoreChildren(original))
        if (direction == Direction::kRedo) copiedIn.AddWithin(child);
    if (direction == Direction::kRedo) copiedIn.Mark();
    if (Content* content = original->GetContent(); content && text_) {
        *content = *text_;
        original->Changed(kChangedContent);
    }
}

void KeptPrototype::RestoreLinks(Node* note, Direction direction) const {
    NodeLinks links(note);
    LinkBundle const now = links.PrototypeLinksIn();
    auto kept = [this, note](Link const* link) {
        LinkManager::Serial const serial = HeldLink(note, link).Serial();
        return std::any_of(links_.begin(), links_.end(),
                           [serial](KeptLink const& each) { return each.link.Serial() == serial; });
    };
    bool same = now.size() == links_.size();
    for (std::size_t i = 0; same && i < links_.size(); ++i)
        same = HeldLink(note, now.at(int(i))).Serial() == links_[i].link.Serial() &&
               links.PriorityOf(now.at(int(i))) == links_[i].priority;
    if (same) return;
    bool const undoing = direction == Direction::kUndo;
    // The links the change made go (undone, taking back the marks they set; redone, leaving the
    // marks of the links it takes away, which it never set).
    for (Link* link : now) {
        if (kept(link)) continue;
        if (undoing) link->RestoreSourceMark();
        link->Delete();
    }
    // The very links again, their styles and texts too, under their serials.
    std::vector<Link*> made;
    for (KeptLink const& each : links_) {
        Link* link = each.link.Get(note);
        if (!link && (link = links.CreateLink(*each.record))) {
            // Given back by an undo, the prototype keeps the mark it has, and the link the mark
            // its first making kept; given again by a redo, it is marked as the change marked it.
            if (undoing) {
                link->RestoreSourceMark();
                link->KeepSourceMark(each.mark);
            }
            HeldLink serial = each.link;
            serial.Made(note, link);
        }
        made.push_back(link);
    }
    // At their places, the earliest first.
    for (std::size_t i = 0; i < links_.size(); ++i)
        if (made[i] && links_[i].priority > 0) links.Insert(made[i], links_[i].priority - 1);
    note->ChangedAttribute("Prototype");
}

std::vector<Node*> KeptPrototype::Added(Node* note) const {
    std::vector<Node*> added;
    for (Node* child = note->Son(); child; child = child->Brother())
        if (!child->IsHidden() &&
            std::find(children_.begin(), children_.end(), child) == children_.end())
            added.push_back(child);
    return added;
}

std::vector<Node*> KeptPrototype::RestoreChildren(Node* note) const {
    for (Node* child : Added(note)) child->Hide(true);
    std::vector<Node*> shown;
    Node* elder = nullptr;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (child->IsHidden()) {
            // In its place before it shows: an alias that comes back with it may follow it.
            NodePosition(child).Enter(note, elder, places_[i].x, places_[i].y);
            child->Hide(false);
            shown.push_back(child);
        }
        elder = child;
    }
    return shown;
}

}  // namespace plx
