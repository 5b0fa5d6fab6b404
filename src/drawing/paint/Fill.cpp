/*
 * Paints areas with pieces cut from JPEG pictures and keeps a table of them by name. A fill reads
 * its picture once, in its constructor, and Draw then reuses the last cut piece while the wanted
 * size stays the same. Fills makes entries on first request, so a picture that failed to load
 * stays in the table as a fill that draws nothing and is not tried again.
 */
#include "drawing/paint/Fill.h"

#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "foundation/SFile.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

constexpr double kSmallWidth = 512;
constexpr double kSmallHeight = 350;

}  // namespace

Fill::Fill(std::string name) : name_(std::move(name)) {
    if (name_.empty()) return;
    SFile file = SFile::Fill(name_);
    if (!file.Exists()) return;
    std::optional<std::string> data = file.ReadData();
    if (!data) return;
    auto picture = std::make_unique<QImage>();
    if (picture->loadFromData(reinterpret_cast<uchar const*>(data->data()), int(data->size()),
                              "JPEG"))
        source_ = std::move(picture);
}

Fill::~Fill() = default;

void Fill::Draw(DC* dc, SRect const& target) {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!source_ || !cg) return;
    dc->Save();
    SRect wanted(0, 0, target.Width(), target.Height());
    // Small targets get twice the pixels, shown at half scale.
    if (wanted.Width() < kSmallWidth && wanted.Height() < kSmallHeight) wanted.ScaleBy(2.0);
    // The wanted rectangle starts at 0, 0 whatever the target's position, so moving a target does
    // not cut again. A 300 x 200 target wants 600 x 400; a 600 x 200 one is wide enough to stay as
    // it is.
    if (!wanted.IsEmpty() && !(piece_ && wanted == pieceRect_)) {
        // QImage::copy would pad a cut reaching past the picture with blank pixels, so it is
        // limited to the picture's bounds.
        QRect cut = ToQRectF(wanted).toAlignedRect() & source_->rect();
        piece_ = cut.isEmpty() ? nullptr : std::make_unique<QImage>(source_->copy(cut));
        pieceRect_ = wanted;
        ++piecesCut_;
    }
    if (piece_ && !target.IsEmpty()) paint::DrawImage(dc, target, *piece_);
    dc->Restore();
}

Fills::~Fills() = default;

std::unique_ptr<Fills> Fills::Clone() const {
    auto copy = std::make_unique<Fills>();
    for (auto const& [name, fill] : fills_) copy->Get(name);
    return copy;
}

Fill* Fills::Get(std::string const& name) {
    platform::AssertMainThread();
    std::unique_ptr<Fill>& fill = fills_[name];
    if (!fill) fill = std::make_unique<Fill>(name);
    return fill.get();
}

void Fills::Draw(DC* dc, std::string const& name, SRect const& target) {
    Get(name)->Draw(dc, target);
}

}  // namespace plx
