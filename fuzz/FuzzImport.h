#pragma once

// A fresh document for one run of an import fuzz target, with a target note under its root;
// what a run leaves on the main queue is run and dropped with it.

#include <memory>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"

namespace plx::fuzz {

class ImportDocument {
public:
    ImportDocument() : document(std::make_unique<Hypertext>()) {
        target = NodeMaker(document.get()).Make("Target", document->GetRoot(), nullptr);
    }
    ~ImportDocument() {
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // The number of notes below the note.
    static int Count(Node const* note) {
        int count = 0;
        for (Node* child = note->Son(); child; child = child->Brother()) count += 1 + Count(child);
        return count;
    }
    std::unique_ptr<Hypertext> document;
    Node* target = nullptr;
};

}  // namespace plx::fuzz
