#pragma once

// What keeps an item view's name and subtitle fields in step with its note: their text, colour,
// font, alignment and the title's strike-through, underline and background. The note painters
// implement it and the map's services make it (MapServices::formatter); an item view whose map has
// none keeps its fields as they are. Where the map also places the fields (its fieldAdjuster), the
// placing shows or hides each field itself.
//
// Main thread only.

#include <functional>
#include <memory>

namespace plx {

class MapItemView;

class IMapItemFormatter {
public:
    using Maker = std::function<std::unique_ptr<IMapItemFormatter>(MapItemView* item)>;

    virtual ~IMapItemFormatter() = default;
    // The title, then the subtitle.
    virtual void Update() = 0;
    // The same, when the item's fields are placed right after (MapItemView::PlacesFields): the
    // subtitle is shown or hidden by the placing, so it is left as it is here.
    virtual void UpdateBeforePlacing() { Update(); }
    // The note's own name in the title field, for editing it.
    virtual void UpdateTitleForEditing() = 0;
    // Whether the window's first responder is one of the item's fields.
    virtual bool IsEditing() const = 0;
};

}  // namespace plx
