/*
 * Builds font descriptions, plain in style unless changed later.
 */
#include "graphics/SFont.h"

#include <utility>

namespace plx {

SFont::SFont() : SFont("HelveticaNeue") {}

SFont::SFont(std::string name, float size) : name_(std::move(name)), size_(size) {}

}  // namespace plx
