#pragma once

// What a search asks of the view it came from: the container it shows, whether its locator can
// bring a note into sight (and doing so), the text to highlight, the document's recent searches
// through the view's commands, a note's text window through its layout record, and showing a
// note's container with an undo step. The view is held weakly: once it has gone, Parent() is
// null and every other question answers the neutral value.
//
// Main thread only.

#include <string>
#include <vector>

namespace plx {

class Node;

class PlxLocatable {
public:
    virtual ~PlxLocatable() = default;

    // The container the view shows; null once the view has gone.
    virtual Node* Parent() const = 0;
    virtual bool CanLocate(Node const* note) = 0;
    virtual void Locate(Node* note) = 0;
    virtual void SetFindString(std::string const& text) = 0;
    virtual std::vector<std::string> RecentSearches() const = 0;
    virtual void SetRecentSearches(std::vector<std::string> const& searches) = 0;
    // Opens the text window of a note of the view's document, shown in the view or not; false
    // for another document's note, or when the view opened no window.
    virtual bool OpenTextWindow(Node* note) = 0;
    // Records the view's state for undo under `actionName`, then shows the note's container.
    virtual void ShowContainerOf(Node* note, std::string const& actionName) = 0;
};

}  // namespace plx
