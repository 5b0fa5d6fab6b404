#pragma once

// The note fixture with one container, "map", whose children are laid out on its map, and helpers
// that put notes and adornments at given places and sizes.

#include <string>

#include "model/Adornment.h"
#include "model/NoteFixture.h"

namespace plx::test {

class MapFixture : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("Height", AttributeType::kNumber, false, "1")->Changes(kChangedShape);
        Declare("OnAdd", AttributeType::kAction, true);
        Declare("AgentQuery", AttributeType::kString, true);
        Declare("AgentPriority", AttributeType::kNumber, false, "1");
        map = Make("map", root);
        TakeChanges();
    }

    // A note w wide and h high at (x, y), the youngest child of the parent (the map by default).
    Node* At(std::string const& name, double x, double y, double w = 2, double h = 1,
             Node* parent = nullptr) {
        Node* note = Make(name, parent ? parent : map, x, y);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
        return note;
    }

    // An adornment w wide and h high at (x, y), the youngest child of the map.
    Node* Adorn(std::string const& name, double x, double y, double w, double h) {
        Node* adornment = Adornment::Create(map, map->YoungestSon(), x, y, false);
        adornment->SetName(name);
        adornment->SetDouble("Width", w);
        adornment->SetDouble("Height", h);
        return adornment;
    }

    Node* map = nullptr;
};

}  // namespace plx::test
