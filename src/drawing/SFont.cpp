/*
 * Holds a font's description and resets the shared platform_ pointer when that description is
 * replaced or edited.
 */
#include "drawing/SFont.h"

#include <utility>

namespace plx {

SFont::SFont() : SFont("HelveticaNeue") {}

SFont::SFont(std::string name, float size) : name_(std::move(name)), size_(size) {}

SFont::SFont(SFont const& other) : name_(other.name_), size_(other.size_), style_(other.style_) {}

SFont& SFont::operator=(SFont const& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    size_ = other.size_;
    style_ = other.style_;
    platform_.reset();
    return *this;
}

SFont::~SFont() = default;

void SFont::SetSize(float size) {
    size_ = size;
    platform_.reset();
}

void SFont::SetStyle(int bits) {
    // Setting the bits already held keeps the platform font, whereas SetSize drops it even for an
    // equal size.
    if (bits != style_) platform_.reset();
    style_ = bits;
}

}  // namespace plx
