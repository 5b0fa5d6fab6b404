/*
 * Cuts a path into names: "/Files//Docs" gives "Files" and "Docs", and a path of slashes alone
 * gives none.
 */
#include "import/ScrivPackage.h"

namespace plx {

ScrivPackage::Parts ScrivPackage::Split(std::string const& path) {
    Parts parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace plx
