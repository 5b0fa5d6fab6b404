#pragma once

// The drawing context through which notes, links, backgrounds, guides, badges and text are
// painted: a few state-setting operations and access to the graphics context (GetCG), on which
// geometry, colours, gradients and text build their paths and fills directly.
//
// A view makes one for its drawing pass with DC::For, holds it in an StDC and passes it by
// pointer to every painter; a painter that changes the drawing state does so inside an
// StDrawingState, so the next painter sees the state from before. QuartzDC is the one drawing
// implementation, over platform::GraphicsContext; RecordingDC writes down what is drawn, for
// tests.
//
// Main thread only. DC::sSave counts the saves of all contexts not yet restored.

#include <memory>
#include <string>
#include <vector>

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "platform/qt/GraphicsContext.h"

class QImage;
class QPainter;

namespace plx {

using platform::Antialiasing;

class DC {
public:
    virtual ~DC() = 0;

    // Saves not yet restored, all contexts together. 0 when every save has been matched.
    static inline int sSave = 0;

    // A context painting with an active painter (a view's paint event), owned by the caller.
    // Without an active painter: "DC: no CGContextRef NO" is logged and the context draws
    // nothing.
    static std::unique_ptr<DC> For(QPainter* painter);
    // A context painting into the image, owned by the caller and to be destroyed before the
    // image is used. Without an image that can be painted: "DC: no CGContextRef" is logged and
    // the context draws nothing.
    static std::unique_ptr<DC> For(QImage* image);

    virtual bool IsQuartz() const { return false; }
    virtual bool IsQuickdraw() const { return false; }
    virtual void Save() {}
    virtual void Restore() {}
    virtual void Flush() {}
    // Line width, at least 0.
    virtual void PenSize(double /*width*/) {}
    // Everything painted afterwards casts a shadow: offset in device units, blur radius, in the
    // colour at a third of the opacity given.
    virtual void Shadow(double /*dx*/, double /*dy*/, double /*blur*/, PColor const& /*colour*/,
                        double /*opacity*/) {}
    virtual void NoShadow() {}
    // Remembered for whoever asks; text is drawn in the font of its style.
    virtual void SetFont(std::string const& /*name*/, double /*size*/) {}
    virtual std::string Font() const { return {}; }
    virtual double TextSize() const { return 0; }
    // Remembers the stroke colour PColor::Stroke has given the graphics context.
    virtual void SetStroke(PColor const& /*colour*/) {}
    virtual PColor GetStroke() const { return PColor::Black(); }
    virtual void Opacity(double /*alpha*/) {}
    virtual void Antialias(Antialiasing /*antialiasing*/) {}
    // Dashes of the length on and off, in points; 0 makes lines solid.
    virtual void Dash(double /*length*/) {}
    // Dashes of the pattern's lengths, on and off in turn, in points, started phase points in;
    // an empty pattern makes lines solid.
    virtual void Dash(double /*phase*/, std::vector<double> const& /*pattern*/) {}
    // How far a mitred corner may reach, as a multiple of the line width (at least 1).
    virtual void MiterLimit(double /*limit*/) {}
    virtual void LineCap(platform::LineCap /*cap*/) {}
    virtual void BlendMode(platform::BlendMode /*mode*/) {}
    // Turns the coordinates upside down about YOffset, for text laid out bottom-up.
    virtual void ForTextBox() {}
    virtual void Translate(SPoint const& /*by*/) {}
    virtual void TextDrawingMode(platform::TextDrawingMode /*mode*/) {}
    // A copy of the pixels painted so far, when painting into an image; the caller owns it.
    virtual std::unique_ptr<QImage> CreateImage() const;
    // The graphics context, or none: then everything drawn through this context is lost.
    virtual platform::GraphicsContext* GetCG() const { return nullptr; }
    virtual double YOffset() const { return 0; }
    virtual void SetYOffset(double /*y*/) {}
};

// Saves the drawing state of a context for its own lifetime.
class StDrawingState {
public:
    explicit StDrawingState(DC* dc);
    virtual ~StDrawingState();
    StDrawingState(StDrawingState const&) = delete;
    StDrawingState& operator=(StDrawingState const&) = delete;

    // Gives back the saved state and stays saved.
    virtual void Reset();

private:
    DC* dc_;
};

// Holds a context for a drawing pass and deletes it at the end, when it owns it. A copy holds
// the same context without owning it.
class StDC {
public:
    StDC() = default;
    explicit StDC(std::unique_ptr<DC> dc);
    StDC(StDC const& other) : dc_(other.dc_) {}
    virtual ~StDC();
    StDC& operator=(StDC const&) = delete;
    // Holds and owns dc instead; a context it owned before is deleted.
    StDC& operator=(std::unique_ptr<DC> dc);

    virtual DC* Get() const { return dc_; }
    DC* operator->() const { return dc_; }
    operator DC*() const { return dc_; }

private:
    DC* dc_ = nullptr;
    std::unique_ptr<DC> owned_;
};

}  // namespace plx
