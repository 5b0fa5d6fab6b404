#pragma once

// Keeps a map item view's name and subtitle fields in step with its note: the title's text,
// colour, font, alignment, strike-through, underline (aliases, where the document underlines
// them) and background; the subtitle's text, colour at its opacity, font and alignment, or the
// subtitle hidden where the view shows none. The alignment of both follows NameAlignment, "center"
// and "right" read exactly. The title carries the note's NameLeading as its line spacing.
//
// Main thread only.

#include <optional>
#include <string>

#include "mapview/IMapItemFormatter.h"
#include "mapview/MapItemHelper.h"
#include "widgets/PlxTextField.h"

namespace plx {

class MapItemFormatter : public MapItemHelper, public IMapItemFormatter {
public:
    explicit MapItemFormatter(MapItemView* item) : MapItemHelper(item) {}

    bool IsEditing() const override;
    void Update() override;
    void UpdateBeforePlacing() override;
    void UpdateTitle();
    void UpdateTitleForEditing() override;
    // Leaves the field alone when it already shows the text in the note's look; a text that is
    // not UTF-8 changes only the field's colour and font.
    void UpdateTitleWithString(std::string const& text);
    void UpdateSubtitle();
    // The same, with the note's text colour worked out once for both fields.
    void UpdateTitleWithString(std::string const& text, PColor const& textColour);
    // Whether the subtitle is shown or hidden here, or left to the placing of the fields.
    enum class SubtitleVisibility { kSet, kLeftToPlacing };
    void UpdateSubtitle(PColor const& textColour,
                        SubtitleVisibility visibility = SubtitleVisibility::kSet);
    bool SubtitleFontHasChanged() const;
    static void SetText(PlxTextField* field, std::string const& text);
    // The title's line spacing is the note's NameLeading; a negative one also caps the height of
    // a line at the font's height plus the leading (the leading alone without a font).
    static void SetLeading(PlxTextField* field, double leading, PlatformFont const* font);

    TextAlignment AlignmentOf() const;

private:
    // While both fields are formatted together the alignment is read once for both: nothing
    // between the two writes the note's NameAlignment.
    class StBothFields;
    bool bothFields_ = false;
    mutable std::optional<TextAlignment> alignment_;
};

}  // namespace plx
