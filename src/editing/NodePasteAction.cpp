#include "editing/NodePasteAction.h"

#include <algorithm>
#include <optional>

#include "document/CodeRefusals.h"

#include "foundation/Parser.h"
#include "model/ChangeFacet.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFinder.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {

namespace {

// Gap between notes pasted in a row, in map units.
constexpr double kRowGap = 0.5;
// Past this byte a name is cut at a space instead of at the end of the first sentence.
constexpr std::size_t kNameCut = 256;
constexpr char const* kIsPrototype = "IsPrototype";

}  // namespace

NodePasteAction::NodePasteAction(std::string const& scrap, Node* parent, Node* elder,
                                 ClippingCode code)
    : NodeAction(nullptr, false), parent_(parent), elder_(elder), scrap_(scrap), code_(code) {
    if (!parent_) return;
    StChanges batch(parent_);
    ChoosePlace();
    Paste(Placement::kRow);
}

NodePasteAction::NodePasteAction(std::string const& scrap, Node* parent, Node* elder,
                                 SPoint const& point, ClippingCode code)
    : NodeAction(nullptr, false),
      parent_(parent),
      elder_(elder),
      x_(point.x),
      y_(point.y),
      scrap_(scrap),
      code_(code) {
    if (!parent_) return;
    StChanges batch(parent_);
    if (x_ == 0 && y_ == 0) ChoosePlace();
    Paste(Placement::kAtPoint);
}

std::unique_ptr<LAction> NodePasteAction::Clone() const {
    return std::make_unique<NodePasteAction>(*this);
}

void NodePasteAction::ChoosePlace() {
    Node* next = elder_ ? elder_->Brother() : parent_->Son();
    SPoint point(0, 0);
    NodePosition(parent_).FindAPlaceNear(elder_, next, point);
    x_ = point.x;
    y_ = point.y;
}

void NodePasteAction::Paste(Placement placement) {
    NodeFinder finder(parent_);
    std::optional<CodeRefusals> refusals;
    if (code_ == ClippingCode::kRefused)
        refusals.emplace(parent_->GetHypertext(), CodeRefusals::Source::kPaste);
    Node* first =
        finder.FromScrap(scrap_, parent_, elder_, pasted_, refusals ? &*refusals : nullptr);
    // The notes made decide, not the first note answered: notes made must be undoable.
    if (pasted_.empty()) return;
    node_ = first ? first : pasted_.front();
    // At a point the notes keep their offsets from the first note as the clipping placed it.
    SPoint const origin = NodePosition(pasted_.front()).GetPosition();
    std::vector<SPoint> offsets;
    for (Node* note : pasted_) {
        SPoint const at = NodePosition(note).GetPosition();
        offsets.push_back(SPoint(at.x - origin.x, at.y - origin.y));
    }
    Node* elder = elder_;
    double x = x_;
    for (std::size_t i = 0; i < pasted_.size(); ++i) {
        Node* note = pasted_[i];
        if (!note) continue;
        finder.NewlyCreated(note);
        if (placement == Placement::kRow)
            NodePosition(note).DoMoveToInternal(parent_, elder, x, y_);
        else
            NodePosition(note).DoMoveToInternal(parent_, elder, x_ + offsets[i].x,
                                                y_ + offsets[i].y);
        GiveRequestedPrototypes(note);
        NodeActions(note).OnAdd(parent_);
        note->Select(i != 0);
        elders_.push_back(note->ElderBrother());
        places_.push_back(NodePosition(note).GetPosition());
        x += note->GetDouble("Width") + kRowGap;
        elder = note;
    }
    parent_->Changed(kChangedChildren);
    if (refusals) refusals->Report(node_);
    SetDone(true);
}

void NodePasteAction::GiveRequestedPrototypes(Node* note) {
    // The notes as the clipping made them, taken before any prototype is given: a prototype
    // that bequeaths its children copies them in, and the copies, carrying the requests of the
    // notes they copy, must not be given prototypes in turn (each would copy in more).
    std::vector<Node*> made;
    NodeActions(note).EnumerateWithSelf([&made](Node* each) { made.push_back(each); });
    for (Node* each : made) {
        std::string const request = each->GetPrototypeRequest();
        if (request.empty()) continue;
        each->Set("Prototype", request);
        // The link marked its prototype a prototype: undo takes the mark back, redo sets it again.
        Link const* link = each->PrototypeLink();
        if (link && link->KeptSourceMark().kept && link->SourceNode())
            marks_.push_back({link->SourceNode(), link->KeptSourceMark()});
    }
}

// Every note takes its place first, then they show, the last first: undo hid them first to last,
// and the aliases hidden with them go back after the elders they had then.
void NodePasteAction::RedoSelf() {
    if (!parent_) return;
    StChanges batch(parent_);
    parent_->Changed(kChangedChildren);
    for (Mark const& mark : marks_) mark.source->Set(kIsPrototype, std::string("true"));
    std::size_t const count = std::min(pasted_.size(), places_.size());
    // Placing a pasted note again is its entry, not a move: its container's action ran once.
    for (std::size_t i = 0; i < count; ++i)
        if (Node* note = pasted_[i])
            NodePosition(note).Reenter(parent_, elders_[i], places_[i].x, places_[i].y);
    for (std::size_t i = count; i-- > 0;)
        if (Node* note = pasted_[i]) note->Hide(false);
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        Node* note = pasted_[i];
        if (!note) continue;
        note->Select(!first);
        note->Changed(kChangedNode);
        first = false;
    }
}

void NodePasteAction::UndoSelf() {
    if (pasted_.empty()) return;
    if (elder_) elder_->Select();
    for (Node* note : pasted_)
        if (note) note->Hide(true);
    // The last mark first: a prototype marked twice gets back what it held before the first.
    for (auto it = marks_.rbegin(); it != marks_.rend(); ++it)
        Link::RestoreMark(it->source, it->before);
    if (parent_) parent_->Changed(kChangedChildren);
}

std::string NodePasteAction::ChooseName(Node const* note) const {
    if (!note) return std::string();
    std::string text = note->GetText();
    std::size_t const end = text.find_first_of(".?!\r\n");
    if (end != std::string::npos) {
        if (end <= kNameCut) {
            text.resize(end + 1);
        } else if (std::size_t const space = text.find(' ', kNameCut); space != std::string::npos) {
            text.resize(space + 1);
        } else {
            // Back to the first byte of the character that straddles the cut.
            std::size_t cut = kNameCut;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            text.resize(cut);
        }
    }
    return Parser::Trim(text);
}

NodeShiftAction::NodeShiftAction(Node* note, std::vector<Node*> moved)
    : NodeAction(nullptr, false), note_(note), moved_(std::move(moved)) {
    for (Node* each : moved_) {
        oldElders_.push_back(each->ElderBrother());
        positions_.push_back(NodePosition(each).GetPosition());
    }
}

void NodeShiftAction::PutBack(Node* container) const {
    if (!container) return;
    StChanges batch(container);
    // In order: an elder that comes back earlier in the list is in place by then. Going back is
    // no arrival: the container's actions do not run again.
    for (std::size_t i = 0; i < moved_.size(); ++i)
        NodePosition(moved_[i]).Enter(container, oldElders_[i], positions_[i].x, positions_[i].y);
}

namespace {

std::vector<Node*> ChildrenOf(Node const* note) {
    std::vector<Node*> children;
    for (Node* child = note ? note->Son() : nullptr; child; child = child->Brother())
        children.push_back(child);
    return children;
}

std::vector<Node*> YoungerSiblingsOf(Node const* note) {
    std::vector<Node*> siblings;
    for (Node* sibling = note ? note->Brother() : nullptr; sibling; sibling = sibling->Brother())
        siblings.push_back(sibling);
    return siblings;
}

}  // namespace

NodePromoteAction::NodePromoteAction(Node* note) : NodeShiftAction(note, ChildrenOf(note)) {}

std::unique_ptr<LAction> NodePromoteAction::Clone() const {
    return std::make_unique<NodePromoteAction>(*this);
}

void NodePromoteAction::RedoSelf() {
    if (!note_ || !note_->Father()) return;
    Node* parent = note_->Father();
    StChanges batch(parent);
    Node* elder = note_;
    for (Node* note : moved_) {
        NodePosition(note).DoMoveTo(parent, elder);
        elder = note;
    }
}

void NodePromoteAction::UndoSelf() { PutBack(note_); }

NodeDemoteAction::NodeDemoteAction(Node* note) : NodeShiftAction(note, YoungerSiblingsOf(note)) {}

std::unique_ptr<LAction> NodeDemoteAction::Clone() const {
    return std::make_unique<NodeDemoteAction>(*this);
}

void NodeDemoteAction::RedoSelf() {
    if (!note_) return;
    StChanges batch(note_);
    Node* elder = note_->YoungestSon();
    for (Node* note : moved_) {
        NodePosition(note).DoMoveTo(note_, elder);
        elder = note;
    }
}

void NodeDemoteAction::UndoSelf() {
    if (note_) PutBack(note_->Father());
}

}  // namespace plx
