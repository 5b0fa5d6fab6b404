#include "model/NodePosition.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "attributes/Value.h"
#include "model/AdornmentList.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/StChanges.h"
#include "platform/core/Log.h"

namespace plx {

namespace {

// Gaps that placement leaves between notes, in map units.
constexpr double kGap = 0.5;
// A note that touches another lies this close to it, edge to edge.
constexpr double kTouchGrowth = 0.1;
constexpr double kTouchDistance = 0.125;
// AvoidCollision starts a new row once the point has moved this far right.
constexpr double kRowWidth = 100.0;
// FindAPlaceNear keeps to a row at least this wide.
constexpr double kLeastRowWidth = 20.0;
// NearbyPlace looks this far right of the note, in up to this many rows.
constexpr double kNearbyReach = 16.0;
constexpr int kNearbyRows = 9;
// No ordinary map holds a note this wide: ChoosePosition jumps past such a sibling at once
// instead of stepping across it.
constexpr double kFarAway = 10000.0;

NodePosition::DropHandler& InstalledDrop() {
    static NodePosition::DropHandler handler;
    return handler;
}

double Xpos(Node const* note) { return note->GetDouble("Xpos"); }
double Ypos(Node const* note) { return note->GetDouble("Ypos"); }
double Width(Node const* note) { return note->GetDouble("Width"); }
double Height(Node const* note) { return note->GetDouble("Height"); }

// A step that moves a coordinate to a new, finite place; the others would never end a search.
bool Moves(double from, double to) { return std::isfinite(to) && to != from; }

// The largest finite right edge among the parent's children other than the note.
std::optional<double> RightmostSiblingEdge(Node const* note) {
    Node const* father = note->Father();
    std::optional<double> rightmost;
    if (!father) return rightmost;
    for (Node const* child = father->Son(); child; child = child->Brother()) {
        if (child == note) continue;
        double const edge = Xpos(child) + Width(child);
        if (std::isfinite(edge) && (!rightmost || edge > *rightmost)) rightmost = edge;
    }
    return rightmost;
}

// Where a search that cannot end by its own rule stops: just right of the rightmost sibling, or
// where it is when there is none to go by.
double PastTheSiblings(Node const* note, double current) {
    std::optional<double> const rightmost = RightmostSiblingEdge(note);
    return rightmost ? *rightmost + kGap : current;
}

// A child of a container as AvoidCollision sees it, read once.
struct Box {
    double x, y, width, height;
};

// Reads the map geometry of many notes of one document under one hold of its model lock, each
// attribute looked up once and each value borrowed rather than copied.
class GeometryReader {
public:
    explicit GeometryReader(Node const* any)
        : hold_(any->Lock()),
          x_(any->GetAttribute("Xpos")),
          y_(any->GetAttribute("Ypos")),
          width_(any->GetAttribute("Width")),
          height_(any->GetAttribute("Height")) {}

    Box BoxOf(Node const* note) const {
        return {Number(note, x_), Number(note, y_), Number(note, width_), Number(note, height_)};
    }

private:
    static double Number(Node const* note, Attribute const* attribute) {
        Value const* value = attribute ? note->Get(attribute) : nullptr;
        return value ? value->AsDouble() : 0.0;
    }

    ModelHold hold_;
    Attribute const* x_;
    Attribute const* y_;
    Attribute const* width_;
    Attribute const* height_;
};

// The children AvoidCollision steers clear of; nothing when one of the container's notes that
// could be one is hidden, and the point is then left where it is.
std::optional<std::vector<Box>> ObstaclesIn(Node const* container, Node const* note,
                                            bool agentParent, GeometryReader const& reader) {
    std::vector<Box> boxes;
    Node const* original = note->GetOriginal();
    for (Node const* child = container->Son(); child; child = child->Brother()) {
        if (child->IsAdornment() || child->IsSeparator()) continue;
        if (child->IsHidden()) return std::nullopt;
        if (child == note) continue;
        // An agent shows one alias per original: the note's other aliases are no obstacle.
        if (agentParent && child->GetOriginal() == original) continue;
        boxes.push_back(reader.BoxOf(child));
    }
    return boxes;
}

}  // namespace

bool NodePosition::CanReceiveChildren() const { return note_->CanReceiveChildren(); }

// --- Geometry ---

void NodePosition::GetPosition(double& x, double& y) const {
    x = GetDouble("Xpos");
    y = GetDouble("Ypos");
}

SPoint NodePosition::GetPosition() const { return {Xpos(note_), Ypos(note_)}; }
double NodePosition::GetWidth() const { return GetDouble("Width"); }
double NodePosition::GetHeight() const { return GetDouble("Height"); }
double NodePosition::RightEdge() const { return Xpos(note_) + Width(note_); }

SRect NodePosition::MapRect() const {
    SPoint const p = GetPosition();
    return SRect(p, p + SPoint(GetWidth(), GetHeight()));
}

void NodePosition::SetPosition(double x, double y) {
    SetDouble("Xpos", x);
    SetDouble("Ypos", y);
}

void NodePosition::SetPosition(SPoint const& point) { SetPosition(point.x, point.y); }

void NodePosition::SetSize(double width, double height) {
    SetDouble("Width", width);
    SetDouble("Height", height);
}

bool NodePosition::HitBy(SPoint const& p) const {
    double const top = Ypos(note_);
    return Xpos(note_) <= p.x && p.x <= RightEdge() && top <= p.y && p.y <= top + Height(note_);
}

uint32_t NodePosition::SiblingOrder() const { return 1 + note_->CountElderSiblings(); }

bool NodePosition::FatherIsAgent() const {
    Node const* father = Father();
    return father && father->IsAgent();
}

void NodePosition::GetMapBounds(double& minX, double& minY, double& maxX, double& maxY) const {
    minX = minY = maxX = maxY = 0;
    bool first = true;
    for (Node const* child = Son(); child; child = child->Brother()) {
        double const x = Xpos(child);
        double const y = Ypos(child);
        if (first) {
            minX = maxX = x;
            minY = maxY = y;
            first = false;
            continue;
        }
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
}

// --- Neighbours and order ---

bool NodePosition::IsTouching(Node const* other) const {
    if (!other || note_->IsAdornment() || other->IsAdornment()) return false;
    SRect mine = MapRect();
    SRect theirs = NodePosition(other).MapRect();
    SRect grownMine = mine;
    SRect grownTheirs = theirs;
    grownMine.Inflate(kTouchGrowth, kTouchGrowth);
    grownTheirs.Inflate(kTouchGrowth, kTouchGrowth);
    if (!grownMine.Overlaps(grownTheirs)) return false;
    return std::abs(mine.Top() - theirs.Bottom()) < kTouchDistance ||
           std::abs(mine.Bottom() - theirs.Top()) < kTouchDistance ||
           std::abs(mine.Right() - theirs.Left()) < kTouchDistance ||
           std::abs(mine.Left() - theirs.Right()) < kTouchDistance;
}

bool NodePosition::OverlapsSiblings() const {
    Node const* father = Father();
    if (!father) return false;
    SRect const mine = MapRect();
    for (Node const* child = father->Son(); child; child = child->Brother()) {
        if (child == note_ || child->IsAdornment() || child->IsSeparator() || child->IsHidden())
            continue;
        if (mine.Overlaps(NodePosition(child).MapRect())) return true;
    }
    return false;
}

Node* NodePosition::SiblingAt(SRect const& rect) const {
    Node const* father = Father();
    if (!father) return nullptr;
    for (Node* child = father->Son(); child; child = child->Brother())
        if (NodePosition(child).MapRect().Overlaps(rect)) return child;
    return nullptr;
}

int NodePosition::ComparePosition(double x, double y) const {
    double const top = Ypos(note_);
    if (y > top) return 1;
    if (y < top) return -1;
    double const left = Xpos(note_);
    if (x > left) return 1;
    if (x < left) return -1;
    return 0;
}

bool NodePosition::IsBefore(double x, double y) const { return ComparePosition(x, y) >= 0; }

bool NodePosition::IsBefore(Node const* other) const {
    if (!other) return false;
    SPoint const theirs = NodePosition(other).GetPosition();
    int const order = ComparePosition(theirs.x, theirs.y);
    if (order != 0) return order > 0;
    return note_->GetID().Compare(other->GetID()) < 0;
}

Node* NodePosition::PreceedsInMap(Node const* moving, double x, double y) const {
    if (moving && moving->Father() == note_) return moving->ElderBrother();
    Node* last = nullptr;
    for (Node* child = Son(); child; child = child->Brother()) {
        if (child != moving && !NodePosition(child).IsBefore(x, y)) break;
        last = child;
    }
    if (last && last == moving) return last->ElderBrother();
    return last;
}

// --- Placement ---

void NodePosition::ChoosePosition() {
    for (;;) {
        Node const* father = Father();
        if (!father) return;
        SRect const mine = MapRect();
        Node const* blocking = nullptr;
        for (Node const* child = father->Son(); child && !blocking; child = child->Brother()) {
            if (child == note_ || child->IsAdornment() || child->IsSeparator() || child->IsHidden())
                continue;
            if (mine.Overlaps(NodePosition(child).MapRect())) blocking = child;
        }
        if (!blocking) return;
        double const x = Xpos(note_);
        double const edge = NodePosition(blocking).RightEdge();
        // Overlapping a sibling whose right edge is not past the note means numbers beyond
        // placing (infinite or NaN); so does a step of 1.0 that does not move the note.
        if (!(x < edge) || !std::isfinite(edge) || !Moves(x, x + 1.0)) {
            SetDouble("Xpos", PastTheSiblings(note_, x));
            return;
        }
        double const step = edge - x > kFarAway ? std::ceil(edge - x) : 1.0;
        SetDouble("Xpos", x + step);
    }
}

void NodePosition::ChoosePositionNear(double& x, double& y) const {
    double nx = Xpos(note_) + GetWidth() + kGap;
    double ny = Ypos(note_);
    Node const* father = Father();
    Node const* child = father ? father->Son() : nullptr;
    while (child) {
        if (Xpos(child) == nx && Ypos(child) == ny) {
            if (!Moves(nx, nx + kGap) || !Moves(ny, ny + kGap)) {
                nx = PastTheSiblings(note_, nx);
                break;
            }
            nx += kGap;
            ny += kGap;
            child = father->Son();
            continue;
        }
        child = child->Brother();
    }
    x = nx;
    y = ny;
}

void NodePosition::AvoidCollision(Node const* container, SPoint& p) const {
    if (!container || note_->IsHidden()) return;
    GeometryReader const reader(container);
    std::optional<std::vector<Box>> const obstacles =
        ObstaclesIn(container, note_, FatherIsAgent(), reader);
    if (!obstacles) return;
    // The note may still belong to another document: its own size is read by name.
    double const w = Width(note_);
    double const h = Height(note_);
    double bottom = p.y;
    for (Box const& box : *obstacles) {
        double const lower = box.y + box.height;
        if (lower > bottom) bottom = lower;
    }
    // Each collision moves x strictly right to a child's edge, and the new row lies below every
    // child: the scan ends whatever the numbers.
    double x = p.x;
    std::size_t i = 0;
    while (i < obstacles->size()) {
        Box const& c = (*obstacles)[i];
        bool const collides =
            c.y <= p.y + h && p.y < c.y + c.height && c.x <= x + w && x < c.x + c.width;
        if (!collides) {
            ++i;
            continue;
        }
        x = c.width <= 0 ? c.x + kGap : c.x + c.width + kGap;
        if (x > p.x + kRowWidth) {
            p.y = bottom;
            x = p.x;
        }
        i = 0;
    }
    p.x = x;
}

void NodePosition::FindAPlaceNear(Node const* elder, Node const* younger, SPoint& p) const {
    if (!elder && !younger) {
        p = SPoint(0, 0);
        return;
    }
    if (!elder) {
        p = SPoint(Xpos(younger) - (GetWidth() + kGap), Ypos(younger));
        return;
    }
    SPoint const rightOfElder(Xpos(elder) + NodePosition(elder).GetWidth() + kGap, Ypos(elder));
    if (younger) {
        double const youngerX = Xpos(younger);
        double const elderX = Xpos(elder);
        if (youngerX > elderX)
            p = SPoint((elderX + youngerX) * 0.5, (Ypos(elder) + Ypos(younger)) * 0.5);
        else
            p = rightOfElder;
        return;
    }
    p = rightOfElder;
    double minX, minY, maxX, maxY;
    NodePosition(elder->Father()).GetMapBounds(minX, minY, maxX, maxY);
    double const limit = std::max(maxX, minX + kLeastRowWidth);
    if (p.x >= limit) p = SPoint(minX, maxY + kGap + GetHeight());
}

void NodePosition::CalculateMapPosition(Node const* newFather, Node const* elder,
                                        Node const* younger, SPoint& p) const {
    if (!elder && !younger) {
        p = SPoint(0, 0);
        return;
    }
    // Callers pass the note's position when a move within its container should keep it.
    if (!newFather || newFather == Father()) return;
    SPoint q = GetPosition();
    FindAPlaceNear(elder, younger, q);
    AvoidCollision(newFather, q);
    p = q;
}

SPoint NodePosition::NearbyPlace() const {
    SRect const own = MapRect();
    double const width = Width(note_);
    double const height = Height(note_);
    double const reach = own.Left() + kNearbyReach;
    // The first row starts right of the note; each later one at the note's left, a row lower.
    for (int row = -1; row < kNearbyRows; ++row) {
        SRect r = own;
        if (row < 0)
            r.Offset(width + kGap, 0);
        else
            r.Offset(0, row * (height + kGap));
        Node const* n = note_;
        do {
            Node const* s = SiblingAt(r);
            if (!s) return r.TopLeft();
            double const left = r.Left();
            r.Offset(Width(n) + kGap, 0);
            if (!Moves(left, r.Left())) return SPoint(PastTheSiblings(note_, left), own.Top());
            n = s;
        } while (r.Left() < reach);
    }
    return SPoint(0, 0);
}

// --- Moving ---

void NodePosition::DoMoveTo(Node* newFather, Node* elder) {
    Node const* younger = elder ? elder->Brother() : nullptr;
    SPoint p(0, 0);
    CalculateMapPosition(newFather, elder, younger, p);
    DoMoveToInternal(newFather, elder, p.x, p.y);
}

void NodePosition::DoMoveTo(Node* newFather, double x, double y) {
    DoMoveToInternal(newFather, ElderBrother(), x, y);
}

void NodePosition::DoMoveToInternal(Node* newFather, Node* elder, double x, double y) {
    Place(newFather, elder, x, y, Hooks::kRun);
}

void NodePosition::Enter(Node* father, Node* elder, double x, double y) {
    Place(father, elder, x, y, Hooks::kSkip);
}

void NodePosition::EnterUnplaced(Node* father, Node* elder) {
    Place(father, elder, 0, 0, Hooks::kSkip, Placing::kUnplaced);
}

void NodePosition::Reenter(Node* father, Node* elder, double x, double y) {
    bool const hiddenElder =
        elder && elder != note_ && elder->IsHidden() && father && elder->Father() == father;
    Enter(father, hiddenElder ? nullptr : elder, x, y);
    if (hiddenElder && Valid() && note_->Father() == father) elder->AddBrother(note_);
}

void NodePosition::Place(Node* newFather, Node* elder, double x, double y, Hooks hooks,
                         Placing placing) {
    if (!newFather || Invalid()) return;
    Node* const note = note_;
    // A note inside itself would cut its subtree off the tree. A note without sons can only be
    // its own father: the walk up from a deep father is spared for every note made.
    if (newFather == note || (note->Son() && newFather->IsDescendedFrom(note))) return;
    if (elder && (!elder->IsValid() || elder->IsHidden())) {
        elder = nullptr;
    } else if (elder && elder->Father() != newFather) {
        platform::Log::Write("Invalid elder moving " + note->Name());
        elder = nullptr;
    }
    StChanges batch(note);
    Node* const oldElder = note->ElderBrother();
    if (hooks == Hooks::kRun) AboutToMove(newFather, elder, x, y);
    Node* const oldFather = note->Father();
    bool containerChanged = false;
    if (note->GetHypertext() != newFather->GetHypertext()) {
        // A note from another document starts afresh there: no container's on-add runs.
        if (oldFather) oldFather->Changed(kChangedChildren);
        note->SetHypertext(newFather->GetHypertext());
    } else if (oldFather != newFather) {
        if (oldFather) oldFather->Changed(kChangedChildren);
        containerChanged = true;
    }
    double x0 = x;
    double y0 = y;
    if (placing == Placing::kAt) {
        GetPosition(x0, y0);
        SetPosition(x, y);
    }
    if (elder)
        elder->AddBrother(note);
    else
        newFather->AddFirstSon(note);
    if (hooks == Hooks::kRun) JustMoved(containerChanged, NodeVector(note->OldAdornments()));
    bool const reordered = oldElder != elder || containerChanged;
    if (reordered) newFather->Changed(kChangedChildren);
    if (reordered || x != x0 || y != y0) note->Changed(kChangedNode);
}

bool NodePosition::AboutToMove(Node*, Node*, double, double) { return true; }

bool NodePosition::JustMoved(bool changedContainer, NodeVector const& oldAdornments) {
    NodeActions actions(note_);
    if (changedContainer) actions.OnAdd(Father());
    actions.OnAdornments(oldAdornments);
    return true;
}

void NodePosition::RememberOldAdornments() {
    if (Valid()) note_->SetOldAdornments(AdornmentList(note_).OnAdornments());
}

void NodePosition::ClearOldAdornments() {
    if (Valid()) note_->SetOldAdornments(NodeVector());
}

void NodePosition::InstallDropHandler(DropHandler handler) { InstalledDrop() = std::move(handler); }

// The dragged note and its bundle go as one drop: a move, or copies or aliases of the bundle.
void NodePosition::Dropped(Drop drop, NodeVector const& bundle, Node* newFather, Node* elder,
                           std::optional<SPoint> at) {
    if (!note_->CanEdit()) return;
    DropHandler const& handler = InstalledDrop();
    if (!handler) return;
    handler(drop, note_, bundle, newFather, elder, at);
}

void NodePosition::MoveTo(Node* newFather, Node* elder, double x, double y, Drop drop,
                          NodeVector const& bundle) {
    Dropped(drop, bundle, newFather, elder, SPoint(x, y));
}

void NodePosition::MoveTo(Node* newFather, double x, double y, Drop drop,
                          NodeVector const& bundle) {
    // A note that moves out to its grandparent lands just after its old parent.
    Node* father = Father();
    Node* elder = father && newFather && father->Father() == newFather ? father : ElderBrother();
    MoveTo(newFather, elder, x, y, drop, bundle);
}

void NodePosition::MoveTo(Node* newFather, Node* elder, Drop drop, NodeVector const& bundle) {
    Dropped(drop, bundle, newFather, elder, std::nullopt);
}

}  // namespace plx
