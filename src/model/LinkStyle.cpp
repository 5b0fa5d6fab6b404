/*
 * Maps the codes 1 to 4 to flag words; 3 gives 0xC0, which a second translation leaves unchanged.
 */
#include "model/LinkStyle.h"

namespace plx {

uint32_t LinkStyle::Translate(uint32_t word) {
    switch (word) {
        case 1:
            return kLinear;
        case 2:
            return kCurved;
        case 3:
            return kLinear | kBold;
        case 4:
            return kCurved | kBold;
        default:
            return word;
    }
}

}  // namespace plx
