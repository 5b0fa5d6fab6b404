/*
 * Builds the tagged menu from which a search field makes its own, and reads an item's tag back.
 */
#include "app/PlxSearchMenuTemplate.h"

#include <QAction>
#include <QMenu>

#include "platform/core/Localized.h"

namespace plx {

namespace {

QString Text(char const* key) { return QString::fromStdString(platform::Localized(key)); }

void AddItem(QMenu& menu, char const* title, SearchMenuTag tag) {
    QAction* item = menu.addAction(Text(title));
    item->setData(int(tag));
}

}  // namespace

std::unique_ptr<QMenu> PlxSearchMenuTemplate::Menu() {
    auto menu = std::make_unique<QMenu>(Text("Search Menu"));
    AddItem(*menu, "Recent Searches", SearchMenuTag::kRecentsTitle);
    // Shares its title with the heading, so only the tag tells the two apart.
    AddItem(*menu, "Recent Searches", SearchMenuTag::kRecents);
    menu->addSeparator();
    AddItem(*menu, "Clear Recent Searches", SearchMenuTag::kClearRecents);
    return menu;
}

int PlxSearchMenuTemplate::TagOf(QAction const& item) {
    // A separator has no data and gives 0, which equals no SearchMenuTag.
    return item.data().isValid() ? item.data().toInt() : 0;
}

}  // namespace plx
