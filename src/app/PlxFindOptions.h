#pragma once

// What one search looks for and where: the pattern, whether names and texts are searched and
// whether case matters, and the view that asked (held weakly through PlxLocatable). The options'
// container is the one that view shows, asked afresh each time; none without a view.
//
// Main thread only.

#include <memory>
#include <string>

namespace plx {

class Node;
class PlxLocatable;

class PlxFindOptions {
public:
    bool findName = false;
    bool findText = false;
    bool caseSensitive = false;
    std::string findString;
    std::shared_ptr<PlxLocatable> mapView;

    // The container `mapView` shows; null without a view or once it has gone.
    Node* ParentNode() const;
};

}  // namespace plx
