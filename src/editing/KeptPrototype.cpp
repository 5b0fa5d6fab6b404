#include "editing/KeptPrototype.h"

#include <algorithm>

#include "model/ChangeFacet.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeInheritance.h"
#include "model/NodeLinks.h"
#include "model/NodePosition.h"

namespace plx {

KeptPrototype KeptPrototype::Of(Node* note) {
    KeptPrototype kept;
    Node* original = note ? note->GetOriginal() : nullptr;
    if (!original) return kept;
    if (Link const* link = original->PrototypeLink()) {
        kept.link_ = HeldLink(original, link);
        kept.record_ = std::make_shared<LinkRecord const>(RecordOfLink(link));
        kept.priority_ = uint32_t(NodeLinks(original).PriorityOf(link));
        kept.mark_ = link->KeptSourceMark();
    }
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
    Link const* current = original->PrototypeLink();
    bool const kept = current ? HeldLink(original, current).Serial() == link_.Serial()
                              : link_.Serial() == LinkManager::kNoSerial;
    if (!kept) {
        bool const undoing = direction == Direction::kUndo;
        // Undone, the change takes back the mark its link set; redone, it leaves the mark of
        // the prototype it takes away, which it never set.
        if (Link* going = HeldLink(original, current).Get(original); going && undoing)
            going->RestoreSourceMark();
        // Its link goes also when the prototype is hidden (which reads as none).
        NodeInheritance(original).RemovePrototype();
        original->ChangedAttribute("Prototype");
        // The very link again, its style and texts too, under its serial and at its place.
        NodeLinks links(original);
        if (Link* link = record_ ? links.CreateLink(*record_) : nullptr) {
            // Given back by an undo, the prototype keeps the mark it has, and the link the mark
            // its first making kept; given again by a redo, it is marked as the change marked it.
            if (undoing) {
                link->RestoreSourceMark();
                link->KeepSourceMark(mark_);
            }
            HeldLink serial = link_;
            serial.Made(original, link);
            if (priority_ > 0) links.Insert(link, priority_ - 1);
        }
    }
    RestoreChildren(original);
    if (Content* content = original->GetContent(); content && text_) {
        *content = *text_;
        original->Changed(kChangedContent);
    }
}

void KeptPrototype::RestoreChildren(Node* note) const {
    std::vector<Node*> present;
    for (Node* child = note->Son(); child; child = child->Brother())
        if (!child->IsHidden()) present.push_back(child);
    for (Node* child : present)
        if (std::find(children_.begin(), children_.end(), child) == children_.end())
            child->Hide(true);
    Node* elder = nullptr;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (child->IsHidden()) {
            // In its place before it shows: an alias that comes back with it may follow it.
            NodePosition(child).Enter(note, elder, places_[i].x, places_[i].y);
            child->Hide(false);
        }
        elder = child;
    }
}

}  // namespace plx
