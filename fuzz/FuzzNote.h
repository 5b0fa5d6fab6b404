#pragma once

// One note in a document with the built-in attributes, made once and shared by every run of a
// fuzz target that works on a single note.

#include <memory>

#include "model/Hypertext.h"
#include "model/Node.h"

namespace plx::fuzz {

inline Node* SharedNote() {
    struct Fixture {
        std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
        Node* note = Node::Create("Note", document->GetRoot(), nullptr, 0, 0, false);
    };
    static Fixture fixture;
    return fixture.note;
}

}  // namespace plx::fuzz
