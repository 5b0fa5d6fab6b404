#pragma once

// Compares what was painted with a picture checked in under tests/fixtures. Small differences
// (antialiasing, a different rasteriser build) pass: a pixel counts as different when a channel is
// off by more than kChannelTolerance, and at most kDifferentShare of the pixels may be.
//
// To take new pictures after an intended change, run the test program with PLX_UPDATE_PIXELS=1
// (and a filter for the cases), then look at the pictures before committing.
//
// Header only: the support library is built without Qt, and only the interface programs use this.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace plx::test {

inline constexpr int kChannelTolerance = 24;
inline constexpr double kDifferentShare = 0.005;

// The picture `name` of the fixtures' folder `folder` ("drawing", "platform/qt").
inline std::string FixturePicture(std::string const& folder, std::string const& name) {
    return std::string(PLX_TEST_FIXTURES_DIR) + "/" + folder + "/" + name + ".png";
}

// How many pixels of two pictures of one size differ by more than kChannelTolerance in a colour
// channel: two ways of painting the same thing, compared with each other.
inline int DifferingPixels(QImage const& a, QImage const& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb const p = a.pixel(x, y), q = b.pixel(x, y);
            int const off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q))});
            if (off > kChannelTolerance) ++different;
        }
    return different;
}

inline void ExpectLooksLike(QImage const& paintedImage, std::string const& path) {
    QImage painted = paintedImage.convertToFormat(QImage::Format_ARGB32);
    if (std::getenv("PLX_UPDATE_PIXELS")) {
        ASSERT_TRUE(painted.save(QString::fromStdString(path), "PNG")) << path;
        return;
    }
    QImage expected(QString::fromStdString(path));
    ASSERT_FALSE(expected.isNull()) << "no picture at " << path;
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(painted.size(), expected.size());
    long different = 0;
    QRect where;  // the smallest rectangle around the different pixels, to say where they are
    for (int y = 0; y < painted.height(); ++y) {
        auto const* a = reinterpret_cast<QRgb const*>(painted.constScanLine(y));
        auto const* b = reinterpret_cast<QRgb const*>(expected.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x) {
            int off = std::max(
                {std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                 std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            if (off > kChannelTolerance) {
                ++different;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    double share = double(different) / (painted.width() * painted.height());
    if (share <= kDifferentShare) return;
    // What was painted is kept beside the build's temporary files, to be looked at.
    std::string actual = std::filesystem::path(path).stem().string() + ".actual.png";
    std::string kept = (std::filesystem::temp_directory_path() / actual).string();
    painted.save(QString::fromStdString(kept), "PNG");
    ADD_FAILURE() << different << " pixels differ from " << path << " (" << share
                  << " of them, at most " << kDifferentShare << "), within x " << where.left()
                  << ".." << where.right() << ", y " << where.top() << ".." << where.bottom()
                  << "; painted: " << kept;
}

}  // namespace plx::test
