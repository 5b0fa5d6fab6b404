/*
 * Previews one plot inside a framed view. ShowFor stores the description and the note with its
 * document and ID; Draw later takes the document's lock, checks that the note is still there and
 * only then builds a layout record and a plot for it.
 */
#include "mapdraw/SamplePlot.h"

#include <memory>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/Plot.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace plx {

SamplePlot::SamplePlot(QRectF const& frame, QWidget* parent) : PView(frame, parent) {
    platform::AssertMainThread();
}

SamplePlot::~SamplePlot() = default;

void SamplePlot::ShowFor(PlxPlot const& plot, Node const* note) {
    platform::AssertMainThread();
    SetNode(note);
    plot_ = plot;
    SetNeedsDisplay();
}

void SamplePlot::SetNode(Node const* note) {
    node_ = note;
    document_ = note ? note->GetHypertext() : nullptr;
    // The ID is read while the note is known to exist, so that LiveNode can look it up later
    // without touching the stored pointer.
    noteID_ = note ? note->GetQuarnewellID() : 0;
}

Node const* SamplePlot::LiveNode() const {
    // Compared by address only: the note may have been freed since.
    if (!node_ || !document_ || document_->FindNode(noteID_) != node_) return nullptr;
    return node_->IsHidden() ? nullptr : node_;
}

void SamplePlot::Draw(QPainter& painter, QRectF const&) {
    std::unique_ptr<DC> dc = DC::For(&painter);
    StDrawingState state(dc.get());
    SRect const bounds = ToSRect(Bounds());
    paint::Stroke(dc.get(), PColor::Black());
    paint::Frame(dc.get(), bounds);
    if (!document_) return;
    // Taken before LiveNode and held to the end of the drawing, so the answer stays good while the
    // plot reads the note.
    ModelHold hold(document_->Lock());
    Node const* note = LiveNode();
    if (!note) return;
    LayoutInfo record(note);
    std::unique_ptr<Plot> plot = Plot::Create(&record, plot_, bounds);
    plot->Draw(dc.get());
}

}  // namespace plx
