#pragma once

// The tests' one document builder: a document, its root, and notes made as the document reader
// makes them (no actions run), each the youngest child of its parent. The fixtures of the test
// folders build on it and add what their tests share: declarations, a change recorder, an
// exporter, an import target.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace plx::test {

class DocumentFixture : public ::testing::Test {
protected:
    // What the document's registry starts with: the built-in table, or nothing but what the
    // test declares itself.
    enum class Declarations { kBuiltIn, kByTheTest };

    explicit DocumentFixture(Declarations declarations = Declarations::kBuiltIn)
        : declarations_(declarations) {}

    void SetUp() override {
        doc = declarations_ == Declarations::kBuiltIn
                  ? std::make_unique<Hypertext>()
                  : std::make_unique<Hypertext>(/*propertiesLater=*/true);
        root = doc->GetRoot();
    }
    // Closes the document, then runs what its closing left on the main queue.
    void TearDown() override {
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }

    // A note at (x, y), the youngest child of the parent (the root when none is given).
    Node* Make(std::string const& name, Node* parent = nullptr, double x = 0, double y = 0) {
        if (!parent) parent = root;
        return Node::Create(name.c_str(), parent, parent->YoungestSon(), x, y, false);
    }

    std::unique_ptr<Hypertext> doc;
    Node* root = nullptr;

private:
    Declarations declarations_;
};

}  // namespace plx::test
