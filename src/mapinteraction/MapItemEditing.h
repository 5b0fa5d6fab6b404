#pragma once

// Which of an item view's texts is being edited in place (name, subtitle, caption or an outline
// column), and what ending an edit does to the note: an untitled, empty new note in the outline
// is deleted again (that note alone, as one "Delete" step); a new agent's editor opens once its
// name has been entered. On a map an empty untitled note stays.
//
// The item view owns it (made on first use through the maker Install sets) and keeps it across
// recycling; the flags are cleared when an edit ends and when the view is recycled.
//
// Main thread only.

#include <memory>

#include "mapview/MapItemHelper.h"
#include "mapview/MapItemView.h"

namespace plx {

struct MapServices;

class InfoPopover;

class MapItemEditing : public MapItemHelper, public MapItemView::Editing {
public:
    explicit MapItemEditing(MapItemView* item);
    ~MapItemEditing() override;

    // Makes this what the services' item views make their editing helper with.
    static void Provide(MapServices& services);

    bool IsEditing() const;
    // Ends an edit: see the source for the steps.
    void Edited() override;
    bool ShouldBeAutoDeleted() const;
    // Deletes this note alone, undoable as "Delete", once the current event has been handled;
    // never the rest of the selection.
    void Autodelete();
    // The note's Get Info opens on its agent editor; clicks on the map wait until it closes.
    void EditAgent();
    // Clears the flags; a name field being edited in a window stops taking the keys first.
    void CloseEditor();
    void WillBeRecycled() override { ClearFlags(); }

    bool EditingName() const { return editingName_; }
    void SetEditingName(bool flag) override { editingName_ = flag; }
    bool EditingSubtitle() const { return editingSubtitle_; }
    void SetEditingSubtitle(bool flag) { editingSubtitle_ = flag; }
    bool EditingCaption() const { return editingCaption_; }
    void SetEditingCaption(bool flag) { editingCaption_ = flag; }
    bool EditingColumn() const { return editingColumn_; }
    void SetEditingColumn(bool flag) override { editingColumn_ = flag; }

    // The agent editor's popover, while one has been opened from here.
    InfoPopover* GetInfoController() const { return infoController_.get(); }

private:
    void ClearFlags();

    bool editingName_ = false;
    bool editingSubtitle_ = false;
    bool editingCaption_ = false;
    bool editingColumn_ = false;
    std::unique_ptr<InfoPopover> infoController_;
};

}  // namespace plx
