#pragma once

// A document whose registry holds the whole built-in table, and helpers to make notes in it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attributes/InitialAttributesForQelvo.h"
#include "attributes/Props.h"
#include "model/ChangeRecorder.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace plx::test {

class BuiltDocument : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<Hypertext>();
        recorder = std::make_unique<ChangeRecorder>(doc.get());
        props = doc->GetProps();
        root = doc->GetRoot();
    }
    void TearDown() override {
        recorder.reset();
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // A note made as the document reader makes them (no actions), youngest under the parent.
    Node* Make(std::string const& name, Node* parent) {
        return Node::Create(name.c_str(), parent, parent->YoungestSon(), 0, 0, false);
    }
    // The changes reported since the last call, as a view hears of them.
    std::vector<ChangeRecorder::Entry> TakeChanges() { return recorder->Take(); }
    Attribute const* A(std::string const& name) const { return doc->GetAttribute(name); }

    std::unique_ptr<Hypertext> doc;
    std::unique_ptr<ChangeRecorder> recorder;
    Props* props = nullptr;
    Node* root = nullptr;
};

}  // namespace plx::test
