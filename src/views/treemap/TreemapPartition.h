#pragma once

// Lays out one list of sibling notes in one rectangle as an ordered pivot treemap: the note in the
// middle of the list is the pivot; the notes before it take a strip of their own; the pivot heads
// a second strip with as many of the following notes as keep it nearest to a rectangle 0.6 times
// as high as wide; the rest take a third strip. Each strip is then laid out the same way, and each
// note's own children inside its rectangle, below a title strip, down the whole tree. Areas follow
// the records' treemap weights, and the notes keep their order.
//
// A strip whose notes all weigh 0 gives them rectangles without area at the strip's origin; no
// frame is ever other than finite.
//
// Each list's weights are looked up once, and each stretch's notes after its pivot are summed
// once, so that a strip's weight is a sum read or a difference of two: trying every size of the
// pivot's strip costs as much as the stretch is long, not its square.
//
// Partitions are short-lived values made for one layout pass; the records they write are the
// holder's. Main thread only.

#include <cstddef>
#include <vector>

#include "graphics/SRect.h"
#include "model/NodeVector.h"

namespace plx {

class LayoutHolder;
class LayoutInfo;
class Node;
class PlxMapItemHolder;

class TreemapPartition {
public:
    static constexpr double kDefaultIndent = 4.0;
    // The strip above a container's children that its title takes.
    static constexpr double kTitleHeight = 12.0;
    // A container this narrow or this low shows no children.
    static constexpr double kNarrowest = 8.0;
    static constexpr double kLowest = 20.0;

    // How the strips' weights are found for each trial: from running sums of the notes after the
    // pivot, or by adding each strip's weights again. The second is the plain form, kept as the
    // reference and taken when the sums overflow (two infinite sums have no difference). The
    // left and centre weights are the same sums either way; the right strip's may differ in its
    // last bits, and with it the total that the shares divide by.
    enum class Weighing { kRunningSums, kAddedEachTrial };

    explicit TreemapPartition(LayoutHolder& holder);
    virtual ~TreemapPartition();

    void SetIndent(double indent) { indent_ = indent; }
    double Indent() const { return indent_; }
    void SetView(PlxMapItemHolder* view) { view_ = view; }
    // For this partition and the children's below it.
    void SetWeighing(Weighing weighing) { weighing_ = weighing; }

    // The note's frame, and its children inside it, inset by the indent and below the title.
    void RecordFrame(Node* note, SRect const& rect);
    // The notes, in order, over the rectangle.
    void Partition(NodeVector const& list, SRect const& rect);
    // The note's children the treemap shows.
    static NodeVector Kids(LayoutInfo const* info);

    // The pivot's index in a list of n notes: (n - 1) / 2.
    static int IndexOfPivot(int n) { return n > 0 ? (n - 1) / 2 : 0; }

private:
    // One stretch [begin, end) of the list split around its pivot: the notes before the pivot
    // take the left strip, the pivot and the notes up to `right` the centre strip, the rest the
    // right strip; with the rectangles of the last trial.
    struct Split {
        std::size_t begin = 0;
        std::size_t pivot = 0;
        std::size_t right = 0;
        std::size_t end = 0;
        SRect leftRect;
        SRect centreRect;
        SRect rightRect;
        SRect pivotRect;
    };
    // The stretch's total weight (1 where it weighs nothing) and the left and centre shares.
    struct Shares {
        double total = 1.0;
        double left = 0;
        double centre = 0;
    };

    void Allocate(std::size_t begin, std::size_t end, SRect const& rect);
    void TrialAllocation(Split& split, SRect const& rect) const;
    // The two special shapes; false when the split is not of their kind.
    bool TwoNodes(Split& split, SRect const& rect) const;
    bool ThreeNodes(Split& split, SRect const& rect) const;
    // How far the pivot's rectangle is from 0.6 times as high as wide; smaller is better.
    static double AspectRatioOfPivot(Split const& split);
    Shares SharesOf(Split const& split) const;
    double WeightOf(Node const* note) const;
    // The weight of the notes [from, to).
    double SumOf(std::size_t from, std::size_t to) const;
    double LeftWeight(Split const&) const { return leftWeight_; }
    double CenterWeight(Split const& split) const {
        return weights_[split.pivot] + SumOf(split.pivot + 1, split.right);
    }
    double RightWeight(Split const& split) const { return SumOf(split.right, split.end); }

    NodeVector list_;
    // Each note's weight; while a stretch is split, its left strip's weight and the sums of the
    // weights from sumsBegin_ (just after the pivot) up to each later note.
    std::vector<double> weights_;
    double leftWeight_ = 0;
    std::vector<double> sums_;
    std::size_t sumsBegin_ = 0;
    Weighing weighing_ = Weighing::kRunningSums;
    bool useSums_ = false;
    double indent_ = kDefaultIndent;
    PlxMapItemHolder* view_ = nullptr;
    LayoutHolder& holder_;
};

}  // namespace plx
