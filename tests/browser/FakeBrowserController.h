#pragma once

// The browser's view controller as the model sees it: counts what it is asked and keeps an undo
// manager of its own.

#include <memory>

#include "browser/PlxAttributeBrowserModel.h"
#include "platform/core/UndoManager.h"

namespace plx::test {

class FakeBrowserController : public IAttributeBrowserController {
public:
    std::weak_ptr<void> Life() const override { return life_; }
    void UpdateViewState() override { ++viewStateUpdates; }
    void Update() override {
        ++updates;
        if (model) model->Update();
    }
    void ClearSelection() override { ++selectionsCleared; }
    platform::UndoManager* UndoManager() const override { return withUndo ? &undo : nullptr; }
    // The controller has gone: what still holds it weakly finds nothing.
    void Close() { life_.reset(); }

    PlxAttributeBrowserModel* model = nullptr;
    int viewStateUpdates = 0;
    int updates = 0;
    int selectionsCleared = 0;
    bool withUndo = true;
    mutable platform::UndoManager undo;

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace plx::test
