#pragma once

// A document with the few declarations the note tests read and write, and a recorder of the
// changes its views hear of.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/Props.h"
#include "attributes/Value.h"
#include "model/ChangeFacet.h"
#include "model/ChangeRecorder.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "support/DocumentFixture.h"

namespace plx::test {

class NoteFixture : public DocumentFixture {
protected:
    // Only the declarations below: the built-in table is left out on purpose.
    NoteFixture() : DocumentFixture(Declarations::kByTheTest) {}

    void SetUp() override {
        DocumentFixture::SetUp();
        recorder = std::make_unique<ChangeRecorder>(doc.get());
        props = doc->GetProps();
        Attribute* name = props->CreateNameAttribute("Name", Props::kRootName);
        name->Changes(kChangedNode);
        Declare("Created", AttributeType::kDate, false);
        Declare("Modified", AttributeType::kDate, false);
        Declare("Xpos", AttributeType::kNumber, false)->Changes(kChangedShape);
        Declare("Ypos", AttributeType::kNumber, false)->Changes(kChangedShape);
        Declare("ID", AttributeType::kUnsigned, false);
        Declare("Creator", AttributeType::kString, false);
        Declare("Width", AttributeType::kNumber, true, "3")->Changes(kChangedShape);
        Declare("Subtitle", AttributeType::kString, true, "none")->Changes(kChangedNode);
        Declare("Count", AttributeType::kNumber, false, "7");
        Declare("Checked", AttributeType::kBoolean, true);
        Declare("Color", AttributeType::kColor, true, "#00ff00");
        Declare("Due", AttributeType::kDate, true);
        Declare("Separator", AttributeType::kBoolean, true);
        Declare("DisplayExpression", AttributeType::kString, true);
        Declare("DisplayExpressionDisabled", AttributeType::kBoolean, true);
        Declare("Lock", AttributeType::kBoolean, true);
        Declare("ReadOnly", AttributeType::kBoolean, true);
        Declare("Sort", AttributeType::kString, false);
        TakeChanges();
    }
    void TearDown() override {
        recorder.reset();
        DocumentFixture::TearDown();
    }

    // The changes reported since the last call, as a view hears of them.
    std::vector<ChangeRecorder::Entry> TakeChanges() { return recorder->Take(); }

    Attribute* Declare(std::string const& name, AttributeType::Type type, bool inherits,
                       std::string const& fallback = std::string()) {
        Attribute* attribute = props->CreateBasicAttribute(name, props->Root(), true, type);
        attribute->CanInherit(inherits ? 1 : 0);
        if (!fallback.empty()) attribute->SetDefault(fallback);
        return attribute;
    }

    Attribute const* A(std::string const& name) const { return doc->GetAttribute(name); }

    // The note's own value (no inheritance, no default), read under the model lock.
    Value const* Own(Node const* note, std::string const& name) const {
        std::lock_guard<Node::ModelLock> hold(note->Lock());
        return note->DoGetImmediate(A(name));
    }

    std::unique_ptr<ChangeRecorder> recorder;
    Props* props = nullptr;
};

}  // namespace plx::test
