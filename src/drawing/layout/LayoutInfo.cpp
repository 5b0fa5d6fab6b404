/*
 * Joins three sources into one record: the note, read through NodeFacade and small helper objects
 * built on note_; the host view, which gives scale and margin; and the controller, the only way to
 * the item view. Field setters just store what a layout pass worked out, and the screen changes
 * when a call goes on to the controller, its animator or the host view. Controller and host view
 * may both be absent, and the calls that need them then do nothing or give a neutral answer. Title
 * measures are dropped by hand on a change, while text measures and drawing values are matched by
 * what they were made from.
 */
#include "drawing/layout/LayoutInfo.h"

#include <algorithm>

#include <optional>
#include <utility>

#include "attributes/Attribute.h"
#include "drawing/layout/IItemController.h"
#include "drawing/layout/IItemView.h"
#include "drawing/layout/IPopover.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/NullLayoutInfo.h"
#include "drawing/layout/PlxMapView.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/ShownText.h"
#include "graphics/PStyle.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeInheritance.h"
#include "model/NodeName.h"
#include "model/NodePosition.h"
#include "model/NodeSelection.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/IAnimator.h"

namespace plx {

namespace {
constexpr double kStandardScale = 32.0;
// The reciprocal of kStandardScale (1 / 32), so the two must change together. A view at scale 48
// gives a factor of 48 * 0.03125 = 1.5.
constexpr double kUnitsPerPoint = 0.03125;
constexpr double kOutsideNeighborhoodOpacity = 0.8;
}  // namespace

LayoutInfo::LayoutInfo() : LayoutInfo(nullptr) {}

LayoutInfo::LayoutInfo(Node const* note, DrawnInside inside)
    : NodeFacade(note), inside_(inside == DrawnInside::kYes) {
    platform::AssertMainThread();
}

LayoutInfo::LayoutInfo(NullTag) : NodeFacade(nullptr) {}

// A new field must be added to this list by hand. toldController_ is left out on purpose of the
// rule that only the record a controller shows may tell it to stop: it starts false, so destroying
// the copy sends nothing to a controller still showing the original. The kept text measures and
// drawing values start empty too.
LayoutInfo::LayoutInfo(LayoutInfo const& other)
    : NodeFacade(other),
      controller_(other.controller_),
      view_(other.view_),
      bodyRect_(other.bodyRect_),
      titleRect_(other.titleRect_),
      previouslyVisible_(other.previouslyVisible_),
      titleTextWidth_(other.titleTextWidth_),
      level_(other.level_),
      timelineItemType_(other.timelineItemType_),
      barLength_(other.barLength_),
      itemHeight_(other.itemHeight_),
      x_(other.x_),
      y_(other.y_),
      extentWidth_(other.extentWidth_),
      extentHeight_(other.extentHeight_),
      textSize_(other.textSize_),
      visible_(other.visible_),
      inUse_(other.inUse_),
      inside_(other.inside_),
      frame_(other.frame_),
      expanded_(other.expanded_),
      highlight_(other.highlight_),
      checkboxHighlight_(other.checkboxHighlight_),
      highlightedPart_(other.highlightedPart_),
      tracking_(other.tracking_),
      linkable_(other.linkable_),
      dragHighlight_(other.dragHighlight_),
      neighborhood_(other.neighborhood_),
      titleCache_(other.titleCache_),
      mapScale_(other.mapScale_),
      beContainer_(other.beContainer_),
      installed_(other.installed_),
      willBeDeleted_(other.willBeDeleted_),
      animating_(other.animating_),
      treemap_(other.treemap_),
      locked_(other.locked_) {
    platform::AssertMainThread();
}

// The controller is told first, while this record is still whole. A virtual call from here runs
// this class's own version, not an override.
LayoutInfo::~LayoutInfo() {
    LetGoOfController();
    DeleteColumnViews();
}

LayoutInfo* LayoutInfo::NullObject() {
    // Never destroyed: records, maps and controllers that outlive static destruction (or are
    // destroyed during it) may still hand it out or compare with it.
    static NullLayoutInfo* const null = new NullLayoutInfo;
    return null;
}

// Only a record that announced itself sends the null record. The call comes before the reset
// because this may be the last reference to the controller.
void LayoutInfo::LetGoOfController() {
    if (controller_ && toldController_) controller_->SetInfo(NullObject());
    controller_.reset();
    toldController_ = false;
}

// --- Facade answers ---

void LayoutInfo::ToggleBoolean(std::string const& name) { note_->ToggleBoolean(name); }
// Goes straight to note_, as ToggleBoolean, Name and GetShortString do, so the caller needs a
// record that has a note.
void LayoutInfo::Remove(std::string const& name) { note_->Remove(name); }
std::string LayoutInfo::Name() const { return note_->Name(); }
std::string LayoutInfo::DisplayName() const { return paint::ShownText(NodeFacade::DisplayName()); }
// The flag can only add: when it is unset, the note's own answer stands.
bool LayoutInfo::IsContainer() const { return beContainer_ || NodeFacade::IsContainer(); }

// Stamps are compared for equality alone. beContainer_ is part of the stamp because it changes
// what the record answers without any change in the document.
LayoutInfo::ValuesStamp LayoutInfo::StampOfValues() const {
    ValuesStamp stamp;
    Hypertext const* document = Valid() ? note_->Document() : nullptr;
    if (document) stamp.document = document->ChangeStamp();
    stamp.defaults = Attribute::DefaultGeneration();
    stamp.keys = Attribute::KeyGeneration();
    stamp.container = beContainer_;
    return stamp;
}

// The slots in kept_ are filled from const methods without a lock, hence the thread test. Without
// a document there is no change stamp to show that a note's values have moved on.
bool LayoutInfo::KeepsValues() const {
    return platform::IsMainThread() && Valid() && note_->Document();
}
bool LayoutInfo::IsRoot() const { return Valid() && note_->IsRoot(); }
// Tests IsValid where its neighbours test Valid, so a hidden note answers false here.
bool LayoutInfo::IsDescendedFrom(Node const* ancestor) const {
    return IsValid() && ancestor && note_->IsDescendedFrom(ancestor);
}

bool LayoutInfo::CanReceiveChildren() const { return Valid() && note_->CanReceiveChildren(); }
bool LayoutInfo::IsSticky() const { return Valid() && note_->IsSticky(); }

// --- Item view ---

IItemView* LayoutInfo::View() const { return controller_ ? controller_->ItemView() : nullptr; }
platform::IAnimator* LayoutInfo::ViewAnimator() const {
    return controller_ ? controller_->Animator() : nullptr;
}
IItemView* LayoutInfo::GetNSView() const { return controller_ ? controller_->View() : nullptr; }

// Adds the controller's View, which may differ from its item view; BringToFront adds the item view
// itself.
void LayoutInfo::Reinstall() {
    if (IsHidden() || !view_) return;
    if (IItemView* item = GetNSView()) view_->AddItemView(*item);
}

void LayoutInfo::BringToFront() {
    if (IsHidden()) return;
    // An adornment is placed relative to the topmost adornment instead of being added again like
    // other items.
    if (IsAdornment()) {
        BringAdornmentToFront();
        return;
    }
    if (!view_) return;
    if (IItemView* item = View()) view_->AddItemView(*item);
}

NodeLook LayoutInfo::Look() const { return NodeLook(note_); }

// The title may have changed, so its measures go before the controller hears of it; a layout
// started from FinishedEditing then measures afresh.
void LayoutInfo::Edited() {
    titleCache_.Reset();
    if (controller_) controller_->FinishedEditing();
}

// --- Note ---

bool LayoutInfo::IsValid() const { return Valid() && !note_->IsHidden(); }

// One side without extent is enough: an adornment 10 wide and 0 high is a divider.
bool LayoutInfo::IsDivider() const {
    return IsAdornment() && (GetDouble("Height") <= 0 || GetDouble("Width") <= 0);
}

platform::Image const* LayoutInfo::GetPicture() const {
    return Valid() ? note_->GetPicture() : nullptr;
}

// The order of the cases matters. A Border of 2 gives 3 at factor 1.5, but 1 in a record drawn
// inside its container. A Border of 0.5 gives 0, or 1 for a divider, which would otherwise have
// nothing to show.
double LayoutInfo::ScaledBorder() const {
    if (Invalid()) return 1.0;
    double const border = NodeLook(note_).GetDouble("Border");
    // Written as a negation so that NaN also counts as no border.
    if (!(border >= 1.0)) return IsDivider() ? 1.0 : 0.0;
    if (inside_) return 1.0;
    return border * ScaleFactor();
}

std::string LayoutInfo::GetShortString(std::string const& name) const {
    return note_->GetShortString(name);
}

// A note without children answers true, since no child speaks against it.
bool LayoutInfo::AllChildrenAreAdornments() const {
    return !AnyChild([](Node* child) { return !NodeFacade(child).IsAdornment(); });
}

std::string LayoutInfo::GetDefaultValueOf(std::string const& name) const {
    return NodeDefaults(note_).GetDefaultValueOf(name);
}
bool LayoutInfo::GetDefaultAsBoolean(std::string const& name) const {
    return NodeDefaults(note_).GetDefaultAsBoolean(name);
}

// inUse_ starts false, so a new record asks for no view until a pass marks it in use.
bool LayoutInfo::NeedsView() const { return !inside_ && visible_ && inUse_; }
// The flags that NeedsView reads lie just before frame_, and installed_ lies much further on, so
// each place is asked for separately. Moving these fields in the class calls for another look
// here.
void LayoutInfo::Prefetch() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&frame_);
    __builtin_prefetch(&installed_);
}
bool LayoutInfo::CanLink() const { return Valid() && note_->CanLink(); }
bool LayoutInfo::IsTransparent(std::string const& name) const {
    return GetString(name) == "transparent";
}
bool LayoutInfo::IsAutomatic(std::string const& name) const {
    return Valid() && GetString(name) == "automatic";
}

// A container is rectangular whatever its Shape says, and an empty Shape counts as a rectangle.
bool LayoutInfo::IsRectangular() const {
    if (Invalid()) return false;
    if (IsContainer()) return true;
    std::string const shape = GetString("Shape");
    return shape.empty() || shape == "rectangle";
}

bool LayoutInfo::CanHaveSummaryTable() const {
    return Valid() && NodeLook(note_).CanHaveSummaryTable();
}
// Passes the raw scale (32 at standard), not the factor that the subtitle and caption sizes use.
double LayoutInfo::MapBodyFontSize() const { return NodeLook(note_).MapBodyFontSize(Scale()); }
double LayoutInfo::OutlineTextSize(double base) const {
    return NodeLook(note_).OutlineTextSize(base);
}
double LayoutInfo::Opacity() const { return NodeLook(note_).Opacity(); }
bool LayoutInfo::IsSelected() const { return Valid() && NodeSelection(note_).IsSelected(); }
void LayoutInfo::Select() { NodeSelection(note_).Select(); }
void LayoutInfo::Select(bool extend) { NodeSelection(note_).Select(extend); }
void LayoutInfo::ToggleSelection() { NodeSelection(note_).ToggleSelection(); }
std::string LayoutInfo::DebugName() const { return note_->Name(); }
bool LayoutInfo::IsUntitled() const { return NodeName(note_).IsUntitled(); }
std::string LayoutInfo::HoverTitle() const { return NodeName(note_).HoverTitle(); }

// --- Scale and fonts ---

float LayoutInfo::Scale() const {
    return layout::SaturatingFloat(view_ ? view_->MapScale() : kStandardScale);
}
float LayoutInfo::ScaleFactor() const { return layout::SaturatingFloat(Scale() * kUnitsPerPoint); }

// frame_ takes the final place at once and the animator gets that whole frame, not the distance.
// Two moves by 5 from x = 10 therefore aim at 15 and then 20, even if the first is still running.
// Without an animator only the record moves.
void LayoutInfo::MoveBy(SPoint const& d) {
    frame_.Offset(d);
    if (platform::IAnimator* animator = ViewAnimator()) animator->SetFrame(ToQRectF(frame_));
}

SPoint LayoutInfo::GetPosition() const { return NodePosition(note_).GetPosition(); }

std::shared_ptr<PlatformFont const> LayoutInfo::GetSubtitleFont() const {
    return SubtitleFontOfSize(SubtitleTextSize());
}

// The subtitle borrows the title's NameFont and NameBold; only its size is its own.
std::shared_ptr<PlatformFont const> LayoutInfo::SubtitleFontOfSize(double size) const {
    SFont font(GetString("NameFont"), layout::SaturatingFloat(size));
    if (GetBoolean("NameBold")) font.Bold();
    return paint::AsNSFont(font);
}

std::shared_ptr<PlatformFont const> LayoutInfo::GetCaptionFont() const {
    return paint::AsNSFont(
        SFont(GetString("CaptionFont"), layout::SaturatingFloat(CaptionTextSize())));
}

std::shared_ptr<PlatformFont const> LayoutInfo::TextFont() const {
    return paint::AsNSFont(
        SFont(GetString("TextFont"), layout::SaturatingFloat(GetDouble("TextFontSize"))));
}

// Uses the size that a layout pass stored, which is 0 until then; OutlineFont works its size out
// from base instead.
SFont LayoutInfo::NameFont() const {
    return SFont(NodeLook(note_).NameFont(), layout::SaturatingFloat(textSize_));
}
SFont LayoutInfo::OutlineFont(double base) const {
    return SFont(NodeLook(note_).NameFont(), layout::SaturatingFloat(OutlineTextSize(base)));
}
bool LayoutInfo::OpaqueAdornments() const { return NodeSettings(note_).OpaqueAdornments() != 0; }

// Only these exact lower-case words count; any other value, an empty one included, gives 0.
int LayoutInfo::GetNameAlignment() const {
    std::string const alignment = GetString("NameAlignment");
    if (alignment == "center") return 1;
    if (alignment == "right") return -1;
    return 0;
}

// SubtitleSize is a percentage of the map's text size. With a base of 12, a factor of 1.5 and a
// SubtitleSize of 50, the answer is 1.5 * 12 * 50 / 100 = 9.
double LayoutInfo::SubtitleTextSize() const {
    double const base = NodeLook(note_).MapTextSize(NodeSettings(note_).GetMapLabelSize());
    return ScaleFactor() * base * double(GetLong("SubtitleSize")) / 100.0;
}
// The same sum as for the subtitle, with CaptionSize as the percentage.
double LayoutInfo::CaptionTextSize() const {
    double const base = NodeLook(note_).MapTextSize(NodeSettings(note_).GetMapLabelSize());
    return ScaleFactor() * base * double(GetLong("CaptionSize")) / 100.0;
}
PColor LayoutInfo::TrackingColor() const { return NodeLook(note_).TrackingColor(); }
PColor LayoutInfo::GuideColor() const { return NodeLook(note_).GuideColor(); }
bool LayoutInfo::Neighborhood() const { return neighborhood_; }

// Repeating a state starts no new animation. As neighborhood_ starts true, the first call with any
// effect is one with false, which fades the item to 0.8. The flag is kept even when there is no
// animator.
void LayoutInfo::SetNeighborhood(bool inside) {
    if (inside == neighborhood_) return;
    neighborhood_ = inside;
    if (platform::IAnimator* animator = ViewAnimator())
        animator->SetOpacity(inside ? 1.0 : kOutsideNeighborhoodOpacity);
}

// Frees the style, so a pointer that Style gave out earlier ends here.
void LayoutInfo::DiscardStyleCache() { style_.reset(); }

// --- Controller ---

void LayoutInfo::NeedsDisplay() {
    if (Invalid() || !controller_) return;
    // Layout comes before the redraw request. The controller is called directly, so the cached
    // title measures stay, unlike in this record's own AdjustView.
    controller_->AdjustView();
    if (IItemView* item = controller_->View()) item->SetNeedsDisplay();
}

void LayoutInfo::EditName() {
    if (controller_) controller_->BeginEditingName();
}

// IsInvalid also covers hidden notes, so a hidden note's item is not refreshed.
void LayoutInfo::UpdateView() {
    if (IsInvalid()) return;
    if (IItemView* item = View()) item->ValuesHaveChanged();
}

// The reset must come first, or the controller's layout could read title measures from before the
// change.
void LayoutInfo::AdjustView() {
    titleCache_.Reset();
    if (controller_) controller_->AdjustView();
}

std::shared_ptr<IItemController> LayoutInfo::GetController() const { return controller_; }

// The same controller is skipped only if this record has announced itself. A copy holds the
// controller unannounced, so setting it again on the copy goes through and makes the copy the
// record shown. Taking the pointer by value keeps the controller alive while LetGoOfController
// drops the old reference. A null controller just lets go of the present one.
void LayoutInfo::SetController(std::shared_ptr<IItemController> controller) {
    platform::AssertMainThread();
    if (controller == controller_ && toldController_) return;
    LetGoOfController();
    controller_ = std::move(controller);
    if (controller_) {
        // controller_ is already stored, so a controller that asks the record for its controller
        // during this call finds itself.
        controller_->SetInfo(this);
        toldController_ = true;
    }
}

PlxMapView* LayoutInfo::GetMapView() const { return view_; }
void LayoutInfo::SetMapView(PlxMapView* view) { view_ = view; }

// Uses the view's full bounds, in the view's own coordinates as the popover needs them, not this
// record's Bounds, which are inset by the margin.
void LayoutInfo::ShowPopover(IPopover& popover) {
    if (IItemView* item = GetNSView())
        popover.ShowRelativeTo(item->Bounds(), *item, PreferredEdge::kMaxX);
}

void LayoutInfo::DoPrototypeMenu(platform::Responder* sender) {
    if (controller_) controller_->DoPrototypeMenu(sender);
}

bool LayoutInfo::UsingPrototypes() const {
    if (Invalid()) return false;
    // Asked for every drawn note: the walk runs again only after a change that can alter it.
    Hypertext* document = note_->GetHypertext();
    // Read before the walk, so the answer is stored under the state the walk started from. Without
    // a document nothing is stored and the walk runs at every call.
    uint64_t const stamp = document ? document->PrototypeUseStamp() : 0;
    if (document) {
        if (std::optional<bool> known = document->KnownPrototypeUse(stamp)) return *known;
    }
    bool const inUse = WalkForPrototypes();
    if (document) document->KnowPrototypeUse(stamp, inUse);
    return inUse;
}

// Stops at the first note that has a prototype or can be one, so the full cost falls on documents
// without any. No root gives false.
bool LayoutInfo::WalkForPrototypes() const {
    Node* root = NodeFacade(note_).Root();
    for (Node* n = root; n; n = NodeFacade(n).Next()) {
        if (NodeFacade(n).GetPrototype() || NodeInheritance(n).CanBePrototype()) return true;
    }
    return false;
}

void LayoutInfo::CancelEditing() {
    if (controller_) controller_->CancelEditing();
}

bool LayoutInfo::Installed() const { return installed_; }
void LayoutInfo::Installed(bool flag) { installed_ = flag; }
NodeVector LayoutInfo::GetSelectedCells() const { return NodeSelection(note_).GetSelectedCells(); }

// --- Fields ---

double LayoutInfo::TextSize() const { return textSize_; }
// Leaves the title measures alone; CacheTextSize is the setter that drops them.
void LayoutInfo::SetTextSize(double size) { textSize_ = size; }
// Title measures hold for one text size. Going from 12 to 14 drops them, while a second pass at 14
// keeps them.
void LayoutInfo::CacheTextSize(double size) {
    if (size == textSize_) return;
    titleCache_.Reset();
    textSize_ = size;
}
bool LayoutInfo::Visible() const { return visible_; }
void LayoutInfo::SetVisible(bool flag) { visible_ = flag; }
bool LayoutInfo::InUse() const { return inUse_; }
void LayoutInfo::SetInUse(bool flag) { inUse_ = flag; }
bool LayoutInfo::Inside() const { return inside_; }
void LayoutInfo::SetInside(bool flag) { inside_ = flag; }
SRect LayoutInfo::Frame() const { return frame_; }

// Without a view the empty rectangle is returned before the inset, which would give it a negative
// size.
SRect LayoutInfo::Bounds() const {
    IItemView* item = GetNSView();
    SRect bounds = item ? item->Bounds() : SRect();
    if (!item) return bounds;
    double const m = Margin();
    bounds.Inset(m / 2, m / 2);
    return bounds;
}

void LayoutInfo::WillResize() {
    if (Valid()) note_->WillResize();
}
void LayoutInfo::DidResize() {
    if (Valid()) note_->DidResize();
}

// Half the margin comes off each side: a frame 100 by 60 with a margin of 8 leaves a body of 92 by
// 52. Bounds does the same in the view's own coordinates.
SRect LayoutInfo::BodyFrame() const {
    SRect body = frame_;
    double const m = Margin();
    body.Inset(m / 2, m / 2);
    return body;
}

// Read from the note's own position; frame_ is not consulted.
SRect LayoutInfo::MapRect() const { return NodePosition(note_).MapRect(); }
// Changes the record alone. The item view stays where it is until something moves it, as MoveBy
// does through the animator.
void LayoutInfo::SetFrame(SRect const& frame) { frame_ = frame; }
void LayoutInfo::OffsetFrame(double dx, double dy) { frame_.Offset(dx, dy); }
void LayoutInfo::SetFrameWidth(double width) { frame_.SetWidth(width); }
void LayoutInfo::SetFrameHeight(double height) { frame_.SetHeight(height); }
bool LayoutInfo::Expanded() const { return expanded_; }
void LayoutInfo::SetExpanded(bool flag) { expanded_ = flag; }
bool LayoutInfo::Highlight() const { return highlight_; }
void LayoutInfo::SetHighlight(bool flag) { highlight_ = flag; }
bool LayoutInfo::CheckboxHighlight() const { return checkboxHighlight_; }
void LayoutInfo::SetCheckboxHighlight(bool flag) { checkboxHighlight_ = flag; }
bool LayoutInfo::NewlyCreated() const { return Valid() && note_->NewlyCreated(); }
void LayoutInfo::NewlyCreated(bool flag) {
    if (Valid()) note_->NewlyCreated(flag);
}
TreemapInfo const& LayoutInfo::Treemap() const { return treemap_; }
TreemapInfo& LayoutInfo::Treemap() { return treemap_; }
// Sets the share among siblings; rawWeight is untouched.
void LayoutInfo::TreemapWeight(double share) { treemap_.weight = share; }
double LayoutInfo::TreemapWeight() const { return treemap_.weight; }
PlxPartCode LayoutInfo::HighlightedPart() const { return highlightedPart_; }
void LayoutInfo::SetHighlightedPart(PlxPartCode part) { highlightedPart_ = part; }
std::int32_t LayoutInfo::XPos() const { return layout::SaturatingInt(x_); }
std::int32_t LayoutInfo::YPos() const { return layout::SaturatingInt(y_); }
void LayoutInfo::SetPosition(int x, int y) {
    x_ = x;
    y_ = y;
}
PlxPartCode LayoutInfo::Tracking() const { return tracking_; }
void LayoutInfo::SetTracking(PlxPartCode part) { tracking_ = part; }
bool LayoutInfo::Linkable() const { return linkable_; }
void LayoutInfo::SetLinkable(bool flag) { linkable_ = flag; }
bool LayoutInfo::DragHighlight() const { return dragHighlight_; }
void LayoutInfo::SetDragHighlight(bool flag) { dragHighlight_ = flag; }
PStyle* LayoutInfo::Style() const { return style_.get(); }
bool LayoutInfo::HasStyle() const { return style_ != nullptr; }
// The style held before is freed, so pointers from Style do not outlast a replacement.
void LayoutInfo::SetStyle(std::unique_ptr<PStyle> style) {
    if (style != style_) style_ = std::move(style);
}
double LayoutInfo::TitleHeight() const { return titleCache_.titleHeight; }
void LayoutInfo::SetTitleHeight(double height) { titleCache_.titleHeight = height; }
double LayoutInfo::SubtitleHeight() const { return titleCache_.subtitleHeight; }
void LayoutInfo::SetSubtitleHeight(double height) { titleCache_.subtitleHeight = height; }
double LayoutInfo::CachedTitleWidth() const { return titleCache_.cachedTitleWidth; }
void LayoutInfo::CachedTitleWidth(double width) { titleCache_.cachedTitleWidth = width; }
// Leaves the measures of KeepMeasure in place: they are matched by text, font, size and width, so
// a changed title simply finds none.
void LayoutInfo::ResetTitleCache() { titleCache_.Reset(); }

// Numbers are compared before strings because they are cheaper to reject. Exact equality is meant:
// a width that differs at all may wrap the text differently. The pointer refers to the slot
// itself, so a later KeepMeasure may overwrite what it shows.
LayoutInfo::TextMeasure const* LayoutInfo::FindMeasure(std::string const& fontName, float size,
                                                       std::string const& text,
                                                       double width) const {
    if (!measures_) return nullptr;
    for (std::size_t i = 0; i < measures_->count; ++i) {
        TextMeasure const& m = measures_->kept[i];
        if (m.size == size && m.width == width && m.fontName == fontName && m.text == text)
            return &m;
    }
    return nullptr;
}

// The slots form a ring. The fourth measure fills slot 3 and wraps next to 0, which sets count to
// 4; the fifth replaces slot 0, and the maximum holds count at 4 although next is 1. Duplicates
// are not looked for, so call FindMeasure first.
void LayoutInfo::KeepMeasure(TextMeasure measure) {
    if (!measures_) measures_ = std::make_unique<TextMeasures>();
    TextMeasures& m = *measures_;
    m.kept[m.next] = std::move(measure);
    m.next = (m.next + 1) % kKeptMeasures;
    m.count = std::max(m.count, m.next == 0 ? kKeptMeasures : m.next);
}
void LayoutInfo::SetMapScale(double scale) { mapScale_ = scale; }
double LayoutInfo::MapScale() const { return mapScale_; }
std::string LayoutInfo::GetShape() const {
    // Agrees with IsContainer: the flag overrides the note's own shape.
    return beContainer_ ? std::string("container") : NodeLook(note_).GetShape();
}
bool LayoutInfo::HasText() const { return NodeText(note_).HasText(); }
std::string LayoutInfo::GetText() const { return NodeText(note_).GetText(); }
bool LayoutInfo::HasBadge() const { return Valid() && !GetString("Badge").empty(); }
bool LayoutInfo::BeContainer() const { return beContainer_; }
void LayoutInfo::BeContainer(bool flag) { beContainer_ = flag; }
// Locked by the view (a locked timeline) or by the note itself.
bool LayoutInfo::IsLocked() const { return locked_ || GetBoolean("Lock"); }
// Sets the view's lock only; clearing it does not unlock a note whose own Lock is set.
void LayoutInfo::Locked(bool flag) { locked_ = flag; }
double LayoutInfo::NameLeading() const { return GetDouble("NameLeading"); }
bool LayoutInfo::WillBeDeleted() const { return willBeDeleted_; }
void LayoutInfo::WillBeDeleted(bool flag) { willBeDeleted_ = flag; }
bool LayoutInfo::Animating() const { return animating_; }
void LayoutInfo::Animating(bool flag) { animating_ = flag; }

IColumnView* LayoutInfo::GetColumnView(int column) const {
    // Column 1 is index 0. Zero and negative columns are turned away before the conversion to an
    // unsigned type, where they would become huge indexes.
    if (column <= 0 || std::size_t(column - 1) >= columnViews_.size()) return nullptr;
    return columnViews_[std::size_t(column - 1)].get();
}

void LayoutInfo::AddColumnView(int column, std::shared_ptr<IColumnView> view) {
    if (!view) return;
    // Past the end (or before the start) the cell goes last (or first).
    std::size_t const at = column < 1 ? 0 : std::min(std::size_t(column - 1), columnViews_.size());
    IItemView* item = View();
    // The name field heads the focus chain, and is null when there is no view or no editable name.
    IKeyView* name = item ? item->NameField() : nullptr;
    if (at == 0) {
        if (name) name->SetNextKeyView(view.get());
    } else {
        // Appending a third cell makes Tab go from the second to the third and then back to the
        // name field, or end there without one.
        columnViews_[at - 1]->SetNextKeyView(view.get());
        view->SetNextKeyView(name);
    }
    // Comes last because the move empties view, which the links above still need.
    columnViews_.insert(columnViews_.begin() + std::ptrdiff_t(at), std::move(view));
}

// Cells are shared, so dropping the references alone could leave them on screen; each is taken out
// of its superview first.
void LayoutInfo::DeleteColumnViews() {
    for (auto const& view : columnViews_) view->RemoveFromSuperview();
    columnViews_.clear();
}

// Only trims, and from the end: with three cells and a count of 1, the third goes and then the
// second. A negative count removes all, and a count beyond the list changes nothing.
void LayoutInfo::ColumnsInUse(int count) {
    std::size_t const keep = count < 0 ? 0 : std::size_t(count);
    while (columnViews_.size() > keep) {
        columnViews_.back()->RemoveFromSuperview();
        columnViews_.pop_back();
    }
}

// The unsigned conversion turns the initial -1 into 4294967295, so only types 0 and 1 pass.
bool LayoutInfo::IsInTimeline() const { return std::uint32_t(timelineItemType_) < 2; }
bool LayoutInfo::ShouldUnderlineAliases() const {
    return NodeSettings(note_).ShouldUnderlineAliases();
}

bool LayoutInfo::OpenTextWindow() {
    if (Invalid()) return false;
    // When there is a controller, its answer decides: if it has no map view, view_ is not tried
    // and the result is false.
    PlxMapView* host = controller_ ? controller_->MapView() : view_;
    return host && host->OpenTextWindow(note_);
}

// Zero without a host view, which makes BodyFrame equal to the frame.
double LayoutInfo::Margin() const { return view_ ? view_->Margin() : 0.0; }

void LayoutInfo::BringAdornmentToFront() {
    if (!view_) return;
    LayoutInfo* top = view_->TopAdornment();
    // Compares notes, not records, so a copy of the top record also counts as already in front.
    // Without this test the view would be ordered above itself.
    if (!top || top->GetNode() == note_) return;
    IItemView* mine = GetNSView();
    IItemView* theirs = top->View();
    if (mine && theirs) view_->AddItemView(*mine, platform::Order::Above, *theirs);
}

void LayoutInfo::Extent(double width, double height) {
    extentWidth_ = width;
    extentHeight_ = height;
}

}  // namespace plx
