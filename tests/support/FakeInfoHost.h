#pragma once

// A Get Info host for pane tests: it answers the note, document and undo manager it is given and
// records Close and Select; and the pane tests' fixture, a document with one note shown by it.

#include "model/Node.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx::test {

class FakeInfoHost : public InfoHost {
public:
    Node* GetNode() const override { return note; }
    Hypertext* GetHypertext() const override { return document; }
    platform::UndoManager* UndoManager() const override { return undo; }
    void Close() override { ++closed; }
    void Select(Node* chosen) override { selected = chosen; }

    Node* note = nullptr;
    Hypertext* document = nullptr;
    platform::UndoManager* undo = nullptr;
    int closed = 0;
    Node* selected = nullptr;
};

class InfoPaneFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        WidgetApplication();
        note = Make("note");
        host.note = note;
        host.document = doc.get();
        host.undo = &undo;
    }

    Node* note = nullptr;
    platform::UndoManager undo;
    FakeInfoHost host;
};

}  // namespace plx::test
