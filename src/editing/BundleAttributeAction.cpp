#include "editing/BundleAttributeAction.h"

#include "model/Node.h"

namespace plx {

BundleAttributeAction::BundleAttributeAction(NodeVector const& notes, std::string const& attribute,
                                             std::string const& value)
    : NodeBundleAction(notes, false, Notes::kOriginals), attribute_(attribute), value_(value) {
    for (Node* note : nodes_) oldValues_[note] = KeptValue::Of(note, attribute_);
}

BundleAttributeAction::BundleAttributeAction(NodeVector const& notes, std::string const& attribute,
                                             long number)
    : NodeBundleAction(notes, false, Notes::kOriginals),
      attribute_(attribute),
      number_(number),
      isNumber_(true) {
    for (Node* note : nodes_) oldValues_[note] = KeptValue::Of(note, attribute_);
}

std::unique_ptr<LAction> BundleAttributeAction::Clone() const {
    return std::make_unique<BundleAttributeAction>(*this);
}

bool BundleAttributeAction::MeansInherited(std::string const& text) {
    return text == "inherited" || text == "normal";
}

void BundleAttributeAction::DoOne(Node* note) {
    if (MeansInherited(value_))
        note->Remove(attribute_);
    else if (isNumber_)
        note->SetLong(attribute_, number_);
    else
        note->Set(attribute_, value_);
}

// The own value goes back as the note held it, as text: "normal" as an own value stays one, and
// a text that is no number survives a whole number set over it.
void BundleAttributeAction::UndoOne(Node* note) { oldValues_[note].RestoreTo(note, attribute_); }

}  // namespace plx
