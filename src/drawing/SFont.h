#pragma once

// A font by description: a name as documents carry it ("HelveticaNeue", "Lucida Grande", ...),
// a size in points and bold and italic bits. The description is plain logic and is what notes
// and preferences answer with.
//
// Making the installed font a description stands for, and measuring text with it, belongs to the
// drawing framework of the interface: those members are defined in drawing/paint/SFontMeasure.cpp
// and may only be called from there and above. Names are mapped to installed families by one
// substitution table (FontSubstitution); sizes are points at 72 dpi, for measuring and drawing
// alike.

#include <memory>
#include <string>

namespace plx {

class SRect;
struct PlatformFont;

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
    // The description only: a copy makes its own platform font when asked.
    SFont(SFont const& other);
    SFont& operator=(SFont const& other);
    ~SFont();

    std::string const& Name() const { return name_; }
    float GetSize() const { return size_; }
    int GetStyle() const { return style_; }
    bool IsBold() const { return (style_ & kBold) != 0; }
    bool IsItalic() const { return (style_ & kItalic) != 0; }

    // Each change of the description drops the platform font made for the old one.
    void SetSize(float size);
    void SetStyle(int bits);
    void Plain() { SetStyle(kPlain); }
    void Bold() { SetStyle(style_ | kBold); }
    void Italic() { SetStyle(style_ | kItalic); }

    // ---- Interface only -----------------------------------------------------------------------
    // The installed font for the description, made on first use and remembered; a name the
    // substitution table does not know and no installed family carries gives the fallback.
    PlatformFont const& AsNSFont() const;
    // "HelveticaNeue" at this size, with this style.
    PlatformFont FallbackFont() const;
    float Ascent() const;
    // Positive for an ordinary font.
    float Descent() const;
    float Leading() const;
    float CapHeight() const;
    // Ascent + Descent + Leading.
    float LineHeight() const;
    // Width of the text on one line (r's width does not count).
    double Width(std::string const& text, SRect const& r) const;
    // Height of the text wrapped within r's width (r's height does not count).
    double NeededHeight(std::string const& text, SRect const& r) const;

private:
    std::string name_;
    float size_;
    int style_ = kPlain;
    mutable std::shared_ptr<PlatformFont const> platform_;
};

}  // namespace plx
