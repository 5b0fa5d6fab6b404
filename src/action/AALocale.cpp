#include "action/AALocale.h"

#include "foundation/STime.h"

#include <unicode/locid.h>

namespace plx {

std::string AALocale::RegionCodeInForce() {
    std::string code = STime::GetRegionCode();
    return code.empty() ? std::string(icu::Locale::getDefault().getName()) : code;
}

std::string AALocale::Apply(const std::string& regionCode) {
    std::string before = RegionCodeInForce();
    STime::SetRegionCode(regionCode);
    return before;
}

}  // namespace plx
