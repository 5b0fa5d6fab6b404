#include "mapview/MapItemShadow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QPaintEngine>
#include <QPainter>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/BodyOutline.h"
#include "mapview/MapItemView.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Attribute values from documents: not a number counts as 0, and the result stays in 0...most
// (or -most...most where the sign means something).
double Bounded(double value, double least, double most) {
    if (!std::isfinite(value)) return std::isnan(value) ? 0.0 : (value > 0 ? most : least);
    return std::clamp(value, least, most);
}

// The standard scale (32) gives points unchanged.
constexpr double kPerScale = 0.03125;

// Blurred shadows kept for every item view: scrolling hands item views to other notes, and notes
// of one size, shape and look cast the very same shadow, which costs far more to blur than to
// draw. A kept image is made from nothing but its look and size, so drawing it again draws what
// making it again would.
struct KeptShadow {
    ItemShadowLook look;
    QSize size;
    QImage image;
    QRect used;
    QRect inked;
    std::uint64_t lastUse = 0;
};

struct KeptShadows {
    std::vector<KeptShadow> kept;
    std::uint64_t uses = 0;
    int made = 0;
};

KeptShadows& Kept() {
    static KeptShadows shadows;  // main thread only
    return shadows;
}

// Exactly the same outline: the path's own comparison allows a little difference.
bool SamePath(QPainterPath const& a, QPainterPath const& b) {
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule()) return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        QPainterPath::Element const& x = a.elementAt(i);
        QPainterPath::Element const& y = b.elementAt(i);
        if (x.type != y.type || x.x != y.x || x.y != y.y) return false;
    }
    return true;
}

bool SameLook(ItemShadowLook const& a, ItemShadowLook const& b) {
    return a.colour == b.colour && a.offset == b.offset && a.radius == b.radius &&
           a.opacity == b.opacity && SamePath(a.path, b.path);
}

KeptShadow const* FindKept(ItemShadowLook const& look, QSize size) {
    KeptShadows& shadows = Kept();
    for (KeptShadow& kept : shadows.kept) {
        if (kept.size == size && SameLook(kept.look, look)) {
            kept.lastUse = ++shadows.uses;
            return &kept;
        }
    }
    return nullptr;
}

// The pixels of a shadow image that are not fully transparent: the rest draws nothing. An item
// view is as large as its note and the map's margin on every side, and its shadow covers little
// more than the note.
QRect InkedPart(QImage const& image) {
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && qAlpha(line[first]) == 0) ++first;
        if (first == image.width()) continue;
        int last = image.width() - 1;
        while (qAlpha(line[last]) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The inked part with a transparent pixel around it, so that a scaled painter samples the same
// edges.
QRect UsedPart(QImage const& image, QRect const& inked) {
    if (inked.isEmpty()) return QRect();
    return inked.adjusted(-1, -1, 1, 1) & image.rect();
}

void Keep(ItemShadowLook const& look, QSize size, QImage const& image, QRect const& used,
          QRect const& inked) {
    if (std::int64_t(size.width()) * size.height() > MapItemShadow::kKeptPixels) return;
    KeptShadows& shadows = Kept();
    KeptShadow* slot = nullptr;
    if (shadows.kept.size() < std::size_t(MapItemShadow::kKeptShadows)) {
        slot = &shadows.kept.emplace_back();
    } else {
        slot = &*std::min_element(
            shadows.kept.begin(), shadows.kept.end(),
            [](KeptShadow const& a, KeptShadow const& b) { return a.lastUse < b.lastUse; });
    }
    *slot = KeptShadow{look, size, image, used, inked, ++shadows.uses};
}

}  // namespace

int MapItemShadow::Made() { return Kept().made; }

void MapItemShadow::ForgetKept() {
    Kept().kept.clear();
    Kept().made = 0;
}

std::unique_ptr<MapItemShadow> MapItemShadow::Copy() const {
    auto copy = std::make_unique<MapItemShadow>(Item());
    copy->blurred_ = blurred_;
    copy->titleRadius_ = titleRadius_;
    return copy;
}

namespace {

// The note's own values its shadow is drawn from.
struct ShadowValues {
    bool shown = false;
    PColor colour;
    double distance = 0;
    double blur = 0;
    std::string shape;
};

ShadowValues ReadShadowValues(LayoutInfo const& info) {
    ShadowValues values;
    values.shown = !info.IsTransparent("Color") && info.GetBoolean("Shadow");
    if (!values.shown) return values;
    values.colour = info.GetColor("ShadowColor");
    values.distance = info.GetDouble("ShadowDistance");
    values.blur = info.GetDouble("ShadowBlur");
    // A container that is also an agent is drawn as a container.
    values.shape = info.GetString("Shape");
    if (info.IsAgent()) values.shape = "agent";
    if (info.IsContainer()) values.shape = "container";
    return values;
}

}  // namespace

void MapItemShadow::WithShadow() {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    if (!policy || !policy->HasShadow() || !info) return;
    // Out of the neighbourhood a note casts none.
    ShadowValues afresh;
    ShadowValues const* kept = info->Neighborhood()
                                   ? info->KeptValues(LayoutInfo::KeptKind::kShadow,
                                                      [info] { return ReadShadowValues(*info); })
                                   : &afresh;
    if (!kept) afresh = ReadShadowValues(*info);
    ShadowValues const& values = kept ? *kept : afresh;
    if (!values.shown) {
        Clear();
        return;
    }
    double const reach = std::max(0.0, Margin() * 0.5);
    double const scale = info->Scale();
    ItemShadowLook look;
    look.colour = values.colour;
    look.offset = Bounded(values.distance * scale * kPerScale, -reach, reach);
    look.radius = Bounded(values.blur * scale * kPerScale, 0.0, reach);
    look.opacity = kOpacity;
    look.path = BodyOutline::Of(BodyOutlineMaker(), values.shape, info->GetNode(), BodyRect());
    if (look.path.isEmpty()) {
        SRect const body = BodyRect();
        look.path.addRect(ToQRectF(body));
    }
    look_ = std::move(look);
}

void MapItemShadow::BlurAlpha(QImage& alpha, double radius) {
    int const r = static_cast<int>(std::lround(std::clamp(radius * 0.5, 0.0, 256.0)));
    if (r <= 0 || alpha.isNull()) return;
    int const w = alpha.width();
    int const h = alpha.height();
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < length; ++k) line[static_cast<size_t>(k)] = *at(i, k);
            int sum = 0;
            int const window = 2 * r + 1;
            auto value = [&](int k) {
                return k < 0 || k >= length ? 0 : line[static_cast<size_t>(k)];
            };
            for (int k = -r; k <= r; ++k) sum += value(k);
            for (int k = 0; k < length; ++k) {
                *at(i, k) = static_cast<uchar>(sum / window);
                sum += value(k + r + 1) - value(k - r);
            }
        }
    };
    // Straight through the bits: asking the image for each line checks its sharing every time.
    uchar* const bits = alpha.bits();
    qsizetype const stride = alpha.bytesPerLine();
    for (int round = 0; round < 3; ++round) {
        pass(h, w, [&](int y, int x) { return bits + y * stride + x; });
        pass(w, h, [&](int x, int y) { return bits + y * stride + x; });
    }
}

void MapItemShadow::BlurArea(QImage& image, QRect const& area, double radius) {
    QRect const r = area & image.rect();
    if (r.isEmpty() || image.depth() != 32) return;
    QImage channel(r.size(), QImage::Format_Alpha8);
    for (int c = 0; c < 4; ++c) {
        for (int y = 0; y < r.height(); ++y) {
            uchar const* from = image.constScanLine(r.top() + y) + r.left() * 4 + c;
            uchar* to = channel.scanLine(y);
            for (int x = 0; x < r.width(); ++x) to[x] = from[x * 4];
        }
        BlurAlpha(channel, radius);
        for (int y = 0; y < r.height(); ++y) {
            uchar const* from = channel.constScanLine(y);
            uchar* to = image.scanLine(r.top() + y) + r.left() * 4 + c;
            for (int x = 0; x < r.width(); ++x) to[x * 4] = from[x];
        }
    }
}

namespace {

// Whether the painter lays the view's pixels on whole device pixels. Only on pixels: a
// recording or a document would keep what is drawn as it was asked for.
bool OnWholePixels(QPainter const& painter) {
    QPaintEngine const* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    QTransform const toDevice = painter.deviceTransform();
    return toDevice.type() <= QTransform::TxTranslate &&
           toDevice.dx() == std::floor(toDevice.dx()) && toDevice.dy() == std::floor(toDevice.dy());
}

// Whether the part lies inside the view's whole pixels: on whole device pixels, clipping to the
// view then changes nothing of what drawing it draws.
bool WithinViewPixels(QRect const& part, QSizeF const& viewSize) {
    return part.left() >= 0 && part.top() >= 0 && part.right() < std::floor(viewSize.width()) &&
           part.bottom() < std::floor(viewSize.height());
}

QSize ImageSize(QSizeF const& viewSize) {
    return QSize(static_cast<int>(std::ceil(viewSize.width())),
                 static_cast<int>(std::ceil(viewSize.height())));
}

QColor Painted(ItemShadowLook const& look) {
    return ToQColor(look.colour, look.colour.Alpha() * look.opacity);
}

}  // namespace

bool MapItemShadow::Blurs(QSize size) const {
    return look_ && look_->radius > 0 && size.width() > 0 && size.height() > 0 &&
           size.width() <= kMaxImageSide && size.height() <= kMaxImageSide;
}

std::optional<DevicePicture> MapItemShadow::KeptPicture(QPainter const& painter,
                                                        QSizeF const& viewSize) {
    if (!look_ || look_->path.isEmpty()) return std::nullopt;
    QSize const size = ImageSize(viewSize);
    if (!Blurs(size) || !OnWholePixels(painter) || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    MakeCurrent(size);
    if (imageInked_.isEmpty() || !WithinViewPixels(imageInked_, viewSize)) return std::nullopt;
    QTransform const toDevice = painter.deviceTransform();
    QPoint const shift(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    return DevicePicture{image_, imageInked_, imageInked_.topLeft() + shift};
}

void MapItemShadow::Paint(QPainter& painter, QSizeF const& viewSize) {
    if (!look_ || look_->path.isEmpty()) return;
    ItemShadowLook const& look = *look_;
    QSize const size = ImageSize(viewSize);
    QRectF const viewRect(QPointF(0, 0), viewSize);
    if (!Blurs(size)) {
        painter.save();
        painter.setClipRect(viewRect, Qt::IntersectClip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(look.path.translated(look.offset, look.offset), Painted(look));
        painter.restore();
        return;
    }
    MakeCurrent(size);
    if (imageUsed_.isEmpty()) return;
    // On whole pixels the transparent edge around the shadow draws nothing, and most shadows lie
    // well inside their view: clipping to it would only cost.
    bool const whole = OnWholePixels(painter);
    QRect const& part = whole ? imageInked_ : imageUsed_;
    QPointF const at(part.topLeft());
    if (whole && WithinViewPixels(part, viewSize)) {
        painter.drawImage(at, image_, part);
        return;
    }
    painter.save();
    painter.setClipRect(viewRect, Qt::IntersectClip);
    painter.drawImage(at, image_, part);
    painter.restore();
}

void MapItemShadow::MakeCurrent(QSize size) {
    ItemShadowLook const& look = *look_;
    if (imageLook_ && imageSize_ == size && *imageLook_ == look) return;
    platform::AssertMainThread();
    imageLook_ = look;
    imageSize_ = size;
    if (KeptShadow const* kept = FindKept(look, size)) {
        image_ = kept->image;  // shared, not copied
        imageUsed_ = kept->used;
        imageInked_ = kept->inked;
        return;
    }
    ++Kept().made;
    QImage alpha(size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(look.path.translated(look.offset, look.offset), Qt::black);
    }
    BlurAlpha(alpha, look.radius);
    // The colour through the blurred coverage, pixel by pixel: asking the painter to draw the
    // coverage would convert it on Qt's own worker threads.
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    QColor const painted = Painted(look);
    QRgb const rgb = painted.rgb();
    int const colourAlpha = painted.alpha();
    for (int y = 0; y < size.height(); ++y) {
        uchar const* from = alpha.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            int const a = (from[x] * colourAlpha + 127) / 255;
            to[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), a));
        }
    }
    imageInked_ = InkedPart(image_);
    imageUsed_ = UsedPart(image_, imageInked_);
    Keep(look, size, image_, imageUsed_, imageInked_);
}

void MapItemShadow::UpdateFilters() {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid() || info->GetString("BorderBevel") != "blur") return;
    if (info->IsSelected()) {
        Unblur();
        return;
    }
    if (blurred_) return;
    // Border is in points at the standard scale; kept to the item's margin like the shadow.
    double const radius = info->GetDouble("Border") * 6.0 * info->MapScale() * 0.015625;
    titleRadius_ = Bounded(radius, 0.0, std::max(0.0, Margin()));
    blurred_ = true;
    if (MapItemView* item = Item()) item->update();
}

void MapItemShadow::Unblur() {
    if (blurred_) {
        if (MapItemView* item = Item()) item->update();
    }
    blurred_ = false;
}

}  // namespace plx
