/*
 * Switches a declaration between its old and new name, default, flag and type: Redo and Undo both
 * call Apply, with the two sets swapped. When the type differs, the constructor saves the notes'
 * own texts, and Apply converts those values and sorts the declarations. Undo then overwrites the
 * converted values with the saved texts and the sorted order with the recorded places. The first
 * Redo records those places, so Undo counts on a Redo having run.
 */
#include "editing/EditAttributeAction.h"

#include <memory>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "attributes/Value.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/Tree.h"

namespace plx {

namespace {

// The own value of the note as file text; false when it inherits.
bool OwnText(Node const* note, Attribute const* attribute, std::string& text) {
    // An inherited value must not pass for an own one: written back, it would stop the note
    // inheriting.
    if (!NodeDefaults(note).HasImmediate(attribute)) return false;
    Value const* value = note->Get(attribute);
    text = value ? value->AsXML() : std::string();
    return true;
}

// The default as file text; empty without one.
std::string DefaultText(Attribute const* attribute) {
    Value const* fallback = attribute->GetTheDefaultValue();
    return fallback ? fallback->AsXML() : std::string();
}

// Sorts declarations by the places they had; any without one after them.
class RecordedPlaces : public TreeComparison {
public:
    explicit RecordedPlaces(std::unordered_map<Tree const*, std::size_t> const& places)
        : places_(places) {}
    bool operator()(Tree const* a, Tree const* b) const override { return PlaceOf(a) < PlaceOf(b); }

private:
    std::size_t PlaceOf(Tree const* tree) const {
        auto const found = places_.find(tree);
        // With three recorded places, 0 to 2, an unrecorded declaration gets 3; several of them
        // compare equal.
        return found == places_.end() ? places_.size() : found->second;
    }
    std::unordered_map<Tree const*, std::size_t> const& places_;
};

// The top of the declaration tree the attribute is in.
Tree* TopOf(Attribute* attribute) {
    Tree* top = attribute;
    while (top->Father()) top = top->Father();
    return top;
}

// Every declaration's place in the tree's walk.
std::unordered_map<Tree const*, std::size_t> PlacesIn(Tree* top) {
    std::unordered_map<Tree const*, std::size_t> places;
    std::size_t place = 0;
    for (Tree* each = top; each; each = each->Next()) places[each] = place++;
    return places;
}

// The comparison keeps only a reference to the map, so the map has to outlive the sort.
void SortByPlaces(Tree* top, std::unordered_map<Tree const*, std::size_t> const& places) {
    top->Sort(TreeComparator(std::make_shared<RecordedPlaces>(places)));
}

}  // namespace

EditAttributeAction::EditAttributeAction(Hypertext* document, Attribute* attribute,
                                         std::string const& newName, AttributeType::Type newType,
                                         bool newSequential, std::string const& newDefault)
    : NodeAction(nullptr, false),
      newName_(newName),
      newDefault_(newDefault),
      newType_(newType),
      newSequential_(newSequential),
      attribute_(attribute && attribute->IsValid() ? attribute : nullptr),
      hypertext_(document) {
    if (!attribute_) return;
    oldName_ = attribute_->Name();
    oldDefault_ = DefaultText(attribute_);
    oldType_ = attribute_->GetType();
    oldSequential_ = attribute_->IsSequential();
    // Has to happen before the first Redo, which replaces these values with converted ones.
    if (newType_ != oldType_) KeepOwnTexts();
}

void EditAttributeAction::KeepOwnTexts() {
    Node* root = HypertextFacade(hypertext_).Root();
    std::string text;
    for (Node* note = root; note; note = note->Next())
        if (OwnText(note, attribute_, text)) ownTexts_[note] = text;
}

void EditAttributeAction::RestoreOwnTexts() {
    // The values are set as text, so the declaration must have its old type back first; UndoSelf
    // calls Apply before this.
    for (auto const& [note, text] : ownTexts_) note->Set(attribute_, text);
}

void EditAttributeAction::UpdateAttributeValues(Node* note, Attribute* attribute, int type) {
    if (!note || !attribute) return;
    Node* const end = note->Sentinel();
    std::string text;
    for (Node* n = note; n && n != end; n = n->Next()) {
        if (!OwnText(n, attribute, text)) continue;
        n->Set(attribute, Value::Create(type, text));
    }
}

void EditAttributeAction::Apply(std::string const& name, std::string const& defaultValue,
                                bool sequential, AttributeType::Type type,
                                AttributeType::Type otherType) {
    if (!attribute_) return;
    AttributeInfo info(hypertext_);
    // Out of the registry before the rename and added again at the end, so it is registered under
    // the name it ends up with.
    info.RemoveAttribute(attribute_);
    // A name another declaration holds is refused: two under one name leave one unreachable.
    Attribute* holder = info.GetAttribute(name);
    // When the name is refused the old one stays, but the type, default and flag are still
    // applied.
    if (!holder || !holder->IsValid() || holder == attribute_) attribute_->SetName(name);
    // The type first: a default is read as a value of the declaration's type.
    if (type != otherType) attribute_->SetType(type);
    // The current default is read after the type change, and an equal text skips the write.
    if (DefaultText(attribute_) != defaultValue) attribute_->SetDefault(defaultValue);
    attribute_->BeSequential(sequential);
    if (type != otherType) UpdateAttributeValues(info.Root(), attribute_, type);
    info.AddAttribute(attribute_);
    if (type != otherType) info.AttributeStorage()->Sort();
}

void EditAttributeAction::RedoSelf() {
    bool const sorts = attribute_ && oldType_ != newType_;
    // Taken before Apply sorts, and only once: a later redo keeps the first record.
    if (sorts && placesBefore_.empty()) placesBefore_ = PlacesIn(TopOf(attribute_));
    Apply(newName_, newDefault_, newSequential_, newType_, oldType_);
    if (!sorts) return;
    // The first redo records the order Apply's sort gave; later ones impose that record over the
    // new sort, and a declaration missing from it compares as last.
    if (placesAfter_.empty())
        placesAfter_ = PlacesIn(TopOf(attribute_));
    else
        SortByPlaces(TopOf(attribute_), placesAfter_);
}

void EditAttributeAction::UndoSelf() {
    Apply(oldName_, oldDefault_, oldSequential_, oldType_, newType_);
    // Apply has by now converted the values back, perhaps from ones that had lost their text, and
    // sorted the declarations again; the two calls below replace both results.
    if (!attribute_ || oldType_ == newType_) return;
    RestoreOwnTexts();
    SortByPlaces(TopOf(attribute_), placesBefore_);
}

}  // namespace plx
