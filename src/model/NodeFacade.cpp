/*
 * Forwards questions and edits to the one viewed note, with a validity test first where an invalid
 * note needs a neutral answer. The constructors swap null for the shared null note, so the
 * unguarded calls can use note_ without testing it. Work that belongs to the document, such as the
 * closing state, path lookup and queue crossings, goes through a temporary HypertextFacade made
 * from the note. Several helpers call the virtual Son, Father, Brother or GetOriginal, so a
 * derived facade that overrides one of these changes those helpers too.
 */
#include "model/NodeFacade.h"

#include "document/Prefs.h"
#include "model/ChangeFacade.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NotANode.h"

namespace plx {

namespace {

// Drops const because one facade type serves readers and writers alike; a facade made from a const
// note can therefore still change it.
Node* OrNull(Node const* note) {
    return const_cast<Node*>(note ? note : static_cast<Node const*>(NotANode::Get()));
}

}  // namespace

NodeFacade::NodeFacade(Node const* note) : note_(OrNull(note)) {}

NodeFacade::NodeFacade(NodeFacade const& other) : note_(OrNull(other.note_)) {}

// Built once by the static initializer and released from its owner, so it is not destroyed at exit
// and the pointer stays good. Callers with no preferences of their own share this one object, so a
// change made through it is seen by the others.
Prefs* NodeFacade::NoPreference() {
    static Prefs* const preferences = Prefs::Create(nullptr).release();
    return preferences;
}

// --- Identity and document ---

Hypertext* NodeFacade::GetHypertext() const { return Invalid() ? nullptr : note_->GetHypertext(); }

// Falls back in two cases: the note is invalid, or it is valid but answers no preferences.
Prefs const* NodeFacade::GetPreferences() const {
    if (Invalid()) return NoPreference();
    // The cast to a const note selects the const overload of GetPreferences; note_ itself is a
    // non-const pointer.
    Prefs const* preferences = static_cast<Node const*>(note_)->GetPreferences();
    return preferences ? preferences : NoPreference();
}

Prefs* NodeFacade::GetPreferences() {
    if (Invalid()) return NoPreference();
    Prefs* preferences = note_->GetPreferences();
    return preferences ? preferences : NoPreference();
}

bool NodeFacade::IsClosing() const { return HypertextFacade(note_).IsClosing(); }

std::shared_ptr<PlxDocument> NodeFacade::GetDocument() const {
    if (Invalid()) return nullptr;
    return HypertextFacade(note_).GetDocument();
}

// Hands out a reference obtained from the note, with no validity test. Copy the ID if it must
// outlast the note.
NodeID const& NodeFacade::GetID() const { return note_->GetID(); }

// --- Reading ---

std::string NodeFacade::GetString(std::string const& name) const {
    return Invalid() ? std::string() : note_->GetString(name);
}

std::string NodeFacade::GetNSString(std::string const& name) const { return GetString(name); }

std::string NodeFacade::GetString(Attribute const* attribute) const {
    return Invalid() ? std::string() : note_->GetString(attribute);
}

long NodeFacade::GetLong(std::string const& name) const {
    return Invalid() ? 0 : note_->GetLong(name);
}

unsigned long NodeFacade::GetUnsignedLong(std::string const& name) const {
    return Invalid() ? 0 : note_->GetUnsignedLong(name);
}

bool NodeFacade::GetBoolean(std::string const& name) const {
    return Valid() && note_->GetBoolean(name);
}

double NodeFacade::GetDouble(std::string const& name) const {
    return Invalid() ? 0.0 : note_->GetDouble(name);
}

PColor NodeFacade::GetColor(std::string const& name) const {
    return Invalid() ? PColor::Black() : note_->GetColor(name);
}

STime NodeFacade::GetDate(std::string const& name) const {
    return Invalid() ? STime::Never() : note_->GetDate(name);
}

// --- Tree navigation ---

Node* NodeFacade::Son() const { return note_->Son(); }
Node* NodeFacade::YoungestSon() const { return note_->YoungestSon(); }
Node* NodeFacade::Father() const { return note_->Father(); }
Node* NodeFacade::Brother() const { return note_->Brother(); }
Node* NodeFacade::ElderBrother() const { return note_->ElderBrother(); }
Node* NodeFacade::Next() const { return note_->Next(); }

// Relies on adornments standing after the ordinary children, because the walk stops at the first
// one. For children A, B, X, Y with X and Y adornments it reaches X and answers its elder brother
// B. With X first there is no elder brother, so the answer is null; with no adornments the last
// child seen is answered.
Node* NodeFacade::YoungestSonNotAdornment() const {
    Node* last = nullptr;
    for (Node* child = Son(); child; child = child->Brother()) {
        if (child->IsAdornment()) return child->ElderBrother();
        last = child;
    }
    return last;
}

// Goes through the father, since siblings are linked to their neighbours and only the father leads
// straight to the first one. The answer may be an adornment.
Node* NodeFacade::EldestBrother() const {
    Node* father = Father();
    return father ? father->Son() : note_;
}

Node* NodeFacade::Sentinel() const { return Invalid() ? nullptr : note_->Sentinel(); }
Node* NodeFacade::Root() const { return Invalid() ? nullptr : note_->Root(); }

// --- Writing ---

void NodeFacade::Set(Attribute const* attribute, ValueRef value) {
    // The value belongs to the note either way: the null note gives it up.
    (Valid() ? note_ : NotANode::Get())->Set(attribute, std::move(value));
}

void NodeFacade::Set(std::string const& name, std::string const& value) {
    if (Valid()) note_->Set(name, value);
}

void NodeFacade::SetBoolean(std::string const& name, bool flag) { note_->SetBoolean(name, flag); }

void NodeFacade::SetString(std::string const& name, std::string const& value) {
    note_->Set(name, value);
}

void NodeFacade::SetDouble(std::string const& name, double number) {
    note_->SetDouble(name, number);
}

void NodeFacade::SetLong(std::string const& name, long number) { note_->SetLong(name, number); }

void NodeFacade::SetTime(std::string const& name, STime const& time) {
    if (Valid()) note_->SetTime(name, time);
}

void NodeFacade::SetSet(std::string const& name, std::string const& value) {
    note_->SetSet(name, value);
}

void NodeFacade::ToggleBoolean(std::string const& name) { note_->ToggleBoolean(name); }

void NodeFacade::Remove(std::string const& name) {
    if (Valid()) note_->Remove(name);
}

Node* NodeFacade::GetPrototype() const { return Invalid() ? nullptr : note_->GetPrototype(); }

void NodeFacade::SetPrototype(Node* prototype, bool cloneChildren) {
    if (Valid()) note_->SetPrototype(prototype, cloneChildren);
}

Node* NodeFacade::GetRoot() const { return note_->Root(); }
Node* NodeFacade::GetOriginal() const { return note_->GetOriginal(); }

STime NodeFacade::Modified() const {
    return Invalid() ? STime::Never() : note_->GetDate("Modified");
}

std::string NodeFacade::Name() const { return Invalid() ? std::string() : note_->Name(); }

// The document does the follow-up work, so a valid note that belongs to no document is passed over
// silently.
void NodeFacade::Renamed() {
    if (Valid() && note_->GetHypertext()) note_->GetHypertext()->Renamed(note_);
}

std::string NodeFacade::DisplayName() const {
    return Invalid() ? std::string() : note_->DisplayName();
}

void NodeFacade::Changed(ChangeFacet facets) {
    if (Valid()) note_->Changed(facets);
}

void NodeFacade::Changed(Attribute const* attribute) {
    if (Valid()) note_->Changed(attribute);
}

// Adornments count as children here, because they sit in the same sibling chain that Son() starts.
bool NodeFacade::HasChildren() const { return Son() != nullptr; }
uint32_t NodeFacade::ChildCount() const { return note_->ChildCount(); }
uint32_t NodeFacade::DescendantCount() const { return note_->Descendants(); }
void NodeFacade::DocumentHasChanged() const { HypertextFacade(note_).DocumentHasChanged(); }
// A facade made for no note holds the null note rather than a null pointer, so IsValid() is what
// usually decides this. The pointer test comes first so that IsValid() is not called through null.
bool NodeFacade::Invalid() const { return !note_ || !note_->IsValid(); }
bool NodeFacade::Valid() const { return !Invalid(); }

// --- Walks ---

void NodeFacade::ApplyToChildren(std::function<void(Node*)> const& block) const {
    // Starting from the original lets an alias show its original's children. The next sibling is
    // read after the block returns, so the block must not delete the child or move it elsewhere,
    // or the walk would continue from the wrong place.
    for (Node* child = GetOriginal()->Son(); child; child = child->Brother()) block(child);
}

void NodeFacade::ApplyToChildrenConst(std::function<void(Node const*)> const& block) const {
    for (Node* child = GetOriginal()->Son(); child; child = child->Brother()) block(child);
}

bool NodeFacade::AnyChild(std::function<bool(Node*)> const& test) const {
    return First(test) != nullptr;
}

// Stops at the first child accepted, so the test is not run on later siblings. AnyChild relies on
// this to end early.
Node* NodeFacade::First(std::function<bool(Node*)> const& test) const {
    for (Node* child = GetOriginal()->Son(); child; child = child->Brother())
        if (test(child)) return child;
    return nullptr;
}

// The sentinel is where Next() arrives once the subtree is finished. In an outline A(B, C), D a
// walk from A has D as its end and visits A, B, C. The end is fetched once before the walk, so the
// block must not remove that note, nor the one it is given, since Next() is called on it
// afterwards. The null test ends the walk when nothing follows the subtree.
void NodeFacade::EnumerateWithSelf(std::function<void(Node*)> const& block) const {
    Node* const end = note_->Sentinel();
    for (Node* note = note_; note && note != end; note = note->Next()) block(note);
}

// Beginning at the first child is what leaves the note itself out; a note without children gives
// null at once and the block is not run.
void NodeFacade::EnumerateConst(std::function<void(Node const*)> const& block) const {
    Node* const end = note_->Sentinel();
    for (Node* note = note_->Son(); note && note != end; note = note->Next()) block(note);
}

void NodeFacade::Enumerate(std::function<void(Node*)> const& block) const {
    Node* const end = note_->Sentinel();
    for (Node* note = note_->Son(); note && note != end; note = note->Next()) block(note);
}

// The matches are gathered before anything is done with them, so a caller can change the tree
// while going through the result, which the block walks do not allow. The vector holds plain
// pointers and does not keep the notes alive.
NodeVector NodeFacade::Collect(std::function<bool(Node const*)> const& test) const {
    NodeVector found;
    Node* const original = GetOriginal();
    // The end must come from the original too. An alias has its own place in the outline, and its
    // sentinel would not mark the end of the original's subtree.
    Node* const end = original->Sentinel();
    for (Node* note = original->Son(); note && note != end; note = note->Next())
        if (test(note)) found.push_back(note);
    return found;
}

// --- Queue crossings ---

void NodeFacade::OnAgentQueue(Block block) const {
    if (Valid()) HypertextFacade(note_).OnAgentQueue(std::move(block));
}

// False can mean that the note was invalid and the block was dropped, or that the document facade
// answered false; the caller cannot tell which from the result.
bool NodeFacade::OnMainQueueWithTimeout(double seconds, Block block) const {
    return Valid() && HypertextFacade(note_).OnMainQueueWithTimeout(seconds, std::move(block));
}

// An invalid note leads to no document whose agents could be suspended, so the block runs directly
// on the calling thread. Unlike OnAgentQueue, the work is not dropped.
void NodeFacade::WithAgentsSuspended(Block block) const {
    if (Invalid()) {
        block();
        return;
    }
    HypertextFacade(note_).WithAgentsSuspended(std::move(block));
}

void NodeFacade::WithAgentsSuspendedNoTimeout(Block block) const {
    if (Invalid()) {
        block();
        return;
    }
    HypertextFacade(note_).WithAgentsSuspendedNoTimeout(std::move(block));
}

// --- Kinds ---

bool NodeFacade::IsAgent() const { return Valid() && note_->IsAgent(); }
bool NodeFacade::IsAlias() const { return Valid() && note_->IsAlias(); }
bool NodeFacade::IsContainer() const { return Valid() && note_->IsContainer(); }
bool NodeFacade::IsAdornment() const { return Valid() && note_->IsAdornment(); }

// IsAdornment() includes the validity test, so the query is read from a valid note only.
bool NodeFacade::IsSmartAdornment() const {
    return IsAdornment() && !note_->GetString("AgentQuery").empty();
}

bool NodeFacade::IsSeparator() const { return Valid() && note_->IsSeparator(); }
bool NodeFacade::IsTemplate() const { return Valid() && note_->IsTemplate(); }
// The qualified call runs Tree's own IsRoot, even if Node declares or overrides one.
bool NodeFacade::IsRoot() const { return Valid() && note_->Tree::IsRoot(); }

// A note with no father is its own root or stands outside the outline, so it is not top level. For
// root R with child A and grandchild B, only A passes: R equals the root, and B's father is A.
bool NodeFacade::IsTopLevel() const {
    if (Invalid()) return false;
    Node* root = note_->Root();
    Node* father = Father();
    return note_ != root && father && father == root;
}

bool NodeFacade::IsHidden() const { return Valid() && note_->IsHidden(); }
bool NodeFacade::CanBeAliased() const { return Valid() && note_->CanBeAliased(); }

bool NodeFacade::IsDescendedFrom(Node const* ancestor) const {
    return Valid() && note_->Tree::IsDescendedFrom(ancestor);
}

bool NodeFacade::CanReceiveChildren() const { return Valid() && note_->CanReceiveChildren(); }
bool NodeFacade::IsSticky() const { return Valid() && note_->IsSticky(); }

// --- Adornment neighbours ---

Node* NodeFacade::NextAdornment() const {
    // The search includes the note itself, so calling this again on the adornment it answered
    // gives the same one. To step through adornments, continue from the answer's brother.
    if (Invalid()) return nullptr;
    for (Node* note = note_; note; note = note->Brother())
        if (note->IsAdornment()) return note;
    return nullptr;
}

// Starts from the next sibling, so unlike NextAdornment it does not answer the viewed note.
Node* NodeFacade::NextSiblingNotAdornment() const {
    if (Invalid()) return nullptr;
    for (Node* note = Brother(); note; note = note->Brother())
        if (!note->IsAdornment()) return note;
    return nullptr;
}

Node* NodeFacade::PreviousAdornment() const {
    if (Invalid()) return nullptr;
    for (Node* note = note_; note; note = note->ElderBrother())
        if (note->IsAdornment()) return note;
    return nullptr;
}

Linked const* NodeFacade::AsLinked() const { return note_; }
Linked* NodeFacade::AsLinked() { return note_; }
// Null also covers a valid note that has no document to choose for it.
Link* NodeFacade::ChooseDefaultLink() const {
    Hypertext* document = GetHypertext();
    return Valid() && document ? document->ChooseDefaultLink(note_) : nullptr;
}
Node* NodeFacade::HTPath(std::string const& path) const {
    return HypertextFacade(note_).HTPath(path);
}

}  // namespace plx
