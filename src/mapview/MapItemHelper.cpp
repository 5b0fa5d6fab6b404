/*
 * Gives the helpers of an item view one way to reach the view, its fields, record, map and drawing
 * policy. Nearly everything starts at Item and falls back to a neutral value when a link in the
 * chain is absent, so callers need few checks of their own. On top of that come values derived
 * from policy and record, such as fonts, colours and the subtitle's place. During a refill of the
 * view, the caption, subtitle and subtitle size are read from the record once and shared through
 * the view's RefillValues. TitleUpdateIsNeeded compares what the name field shows with what these
 * values ask for.
 */
#include "mapview/MapItemHelper.h"

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "widgets/PlxTextField.h"

namespace plx {

MapItemHelper::MapItemHelper(MapItemView* item) { SetItem(item); }

// owner_ takes precedence and is returned with no check that the view still exists, so a helper
// set through OwnedBy must not be used after its view is gone.
MapItemView* MapItemHelper::Item() const { return owner_ ? owner_ : item_.Get(); }

void MapItemHelper::SetItem(MapItemView* item) {
    item_ = item;
    // Item prefers owner_, so leaving it set would keep answering the former view.
    owner_ = nullptr;
}

void MapItemHelper::OwnedBy(MapItemView* item) {
    item_ = item;
    owner_ = item;
}

MapItemGeometry* MapItemHelper::Geometry() const {
    MapItemView* item = Item();
    return item ? item->Geometry() : nullptr;
}

MapItemCaptionFormatter* MapItemHelper::CaptionFormatter() const {
    MapItemView* item = Item();
    return item ? item->CaptionFormatter() : nullptr;
}

PlxTextField* MapItemHelper::Name() const {
    MapItemView* item = Item();
    return item ? item->NameField() : nullptr;
}

PlxTextField* MapItemHelper::Subtitle() const {
    MapItemView* item = Item();
    return item ? item->SubtitleField() : nullptr;
}

PlxTextField* MapItemHelper::Caption() const {
    MapItemView* item = Item();
    return item ? item->CaptionField() : nullptr;
}

LayoutInfo* MapItemHelper::Info() const {
    MapItemView* item = Item();
    return item ? item->Info() : nullptr;
}

PlxMap* MapItemHelper::MapView() const {
    MapItemView* item = Item();
    return item ? item->MapView() : nullptr;
}

BodyOutline::Maker MapItemHelper::BodyOutlineMaker() const {
    PlxMap const* map = MapView();
    return map ? map->Services().bodyOutline : BodyOutline::Maker();
}

DrawingPolicy* MapItemHelper::GetDrawingPolicy() const {
    MapItemView* item = Item();
    return item ? item->GetDrawingPolicy() : nullptr;
}

// Without a view this is the default margin rather than zero, unlike the empty rectangles of
// Bounds and Frame.
double MapItemHelper::Margin() const {
    MapItemView* item = Item();
    return item ? item->Margin() : MapItemView::kDefaultMargin;
}

SRect MapItemHelper::Bounds() const {
    MapItemView* item = Item();
    return item ? ToSRect(item->Bounds()) : SRect();
}

SRect MapItemHelper::Frame() const {
    MapItemView* item = Item();
    return item ? ToSRect(item->Frame()) : SRect();
}

bool MapItemHelper::IsOutline() const {
    PlxMap* map = MapView();
    return map && map->IsOutline();
}

// MapItemGeometry has a BodyRect of its own that does the inset. This one asks the view's
// geometry, so the other helpers work with the same rectangle.
SRect MapItemHelper::BodyRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry ? geometry->BodyRect() : SRect();
}

SRect MapItemHelper::CaptionRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry ? geometry->CaptionRect() : SRect();
}

SRect MapItemHelper::ExpandWidgetRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry ? geometry->ExpandWidgetRect() : SRect();
}

// Takes the caller's rectangle, where MapItemGeometry::TitleRect is tied to the current body.
SRect MapItemHelper::TitleDrawingRect(SRect const& rect) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    return policy && info ? policy->TitleDrawingRect(info, rect) : SRect();
}

SRect MapItemHelper::TitleBarRect(SRect const& rect) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    return policy && info ? policy->TitleBarRect(info, rect) : SRect();
}

PColor MapItemHelper::TextColor() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    if (!policy || !info) return PColor::Black();
    return policy->ChooseTextColor(info->GetNode(), info->GetColor("Color"));
}

std::string MapItemHelper::BackgroundColorAttribute() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy ? policy->BackgroundColorAttribute() : std::string();
}

int MapItemHelper::Justification() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    return policy && info ? policy->Justification(info) : 0;
}

bool MapItemHelper::CanHaveSubtitle() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->HasSubtitle();
}

namespace {

// The slot's value, read into it first when the item view is in a refill; read afresh otherwise.
template <typename T, typename Read>
T ReadOnce(MapItemView* item, std::optional<T> MapItemView::RefillValues::*slot, Read const& read) {
    // Outside a refill nothing is kept. Within one, HasCaption followed by CaptionString reads
    // "Caption" from the record once; a change to the record in between does not show while these
    // RefillValues last.
    MapItemView::RefillValues* refill = item ? item->Refill() : nullptr;
    if (!refill) return read();
    std::optional<T>& kept = refill->*slot;
    // The optional tells "not read yet" from "read and empty", so an empty caption or a size of
    // 0.0 is kept as well and not read again.
    if (!kept) kept = read();
    return *kept;
}

}  // namespace

std::string MapItemHelper::CaptionString() const {
    LayoutInfo* info = Info();
    // Returning before ReadOnce keeps the fallback out of the slot; a stored empty string would
    // pass for the note's caption for the rest of the refill.
    if (!info) return std::string();
    return ReadOnce(Item(), &MapItemView::RefillValues::caption,
                    [info] { return info->GetString("Caption"); });
}

std::string MapItemHelper::SubtitleString() const {
    LayoutInfo* info = Info();
    if (!info) return std::string();
    return ReadOnce(Item(), &MapItemView::RefillValues::subtitle,
                    [info] { return info->GetString("Subtitle"); });
}

double MapItemHelper::SubtitleTextSize() const {
    LayoutInfo* info = Info();
    if (!info) return 0.0;
    return ReadOnce(Item(), &MapItemView::RefillValues::subtitleTextSize,
                    [info] { return info->SubtitleTextSize(); });
}

bool MapItemHelper::HasCaption() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    // The policy is asked first, so a view that shows no captions does not read the attribute.
    return policy && policy->HasCaption() && !CaptionString().empty();
}

std::shared_ptr<PlatformFont const> MapItemHelper::Font() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    if (policy && info) return policy->GetFont(info);
    return PlatformFont::Make("HelveticaNeue", 14.0, false, false);
}

bool MapItemHelper::HasClearBackground() const {
    std::string const attribute = BackgroundColorAttribute();
    // No policy, or a policy that names no attribute, counts as clear. With an attribute named,
    // only the value "automatic" is clear, and a missing record is not.
    if (attribute.empty()) return true;
    LayoutInfo* info = Info();
    return info && info->GetString(attribute) == "automatic";
}

bool MapItemHelper::TitleIsStruckOut() const {
    PlxTextField* name = Name();
    // This reads the field, not the record: it tells how the title is shown now. An empty title
    // counts as not struck out, whatever the field's style.
    return name && !name->Text().empty() && name->StruckThrough();
}

bool MapItemHelper::TitleIsUnderlined() const {
    PlxTextField* name = Name();
    return name && !name->Text().empty() && name->Underlined();
}

SRect MapItemHelper::SubtitleRect() const { return SubtitleRect(TitleDrawingRect(BodyRect())); }

SRect MapItemHelper::SubtitleRect(SRect const& title) const {
    PlxTextField* name = Name();
    SRect const nameFrame = name ? ToSRect(name->Frame()) : SRect();
    // The subtitle is as wide as the name field, starts 1 below it and may reach the bottom of the
    // title area. With the name ending at 30, the title area at 80 and a policy height of 20, it
    // first spans 31 to 80 and is then cut to end at 51. If the title area ended at 25, the height
    // of -6 would become 0.
    SRect r(nameFrame.Left(), nameFrame.Bottom() + 1.0, nameFrame.Right(), title.Bottom());
    if (r.Height() < 0) r.SetHeight(0);
    LayoutInfo* info = Info();
    DrawingPolicy* policy = GetDrawingPolicy();
    // The policy is asked to measure only when there is a subtitle; otherwise kEmptySubtitleHeight
    // is the limit.
    double const most = info && policy && !SubtitleString().empty()
                            ? policy->HeightForSubtitle(info, title)
                            : kEmptySubtitleHeight;
    if (r.Height() > most) r.SetHeight(most);
    // Although the method is const, each call stores the height in the record. Asking with a
    // different title rectangle therefore replaces the height kept from the call before.
    if (info) info->SetSubtitleHeight(r.Height());
    return r;
}

namespace {
bool SameFont(std::shared_ptr<PlatformFont const> const& a,
              std::shared_ptr<PlatformFont const> const& b) {
    // A missing font equals only another missing one. Two separate objects with equal fonts count
    // as the same, so a new object alone does not call for a title update.
    if (!a || !b) return a == b;
    return a == b || a->font == b->font;
}
}  // namespace

bool MapItemHelper::TitleUpdateIsNeeded(std::string const& title) const {
    return TitleUpdateIsNeeded(title, TextColor());
}

bool MapItemHelper::TitleUpdateIsNeeded(std::string const& title, PColor const& textColour) const {
    PlxTextField* name = Name();
    LayoutInfo* info = Info();
    // Without a field or a record there is nothing to bring up to date. From here on the first
    // difference found answers true.
    if (!name || !info) return false;
    if (name->Text() != title) return true;
    if (!(name->Color() == textColour)) return true;
    if (!SameFont(name->Font(), Font())) return true;
    if (TitleIsStruckOut() != info->GetBoolean("NameStrike")) return true;
    // Underlining is compared for aliases only; on other notes it never causes an update.
    if (info->IsAlias() && TitleIsUnderlined() != info->ShouldUnderlineAliases()) return true;
    // The field should draw its background exactly when the background is not clear, so equal
    // flags mean it is out of date: drawing while clear, or not drawing while coloured.
    if (name->DrawsBackground() == HasClearBackground()) return true;
    if (IsOutline()) {
        // In an outline "automatic" means a clear background, so it is compared as ClearColor and
        // not looked up as a colour.
        PColor const expected = info->GetString("OutlineBackgroundColor") == "automatic"
                                    ? ClearColor()
                                    : info->GetColor("OutlineBackgroundColor");
        if (!(name->BackgroundColor() == expected)) return true;
    }
    std::string const alignment = info->GetString("NameAlignment");
    if (alignment.empty() || alignment == "left") return name->Alignment() != TextAlignment::kLeft;
    if (alignment == "center") return name->Alignment() != TextAlignment::kCenter;
    if (alignment == "right") return name->Alignment() != TextAlignment::kRight;
    // An alignment other than empty, "left", "center" or "right" is no reason for an update; the
    // field keeps the alignment it has.
    return false;
}

}  // namespace plx
