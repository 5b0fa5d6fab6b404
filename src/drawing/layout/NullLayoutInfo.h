/*
 * Stands in for a note's layout record so that code holding a record can call it without first
 * asking whether there is one. Queries return fixed or empty values and operations with effects
 * have empty bodies, so a value set here cannot be read back and the order of calls does not
 * change an answer. The answers are chosen to agree with each other: no view, not valid, not
 * visible, not selected, not installed. Code that tests any of these before it works on a record
 * therefore leaves this one alone.
 */
#pragma once

// The class of the one shared null record (LayoutInfo::NullObject): the record of no note, handed
// out wherever a view has no record for a note. Its queries answer neutral values and every
// setter does nothing, so whatever one view writes to it no other view sees. It counts as in use,
// so sweeps of unused records pass it by.
//
// Made on first use and never destroyed; never changed, so any thread may read it.

#include "drawing/layout/LayoutInfo.h"

namespace plx {

// An operation added to LayoutInfo needs a neutral override here too; without one the shared
// record runs the base's body although it has no note behind it.
class NullLayoutInfo final : public LayoutInfo {
public:
    // The tag selects the base constructor that is given no note.
    NullLayoutInfo() : LayoutInfo(NullTag{}) {}

    virtual int SiblingOrder() const { return 0; }
    // "HelveticaNeue", 12 points.
    virtual SFont ChartFont() const;

    // --- The facade's. ---
    Hypertext* GetHypertext() const override { return nullptr; }
    // The five tree links are plain null pointers, not null objects, so a walk along them ends at
    // its first step, and a caller must test the result before using it.
    Node* Son() const override { return nullptr; }
    Node* Father() const override { return nullptr; }
    Node* Brother() const override { return nullptr; }
    Node* ElderBrother() const override { return nullptr; }
    Node* Root() const override { return nullptr; }
    Node* GetPrototype() const override { return nullptr; }
    std::string GetString(std::string const&) const override { return {}; }
    std::string GetString(Attribute const*) const override { return {}; }
    std::string DisplayName() const override { return {}; }
    // Name and DebugName return a marker text that shows up in a log, while DisplayName and
    // HoverTitle stay empty, so the marker does not come out through them.
    std::string Name() const override { return "null object"; }
    long GetLong(std::string const&) const override { return 0; }
    bool GetBoolean(std::string const&) const override { return false; }
    double GetDouble(std::string const&) const override { return 0.0; }
    PColor GetColor(std::string const&) const override { return PColor::Black(); }
    // A missing date is STime::Never(), not a default-made STime; callers should compare with that
    // value.
    STime GetDate(std::string const&) const override;
    void Set(std::string const&, std::string const&) override {}
    void Set(Attribute const*, ValueRef) override {}
    void SetBoolean(std::string const&, bool) override {}
    void SetString(std::string const&, std::string const&) override {}
    void SetDouble(std::string const&, double) override {}
    void SetLong(std::string const&, long) override {}
    void ToggleBoolean(std::string const&) override {}
    void Remove(std::string const&) override {}
    void SetPrototype(Node*, bool) override {}
    void Renamed() override {}
    void Changed(ChangeFacet) override {}
    void Changed(Attribute const*) override {}
    bool IsAgent() const override { return false; }
    bool IsAlias() const override { return false; }
    bool IsContainer() const override { return false; }
    bool IsAdornment() const override { return false; }
    bool IsSeparator() const override { return false; }
    // False although Father() is null: on this record a missing father does not mean that the note
    // is the root.
    bool IsRoot() const override { return false; }
    bool CanReceiveChildren() const override { return false; }

    // --- The record's. ---
    IItemView* View() const override { return nullptr; }
    platform::IAnimator* ViewAnimator() const override { return nullptr; }
    IItemView* GetNSView() const override { return nullptr; }
    void Reinstall() override {}
    void BringToFront() override {}
    void Edited() override {}
    // This tells the null record from a usable one; testing the pointer does not, since the
    // pointer is not null.
    bool IsValid() const override { return false; }
    bool IsDivider() const override { return false; }
    double ScaledBorder() const override { return 0.0; }
    std::string GetShortString(std::string const&) const override { return {}; }
    std::string GetDefaultValueOf(std::string const&) const override { return {}; }
    bool GetDefaultAsBoolean(std::string const&) const override { return false; }
    bool NeedsView() const override { return false; }
    bool IsTransparent(std::string const&) const override { return false; }
    bool IsAutomatic(std::string const&) const override { return false; }
    bool IsRectangular() const override { return false; }
    double MapBodyFontSize() const override { return 0.0; }
    double OutlineTextSize(double) const override { return 0.0; }
    // One, not zero, so that an opacity multiplied by it keeps its value: 0.5 * 1.0 is still 0.5.
    double Opacity() const override { return 1.0; }
    bool IsSelected() const override { return false; }
    void Select() override {}
    void Select(bool) override {}
    // Toggling leaves IsSelected() false, so a loop that toggles until the state changes would not
    // end on this record.
    void ToggleSelection() override {}
    std::string DebugName() const override { return "null object"; }
    std::string HoverTitle() const override { return {}; }
    // Dividing by this scale is harmless (12 / 1 is 12), but ScaleFactor() and MapScale() answer
    // 0, so a caller that divides by either of those must check it first.
    float Scale() const override { return 1.0f; }
    float ScaleFactor() const override { return 0.0f; }
    void MoveBy(SPoint const&) override {}
    // The platform font getters return an empty shared pointer, unlike ChartFont, which gives a
    // font that can be used; test the pointer before drawing or measuring with it.
    std::shared_ptr<PlatformFont const> GetSubtitleFont() const override { return nullptr; }
    std::shared_ptr<PlatformFont const> SubtitleFontOfSize(double) const override {
        return nullptr;
    }
    std::shared_ptr<PlatformFont const> GetCaptionFont() const override { return nullptr; }
    std::shared_ptr<PlatformFont const> TextFont() const override { return nullptr; }
    int GetNameAlignment() const override { return 0; }
    double SubtitleTextSize() const override { return 0.0; }
    double CaptionTextSize() const override { return 0.0; }
    PColor TrackingColor() const override { return PColor::Black(); }
    PColor GuideColor() const override { return PColor::Black(); }
    bool Neighborhood() const override { return false; }
    void SetNeighborhood(bool) override {}
    void DiscardStyleCache() override {}
    void NeedsDisplay() override {}
    void EditName() override {}
    void AdjustView() override {}
    std::shared_ptr<IItemController> GetController() const override { return nullptr; }
    // The controller is taken by value and not kept: the reference passed in is released when the
    // call ends, and GetController() still returns null. If it was the last reference, the
    // controller is destroyed.
    void SetController(std::shared_ptr<IItemController>) override {}
    PlxMapView* GetMapView() const override { return nullptr; }
    void SetMapView(PlxMapView*) override {}
    void ShowPopover(IPopover&) override {}
    void DoPrototypeMenu(platform::Responder*) override {}
    void CancelEditing() override {}
    bool Installed() const override { return false; }
    void Installed(bool) override {}
    NodeVector GetSelectedCells() const override { return {}; }
    double TextSize() const override { return 0.0; }
    void SetTextSize(double) override {}
    void CacheTextSize(double) override {}
    bool Visible() const override { return false; }
    void SetVisible(bool) override {}
    // Stays true even after SetInUse(false), so a pass that clears the mark on its records and
    // then collects the unmarked ones does not collect this one.
    bool InUse() const override { return true; }
    void SetInUse(bool) override {}
    bool Inside() const override { return false; }
    void SetInside(bool) override {}
    // Rectangles come back by value and default-made, so changing the returned copy affects
    // nothing, and SetFrame followed by Frame() does not give the new frame.
    SRect Frame() const override { return {}; }
    SRect Bounds() const override { return {}; }
    void WillResize() override {}
    void DidResize() override {}
    void SetFrame(SRect const&) override {}
    void OffsetFrame(double, double) override {}
    void SetFrameWidth(double) override {}
    void SetFrameHeight(double) override {}
    bool Expanded() const override { return false; }
    void SetExpanded(bool) override {}
    bool Highlight() const override { return false; }
    void SetHighlight(bool) override {}
    bool CheckboxHighlight() const override { return false; }
    void SetCheckboxHighlight(bool) override {}
    bool NewlyCreated() const override { return false; }
    void NewlyCreated(bool) override {}
    TreemapInfo const& Treemap() const override;
    // Constness picks the overload: through a pointer to non-const even a plain read comes here
    // and clears the scratch record. A reference kept from an earlier call names that same record,
    // so its fields are reset by the next call; fill it and use it before calling again.
    TreemapInfo& Treemap() override;
    void TreemapWeight(double) override {}
    // Zero adds nothing to a sum of weights (3 + 0 is 3), but a total made of this record alone is
    // 0 and must not be used as a divisor.
    double TreemapWeight() const override { return 0.0; }
    PlxPartCode HighlightedPart() const override { return 0; }
    void SetHighlightedPart(PlxPartCode) override {}
    std::int32_t XPos() const override { return 0; }
    std::int32_t YPos() const override { return 0; }
    void SetPosition(int, int) override {}
    PlxPartCode Tracking() const override { return 0; }
    void SetTracking(PlxPartCode) override {}
    bool Linkable() const override { return false; }
    void SetLinkable(bool) override {}
    bool DragHighlight() const override { return false; }
    void SetDragHighlight(bool) override {}
    PStyle* Style() const override { return nullptr; }
    bool HasStyle() const override { return false; }
    // Ownership passes in with the argument, so the style is destroyed when the call ends; a raw
    // pointer the caller kept to it then dangles, and Style() remains null.
    void SetStyle(std::unique_ptr<PStyle>) override {}
    double TitleHeight() const override { return 0.0; }
    void SetTitleHeight(double) override {}
    double SubtitleHeight() const override { return 0.0; }
    void SetSubtitleHeight(double) override {}
    // A width stored by the setter below is dropped: after CachedTitleWidth(80) this still answers
    // 0, so a caller must carry its own measured value rather than read it back.
    double CachedTitleWidth() const override { return 0.0; }
    void CachedTitleWidth(double) override {}
    void ResetTitleCache() override {}
    void SetMapScale(double) override {}
    double MapScale() const override { return 0.0; }
    std::string GetShape() const override { return {}; }
    bool HasText() const override { return false; }
    std::string GetText() const override { return {}; }
    bool BeContainer() const override { return false; }
    void BeContainer(bool) override {}
    void Locked(bool) override {}
    bool WillBeDeleted() const override { return false; }
    void WillBeDeleted(bool) override {}
    bool Animating() const override { return false; }
    void Animating(bool) override {}
    // Null for every column index, including one just passed to AddColumnView, which lets go of
    // its reference to the view instead of storing it.
    IColumnView* GetColumnView(int) const override { return nullptr; }
    void AddColumnView(int, std::shared_ptr<IColumnView>) override {}
    void ColumnsInUse(int) override {}
    bool IsInTimeline() const override { return false; }
    // False because nothing is opened.
    bool OpenTextWindow() override { return false; }
    double Margin() const override { return 0.0; }
    void BringAdornmentToFront() override {}
    void PreviouslyVisible(bool) override {}
    bool PreviouslyVisible() const override { return false; }
    void TitleTextWidth(double) override {}
    double TitleTextWidth() const override { return 0.0; }
    void Level(float) override {}
    float Level() const override { return 0; }
    void TimelineItemType(std::int32_t) override {}
    // Negative, where the other numeric queries answer 0 or 1, so a caller must not use it as an
    // index or turn it into an unsigned number untested.
    std::int32_t TimelineItemType() const override { return -1; }
    void BodyRect(SRect const&) override {}
    SRect BodyRect() const override { return {}; }
    void TitleRect(SRect const&) override {}
    SRect TitleRect() const override { return {}; }
    void Extent(double, double) override {}
};

}  // namespace plx
