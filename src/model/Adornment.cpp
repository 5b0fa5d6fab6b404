/*
 * Builds adornments and moves the notes that lie on them. NodesOnAdornment finds those notes by
 * position at each call, and both movers start from it: Cleanup hands them to an AdornmentValet
 * for layout, while WillResize stores their places as fractions that DidResize turns back into
 * positions. A resize therefore needs WillResize before the size changes and DidResize after it.
 */
#include "model/Adornment.h"

#include "action/MatchList.h"
#include "attributes/AdornmentSpec.h"
#include "model/AdornmentList.h"
#include "model/ChangeFacet.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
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
    // Applied after the default size, so a Width or Height among the settings would win.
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

Adornment::Adornment(Adornment const& source) : Node(source, 0) {
    if (source.Name().empty()) SetName(std::string());
    SetBoolean("Searchable", false);
}

std::unique_ptr<Node> Adornment::Clone(unsigned char) const {
    return std::make_unique<Adornment>(*this);
}

NodeVector Adornment::NodesOnAdornment() const {
    NodeVector on;
    Node* father = NodeFacade(this).Father();
    if (!father) return on;
    NodeFacade(father).ApplyToChildren([&](Node* note) {
        // This adornment and its fellows are turned away here; OnAdornment itself refuses
        // separators, hidden notes and notes of another container.
        if (note == this || note->IsAdornment()) return;
        if (AdornmentList(note).OnAdornment(this)) on.push_back(note);
    });
    return on;
}

void Adornment::Cleanup(bool) {
    ModelHold hold(Lock());
    NodeFacade const facade(this);
    if (facade.GetString("AgentQuery").empty() || facade.GetLong("AgentPriority") < 0) return;
    NodeVector const notes = NodesOnAdornment();
    if (notes.empty()) return;
    StChanges batch(this);
    AdornmentValet(this, notes).Do();
}

void Adornment::WillResize() {
    // A second call before DidResize must not record the notes twice.
    resizeRecords_.clear();
    if (!IsSticky()) return;
    NodeFacade const facade(this);
    double const x = facade.GetDouble("Xpos");
    double const y = facade.GetDouble("Ypos");
    double const w = facade.GetDouble("Width");
    double const h = facade.GetDouble("Height");
    // The fractions divide by both sides, so an adornment without width or height records nothing
    // and DidResize then moves nothing.
    if (w == 0 || h == 0) return;
    for (Node* note : NodesOnAdornment()) {
        NodeFacade const on(note);
        SPoint const centre(on.GetDouble("Xpos") + on.GetDouble("Width") / 2,
                            on.GetDouble("Ypos") + on.GetDouble("Height") / 2);
        // The centre is recorded, not the corner. With x 10 and w 4, a note at 11 that is 2 wide
        // has its centre at 12 and records (12 - 10) / 4 = 0.5.
        resizeRecords_.push_back({note, SPoint((centre.x - x) / w, (centre.y - y) / h)});
    }
}

void Adornment::DidResize() {
    // Taken out of the member before a note is written, so a WillResize reached from those writes
    // could not change the list being walked.
    std::vector<AdornmentResizeValetData> const records = std::move(resizeRecords_);
    resizeRecords_.clear();
    if (records.empty()) return;
    NodeFacade const facade(this);
    double const x = facade.GetDouble("Xpos");
    double const y = facade.GetDouble("Ypos");
    double const w = facade.GetDouble("Width");
    double const h = facade.GetDouble("Height");
    for (AdornmentResizeValetData const& record : records) {
        NodeFacade on(record.note);
        // The note may have become invalid since WillResize recorded it.
        if (on.Invalid()) continue;
        // Undoes the division with the new size: fraction 0.5 on an adornment at 10, now 8 wide,
        // gives centre 14, so a note 2 wide goes to 13.
        on.SetDouble("Xpos", record.relative.x * w + x - on.GetDouble("Width") / 2);
        on.SetDouble("Ypos", record.relative.y * h + y - on.GetDouble("Height") / 2);
    }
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
