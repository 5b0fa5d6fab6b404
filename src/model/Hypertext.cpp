#include "model/Hypertext.h"

#include "attributes/Attribute.h"
#include "attributes/Props.h"
#include "document/Prefs.h"

namespace plx {

Hypertext::Hypertext() : props_(std::make_unique<Props>()), prefs_(Prefs::Create(this)) {
    Node::InstallDateAttributeReader();
    root_ = Node::Create(this);
}

Hypertext::~Hypertext() {
    closing_ = true;
    {
        std::lock_guard<Node::ModelLock> hold(lock_);
        delete root_;
        root_ = nullptr;
        // Hidden sons stay linked to their hidden father: delete from the top of each hidden tree.
        while (!hidden_.empty()) {
            Node* top = *hidden_.begin();
            while (top->Father() && hidden_.count(top->Father())) top = top->Father();
            if (top->Father()) top->Unhook();
            delete top;
        }
    }
    pool_.Drain();
}

Attribute* Hypertext::GetAttribute(std::string const& name) const {
    return props_->GetAttribute(name);
}

void Hypertext::NewlyCreated(Node* note) { props_->NewlyCreated(note); }

void Hypertext::AddNode(Node* note) {
    if (note) notes_.insert(note);
}

void Hypertext::RemoveNode(Node* note) { notes_.erase(note); }

void Hypertext::DidDelete(Node* note) {
    hidden_.erase(note);
    selection_.erase(note);
    auto users = prototypeUsers_.equal_range(note);
    std::vector<Node*> forget;
    for (auto it = users.first; it != users.second; ++it) forget.push_back(it->second);
    prototypeUsers_.erase(users.first, users.second);
    for (Node* user : forget) user->WillHavePrototype(nullptr);
    if (Node* prototype = note->CachedPrototypeNodeEvenHidden())
        PrototypeChanged(note, prototype, nullptr);
}

void Hypertext::IsBeingHidden(Node* note, bool hidden) {
    if (closing_ || !note) return;
    if (hidden)
        hidden_.insert(note);
    else
        hidden_.erase(note);
}

void Hypertext::PrototypeChanged(Node* note, Node* oldPrototype, Node* newPrototype) {
    if (oldPrototype) {
        auto users = prototypeUsers_.equal_range(oldPrototype);
        for (auto it = users.first; it != users.second; ++it) {
            if (it->second == note) {
                prototypeUsers_.erase(it);
                break;
            }
        }
    }
    if (newPrototype) prototypeUsers_.emplace(newPrototype, note);
}

void Hypertext::Select(Node const* note, bool select) {
    if (select)
        selection_.insert(note);
    else
        selection_.erase(note);
}

void Hypertext::RecordChange(Node const* note, unsigned long facets, bool immediate) {
    if (closing_) return;
    std::lock_guard<std::mutex> hold(changesMutex_);
    changes_.push_back({note, facets, immediate});
}

std::vector<Hypertext::ChangeRecord> Hypertext::TakeChanges() {
    std::lock_guard<std::mutex> hold(changesMutex_);
    std::vector<ChangeRecord> taken;
    taken.swap(changes_);
    return taken;
}

}  // namespace plx
