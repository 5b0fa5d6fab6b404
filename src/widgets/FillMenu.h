#pragma once

// The menu of the fill pictures in the user's and the built-in fill folders (FolderMenu.h):
// "none", "normal", a separator, the user's fills, a separator, the built-in fills the user has
// not replaced. A fill is named by its file name cut at the first "." ("a.b.png" is "a"); the
// picture is found by that name later (SFile::Fill). Names beginning with "." are left out.
//
// Builds its menu at most once; a pane that wants a fresh menu makes a new builder. The notes
// are kept for the caller; the menu does not read them. Main thread only.

#include "model/NodeVector.h"

namespace plx {

class SMenu;

class FillMenu {
public:
    explicit FillMenu(SMenu* menu) : menu_(menu) {}
    FillMenu(SMenu* menu, NodeVector notes) : menu_(menu), notes_(std::move(notes)) {}
    virtual ~FillMenu() = default;

    virtual void Build();
    virtual int GetCount() const;
    virtual void For(NodeVector notes) { notes_ = std::move(notes); }
    NodeVector const& Notes() const { return notes_; }

private:
    SMenu* menu_;
    NodeVector notes_;
    bool built_ = false;
};

}  // namespace plx
