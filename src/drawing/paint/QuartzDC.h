#pragma once

// The drawing context over a platform::GraphicsContext: the state operations go to the graphics
// context; font, size, stroke colour and Y offset are remembered here.

#include <memory>

#include "drawing/paint/DC.h"

namespace plx {

class QuartzDC : public DC {
public:
    // No graphics context: draws nothing.
    QuartzDC();
    // A graphics context the caller keeps alive.
    explicit QuartzDC(platform::GraphicsContext* cg);
    // A graphics context of its own.
    explicit QuartzDC(std::unique_ptr<platform::GraphicsContext> cg);
    ~QuartzDC() override;

    bool IsQuartz() const override { return true; }
    // Counts in DC::sSave even without a graphics context.
    void Save() override;
    // Logs "DC: Restore without matching Save" when no save is outstanding (DC::sSave goes on
    // counting below zero); restores the graphics state in any case.
    void Restore() override;
    void Flush() override;
    void PenSize(double width) override;
    void Shadow(double dx, double dy, double blur, PColor const& colour, double opacity) override;
    void NoShadow() override;
    void SetFont(std::string const& name, double size) override;
    std::string Font() const override { return fontName_; }
    double TextSize() const override { return textSize_; }
    void SetStroke(PColor const& colour) override { stroke_ = colour; }
    PColor GetStroke() const override { return stroke_; }
    void Opacity(double alpha) override;
    void Antialias(Antialiasing antialiasing) override;
    void Dash(double length) override;
    void Dash(double phase, std::vector<double> const& pattern) override;
    void MiterLimit(double limit) override;
    void LineCap(platform::LineCap cap) override;
    void BlendMode(platform::BlendMode mode) override;
    void ForTextBox() override;
    void Translate(SPoint const& by) override;
    void TextDrawingMode(platform::TextDrawingMode mode) override;
    std::unique_ptr<QImage> CreateImage() const override;
    platform::GraphicsContext* GetCG() const override { return cg_; }
    double YOffset() const override { return yOffset_; }
    void SetYOffset(double y) override { yOffset_ = y; }

private:
    std::unique_ptr<platform::GraphicsContext> owned_;
    platform::GraphicsContext* cg_ = nullptr;
    std::string fontName_;
    double textSize_ = 0;
    PColor stroke_;
    double yOffset_ = 0;
};

}  // namespace plx
