#pragma once

// A document whose registry holds the whole built-in table, and a recorder of the changes its
// views hear of.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attributes/InitialAttributesForQelvo.h"
#include "attributes/Props.h"
#include "model/ChangeRecorder.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "support/DocumentFixture.h"

namespace plx::test {

class BuiltDocument : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        recorder = std::make_unique<ChangeRecorder>(doc.get());
        props = doc->GetProps();
    }
    void TearDown() override {
        recorder.reset();
        DocumentFixture::TearDown();
    }
    // The changes reported since the last call, as a view hears of them.
    std::vector<ChangeRecorder::Entry> TakeChanges() { return recorder->Take(); }
    Attribute const* A(std::string const& name) const { return doc->GetAttribute(name); }

    std::unique_ptr<ChangeRecorder> recorder;
    Props* props = nullptr;
};

}  // namespace plx::test
