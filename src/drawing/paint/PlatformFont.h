#pragma once

// An installed font made from a description (name as documents carry it, size in points, bold,
// italic), resolved at 72 dots per inch so that one point is one unit of layout: measuring and
// drawing both go through it.
//
// The name goes through the one substitution table (FontSubstitution); a name the table does not
// know is taken as an installed family when there is one, and otherwise falls back to
// "HelveticaNeue" (Liberation Sans). A family without the asked-for italic face falls back to the
// italic "HelveticaNeue"; one without a bold face gives its plain face.

#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <string>

#include "graphics/FontSubstitution.h"

class QPaintDevice;

namespace plx {

struct PlatformFont {
    QFont font;
    QFontMetricsF metrics;
    // The family and traits actually used.
    FontFace face;

    // Sizes of 0 or less are made as the smallest font Qt accepts.
    static std::shared_ptr<PlatformFont const> Make(std::string const& name, double size, bool bold,
                                                    bool italic);
    // 72 dots per inch, written as dots per metre (logicalDpi rounds it back to 72).
    static constexpr int kPointDotsPerMeter = 2835;
    // A 72 dpi paint device for laying text out and measuring it.
    static QPaintDevice* PointDevice();
};

}  // namespace plx
