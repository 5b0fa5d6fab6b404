#pragma once

// The template menu of every search field of find: a heading above the recent searches, the
// place the field fills with them, a separator and the item that clears them. Each item carries
// its role's tag as its data, the tags the search fields give these roles.
//
// Main thread only.

#include <memory>

class QAction;
class QMenu;

namespace plx {

enum class SearchMenuTag : int {
    kRecentsTitle = 1000,
    kRecents = 1001,
    kClearRecents = 1002,
};

class PlxSearchMenuTemplate {
public:
    // A new menu titled "Search Menu"; the caller owns it.
    static std::unique_ptr<QMenu> Menu();
    // The role an item of the menu plays; nothing for the separator.
    static int TagOf(QAction const& item);
};

}  // namespace plx
