/*
 * Fills the menu once by handing BuildFolderMenu the two fill folders and a callback that turns a
 * file name into an item; a null menu stays unbuilt and counts 0 items.
 */
#include "widgets/FillMenu.h"

#include "foundation/SFile.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "widgets/FolderMenu.h"

namespace plx {

void FillMenu::Build() {
    platform::AssertMainThread();
    if (!menu_ || built_) return;
    built_ = true;
    SMenu& menu = *menu_;
    BuildFolderMenu(menu, SFile::UserFillFolder(), SFile::FillFolder(),
                    [&menu](std::string const& fileName) {
                        // Cutting ".x" at its first dot would leave an empty item.
                        if (fileName.empty() || fileName.front() == '.') return;
                        menu.Add(SplitAtFirstDot(fileName).first);
                    });
}

int FillMenu::GetCount() const { return menu_ ? menu_->GetCount() : 0; }

}  // namespace plx
