#pragma once

// A search's view for the find tests: it shows a chosen container, can bring a chosen few notes
// into sight, and records what the search asks of it. Header only.

#include <set>
#include <string>
#include <vector>

#include "app/PlxLocatable.h"
#include "model/NodeVector.h"

namespace plx::test {

class RecordingLocatable : public PlxLocatable {
public:
    Node* Parent() const override { return shown; }
    bool CanLocate(Node const* note) override {
        ++asked;
        return locatable.count(note) > 0;
    }
    void Locate(Node* note) override { located.push_back(note); }
    void SetFindString(std::string const& text) override { findString = text; }
    std::vector<std::string> RecentSearches() const override { return recents; }
    void SetRecentSearches(std::vector<std::string> const& searches) override {
        recents = searches;
    }
    bool OpenTextWindow(Node* note) override {
        opened.push_back(note);
        return true;
    }
    void ShowContainerOf(Node* note, std::string const& actionName) override {
        focused.push_back(note);
        focusAction = actionName;
    }

    Node* shown = nullptr;
    std::set<Node const*> locatable;
    // How often CanLocate was asked: once for each note a search finds.
    int asked = 0;
    NodeVector located;
    std::vector<Node const*> opened;
    NodeVector focused;
    std::string findString;
    std::string focusAction;
    std::vector<std::string> recents;
};

}  // namespace plx::test
