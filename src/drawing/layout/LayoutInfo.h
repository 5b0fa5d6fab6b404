#pragma once

// The layout record of one note in one view: where its item sits, how it is scaled, whether it is
// visible, expanded, highlighted or dragged, which part the mouse tracks, its cached title
// measures and text style, its treemap weights and its outline cells. A record is a facade of its
// note, so it answers every question of the facade for it; it never owns the note.
//
// Each view's layout map (LayoutMap) makes and owns its records; where a view has none for a note
// it hands out the shared null record (NullObject), whose queries are neutral and whose setters do
// nothing, so no caller tests for a missing record. Ask IsValid before using the note.
//
// Ownership. The record shares its item controller with the recycling pool (shared_ptr); when it
// lets go of one (another controller, removal, destruction) it tells the controller so with the
// null record, so a recycled controller never points to a deleted record. It points to its host
// view (PlxMapView) without owning it, owns its cached text style, and shares its column views.
// A copy takes every field but the style and the column views, and tells the controller nothing.
//
// Main thread only: records are made, changed and read by the layout and drawing passes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "graphics/SFont.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"

namespace plx {

namespace platform {
class IAnimator;
class Image;
class Responder;
}  // namespace platform

class IColumnView;
class IItemController;
class IItemView;
class IPopover;
class PStyle;
class PlxMapView;
struct PlatformFont;

// The part of a note's item under the mouse; 0 is none.
using PlxPartCode = std::int32_t;

// The measures of a note's title, kept until something changes them.
class PlxCachedTitleMeasurement {
public:
    virtual ~PlxCachedTitleMeasurement() = default;
    virtual void Reset() { titleHeight = cachedTitleWidth = subtitleHeight = 0; }

    double titleHeight = 0;
    double cachedTitleWidth = 0;
    double subtitleHeight = 0;
};

// A note's place in a treemap: its weight, its share of its siblings' total, its colour value.
struct TreemapInfo {
    double rawWeight = 0;
    double weight = 0;
    double colorValue = 0;
};

// A note drawn inside its container's item, at the container's interior scale, with no item view
// of its own.
enum class DrawnInside { kNo, kYes };

class LayoutInfo : public NodeFacade {
public:
    LayoutInfo();
    explicit LayoutInfo(Node const* note, DrawnInside inside = DrawnInside::kNo);
    LayoutInfo(LayoutInfo const& other);
    LayoutInfo& operator=(LayoutInfo const&) = delete;
    ~LayoutInfo() override;

    // The shared null record: made on first use and never destroyed.
    static LayoutInfo* NullObject();

    // --- The facade's answers that a record changes. ---
    void ToggleBoolean(std::string const& name) override;
    void Remove(std::string const& name) override;
    std::string Name() const override;
    // The name as the map lays it out and draws it: a very long one cut short
    // (drawing/paint/ShownText.h).
    std::string DisplayName() const override;
    bool IsContainer() const override;
    bool IsRoot() const override;
    bool IsDescendedFrom(Node const* ancestor) const override;
    bool CanReceiveChildren() const override;
    bool IsSticky() const override;

    // --- The item view, through the controller. ---
    virtual IItemView* View() const;
    virtual platform::IAnimator* ViewAnimator() const;
    virtual IItemView* GetNSView() const;
    virtual void Reinstall();
    virtual void BringToFront();
    virtual NodeLook Look() const;
    virtual void Edited();

    // --- The note. ---
    virtual bool IsValid() const;
    bool IsInvalid() const { return !IsValid(); }
    virtual bool IsDivider() const;
    virtual platform::Image const* GetPicture() const;
    virtual double ScaledBorder() const;
    virtual std::string GetShortString(std::string const& name) const;
    virtual bool AllChildrenAreAdornments() const;
    virtual std::string GetDefaultValueOf(std::string const& name) const;
    virtual bool GetDefaultAsBoolean(std::string const& name) const;
    virtual bool NeedsView() const;
    // Asks the cache for what deciding on a view reads (the frame and the flags), ahead of use.
    void Prefetch() const;
    virtual bool CanLink() const;
    virtual bool IsTransparent(std::string const& name) const;
    virtual bool IsAutomatic(std::string const& name) const;
    virtual bool IsRectangular() const;
    virtual bool CanHaveSummaryTable() const;
    virtual double MapBodyFontSize() const;
    virtual double OutlineTextSize(double base) const;
    virtual double Opacity() const;
    virtual bool IsSelected() const;
    virtual void Select();
    virtual void Select(bool extend);
    virtual void ToggleSelection();
    virtual std::string DebugName() const;
    virtual bool IsUntitled() const;
    virtual std::string HoverTitle() const;

    // --- Scale and fonts. ---
    // The host view's scale (32 without one); 1 at the standard scale.
    virtual float Scale() const;
    virtual float ScaleFactor() const;
    virtual void MoveBy(SPoint const& d);
    virtual SPoint GetPosition() const;
    virtual std::shared_ptr<PlatformFont const> GetSubtitleFont() const;
    // The subtitle's font at a size already worked out (SubtitleTextSize's answer).
    virtual std::shared_ptr<PlatformFont const> SubtitleFontOfSize(double size) const;
    virtual std::shared_ptr<PlatformFont const> GetCaptionFont() const;
    virtual std::shared_ptr<PlatformFont const> TextFont() const;
    virtual SFont NameFont() const;
    virtual SFont OutlineFont(double base) const;
    virtual bool OpaqueAdornments() const;
    // 1 centred, -1 right, 0 otherwise.
    virtual int GetNameAlignment() const;
    virtual double SubtitleTextSize() const;
    virtual double CaptionTextSize() const;
    virtual PColor TrackingColor() const;
    virtual PColor GuideColor() const;
    virtual bool Neighborhood() const;
    virtual void SetNeighborhood(bool inside);
    virtual void DiscardStyleCache();

    // --- Messages to the controller. ---
    virtual void NeedsDisplay();
    virtual void EditName();
    virtual void UpdateView();
    virtual void AdjustView();
    virtual std::shared_ptr<IItemController> GetController() const;
    virtual void SetController(std::shared_ptr<IItemController> controller);
    // The host view the record's item is in; none until the item view manager sets it.
    virtual PlxMapView* GetMapView() const;
    virtual void SetMapView(PlxMapView* view);
    virtual void ShowPopover(IPopover& popover);
    virtual void DoPrototypeMenu(platform::Responder* sender);
    // Whether some note of the document has a prototype or is marked as one; the document keeps
    // the answer until a change can alter it.
    virtual bool UsingPrototypes() const;
    virtual void CancelEditing();
    virtual bool Installed() const;
    virtual void Installed(bool flag);
    virtual NodeVector GetSelectedCells() const;

    // --- Fields. ---
    virtual double TextSize() const;
    virtual void SetTextSize(double size);
    virtual void CacheTextSize(double size);
    virtual bool Visible() const;
    virtual void SetVisible(bool flag);
    virtual bool InUse() const;
    virtual void SetInUse(bool flag);
    virtual bool Inside() const;
    virtual void SetInside(bool flag);
    virtual SRect Frame() const;
    virtual SRect Bounds() const;
    virtual void WillResize();
    virtual void DidResize();
    virtual SRect BodyFrame() const;
    virtual SRect MapRect() const;
    virtual void SetFrame(SRect const& frame);
    virtual void OffsetFrame(double dx, double dy);
    virtual void SetFrameWidth(double width);
    virtual void SetFrameHeight(double height);
    virtual bool Expanded() const;
    virtual void SetExpanded(bool flag);
    virtual bool Highlight() const;
    virtual void SetHighlight(bool flag);
    virtual bool CheckboxHighlight() const;
    virtual void SetCheckboxHighlight(bool flag);
    virtual bool NewlyCreated() const;
    virtual void NewlyCreated(bool flag);
    virtual TreemapInfo const& Treemap() const;
    virtual TreemapInfo& Treemap();
    virtual void TreemapWeight(double share);
    virtual double TreemapWeight() const;
    virtual PlxPartCode HighlightedPart() const;
    virtual void SetHighlightedPart(PlxPartCode part);
    // Truncated toward zero; saturated at the ends of the range, NaN giving 0.
    virtual std::int32_t XPos() const;
    virtual std::int32_t YPos() const;
    virtual void SetPosition(int x, int y);
    virtual PlxPartCode Tracking() const;
    virtual void SetTracking(PlxPartCode part);
    virtual bool Linkable() const;
    virtual void SetLinkable(bool flag);
    virtual bool DragHighlight() const;
    virtual void SetDragHighlight(bool flag);
    virtual PStyle* Style() const;
    virtual bool HasStyle() const;
    virtual void SetStyle(std::unique_ptr<PStyle> style);
    virtual double TitleHeight() const;
    virtual void SetTitleHeight(double height);
    virtual double SubtitleHeight() const;
    virtual void SetSubtitleHeight(double height);
    virtual double CachedTitleWidth() const;
    virtual void CachedTitleWidth(double width);
    virtual void ResetTitleCache();
    // Heights of texts the record's title and subtitle were laid out to, with what each was
    // measured for: the item view's fields and its painter lay them out at two widths, and the
    // same text in the same font and width measures the same. Kept once a subtitle is measured.
    struct TextMeasure {
        std::string fontName;
        float size = 0;
        std::string text;
        double width = 0;
        double height = 0;
    };
    static constexpr std::size_t kKeptMeasures = 4;
    bool KeepsMeasures() const { return measures_ != nullptr; }
    // Null when no such measure is kept.
    TextMeasure const* FindMeasure(std::string const& fontName, float size, std::string const& text,
                                   double width) const;
    // Kept in place of the oldest once kKeptMeasures are.
    void KeepMeasure(TextMeasure measure);
    // Moves with every change to what the note's values read as: the document's values, a
    // declaration's default or key, whether the record is drawn as a container. What is worked
    // out from them holds while it stays.
    struct ValuesStamp {
        std::uint64_t document = 0;
        std::uint32_t defaults = 0;
        std::uint32_t keys = 0;
        bool container = false;
        bool operator==(ValuesStamp const&) const = default;
    };
    ValuesStamp StampOfValues() const;
    // What drawing the note works out from its values, one of each kind, kept with the record
    // at the stamp it was read at, and read by `read` when none is kept at the stamp now. Null
    // off the main thread (which never paints to the screen) and for a note of no document:
    // the caller reads afresh there. A copy of the record keeps none.
    enum class KeptKind { kBody, kShadow, kCount };
    template <class Read>
    std::invoke_result_t<Read> const* KeptValues(KeptKind kind, Read const& read) const;
    virtual void SetMapScale(double scale);
    virtual double MapScale() const;
    virtual std::string GetShape() const;
    virtual bool HasText() const;
    virtual std::string GetText() const;
    virtual bool HasBadge() const;
    virtual bool BeContainer() const;
    virtual void BeContainer(bool flag);
    virtual bool IsLocked() const;
    virtual void Locked(bool flag);
    virtual double NameLeading() const;
    virtual bool WillBeDeleted() const;
    virtual void WillBeDeleted(bool flag);
    virtual bool Animating() const;
    virtual void Animating(bool flag);
    // Columns count from 1; none outside the list.
    virtual IColumnView* GetColumnView(int column) const;
    virtual void AddColumnView(int column, std::shared_ptr<IColumnView> view);
    virtual void DeleteColumnViews();
    virtual void ColumnsInUse(int count);
    virtual bool IsInTimeline() const;
    virtual bool ShouldUnderlineAliases() const;
    // Through the host view; false when it opened none.
    virtual bool OpenTextWindow();
    virtual double Margin() const;
    virtual void BringAdornmentToFront();

    // Measures that policies of the views fill in.
    virtual bool PreviouslyVisible() const { return previouslyVisible_; }
    virtual void PreviouslyVisible(bool flag) { previouslyVisible_ = flag; }
    virtual double TitleTextWidth() const { return titleTextWidth_; }
    virtual void TitleTextWidth(double width) { titleTextWidth_ = width; }
    virtual float Level() const { return level_; }
    virtual void Level(float level) { level_ = level; }
    virtual std::int32_t TimelineItemType() const { return timelineItemType_; }
    virtual void TimelineItemType(std::int32_t type) { timelineItemType_ = type; }
    // The length in points of the note's bar in the timeline, and the height of its item there.
    virtual double BarLength() const { return barLength_; }
    virtual void BarLength(double length) { barLength_ = length; }
    virtual double ItemHeight() const { return itemHeight_; }
    virtual void ItemHeight(double height) { itemHeight_ = height; }
    virtual SRect BodyRect() const { return bodyRect_; }
    virtual void BodyRect(SRect const& rect) { bodyRect_ = rect; }
    virtual SRect TitleRect() const { return titleRect_; }
    virtual void TitleRect(SRect const& rect) { titleRect_ = rect; }
    virtual double ExtentWidth() const { return extentWidth_; }
    virtual double ExtentHeight() const { return extentHeight_; }
    virtual void Extent(double width, double height);

protected:
    // Main thread only; the null record is made wherever it is first asked for.
    struct NullTag {};
    explicit LayoutInfo(NullTag);

private:
    void LetGoOfController();
    // The walk of the whole tree that UsingPrototypes keeps the answer of.
    bool WalkForPrototypes() const;

    std::shared_ptr<IItemController> controller_;
    // Whether this record told controller_ it is its record (a copy never does).
    bool toldController_ = false;
    PlxMapView* view_ = nullptr;
    SRect bodyRect_;
    SRect titleRect_;
    bool previouslyVisible_ = false;
    double titleTextWidth_ = 0;
    float level_ = 0;
    std::int32_t timelineItemType_ = -1;
    double barLength_ = 0;
    double itemHeight_ = 0;
    double x_ = 0;
    double y_ = 0;
    double extentWidth_ = 0;
    double extentHeight_ = 0;
    double textSize_ = 0;
    bool visible_ = true;
    bool inUse_ = false;
    bool inside_ = false;
    SRect frame_;
    bool expanded_ = true;
    bool highlight_ = false;
    bool checkboxHighlight_ = false;
    PlxPartCode highlightedPart_ = 0;
    PlxPartCode tracking_ = 0;
    bool linkable_ = true;
    bool dragHighlight_ = false;
    bool neighborhood_ = true;
    PlxCachedTitleMeasurement titleCache_;
    // Made for a record whose subtitle is measured; a copy measures afresh.
    struct TextMeasures {
        std::array<TextMeasure, kKeptMeasures> kept;
        std::size_t count = 0;
        std::size_t next = 0;
    };
    std::unique_ptr<TextMeasures> measures_;
    class KeptForDrawing {
    public:
        virtual ~KeptForDrawing() = default;
    };
    template <class Values>
    struct Kept final : KeptForDrawing {
        Kept(ValuesStamp at, Values read) : stamp(at), values(std::move(read)) {}
        ValuesStamp stamp;
        Values values;
    };
    // On the main thread, for a note of a document.
    bool KeepsValues() const;
    mutable std::array<std::unique_ptr<KeptForDrawing>, std::size_t(KeptKind::kCount)> kept_;
    std::unique_ptr<PStyle> style_;
    double mapScale_ = 0;
    bool beContainer_ = false;
    bool installed_ = false;
    bool willBeDeleted_ = false;
    bool animating_ = false;
    TreemapInfo treemap_;
    std::vector<std::shared_ptr<IColumnView>> columnViews_;
    bool locked_ = false;
};

template <class Read>
std::invoke_result_t<Read> const* LayoutInfo::KeptValues(KeptKind kind, Read const& read) const {
    using Values = std::invoke_result_t<Read>;
    if (!KeepsValues()) return nullptr;
    ValuesStamp const stamp = StampOfValues();
    std::unique_ptr<KeptForDrawing>& slot = kept_[std::size_t(kind)];
    if (auto const* kept = dynamic_cast<Kept<Values> const*>(slot.get());
        kept && kept->stamp == stamp)
        return &kept->values;
    auto made = std::make_unique<Kept<Values>>(stamp, read());
    Values const* values = &made->values;
    slot = std::move(made);
    return values;
}

}  // namespace plx
