#pragma once

// Commits what was typed into an item's name, subtitle or caption field: each changed field is
// one undo step ("Rename", "Change Subtitle", "Change Caption"); an unchanged one makes none. A
// caption also takes over the font and size given to its text, outside the undo step.
//
// Ownership: made and owned by its MapItemController, which it refers back to. Main thread only.

#include <string>

namespace plx {

class MapItemController;
class PlxTextField;

class MapItemTextController {
public:
    // Captions are never stored smaller than this (percent of the map's label size).
    static constexpr double kSmallestCaptionSize = 50.0;

    explicit MapItemTextController(MapItemController& controller) : controller_(controller) {}

    // Editing of the field ended: commit it. The subtitle and caption then end editing; the
    // name leaves that to the keys that ended it.
    void Edited(PlxTextField const* field);
    void EditName();
    void EditSubtitle();
    void EditCaption();
    // The name as typed, without white space and line breaks at either end.
    std::string TrimmedNameValue() const;
    void EndEditing();

private:
    MapItemController& controller_;
};

}  // namespace plx
