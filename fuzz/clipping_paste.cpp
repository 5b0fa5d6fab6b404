// Arbitrary bytes pasted as a clipping into a document holding one note. Beyond not crashing:
// a paste that makes nothing leaves the container as it was; the notes a paste answers are live
// notes of the container, and the first note it answers is one of them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "document/Qelvo.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "platform/core/MainQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto document = std::make_unique<plx::Qelvo>();
    plx::Node* root = document->Root();
    plx::Node* kept = plx::Node::Create("kept", root, nullptr, 0, 0, false);
    plx::NodeVector notes;
    plx::Node* first = plx::NodeFinder(document.get()).FromScrap(text, root, kept, notes);
    if (notes.empty()) {
        if (first || root->Son() != kept || kept->Brother()) __builtin_trap();
    } else {
        if (first && std::find(notes.begin(), notes.end(), first) == notes.end()) __builtin_trap();
        for (plx::Node* note : notes)
            if (!document->HasNode(note) || note->Father() != root) __builtin_trap();
    }
    if (kept->Name() != "kept") __builtin_trap();
    document.reset();
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
