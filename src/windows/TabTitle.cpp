#include "windows/TabTitle.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace plx {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The byte offset at which each character starts, then the text's end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string TruncateTitle(std::string_view text, double fontSize, double rectWidth,
                          TextWidth const& width) {
    double const available = std::trunc(rectWidth - 4);
    if (!(3 * fontSize <= available)) return std::string();
    if (width(text) < available) return std::string(text);
    if (text.size() <= 3) return std::string(text);
    std::vector<std::size_t> const starts = CharacterStarts(text);
    std::size_t const characters = starts.size() - 1;
    auto candidate = [&](std::size_t kept) {
        std::string shortened(text.substr(0, starts[kept]));
        shortened += kEllipsis;
        return shortened;
    };
    // The most characters kept (fewer than all) whose candidate fits.
    std::size_t low = 0;            // fits, or is the last resort
    std::size_t high = characters;  // does not fit
    while (high - low > 1) {
        std::size_t const middle = low + (high - low) / 2;
        if (width(candidate(middle)) < available)
            low = middle;
        else
            high = middle;
    }
    return candidate(low);
}

}  // namespace plx
