#include "attributes/FileValue.h"

namespace plx {

std::string FileValue::AsXML() const {
    if (path_.size() > kLongestWrittenPath) return {};
    return Path();
}

}  // namespace plx
