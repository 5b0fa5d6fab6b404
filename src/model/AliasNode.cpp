#include "model/AliasNode.h"

#include <mutex>

#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "attributes/ValueRef.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/NodeLook.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {

namespace {

using Hold = ModelHold;

bool Refuses(Node const* note) {
    return !note || note->IsHidden() || !note->CanBeAliased() || note->IsRoot();
}

}  // namespace

// A made alias belongs to its father (Tree.h) or, while hidden, to its original's NodeAliases;
// the constructors are private.
AliasNode* AliasNode::CreateFor(Node* note) {
    if (Refuses(note)) return nullptr;
    Node* original = note->IsAlias() ? note->GetOriginal() : note;
    AliasNode* alias = new AliasNode(original, note);
    if (Node* father = note->Father()) father->Changed(kChangedChildren);
    return alias;
}

AliasNode* AliasNode::CreateFor(Node* note, Node* parent, Node* sibling, double x, double y,
                                bool initialize) {
    if (Refuses(note) || !parent) return nullptr;
    AliasNode* alias = new AliasNode(note->GetOriginal(), parent, sibling, x, y);
    if (initialize) alias->Initialize();
    if (Node* father = note->Father()) father->Changed(kChangedChildren);
    return alias;
}

AliasNode::AliasNode(Node* original, Node* neighbour)
    : Node(original->Name(), neighbour->Father(), neighbour, 0, 0), original_(original) {
    PlaceAt(neighbour->GetDouble("Xpos") + 0.5, neighbour->GetDouble("Ypos"));
}

AliasNode::AliasNode(Node* original, Node* parent, Node* sibling, double x, double y)
    : Node(original->Name(), parent, sibling, x, y), original_(original) {
    PlaceAt(x, y);
}

AliasNode::AliasNode(Node* original, double x, double y)
    : Node(original->GetHypertext()), original_(original) {
    PlaceAt(x, y);
}

void AliasNode::PlaceAt(double x, double y) {
    // The name is read through to the original.
    Remove(NameAttribute());
    SetDouble("Xpos", x);
    SetDouble("Ypos", y);
    SetDouble("Width", original_->GetDouble("Width"));
    SetDouble("Height", original_->GetDouble("Height"));
    CloneValue("Created", original_);
    CloneValue("Modified", original_);
    SetUnsigned("Alias", original_->GetQuarnewellID());
    SetID(GetID());
    original_->AddAlias(this);
    forwarding_ = true;
}

AliasNode::~AliasNode() {
    ForgetPlace();
    if (original_) original_->DeletingAlias(this);
    original_ = nullptr;
    forwarding_ = false;
}

void AliasNode::ForgetOriginal() {
    Hold hold(Lock());
    original_ = nullptr;
    forwarding_ = false;
}

Node* AliasNode::Forwarded() const { return forwarding_ ? original_ : nullptr; }

void AliasNode::RememberPlace(Node* parent, Node* sibling) {
    ForgetPlace();
    hiddenParent_ = parent;
    hiddenSibling_ = sibling;
    if (Hypertext* document = GetHypertext()) {
        document->RememberPlace(this, hiddenParent_);
        document->RememberPlace(this, hiddenSibling_);
    }
}

void AliasNode::ForgetPlace() {
    if (Hypertext* document = GetHypertext()) {
        document->ForgetPlace(this, hiddenParent_);
        document->ForgetPlace(this, hiddenSibling_);
    }
    hiddenParent_ = nullptr;
    hiddenSibling_ = nullptr;
}

void AliasNode::PlaceDeleted(Node const* gone) {
    if (hiddenParent_ == gone) hiddenParent_ = nullptr;
    if (hiddenSibling_ == gone) hiddenSibling_ = nullptr;
}

std::unique_ptr<Node> AliasNode::Clone(unsigned char) const {
    if (Refuses(original_)) return nullptr;
    std::unique_ptr<AliasNode> alias(
        new AliasNode(original_, GetDouble("Xpos") + 0.5, GetDouble("Ypos")));
    alias->Initialize();
    return alias;
}

Content* AliasNode::GetContent() {
    return original_ ? original_->GetContent() : Node::GetContent();
}

Content const* AliasNode::GetContent() const {
    return original_ ? static_cast<Node const*>(original_)->GetContent() : Node::GetContent();
}

void AliasNode::Hide() {
    if (IsHidden()) return;
    StChanges batch(this);
    double const x = GetDouble("Xpos");
    double const y = GetDouble("Ypos");
    Node* parent = Father();
    Node* sibling = parent && !parent->IsAgent() ? ElderBrother() : nullptr;
    Node::Hide();
    // Hiding may be refused (a document that cannot be edited): then nothing moves.
    if (!IsHidden()) return;
    hiddenX_ = x;
    hiddenY_ = y;
    RememberPlace(parent, sibling);
    if (original_) original_->HidingAlias(this, true);
}

void AliasNode::Show() {
    if (!IsHidden()) return;
    StChanges batch(this);
    // A caller that put the hidden alias in its place (a paste or a deletion undone) has said
    // where it stands; otherwise it goes back where it was hidden. A remembered note that was
    // deleted meanwhile has been forgotten (PlaceDeleted): then the alias goes to the root.
    bool const placed = Father() != nullptr;
    Node* parent = placed ? Father() : hiddenParent_;
    if (!parent) parent = GetHypertext() ? GetHypertext()->GetRoot() : nullptr;
    Node* sibling =
        !placed && hiddenSibling_ && hiddenSibling_->Father() == parent ? hiddenSibling_ : nullptr;
    if (parent && parent->IsHidden()) {
        // Its container is hidden too (both went with one deletion, and the original came back
        // first): the alias goes back into it, hidden with it, and shows when it does.
        if (!placed) PutBack(parent, sibling);
        ForgetPlace();
        if (original_) original_->HidingAlias(this, false);
        return;
    }
    Node::Show();
    if (IsHidden()) return;
    if (!placed && parent) PutBack(parent, sibling);
    ForgetPlace();
    if (original_) original_->HidingAlias(this, false);
}

void AliasNode::PutBack(Node* parent, Node* sibling) {
    // Coming back is no arrival: the container's actions ran when the alias first came. The
    // remembered elder may be hidden with the container, about to show with it.
    NodePosition(this).Reenter(parent, sibling, hiddenX_, hiddenY_);
}

Value const* AliasNode::DoGet(Attribute const* attribute) const {
    // The alias and its original are read as a whole.
    Hold hold(Lock());
    Node const* original = Forwarded();
    if (IsHidden() || (original && original->IsHidden())) {
        // One reference, kept for the life of the process, lent to every reader.
        static ValueRef const empty = Attribute::EmptyString();
        return empty.Get();
    }
    if (!original) return Node::DoGet(attribute);
    if (attribute) {
        std::string const& name = attribute->Name();
        if (name == "Modified" || name == "Created") return original->DoGet(attribute);
    }
    if (Value const* own = DoGetImmediate(attribute)) return own;
    return original->DoGet(attribute);
}

void AliasNode::DoSet(Attribute const* attribute, ValueRef value) {
    Node* original = Forwarded();
    if (!original || !attribute || !attribute->CanInherit()) {
        Node::DoSet(attribute, std::move(value));
        return;
    }
    Hold hold(Lock());
    Value const* own = DoGetImmediate(attribute);
    bool const changed = !own || own->compare(value.Get()) != 0;
    original->DoSet(attribute, std::move(value));
    if (changed) Changed(attribute);
}

Node* AliasNode::GetPrototype() const { return original_ ? original_->GetPrototype() : nullptr; }

void AliasNode::SetPrototype(Node* prototype, bool cloneChildren) {
    if (original_) original_->SetPrototype(prototype, cloneChildren);
}

bool AliasNode::Do(bool) { return false; }
bool AliasNode::IsAlias() const { return true; }
bool AliasNode::IsAliasFor(Node const* note) const { return original_ && original_ == note; }
void AliasNode::CanForward(bool flag) { forwarding_ = flag; }
bool AliasNode::CanForward() const { return forwarding_; }
bool AliasNode::CanBeAliased() const { return true; }
uint32_t AliasNode::GetAliasID() const { return original_ ? original_->GetQuarnewellID() : 0; }

Node* AliasNode::GetOriginal() {
    Node* original = Forwarded();
    return original ? original : this;
}

Node const* AliasNode::GetOriginal() const {
    Node const* original = Forwarded();
    return original ? original : this;
}

bool AliasNode::AcceptsDrop(Node*) const { return false; }
bool AliasNode::CanReceiveChildren() const { return false; }

Lynx* AliasNode::GetLynx() {
    Node* original = Forwarded();
    return original ? original->GetLynx() : Node::GetLynx();
}

Lynx const* AliasNode::GetLynx() const {
    Node const* original = Forwarded();
    return original ? original->GetLynx() : Node::GetLynx();
}

std::string AliasNode::GetShape() const { return NodeLook(GetOriginal()).GetShape(); }
int AliasNode::RecursiveWordCount() const { return 0; }
void AliasNode::Reindex() {}

}  // namespace plx
