/*
 * Finds the declaration behind an attribute name and keeps it until the registry's stamp changes.
 * For does the look-up and refreshes the cached fields; the two declared queries go through it.
 */
#include "action/AttributeBinding.h"

#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "model/Hypertext.h"
#include "model/Node.h"

namespace plx {
namespace {

// The registry AttributeInfo answers from for the document.
Props const& RegistryOf(Hypertext const* document) {
    Props const* props = document ? document->GetProps() : nullptr;
    return props ? *props : AttributeInfo::NoAttributes();
}

}  // namespace

AttributeBinding::AttributeBinding(std::string name) : name_(std::move(name)) {}

Attribute const* AttributeBinding::For(Node const* note) const {
    Props const& props = RegistryOf(note ? note->Document() : nullptr);
    uint64_t const stamp = props.Stamp();
    // A note from another document brings another registry, so stamps must differ between
    // registries as well as after a change.
    if (stamp != stamp_) {
        Attribute const* found = props.GetAttribute(name_);
        attribute_ = found;
        declared_ = found != props.GetNullAttribute();
        stamp_ = stamp;
    }
    return attribute_;
}

bool AttributeBinding::IsDeclaredFor(Node const* note) const { return DeclaredFor(note); }

Attribute const* AttributeBinding::DeclaredFor(Node const* note) const {
    // Must come before declared_ is read, because this call refreshes it.
    Attribute const* attribute = For(note);
    return declared_ && note && note->Document() ? attribute : nullptr;
}

}  // namespace plx
