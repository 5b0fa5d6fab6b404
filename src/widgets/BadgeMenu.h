#pragma once

// The menu of the badge pictures in the user's and the built-in badge folders (FolderMenu.h):
// "none", "normal", a separator, the user's badges, a separator, the built-in badges whose file
// the user has not replaced by one of the same name. Only ".png" and ".PNG" files are listed, a
// badge named by its file name before the first "."; each item shows the badge at 16 by 16 when
// its picture can be found (PNGBadge). The caller sets the notes' Badge to the chosen title.
//
// Builds its menu at most once. The notes are kept for the caller. Main thread only.

#include <memory>

#include "model/NodeVector.h"
#include "platform/core/SMenu.h"

namespace plx {

class BadgeMenu {
public:
    explicit BadgeMenu(SMenu* menu) : menu_(menu) {}
    BadgeMenu(SMenu* menu, NodeVector notes) : menu_(menu), notes_(std::move(notes)) {}
    virtual ~BadgeMenu();
    BadgeMenu(BadgeMenu const&) = delete;
    BadgeMenu& operator=(BadgeMenu const&) = delete;

    // A built menu over the pop-up, not owning it.
    static std::unique_ptr<BadgeMenu> ForButton(SMenu* menu);

    virtual void Build();
    virtual int GetCount() const;
    virtual void For(NodeVector notes) { notes_ = std::move(notes); }
    // When true the menu goes with the builder.
    virtual void OwnsMenu(bool flag);
    virtual SMenu* GetMenu() const { return menu_; }
    NodeVector const& Notes() const { return notes_; }

private:
    SMenu* menu_;
    std::unique_ptr<SMenu> owned_;
    NodeVector notes_;
    bool built_ = false;
};

}  // namespace plx
