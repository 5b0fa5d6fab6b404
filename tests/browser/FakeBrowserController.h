/*
 * Replaces the browser's real controller in tests with plain public fields. A test sets the
 * inputs, such as the table, the texts or the undo switch, runs the code and then reads the stored
 * texts and counters. Update passes on to the model when one is attached, so a rebuild asked for
 * through the controller really happens.
 */
#pragma once

// The browser's view controller as the model sees it: counts what it is asked and keeps an undo
// manager of its own.

#include <memory>
#include <string>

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
    // Clearing withUndo lets a test run the paths that have no undo manager.
    platform::UndoManager* UndoManager() const override { return withUndo ? &undo : nullptr; }
    platform::CellTable* Table() const override { return table; }
    Hypertext* GetHypertext() const override { return model ? model->GetHypertext() : nullptr; }
    std::string ColumnString() const override { return columns; }
    void SetColumnString(std::string const& text) override {
        columns = text;
        ++columnStringsSet;
    }
    std::string GetQuery() const override { return query; }
    std::string GetQueryLabel() const override { return queryLabel; }
    void SetQuery(std::string const& text, std::string const& label) override {
        query = text;
        queryLabel = label;
        ++queriesSet;
    }
    std::string GetAction() const override { return action; }
    std::string GetActionLabel() const override { return actionLabel; }
    void SetAction(std::string const& text, std::string const& label) override {
        action = text;
        actionLabel = label;
        ++actionsSet;
    }
    // The controller has gone: what still holds it weakly finds nothing.
    void Close() { life_.reset(); }

    // Borrowed from the fixture, which must keep the table alive while the controller is in use.
    platform::CellTable* table = nullptr;
    std::string columns;
    int columnStringsSet = 0;
    std::string query, queryLabel, action, actionLabel;
    int queriesSet = 0;
    int actionsSet = 0;

    PlxAttributeBrowserModel* model = nullptr;
    int viewStateUpdates = 0;
    int updates = 0;
    int selectionsCleared = 0;
    bool withUndo = true;
    // Mutable because the const getter above hands out a non-const pointer to it.
    mutable platform::UndoManager undo;

private:
    // The number is never read. Only the ownership matters, since resetting this one pointer
    // expires the weak pointers given out by Life.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace plx::test
