/*
 * Writes a note's title and subtitle into the item view's text fields. Update and
 * UpdateBeforePlacing open a StBothFields scope, choose the text colour once and hand it to the
 * title writer, then to the subtitle writer. Both writers ask AlignmentOf, which keeps its first
 * answer while that scope lives and reads the note afresh outside it. The title writer stops early
 * when TitleUpdateIsNeeded says no; the subtitle writer spares only the font, through
 * SubtitleFontHasChanged.
 */
#include "mapdraw/MapItemFormatter.h"

#include <QWidget>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "foundation/Utf8.h"
#include "mapview/MapItemView.h"
#include "platform/qt/Responder.h"

namespace plx {

// Compares the window's first responder with the three fields, the caption included although it is
// not formatted here. A missing view, responder or field counts as not editing.
bool MapItemFormatter::IsEditing() const {
    MapItemView* item = Item();
    if (!item) return false;
    platform::Responder* first = platform::Responder::FirstResponder(item->window());
    if (!first) return false;
    for (PlxTextField* field : {Name(), Subtitle(), Caption()})
        if (field && static_cast<platform::Responder*>(field) == first) return true;
    return false;
}

// The mark is a plain flag, not a count, so scopes should not be nested: the end of an inner one
// would stop the sharing while the outer still runs. The reset at the end lets the next formatting
// see a changed NameAlignment.
class MapItemFormatter::StBothFields {
public:
    explicit StBothFields(MapItemFormatter& formatter) : formatter_(formatter) {
        formatter_.bothFields_ = true;
    }
    ~StBothFields() {
        formatter_.bothFields_ = false;
        formatter_.alignment_.reset();
    }
    StBothFields(StBothFields const&) = delete;
    StBothFields& operator=(StBothFields const&) = delete;

private:
    MapItemFormatter& formatter_;
};

// Without a note, or with another spelling such as "Center", the answer is left.
TextAlignment MapItemFormatter::AlignmentOf() const {
    if (alignment_) return *alignment_;
    LayoutInfo* info = Info();
    std::string const alignment = info ? info->GetString("NameAlignment") : std::string();
    TextAlignment const read = alignment == "center"  ? TextAlignment::kCenter
                               : alignment == "right" ? TextAlignment::kRight
                                                      : TextAlignment::kLeft;
    // Kept only inside the scope; kept outside it, the value would go stale once the attribute
    // changed.
    if (bothFields_) alignment_ = read;
    return read;
}

void MapItemFormatter::Update() {
    StBothFields both(*this);
    // Both fields take the note's text colour, which costs several look-ups to choose.
    PColor const textColour = TextColor();
    if (LayoutInfo* info = Info()) UpdateTitleWithString(info->DisplayName(), textColour);
    UpdateSubtitle(textColour);
}

// Differs from Update only in the subtitle's visibility: the field is neither shown nor hidden,
// even when the note can have no subtitle.
void MapItemFormatter::UpdateBeforePlacing() {
    StBothFields both(*this);
    PColor const textColour = TextColor();
    if (LayoutInfo* info = Info()) UpdateTitleWithString(info->DisplayName(), textColour);
    UpdateSubtitle(textColour, SubtitleVisibility::kLeftToPlacing);
}

void MapItemFormatter::UpdateTitle() {
    if (LayoutInfo* info = Info()) UpdateTitleWithString(info->DisplayName());
}

// Puts Name() in the field where the other updates put DisplayName(), so a later Update may
// replace the text if the two differ.
void MapItemFormatter::UpdateTitleForEditing() {
    if (LayoutInfo* info = Info()) UpdateTitleWithString(info->Name());
}

void MapItemFormatter::UpdateTitleWithString(std::string const& text) {
    UpdateTitleWithString(text, TextColor());
}

void MapItemFormatter::UpdateTitleWithString(std::string const& text, PColor const& textColour) {
    PlxTextField* field = Name();
    LayoutInfo* info = Info();
    if (!field || !info || !TitleUpdateIsNeeded(text, textColour)) return;
    field->SetTextColor(textColour);
    // Set before the leading below, whose cap is measured from the field's font. When Font() gives
    // none, the field keeps the one it has.
    if (std::shared_ptr<PlatformFont const> font = Font()) field->SetFont(font);
    if (!utf8::IsValid(text)) return;
    field->SetStruckThrough(info->GetBoolean("NameStrike"));
    field->SetUnderlined(info->IsAlias() && info->ShouldUnderlineAliases());
    SetLeading(field, info->NameLeading(), field->Font().get());
    bool const clear = HasClearBackground();
    field->SetBackgroundColor(clear ? ClearColor() : info->GetColor("OutlineBackgroundColor"));
    SetText(field, text);
    field->SetAlignment(AlignmentOf());
    field->SetDrawsBackground(false);
    field->SetEditable(true);
    field->Redraw();
}

void MapItemFormatter::UpdateSubtitle() { UpdateSubtitle(TextColor()); }

void MapItemFormatter::UpdateSubtitle(PColor const& textColour, SubtitleVisibility visibility) {
    PlxTextField* field = Subtitle();
    LayoutInfo* info = Info();
    if (!field) return;
    bool const sets = visibility == SubtitleVisibility::kSet;
    if (!info || !CanHaveSubtitle()) {
        if (sets) field->hide();
        return;
    }
    // An "automatic" colour is the text colour passed in. Either way the opacity is a percentage:
    // 60 gives an alpha of 0.6.
    PColor colour = info->GetString("SubtitleColor") == "automatic"
                        ? textColour
                        : info->GetColor("SubtitleColor");
    colour.SetAlpha(info->GetDouble("SubtitleOpacity") / 100.0);
    field->SetTextColor(colour);
    if (SubtitleFontHasChanged()) field->SetFont(info->GetSubtitleFont());
    field->SetDrawsBackground(false);
    field->SetAlignment(AlignmentOf());
    field->SetEditable(true);
    if (sets) field->show();
    SetText(field, SubtitleString());
    field->Redraw();
}

// Also true when the field has no font yet or the note's font cannot be had, so UpdateSubtitle
// then sets one.
bool MapItemFormatter::SubtitleFontHasChanged() const {
    PlxTextField* field = Subtitle();
    LayoutInfo* info = Info();
    if (!field || !info) return false;
    std::shared_ptr<PlatformFont const> const& font = field->Font();
    if (!font) return true;
    // Names are compared as installed: the note names a font the substitution table maps. The
    // size is worked out once for both, since it takes several look-ups.
    double const size = SubtitleTextSize();
    std::shared_ptr<PlatformFont const> const wanted = info->SubtitleFontOfSize(size);
    if (!wanted || font->face.family != wanted->face.family) return true;
    return size != font->font.pointSizeF();
}

void MapItemFormatter::SetLeading(PlxTextField* field, double leading, PlatformFont const* font) {
    if (!field) return;
    // Stays empty for a leading of zero or more, which leaves the line uncapped. With a font 16
    // high, a leading of -4 caps the line at 12.
    std::optional<double> tallest;
    // Negative leading also caps the line: the font's height less the overlap.
    if (leading < 0) tallest = (font ? font->metrics.height() : 0.0) + leading;
    field->SetLineSpacing(leading, tallest);
}

void MapItemFormatter::SetText(PlxTextField* field, std::string const& text) {
    if (field) field->SetText(text);
}

}  // namespace plx
