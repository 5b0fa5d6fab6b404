#pragma once

// The map view's guides made of kibbitzers: one of each kind, 28 in all, asked in one fixed
// order by every service. Since a proposed position is handed from kibbitzer to kibbitzer, the
// last in the order among those that find a target decides each coordinate: the touching kinds
// over the edges, the edges over the intervals, and so on back to the aspect ratios, which never
// move a note. On a resize each kibbitzer that finds a target moves the released edge in turn,
// the aspect ratios first.
//
// During a resize each kibbitzer measures the note as the previous one left it: when one has
// changed the note's attributes, the record's frame is brought up to date from them before the
// next one reads it, so the edge opposite the dragged one stays where it was however many act.
//
// Installed by Install() as the guides every new map view makes. Main thread only.

#include <memory>
#include <vector>

#include "mapinteraction/Kibbitzer.h"
#include "mapview/PlxMapGuides.h"

namespace plx {

struct MapServices;

class AspectRatioKibbitzer;
class BottomAdornmentSpacingKibbitzer;
class BottomIntervalKibbitzer;
class BottomKibbitzer;
class BottomSpacingKibbitzer;
class BottomTouchingKibbitzer;
class HorizontalCenterKibbitzer;
class HorizontalSpacingKibbitzer;
class LeftAdornmentSpacingKibbitzer;
class LeftIntervalKibbitzer;
class LeftKibbitzer;
class LeftMidpointSpacingKibbitzer;
class LeftSpacingKibbitzer;
class LeftTouchingKibbitzer;
class PlxNodeQuadTree;
class RadiusKibbitzer;
class RightAdornmentSpacingKibbitzer;
class RightIntervalKibbitzer;
class RightKibbitzer;
class RightMidpointSpacingKibbitzer;
class RightSpacingKibbitzer;
class RightTouchingKibbitzer;
class TopAdornmentSpacingKibbitzer;
class TopIntervalKibbitzer;
class TopKibbitzer;
class TopSpacingKibbitzer;
class TopTouchingKibbitzer;
class VerticalCenterKibbitzer;

class PlxMapKibbitzers : public PlxMapGuides {
public:
    static constexpr std::size_t kKibbitzerCount = 28;

    explicit PlxMapKibbitzers(PlxMap& map);
    ~PlxMapKibbitzers() override;

    // Makes the guides of the services' map views these.
    static void Provide(MapServices& services);

    // Appends the kibbitzer to the order of every service.
    void RegisterKibbitzer(std::unique_ptr<Kibbitzer> kibbitzer);
    // Enabled, and the map view uses guides.
    bool UsingGuides() const;
    PlxNodeQuadTree* QuadTree() const;
    // Every kibbitzer's dragged record becomes this one.
    void SetDragging(LayoutInfo* info);
    void SetDebuggingBlock(Kibbitzer::DebugBlock const& block);

    void Draw(LayoutInfo* dragged, DC* dc) override;
    SPoint Snap(LayoutInfo* dragged, SPoint const& proposed) override;
    void SnapLeft(LayoutInfo* resized) override;
    void SnapRight(LayoutInfo* resized) override;
    void SnapTop(LayoutInfo* resized) override;
    void SnapBottom(LayoutInfo* resized) override;

    // In the order of every service.
    std::vector<Kibbitzer*> Kibbitzers() const;

    AspectRatioKibbitzer* SquareKibbitzer() const { return square_; }
    AspectRatioKibbitzer* GoldenKibbitzer() const { return golden_; }
    RadiusKibbitzer* GetRadiusKibbitzer() const { return radius_; }
    VerticalCenterKibbitzer* GetVerticalCenterKibbitzer() const { return verticalCenter_; }
    HorizontalCenterKibbitzer* GetHorizontalCenterKibbitzer() const { return horizontalCenter_; }
    HorizontalSpacingKibbitzer* GetHorizontalSpacingKibbitzer() const { return horizontalSpacing_; }
    RightSpacingKibbitzer* GetRightSpacingKibbitzer() const { return rightSpacing_; }
    LeftSpacingKibbitzer* GetLeftSpacingKibbitzer() const { return leftSpacing_; }
    BottomSpacingKibbitzer* GetBottomSpacingKibbitzer() const { return bottomSpacing_; }
    TopSpacingKibbitzer* GetTopSpacingKibbitzer() const { return topSpacing_; }
    RightMidpointSpacingKibbitzer* GetRightMidpointSpacingKibbitzer() const {
        return rightMidpoint_;
    }
    LeftMidpointSpacingKibbitzer* GetLeftMidpointSpacingKibbitzer() const { return leftMidpoint_; }
    RightAdornmentSpacingKibbitzer* GetRightAdornmentSpacingKibbitzer() const {
        return rightAdornment_;
    }
    LeftAdornmentSpacingKibbitzer* GetLeftAdornmentSpacingKibbitzer() const {
        return leftAdornment_;
    }
    BottomAdornmentSpacingKibbitzer* GetBottomAdornmentSpacingKibbitzer() const {
        return bottomAdornment_;
    }
    TopAdornmentSpacingKibbitzer* GetTopAdornmentSpacingKibbitzer() const { return topAdornment_; }
    LeftIntervalKibbitzer* GetLeftIntervalKibbitzer() const { return leftInterval_; }
    RightIntervalKibbitzer* GetRightIntervalKibbitzer() const { return rightInterval_; }
    TopIntervalKibbitzer* GetTopIntervalKibbitzer() const { return topInterval_; }
    BottomIntervalKibbitzer* GetBottomIntervalKibbitzer() const { return bottomInterval_; }
    RightKibbitzer* GetRightKibbitzer() const { return right_; }
    LeftKibbitzer* GetLeftKibbitzer() const { return left_; }
    BottomKibbitzer* GetBottomKibbitzer() const { return bottom_; }
    TopKibbitzer* GetTopKibbitzer() const { return top_; }
    RightTouchingKibbitzer* GetRightTouchingKibbitzer() const { return rightTouching_; }
    LeftTouchingKibbitzer* GetLeftTouchingKibbitzer() const { return leftTouching_; }
    BottomTouchingKibbitzer* GetBottomTouchingKibbitzer() const { return bottomTouching_; }
    TopTouchingKibbitzer* GetTopTouchingKibbitzer() const { return topTouching_; }

private:
    // Makes a kibbitzer for these guides and registers it.
    template <class Kind, class... Args>
    Kind* Add(Args&&... args);
    using Resize = void (Kibbitzer::*)();
    // Every kibbitzer in order resizes the released edge, each measuring the note as the one
    // before left it.
    void SnapEdge(LayoutInfo* resized, Resize resize);
    // The record's frame from the note's attributes, as the layout places it now.
    void Relay(LayoutInfo* info) const;

    std::vector<std::unique_ptr<Kibbitzer>> kibbitzers_;
    AspectRatioKibbitzer* square_ = nullptr;
    AspectRatioKibbitzer* golden_ = nullptr;
    RadiusKibbitzer* radius_ = nullptr;
    VerticalCenterKibbitzer* verticalCenter_ = nullptr;
    HorizontalCenterKibbitzer* horizontalCenter_ = nullptr;
    HorizontalSpacingKibbitzer* horizontalSpacing_ = nullptr;
    RightSpacingKibbitzer* rightSpacing_ = nullptr;
    LeftSpacingKibbitzer* leftSpacing_ = nullptr;
    BottomSpacingKibbitzer* bottomSpacing_ = nullptr;
    TopSpacingKibbitzer* topSpacing_ = nullptr;
    RightMidpointSpacingKibbitzer* rightMidpoint_ = nullptr;
    LeftMidpointSpacingKibbitzer* leftMidpoint_ = nullptr;
    RightAdornmentSpacingKibbitzer* rightAdornment_ = nullptr;
    LeftAdornmentSpacingKibbitzer* leftAdornment_ = nullptr;
    BottomAdornmentSpacingKibbitzer* bottomAdornment_ = nullptr;
    TopAdornmentSpacingKibbitzer* topAdornment_ = nullptr;
    LeftIntervalKibbitzer* leftInterval_ = nullptr;
    RightIntervalKibbitzer* rightInterval_ = nullptr;
    TopIntervalKibbitzer* topInterval_ = nullptr;
    BottomIntervalKibbitzer* bottomInterval_ = nullptr;
    RightKibbitzer* right_ = nullptr;
    LeftKibbitzer* left_ = nullptr;
    BottomKibbitzer* bottom_ = nullptr;
    TopKibbitzer* top_ = nullptr;
    RightTouchingKibbitzer* rightTouching_ = nullptr;
    LeftTouchingKibbitzer* leftTouching_ = nullptr;
    BottomTouchingKibbitzer* bottomTouching_ = nullptr;
    TopTouchingKibbitzer* topTouching_ = nullptr;
};

}  // namespace plx
