#include "model/Adornment.h"

#include "action/MatchList.h"
#include "attributes/AdornmentSpec.h"
#include "model/ChangeFacet.h"
#include "model/StChanges.h"

namespace plx {

namespace {

// A new adornment's size, in map units.
constexpr double kSide = 5.0;

}  // namespace

// A made adornment belongs to its father (Tree.h).
Adornment* Adornment::Create(AdornmentSpec const& spec, Node* parent, Node* elder, double x,
                             double y, bool initialize) {
    Adornment* adornment = new Adornment(std::string(), parent, elder, x, y);
    StChanges batch(adornment);
    adornment->SetDouble("Width", kSide);
    adornment->SetDouble("Height", kSide);
    spec.Set(adornment);
    adornment->Changed(kChangedShape);
    if (initialize) adornment->Initialize();
    return adornment;
}

Adornment* Adornment::Create(Node* parent, Node* elder, double x, double y, bool initialize) {
    Adornment* adornment = new Adornment(std::string(), parent, elder, x, y);
    if (initialize) adornment->Initialize();
    return adornment;
}

Adornment::Adornment(std::string const& name, Node* parent, Node* elder, double x, double y)
    : Node(MadeAs::kAdornment, name, parent, elder, x, y) {
    SetBoolean("Searchable", false);
}

std::string Adornment::XMLKind() const { return "adornment"; }
bool Adornment::IsSticky() const { return GetBoolean("Sticky"); }
bool Adornment::Do(bool) { return false; }
void Adornment::PrepareContext(MatchList& matches) { matches.CurrentAdornment(this); }
bool Adornment::IsAdornment() const { return true; }
bool Adornment::CanLink() const { return false; }
bool Adornment::CanBeAliased() const { return false; }
bool Adornment::CanReceiveChildren() const { return false; }

}  // namespace plx
