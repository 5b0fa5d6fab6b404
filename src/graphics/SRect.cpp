#include "graphics/SRect.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

// What the text form yields: the edges read (left, top, right, bottom) and where reading ended.
struct TextForm {
    double edges[4] = {0, 0, 0, 0};
    int read = 0;
    bool tagged = false;
    size_t end = 0;
};

size_t SkipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && ascii::IsSpace(text[i])) ++i;
    return i;
}

// The first item is the tag; any other first word is passed over the same way, which is how
// older files were read. Fractions and exponents are read in full, so what ToString writes
// comes back exactly.
TextForm ReadTextForm(std::string_view text) {
    TextForm form;
    size_t i = SkipBlanks(text, 0);
    if (text.substr(i).starts_with(SRect::kRectangleTag)) {
        form.tagged = true;
        i += SRect::kRectangleTag.size();
    } else {
        while (i < text.size() && !ascii::IsSpace(text[i])) ++i;
    }
    for (double& edge : form.edges) {
        size_t used = 0;
        double v = number_text::ParseDoublePrefix(text.substr(i), &used);
        if (used == 0) break;
        edge = v;
        i += used;
        ++form.read;
    }
    form.end = i;
    return form;
}

}  // namespace

SRect::SRect(std::string_view text) {
    TextForm form = ReadTextForm(text);
    Set(form.edges[0], form.edges[1], form.edges[2], form.edges[3]);
}

bool SRect::FromString(std::string_view text, SRect& out) {
    TextForm form = ReadTextForm(text);
    if (!form.tagged || form.read != 4) return false;
    size_t i = SkipBlanks(text, form.end);
    if (!text.substr(i).starts_with(kEndTag)) return false;
    if (SkipBlanks(text, i + kEndTag.size()) != text.size()) return false;
    out.Set(form.edges[0], form.edges[1], form.edges[2], form.edges[3]);
    return true;
}

std::string SRect::ToString() const {
    std::string text(kRectangleTag);
    for (double v : {Left(), Top(), Right(), Bottom()}) {
        text += ' ';
        text += number_text::FormatDouble(v);
    }
    text += kEndTag;
    return text;
}

std::string SRect::DebugString() const {
    // Appended piece by piece: "[" + a string makes GCC 12 warn falsely in release builds.
    std::string text = "[";
    char separator = 0;
    for (double v : {Left(), Top(), Width(), Height()}) {
        if (separator) text += separator;
        text += number_text::FormatDouble(v);
        separator = ',';
    }
    text += ']';
    return text;
}

void SRect::SetLeft(double v) {
    width_ += x_ - v;
    x_ = v;
}

void SRect::SetTop(double v) {
    height_ += y_ - v;
    y_ = v;
}

void SRect::Inset(double dx, double dy) {
    SetLeft(Left() + dx);
    SetRight(Right() - dx);
    SetTop(Top() + dy);
    SetBottom(Bottom() - dy);
}

void SRect::Offset(double dx, double dy) {
    x_ += dx;
    y_ += dy;
}

void SRect::ScaleBy(double f) {
    x_ *= f;
    y_ *= f;
    width_ *= f;
    height_ *= f;
}

SRect SRect::operator*(double f) const {
    return SRect(Left() * f, Top() * f, Right() * f, Bottom() * f);
}

SPoint SRect::RandomPoint() const {
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int32_t> draw(0, 2147483647);
    double r1 = draw(engine) / 2147483647.0;
    double r2 = draw(engine) / 2147483647.0;
    return {Left() + Width() * r1, Top() + Height() * r2};
}

bool SRect::PtInRect(SPoint const& p) const {
    return Left() <= p.x && p.x <= Right() && Top() <= p.y && p.y <= Bottom();
}

bool SRect::Equal(SRect const& r) const {
    return Left() == r.Left() && Top() == r.Top() && Right() == r.Right() && Bottom() == r.Bottom();
}

SRect SRect::Union(SRect const& r) const {
    SRect a = AsCGRect();
    SRect b = r.AsCGRect();
    return SRect(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()),
                 std::max(a.Right(), b.Right()), std::max(a.Bottom(), b.Bottom()));
}

SRect SRect::Intersect(SRect const& r) const {
    double left = std::max(Left(), r.Left());
    double top = std::max(Top(), r.Top());
    double right = std::min(Right(), r.Right());
    double bottom = std::min(Bottom(), r.Bottom());
    if (right < left || bottom < top) return SRect(left, top, left, top);
    return SRect(left, top, right, bottom);
}

bool SRect::Contains(SRect const& r) const {
    // Edge by edge rather than by comparing the intersection with r: an empty intersection has a
    // position that a zero-size r lying outside could match, and rebuilding edges from origin and
    // size can be off in the last bit.
    return Left() <= r.Left() && r.Left() <= r.Right() && r.Right() <= Right() &&
           Top() <= r.Top() && r.Top() <= r.Bottom() && r.Bottom() <= Bottom();
}

SRect SRect::AsCGRect() const {
    return SRect(std::floor(Left()), std::floor(Top()), std::ceil(Right()), std::ceil(Bottom()));
}

SRect SRect::AsNSRect() const { return IsEmpty() ? SRect() : AsCGRect(); }

MacRect SRect::AsMacRect() const {
    return MacRect{ToLegacyCoordinate(std::round(Top())), ToLegacyCoordinate(std::round(Left())),
                   ToLegacyCoordinate(std::round(Bottom())),
                   ToLegacyCoordinate(std::round(Right()))};
}

}  // namespace plx
