#include "model/NodeDeleter.h"

#include "model/Node.h"
#include "model/NotANode.h"

namespace plx {

void NodeDeleter::Hide(bool hide) {
    if (Valid()) note_->Hide(hide);
}

void NodeDeleter::Delete() {
    if (Invalid()) return;
    Node* note = note_;
    note->Hide(true);
    note_ = NotANode::Get();
    // Notes are owned through raw tree links (Tree.h): the deleter is how one is freed.
    delete note;
}

}  // namespace plx
