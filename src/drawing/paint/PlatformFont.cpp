/*
 * Turns a font description into a QFont with metrics taken at 72 dots per inch. The family is
 * settled first, because whether a bold or italic face exists depends on it. Answers from the font
 * database are kept in static maps for the life of the process, so a family installed later is not
 * noticed once it has been looked for.
 */
#include "drawing/paint/PlatformFont.h"

#include <QFontDatabase>
#include <QImage>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// QFont refuses point sizes of 0 or less and would keep its default size, so a size of 0 or -3 is
// raised to this.
constexpr double kSmallestSize = 0.01;

bool HasFamily(std::string const& family) {
    static std::map<std::string, bool> known;
    auto [at, added] = known.try_emplace(family, false);
    if (added) at->second = QFontDatabase::hasFamily(QString::fromStdString(family));
    return at->second;
}

// Whether the family has a face of its own with these traits (not one made up from another).
bool HasFace(std::string const& family, bool bold, bool italic) {
    if (!bold && !italic) return true;
    static std::map<std::tuple<std::string, bool, bool>, bool> known;
    // The entry starts as false, so a missing face is remembered too and the styles are walked
    // only once.
    auto [at, added] = known.try_emplace({family, bold, italic}, false);
    if (!added) return at->second;
    QString name = QString::fromStdString(family);
    for (QString const& style : QFontDatabase::styles(name)) {
        // DemiBold and heavier count as bold. Both traits must match: a family whose only bold
        // style is also italic has no face for bold alone.
        bool isBold = QFontDatabase::weight(name, style) >= QFont::DemiBold;
        bool isItalic = QFontDatabase::italic(name, style);
        if (isBold == bold && isItalic == italic) return at->second = true;
    }
    return at->second;
}

}  // namespace

QPaintDevice* PlatformFont::PointDevice() {
    static QImage* device = [] {
        // Never destroyed: fonts may be measured while statics go.
        auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        image->setDotsPerMeterX(kPointDotsPerMeter);
        image->setDotsPerMeterY(kPointDotsPerMeter);
        return image;
    }();
    return device;
}

std::shared_ptr<PlatformFont const> PlatformFont::Make(std::string const& name, double size,
                                                       bool bold, bool italic) {
    platform::AssertMainThread();
    FontFace face;
    if (auto known = FontSubstitution::Lookup(name))
        face = *known;
    else if (!name.empty() && HasFamily(name))
        face.family = name;
    else
        face = FontSubstitution::Fallback();
    // Traits are only added: a substitution that is itself bold stays bold when plain text is
    // asked for.
    face.bold = face.bold || bold;
    face.italic = face.italic || italic;
    if (!HasFace(face.family, face.bold, face.italic)) {
        // Changing the family keeps the bold trait: bold italic without a matching face becomes
        // the fallback's bold italic.
        if (face.italic)
            face.family = FontSubstitution::Fallback().family;
        else
            face.bold = false;
    }

    QFont font(QString::fromStdString(face.family));
    font.setPointSizeF(std::max(size, kSmallestSize));
    font.setWeight(face.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(face.italic);
    // Unhinted outlines measure the same at every size and on every screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    QFontMetricsF metrics(font, PointDevice());
    return std::make_shared<PlatformFont const>(PlatformFont{font, metrics, face});
}

}  // namespace plx
