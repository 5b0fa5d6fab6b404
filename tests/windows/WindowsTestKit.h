#pragma once

// A document with a few notes, a tab bar in a recording window, and the parsing of "tabs" texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "windows/VaskelView.h"
#include "windows/ViewState.h"

namespace plx::test {

// Records what the bar asks of its window.
class RecordingTabHost : public TabBarHost {
public:
    Hypertext* TabDocument() const override { return document; }
    void ShowViewState(ViewState const& state) override {
        shown.push_back(std::static_pointer_cast<ViewState>(state.Copy()));
    }
    void OpenWindowFor(ViewState const& state) override {
        windows.push_back(std::static_pointer_cast<ViewState>(state.Copy()));
    }
    platform::UndoManager* TabUndoManager() const override { return &undo; }
    void SetHiddenTabBar(bool hidden) override { hiddenRecords.push_back(hidden); }
    void OpenSettings(VaskelTab& tab) override { settingsOpened.push_back(&tab); }

    Hypertext* document = nullptr;
    std::vector<std::shared_ptr<ViewState>> shown;
    std::vector<std::shared_ptr<ViewState>> windows;
    std::vector<bool> hiddenRecords;
    std::vector<VaskelTab*> settingsOpened;
    mutable platform::UndoManager undo;
};

class TabBarFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        host.document = doc.get();
        alpha = Make("alpha");
        beta = Make("beta");
        gamma = Make("gamma", alpha);
        bar = std::make_shared<VaskelView>(SRect(0, 0, 600, 28), &host);
        bar->Loaded();
    }
    void TearDown() override {
        bar->ForgetHost();
        bar.reset();
        DocumentFixture::TearDown();
    }

    // A state on the note, of the view type, kept by the fixture.
    ViewState& StateOn(Node* note, ViewType type = ViewType::kMap) {
        auto& state = *states_.emplace_back(std::make_unique<ViewState>());
        state.SetParent(note);
        state.SetViewType(type);
        return state;
    }

    // n tabs on alpha, the first selected, without undo records.
    void AddTabs(std::size_t n) {
        ViewState const& state = StateOn(alpha);
        for (std::size_t i = 0; i < n; ++i) bar->NewTabForViewState(state, n);
        bar->SelectTab(bar->Tab(0).get());
    }

    std::unique_ptr<XMLItem> Parse(std::string const& text) {
        XMLReader reader;
        EXPECT_TRUE(reader.Parse(text)) << text;
        return std::unique_ptr<XMLItem>(reader.Release());
    }

    RecordingTabHost host;
    std::shared_ptr<VaskelView> bar;
    Node* alpha = nullptr;
    Node* beta = nullptr;
    Node* gamma = nullptr;

private:
    std::vector<std::unique_ptr<ViewState>> states_;
};

}  // namespace plx::test
