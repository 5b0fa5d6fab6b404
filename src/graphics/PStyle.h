#pragma once

// The style in which the drawing framework paints text: font name and size, colour, bold, italic
// and strike-through, alignment and extra space between lines. The style's values are plain
// logic; turning them into the text engine's attributes belongs to the drawing framework of the
// interface (paint::CoreText in drawing/paint/PStyleText.h).

#include <memory>
#include <string>

#include "graphics/PColor.h"

namespace plx {

// How lines sit in their box. Stored numbers: -1 right, 1 centre, anything else left.
enum class Alignment : int { Right = -1, Left = 0, Center = 1 };
Alignment AlignmentFromNumber(int n);

// The traits a style is made with; the bold and italic bits of SFont, and strike-through.
struct TextTraits {
    bool bold = false;
    bool italic = false;
    bool strike = false;
};

class PStyle {
public:
    static constexpr char const* kDefaultFontName = "HelveticaNeue";

    // Font name "invalid", black, everything else 0 or off.
    PStyle();
    PStyle(PStyle const&) = default;
    PStyle& operator=(PStyle const&) = default;

    // A new style of these values; the caller owns it.
    static std::unique_ptr<PStyle> CreateStyleFor(std::string const& name, double size,
                                                  PColor const& colour, TextTraits traits,
                                                  Alignment alignment, double spacing);
    // Black "HelveticaNeue" of the size, plain, left-aligned.
    static std::unique_ptr<PStyle> Helvetica(double size);
    // The style links are labelled with: "HelveticaNeue" of the size in the colour. One is
    // shared while size and colour stay the same; asking with others makes a new one, and
    // whoever still holds the old one keeps it. Main thread only.
    static std::shared_ptr<PStyle const> LinkStyle(double size, PColor const& colour);

    std::string const& FontName() const { return fontName_; }
    double Size() const { return size_; }
    PColor const& Color() const { return colour_; }
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }
    bool Strike() const { return strike_; }
    Alignment GetAlignment() const { return alignment_; }
    // Extra space between lines, in points.
    double Spacing() const { return spacing_; }

    void SetFontName(std::string name) { fontName_ = std::move(name); }
    void SetSize(double size) { size_ = size; }
    void SetColor(PColor const& colour) { colour_ = colour; }
    void SetTraits(TextTraits traits);
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    void SetSpacing(double spacing) { spacing_ = spacing; }

private:
    Alignment alignment_ = Alignment::Left;
    bool bold_ = false;
    bool italic_ = false;
    bool strike_ = false;
    double spacing_ = 0;
    double size_ = 0;
    std::string fontName_ = "invalid";
    PColor colour_;
};

}  // namespace plx
