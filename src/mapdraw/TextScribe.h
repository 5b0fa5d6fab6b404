#pragma once

// The body of a map note below its title: its text, or its children's summary table. Decides
// whether the body shows, where it lies and in which colour, and draws it. Made on the stack for
// one call; made without a policy it only answers DrawingText.
//
// The body shows only on rectangular notes (containers, or notes shaped "" or "rectangle") that
// are not adornments and not drawn inside a container, and only when there is room for it. The
// text is the note's styled text, its runs keeping their fonts, sizes and traits, all in the body
// colour, scaled from a base size of 12 to the map's body size.
//
// Main thread only.

#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class MapDrawingPolicy;

class TextScribe {
public:
    // Texts shorter than this show only on notes at least two body sizes wide.
    static constexpr std::size_t kShortText = 27;
    // Text is laid out at least this wide, then clipped to the box.
    static constexpr double kLeastLayoutWidth = 144.0;

    TextScribe(MapDrawingPolicy const* policy, LayoutInfo const* info);

    void Draw() const;
    bool DrawingText() const;
    SRect TextDrawingBox() const;
    PColor BodyTextColor(PColor const& fill) const;
    PColor BlendedTextColor(PColor const& fill) const;
    bool HasTable() const;
    void Format(SRect const& box, double size) const;
    void FormatText(SRect const& box, double size) const;
    void FormatTable(SRect const& box, double size) const;
    std::string GetText() const;

private:
    int BodySize() const;

    MapDrawingPolicy const* policy_;
    LayoutInfo const* info_;
    DC* dc_;
};

}  // namespace plx
