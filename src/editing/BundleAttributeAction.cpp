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
    for (Node* note : nodes_) {
        oldValues_[note] = KeptValue::Of(note, attribute_);
        oldNumbers_[note] = note->GetLong(attribute_);
    }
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

void BundleAttributeAction::UndoOne(Node* note) {
    KeptValue const& old = oldValues_[note];
    if (!old.IsOwn() || (!isNumber_ && MeansInherited(old.Text())))
        note->Remove(attribute_);
    else if (isNumber_)
        note->SetLong(attribute_, oldNumbers_[note]);
    else
        note->Set(attribute_, old.Text());
}

}  // namespace plx
