/*
 * Fills a caller's menu from the two badge folders, adding a title for each PNG file and a
 * thumbnail where one can be made. The menu is held by a plain pointer unless ownership is taken.
 */
#include "widgets/BadgeMenu.h"

#include "drawing/paint/PNGImage.h"
#include "foundation/SFile.h"
#include "platform/core/MainQueue.h"
#include "widgets/FolderMenu.h"
#include "widgets/MenuIcons.h"

namespace plx {

BadgeMenu::~BadgeMenu() = default;

std::unique_ptr<BadgeMenu> BadgeMenu::ForButton(SMenu* menu) {
    auto made = std::make_unique<BadgeMenu>(menu);
    made->Build();
    return made;
}

void BadgeMenu::OwnsMenu(bool flag) {
    // Testing owned_ keeps a repeated true from resetting the pointer to the menu it already
    // holds, which would delete it. Giving up ownership releases without deleting.
    if (flag && !owned_)
        owned_.reset(menu_);
    else if (!flag)
        (void)owned_.release();
}

void BadgeMenu::Build() {
    platform::AssertMainThread();
    if (!menu_ || built_) return;
    built_ = true;
    SMenu& menu = *menu_;
    BuildFolderMenu(menu, SFile::UserBadgeFolder(), SFile::BadgeFolder(),
                    [&menu](std::string const& fileName) {
                        auto const [name, extension] = SplitAtFirstDot(fileName);
                        if (name.empty() || (extension != "png" && extension != "PNG")) return;
                        // Added before the picture is looked up, so an unreadable badge keeps its
                        // title, and GetCount() - 1 below is this item.
                        menu.Add(name);
                        PNGBadge* badge = PNGBadge::Get(name);
                        if (!badge || !badge->IsValid()) return;
                        if (std::unique_ptr<QImage> thumbnail = badge->CreateThumbnail())
                            menu.SetIcon(menu.GetCount() - 1,
                                         std::make_shared<ImageMenuIcon const>(*thumbnail));
                    });
}

int BadgeMenu::GetCount() const { return menu_ ? menu_->GetCount() : 0; }

}  // namespace plx
