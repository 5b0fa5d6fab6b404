#pragma once

// A note's appearance as the painters use it: concrete colours, shape name, opacity, title and
// text sizes, fonts as descriptions (SFont) and ready-made text styles (PStyle), with the rules by
// which "automatic" and "inherited" settings become values. An alias looks like its original
// when the facet is made with FromOriginal.
//
// Threads: layout and painting ask it on any thread; every answer only reads. A "BorderBevel" of
// "inherited" is answered as if it were already removed; the removal itself is posted to the main
// queue (BevelType).

#include <memory>
#include <optional>
#include <string>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "graphics/SRect.h"
#include "model/NodeFacade.h"

namespace plx {

class NodeText;

class NodeLook : public NodeFacade {
public:
    explicit NodeLook(Node const* note) : NodeFacade(note) {}
    // The facet of the note's original: an alias looks like the note it stands for.
    static NodeLook FromOriginal(Node const* note);

    // The bevel codes the painters draw borders with.
    static constexpr int kBevelNone = 0;
    static constexpr int kBevelRaised = 2;
    static constexpr int kBevelPlain = 3;

    // Where and how a grid label is drawn: the strip along the bottom of the cell and the style.
    struct GridLabel {
        SRect strip;
        std::unique_ptr<PStyle> style;
    };

    virtual PColor TranslateColor(std::string const& name) const;
    virtual PColor TrackingColor() const;
    virtual PColor GuideColor() const;
    virtual PColor TextLinkColor() const;
    virtual PColor TextColor() const;
    virtual PColor GetBorderColor() const;
    virtual PColor GetOutlineColor() const;
    virtual PColor GetOutlineBackgroundColor() const;
    virtual PColor GetOutlineTextColor() const;
    // The map the note lies on: its parent's "MapBackgroundColor".
    virtual PColor MapBackgroundColor() const;
    virtual bool CanHaveSummaryTable() const;
    // "agent", "container" for a note with children, else its "Shape".
    virtual std::string GetShape() const;
    virtual bool IsTransparent(std::string const& attribute) const;
    virtual bool IsTransparent() const;
    virtual double Opacity() const;
    virtual bool UsingGuides() const;
    // -2 left, -1 right, 1 centred, 0 normal.
    virtual int GetNameAlignment() const;
    virtual std::string NameFont() const;
    virtual SFont GetNameFont() const;
    virtual SFont GetNameFont(double size) const;
    virtual std::string KeyAttributeFont() const;
    // Extra line spacing as a share of the size: 0 for single spacing.
    virtual double LineSpacing() const;
    virtual double MapBodyFontSize(double scale) const;
    virtual double MapTextSize(double base) const;
    virtual double MapTextSize() const;
    // kBevelNone, kBevelRaised or kBevelPlain.
    virtual int BevelType() const;
    virtual std::string GetFormattedString(std::string const& attribute,
                                           std::string const& format) const;
    virtual double OutlineTextSize(double base) const;
    virtual std::unique_ptr<PStyle> CreateOutlineStyle(double size, double spacing) const;
    virtual std::unique_ptr<PStyle> CreateOutlineStyle(std::string const& font, double size,
                                                       PColor const& colour, int alignment,
                                                       double spacing) const;
    virtual std::unique_ptr<PStyle> CreateBodyTextStyle(NodeText const& text, double size,
                                                        PColor const& colour) const;
    // Where and how the label of a container's map grid is drawn in the cell at the scale, in
    // points per map unit: nothing when the label would be too small to read. The drawing
    // framework draws it (paint::DrawGridLabel).
    virtual std::optional<GridLabel> GridLabelFor(SRect const& cell, double scale) const;
    virtual PColor GridColor() const;

private:
    // The "BorderBevel" the note answers with: an own "inherited" does not count.
    std::string BorderBevel() const;
};

}  // namespace plx
