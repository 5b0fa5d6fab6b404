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
// Partitions are short-lived values made for one layout pass; the records they write are the
// holder's. Main thread only.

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

    explicit TreemapPartition(LayoutHolder& holder);
    virtual ~TreemapPartition();

    void SetIndent(double indent) { indent_ = indent; }
    double Indent() const { return indent_; }
    void SetView(PlxMapItemHolder* view) { view_ = view; }

    // The note's frame, and its children inside it, inset by the indent and below the title.
    void RecordFrame(Node* note, SRect const& rect);
    // The notes, in order, over the rectangle.
    void Partition(NodeVector const& list, SRect const& rect);
    // The note's children the treemap shows.
    static NodeVector Kids(LayoutInfo const* info);

    // What the trial allocations left, for tests.
    Node* Pivot() const { return pivot_; }
    NodeVector const& LeftList() const { return left_; }
    NodeVector const& CenterList() const { return centre_; }
    NodeVector const& RightList() const { return right_; }
    SRect const& LeftRect() const { return leftRect_; }
    SRect const& CenterRect() const { return centreRect_; }
    SRect const& RightRect() const { return rightRect_; }
    SRect const& PivotRect() const { return pivotRect_; }

    // The pivot's index in a list of n notes: (n - 1) / 2.
    static int IndexOfPivot(int n) { return n > 0 ? (n - 1) / 2 : 0; }
    // Splits the list around its pivot: the notes before it left, the rest in the pivot's strip.
    void InitialPartition(NodeVector const& list);
    void AllocateRegions(SRect const& rect);
    void TrialAllocation(SRect const& rect);
    bool MoveNodeToRight();
    bool MoveNodeToLeft();
    // How far the pivot's rectangle is from 0.6 times as high as wide; smaller is better.
    double AspectRatioOfPivot() const;
    double LeftWeight() const;
    double CenterWeight() const;
    double RightWeight() const;

private:
    // The lists' total weight (1 where they weigh nothing) and the left and centre shares of it.
    struct Shares {
        double total = 1.0;
        double left = 0;
        double centre = 0;
    };
    Shares ListShares() const;
    // The two special shapes; false when the lists are not of their kind.
    bool TwoNodes(SRect const& rect);
    bool ThreeNodes(SRect const& rect);
    double WeightOf(Node const* note) const;
    double SumOf(NodeVector const& list) const;

    NodeVector left_;
    Node* pivot_ = nullptr;
    NodeVector centre_;
    NodeVector right_;
    double indent_ = kDefaultIndent;
    PlxMapItemHolder* view_ = nullptr;
    SRect leftRect_;
    SRect centreRect_;
    SRect rightRect_;
    SRect pivotRect_;
    LayoutHolder& holder_;
};

}  // namespace plx
