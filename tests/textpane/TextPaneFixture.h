#pragma once

// A text pane with no map beside it (as a text window has), shown at 320 × 400 over a document
// fixture's document, filing its undo entries in an undo manager of its own.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextView.h"
#include "textpane/TextPaneController.h"

namespace plx::test {

class TextPaneFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        WidgetApplication();
        pane = std::make_unique<TextPaneController>(nullptr, &undo);
        pane->View()->resize(320, 400);
        pane->View()->show();
    }
    void TearDown() override {
        pane.reset();
        undo.RemoveAllActions();
        DocumentFixture::TearDown();
    }
    PlxTextView& Text() { return *pane->TextView(); }

    platform::UndoManager undo;
    std::unique_ptr<TextPaneController> pane;
};

}  // namespace plx::test
