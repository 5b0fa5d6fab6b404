#pragma once

// A font by description: a name as documents carry it ("HelveticaNeue", "Lucida Grande", ...),
// a size in points and bold and italic bits. The description is plain logic and is what notes
// and preferences answer with.
//
// Making the installed font a description stands for, and measuring text with it, belongs to the
// drawing framework of the interface (paint::AsNSFont, paint::Width and the rest in
// drawing/paint/SFontMeasure.h). Names are mapped to installed families by one substitution
// table (FontSubstitution); sizes are points at 72 dpi, for measuring and drawing alike.

#include <string>

namespace plx {

class SFont {
public:
    // Style bits.
    static constexpr int kPlain = 0;
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;
    static constexpr float kDefaultSize = 10;

    // "HelveticaNeue", 10 points, plain.
    SFont();
    explicit SFont(std::string name, float size = kDefaultSize);

    std::string const& Name() const { return name_; }
    float GetSize() const { return size_; }
    int GetStyle() const { return style_; }
    bool IsBold() const { return (style_ & kBold) != 0; }
    bool IsItalic() const { return (style_ & kItalic) != 0; }

    void SetSize(float size) { size_ = size; }
    void SetStyle(int bits) { style_ = bits; }
    void Plain() { SetStyle(kPlain); }
    void Bold() { SetStyle(style_ | kBold); }
    void Italic() { SetStyle(style_ | kItalic); }

private:
    std::string name_;
    float size_;
    int style_ = kPlain;
};

}  // namespace plx
