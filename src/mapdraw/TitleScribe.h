#pragma once

// Measures and paints the title (the note's display name) and subtitle of one map note inside
// its title drawing rectangle. Made on the stack for one call.
//
// Making one measures: it writes the text size, the title height with the width it was measured
// at, and (with a subtitle) the subtitle height into the note's record, where the body text and
// the policy's height queries read them. A title height is reused while the title drawing
// rectangle keeps the width it was measured at.
//
// Inside a container the title takes a quarter of the container's colour and is sized up by the
// container's InteriorScale (0 or less changes nothing).
//
// Main thread only.

#include <memory>
#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class MapDrawingPolicy;
class PStyle;

class TitleScribe {
public:
    // Both must be given.
    TitleScribe(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& bounds);

    // The title's height as a scribe would measure it, writing the same measures into the
    // record, without the colours and placing that only painting needs. Both must be given.
    static double MeasureTitleHeight(MapDrawingPolicy const* policy, LayoutInfo const* info);

    SRect GetTitleRect() const { return titleRect_; }
    SRect GetSubtitleRect() const { return subtitleRect_; }
    void DrawMainTitle();
    void DrawSubtitle();
    bool HasSubtitle() const { return !subtitle_.empty(); }
    SRect TitleDrawingRect() const { return titleDrawingRect_; }
    double SubtitleTextSize() const;
    PColor SubtitleColor() const;
    PColor TitleColor() const { return colour_; }
    double FontSize() const { return fontSize_; }
    // The caller owns the style.
    std::unique_ptr<PStyle> Style(float size, PColor const& colour, int alignment) const;
    // How far title and subtitle move down to sit in the middle, in whole points.
    int VerticalSlack() const;
    SRect EmptySubtitleRect() const;

private:
    static double FontSizeFor(MapDrawingPolicy const* policy, LayoutInfo const* info);
    // What a title is laid out from: its font's name and its text.
    struct TitleText {
        std::string fontName;
        std::string title;
    };
    // The text is asked of `text` only when the record holds no height for the width: finding
    // the name runs its display expression.
    template <typename Text>
    static SRect MeasureMainTitle(LayoutInfo const* info, Text const& text, SRect r);
    // Answered from the record's measures when one was of the same text, font and width.
    static double MeasureSubtitle(LayoutInfo* record, std::string const& fontName,
                                  std::string const& subtitle, double size, SRect const& r);
    // Whether a measure is kept in every case, or only in a record that keeps others already.
    enum class Keep { kAlways, kBesideOthers };
    static double MeasuredHeight(LayoutInfo* record, std::string const& fontName,
                                 std::string const& text, double size, SRect const& r, Keep keep);
    SRect ComputeMainTitleRect() const;
    SRect ComputeSubtitleRect() const;
    // The record's measurement cache; measuring is allowed to write it.
    LayoutInfo* Record() const;

    MapDrawingPolicy const* policy_;
    LayoutInfo const* info_;
    DC* dc_;
    std::string title_;
    std::string subtitle_;
    PColor colour_;
    SRect bounds_;
    SRect titleDrawingRect_;
    double fontSize_ = 0;
    std::string fontName_;
    SRect titleRect_;
    SRect subtitleRect_;
};

}  // namespace plx
