#pragma once

// What a view-state undo record asks of the map view: a copy of its view state, and that copy
// put back (the container shown again, the notes that still exist selected). The record holds
// it weakly; whoever files records keeps it alive while they may be undone. It reaches the map
// view weakly too: once the view has gone, nothing is copied or restored.
//
// Main thread only.

#include <memory>

#include "editing/UndoViews.h"
#include "platform/qt/Responder.h"

namespace plx {

class PlxMap;

class PlxMapViewStateUndo : public UndoViewStateView {
public:
    explicit PlxMapViewStateUndo(PlxMap& map);

    std::unique_ptr<SavedViewState> CopyViewState() const override;
    void RestoreSavedViewState(SavedViewState const& state) override;
    void DoLayout() override;
    // The map view it serves; null once that has gone.
    PlxMap* Map() const;

private:
    platform::Responder::Weak<PlxMap> map_;
};

}  // namespace plx
