#pragma once

// A document inspector that logs what the documents ask of it, and hands each rebuild of the
// Stamps menus to the test.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "document/DocumentInspector.h"

namespace plx::test {

class RecordingInspector : public DocumentInspector {
public:
    void ForHypertext(Hypertext*) override { log.push_back("for"); }
    void InspectHypertext(Hypertext*) override { log.push_back("inspect"); }
    void Inspect(std::string const& pane, Hypertext*) override {
        log.push_back("pane " + pane);
        visible = true;
    }
    bool WindowIsVisible() const override { return visible; }
    void OrderOut() override {
        log.push_back("order out");
        visible = false;
    }
    void CancelEditing() override { log.push_back("cancel"); }
    void UpdateStampMenu(Hypertext* hypertext) override {
        if (stampMenu) stampMenu(hypertext);
    }
    std::vector<std::string> log;
    bool visible = false;
    // Told of each rebuild of the Stamps menus (empty: nothing).
    std::function<void(Hypertext*)> stampMenu;
};

}  // namespace plx::test
