/*
 * Gives the base's neutral answers; callers must test the three pointers for null before using
 * what they point to.
 */
#include "document/Colorful.h"

namespace plx {

Colorful::~Colorful() = default;

Colors* Colorful::GetColorTable() const { return nullptr; }

Prefs* Colorful::GetPreferences() const { return nullptr; }

Hypertext* Colorful::AsHypertext() const { return nullptr; }

PColor Colorful::TranslateColor(std::string const&) const { return PColor::Black(); }

void Colorful::SetDefaultValue(std::string const&, std::string const&) {}

}  // namespace plx
