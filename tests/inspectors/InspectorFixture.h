#pragma once

// An inspector of its own over a test document, shown (offscreen) and refreshing its panes, with
// an undo manager lent as a document window lends its own.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "inspectors/InspectorController.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/InspectorControllerTestApi.h"
#include "support/WidgetApplication.h"

namespace plx::test {

class InspectorFixture : public DocumentFixture {
protected:
    void SetUp() override {
        WidgetApplication();
        DocumentFixture::SetUp();
        inspector = std::make_unique<InspectorController>(services);
        InspectorControllerTestApi::UseInstead(inspector.get());
        inspector->SetTesting(true);
        inspector->SetUndoManager(&undo);
        inspector->ForHypertext(doc.get());
        inspector->Inspect();
    }
    void TearDown() override {
        inspector.reset();
        InspectorControllerTestApi::UseInstead(nullptr);
        undo.RemoveAllActions();
        DocumentFixture::TearDown();
    }

    // Exactly these notes are selected; the inspector refreshes as a change run would make it.
    void Select(std::initializer_list<Node*> notes) {
        for (Node* note : NodeSelection(root).GetSelectedCells()) NodeSelection(note).Deselect();
        for (Node* note : notes) NodeSelection(note).Select(true);
        inspector->Update();
    }
    // The gesture is over: what it filed is one undo step.
    void EndGesture() { undo.CloseGroup(); }
    static std::string Value(Node const* note, std::string const& attribute) {
        return NodeFacade(note).GetString(attribute);
    }

    platform::UndoManager undo;
    // What the inspector is made with; a test sets it before SetUp.
    InspectorServices services;
    std::unique_ptr<InspectorController> inspector;
};

}  // namespace plx::test
