// Arbitrary bytes pasted as a clipping into a document holding one note. Beyond not crashing:
// a paste that makes nothing leaves the container as it was; the notes a paste answers are live
// notes of the container, and the first note it answers is one of them.
//
// The same bytes are then pasted through the paste action into a small map, at a point, and the
// paste is undone and redone twice on fresh copies, as the undo bridge does: undo leaves the map
// with exactly its own notes, redo brings back every pasted note into it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/Qelvo.h"
#include "editing/NodePasteAction.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "platform/core/MainQueue.h"

namespace {

std::vector<plx::Node*> Children(plx::Node const* note) {
    std::vector<plx::Node*> children;
    for (plx::Node* child = note->Son(); child; child = child->Brother()) children.push_back(child);
    return children;
}

void ReadDirectly(std::string const& text) {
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
}

void PasteUndoRedo(std::string const& text) {
    auto document = std::make_unique<plx::Qelvo>();
    plx::Node* map = plx::Node::Create("map", document->Root(), nullptr, 0, 0, false);
    plx::Node* a = plx::Node::Create("A", map, nullptr, 1, 1, false);
    plx::Node::Create("B", map, a, 4, 1, false);
    std::vector<plx::Node*> const before = Children(map);
    std::unique_ptr<plx::LAction> action =
        std::make_unique<plx::NodePasteAction>(text, map, a, plx::SPoint(3, 2));
    auto const& paste = static_cast<plx::NodePasteAction const&>(*action);
    plx::NodeVector const pasted = paste.Pasted();
    if (action->IsDone() == pasted.empty()) __builtin_trap();
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<plx::LAction> undo = action->Clone();
        undo->Undo();
        if (Children(map) != before) __builtin_trap();
        action = undo->Clone();
        action->Redo();
        for (plx::Node* note : pasted)
            if (note && (note->IsHidden() || note->Father() != map)) __builtin_trap();
    }
    action.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const text(reinterpret_cast<const char*>(data), size);
    ReadDirectly(text);
    PasteUndoRedo(text);
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
