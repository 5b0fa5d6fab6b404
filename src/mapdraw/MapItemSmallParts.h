#pragma once

// The small controls of a note: the lock and sticky widgets of an adornment, which toggle their
// attribute as one step each; the checkbox, which toggles "Checked" when released inside it; the
// caption, whose press goes to its field; and the icon, whose click selects and whose double
// click shows the note's own map as one "Focus View" step.
//
// Main thread only.

#include <functional>
#include <string>

#include "graphics/SRect.h"
#include "mapview/MapItemPart.h"
#include "model/NodeVector.h"

namespace plx {

// Toggles a boolean attribute of the note on a press, as one named step.
class MapItemPartToggle : public MapItemPart {
public:
    MapItemPartToggle(ItemPartCode code, MapItemView* item, std::string attribute,
                      std::string action);
    bool MouseDown(platform::PEvent const& event) override;

private:
    std::string attribute_;
    std::string action_;
};

class MapItemPartLockWidget : public MapItemPartToggle {
public:
    explicit MapItemPartLockWidget(MapItemView* item);
    void MouseUp(platform::PEvent const& event) override;
};

class MapItemPartStickyWidget : public MapItemPartToggle {
public:
    explicit MapItemPartStickyWidget(MapItemView* item);
};

class MapItemPartCheckbox : public MapItemPart {
public:
    explicit MapItemPartCheckbox(MapItemView* item);
    // The item's checkbox rectangle; empty without a geometry.
    SRect ActiveRect() const;
    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

private:
    bool Inside(platform::PEvent const& event) const;
};

class MapItemPartCaption : public MapItemPart {
public:
    explicit MapItemPartCaption(MapItemView* item);
    bool MouseDown(platform::PEvent const& event) override;
};

class MapItemPartIcon : public MapItemPart {
public:
    explicit MapItemPartIcon(MapItemView* item);
    bool MouseDown(platform::PEvent const& event) override;
};

// The badge: released on a selected note, it opens the badge picker for the selected notes (the
// badge's own note among them); released on an unselected note, it selects it.
class MapItemPartBadge : public MapItemPart {
public:
    explicit MapItemPartBadge(MapItemView* item);
    bool MouseDown(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    // Shows the badge picker of the map's services for the notes beside the item view; a map
    // without one shows nothing.
};

}  // namespace plx
