#pragma once

// The editing fixture's map (A, B and C in a row) with a container "box" holding D, and the
// round trips of actions that are posted or used in place, which have no copies to undo through.

#include <functional>
#include <memory>
#include <string>

#include "editing/EditingFixture.h"

namespace plx::test {

class BundleFixture : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
        box = Note("box", 1, 4, 6, 4, map);
        d = Note("D", 0.5, 0.5, 2, 1, box);
    }

    // Do gives `after` (the whole text, or the part that `shown` writes); undo gives the whole
    // text from before and redo the whole text after, twice over.
    void ExpectInPlace(LAction& action, std::string const& after,
                       std::function<std::string()> const& shown = nullptr) {
        std::string const before = Text();
        action.Redo();
        EXPECT_EQ(shown ? shown() : Text(), after) << "do";
        std::string const done = Text();
        for (int round = 0; round < 2; ++round) {
            action.Undo();
            EXPECT_EQ(Text(), before) << "undo, round " << round;
            action.Redo();
            EXPECT_EQ(Text(), done) << "redo, round " << round;
        }
    }

    // For an action that made its notes while it was built: registered under the name, it gives
    // `after`; undo gives `before` and redo `after`, twice over.
    void ExpectMade(std::string const& before, std::unique_ptr<LAction> action,
                    std::string const& after, std::string const& name) {
        Register(std::move(action), name);
        EXPECT_EQ(Text(), after) << "do";
        ExpectUndoRedo(before, after, name);
    }

public:
    static NodeVector List(std::initializer_list<Node*> notes) { return NodeVector(notes); }
    // For the table rows' makers.
    void Watch(std::string const& attribute) { watched.push_back(attribute); }
    Hypertext* Document() const { return doc.get(); }

    Node* box = nullptr;
    Node* d = nullptr;
};

}  // namespace plx::test
