#pragma once

// Helpers for the reader tests: a document with a target note, and the outline of the notes an
// import made, as text that a failing test shows whole.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"

namespace plx::test {

// A document with one note, "Target", under its root.
class ReaderDocument {
public:
    ReaderDocument() : document(std::make_unique<Hypertext>()) {
        target = NodeMaker(document.get()).Make("Target", document->GetRoot(), nullptr);
    }
    ~ReaderDocument() {
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::unique_ptr<Hypertext> document;
    Node* target = nullptr;
};

// The names below the note, one line each, indented by depth with two spaces ("A\n  B\n").
inline std::string Outline(Node const* note, int depth = 0) {
    std::string text;
    for (Node* child = note->Son(); child; child = child->Brother()) {
        text += std::string(size_t(2 * depth), ' ') + child->Name() + "\n";
        text += Outline(child, depth + 1);
    }
    return text;
}

inline std::vector<std::string> ChildNamesOf(Node const* note) {
    std::vector<std::string> names;
    for (Node* child = note->Son(); child; child = child->Brother()) names.push_back(child->Name());
    return names;
}

// The first note of that name at or below the note, in outline order.
inline Node* FindNamed(Node* note, std::string const& name) {
    std::vector<Node*> pending{note};
    while (!pending.empty()) {
        Node* each = pending.back();
        pending.pop_back();
        if (each->Name() == name) return each;
        std::vector<Node*> children;
        for (Node* child = each->Son(); child; child = child->Brother()) children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// A file of tests/fixtures/import.
inline std::string ImportFixture(std::string const& name) {
    std::ifstream in(std::string(PLX_TEST_FIXTURES_DIR) + "/import/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace plx::test
