/*
 * Places notes in rows inside an adornment. Do reads the adornment's geometry, sorts, works out a
 * target for each valid note, and only then writes positions through Place. Targets match notes by
 * index, so the order must not change between the two loops.
 */
#include "model/AdornmentValet.h"

#include <algorithm>
#include <vector>

#include "model/AttributeValueComparator.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"

namespace plx {

namespace {

// The title band: the label's line plus padding, and a subtitle line when there is one.
constexpr double kBandLineFactor = 1.2;
constexpr double kBandPadding = 18.0;
constexpr double kPointsPerUnit = 32.0;

}  // namespace

AdornmentValet::AdornmentValet(Node* adornment, NodeVector const& notes)
    : adornment_(adornment), notes_(notes) {}

double AdornmentValet::TitleBand() const {
    NodeFacade const facade(adornment_);
    double const text = NodeLook(adornment_).MapTextSize();
    // A text size of 10 gives 10 * 1.2 + 18 = 30 points, or 30 / 32 = 0.9375 units; a subtitle
    // adds another 10 points, making 1.25.
    double band = text * kBandLineFactor + kBandPadding;
    if (!facade.GetString("Subtitle").empty()) band += text;
    return band / kPointsPerUnit;
}

void AdornmentValet::Sort() {
    NodeActions const actions(adornment_);
    // Without a usable sort the notes keep the order they were given in.
    if (!actions.CanSort()) return;
    std::unique_ptr<AttributeValueComparator> comparator = actions.Comparator();
    if (!comparator) return;
    std::vector<Node*> sorted(notes_.begin(), notes_.end());
    std::sort(sorted.begin(), sorted.end(),
              [&comparator](Node const* a, Node const* b) { return (*comparator)(a, b); });
    NodeVector result;
    for (Node* note : sorted) result.push_back(note);
    notes_ = result;
}

void AdornmentValet::Place(Node* note, double x, double y) {
    NodeFacade facade(note);
    if (facade.Invalid()) return;
    facade.SetDouble("Xpos", x);
    facade.SetDouble("Ypos", y);
}

void AdornmentValet::Do() {
    NodeFacade const facade(adornment_);
    origin_ = SPoint(facade.GetDouble("Xpos"), facade.GetDouble("Ypos"));
    width_ = facade.GetDouble("Width");
    height_ = facade.GetDouble("Height");
    Sort();
    std::vector<SPoint> targets(notes_.size(), origin_);
    double const left = origin_.x + kGap;
    double const right = origin_.x + width_ - kGap;
    double const bottom = origin_.y + height_;
    double x = left;
    double y = origin_.y + TitleBand();
    double nextRow = y;
    double cascade = 0;
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        NodeFacade const note(notes_.at(i));
        if (note.Invalid()) continue;
        double const w = note.GetDouble("Width");
        double const h = note.GetDouble("Height");
        // A note at the row's start is not wrapped, so one wider than the row still gets a place.
        // With left 0.5 and right 4.5, a first note 2 wide moves x to 3; a second would end at 5
        // and wraps.
        if (x > left && x + w > right) {
            x = left;
            y = nextRow;
        }
        targets[i] = SPoint(x, y);
        // The note reaching lowest sets where the next row begins, so rows do not overlap.
        nextRow = std::max(nextRow, y + h + kGap);
        x += w + kGap;
        if (x >= right) {
            x = left;
            y = nextRow;
        }
        if (y >= bottom) {
            // The first cascaded note lies 0.5 right of and 1.0 below the origin, the next at 0.6
            // and 1.1.
            targets[i] = SPoint(origin_.x + kGap + cascade, origin_.y + 1.0 + cascade);
            cascade += kCascadeStep;
        }
    }
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        if (NodeFacade(notes_.at(i)).Invalid()) continue;
        Place(notes_.at(i), targets[i].x, targets[i].y);
    }
}

}  // namespace plx
