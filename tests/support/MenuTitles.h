#pragma once

// The items of a menu model as the tests compare them: each title, "-" for a separator.

#include <string>
#include <vector>

#include "platform/core/SMenu.h"

namespace plx::test {

inline std::vector<std::string> MenuTitles(SMenu const& menu) {
    std::vector<std::string> titles;
    for (MenuItem const& item : menu.Items()) titles.push_back(item.separator ? "-" : item.title);
    return titles;
}

}  // namespace plx::test
