#pragma once

// The small roles through which link, column, selection and find code reach the map view
// without knowing it. The map view plays all four.
//
// Main thread only.

#include "model/NodeVector.h"

namespace plx {

class DrawingPolicy;
class Hypertext;
class LayoutPolicy;
class Node;
class PlxMapCommands;

enum class Extend;

class PlxLinkable {
public:
    virtual ~PlxLinkable() = default;
    virtual void UpdateTextAndLayout() = 0;
};

class PlxColumnable {
public:
    virtual ~PlxColumnable() = default;
    virtual DrawingPolicy* GetDrawingPolicy() const = 0;
    virtual LayoutPolicy* GetLayoutPolicy() const = 0;
    virtual Hypertext* GetHypertext() const = 0;
    virtual void UpdateColumnLayout() = 0;
    virtual PlxMapCommands& Commands() const = 0;
};

class PlxSelectable {
public:
    virtual ~PlxSelectable() = default;
    virtual Node* SelectedNote() const = 0;
    virtual NodeVector SelectedNotes() const = 0;
    virtual void ClearSelection() = 0;
    virtual void Select(Node* note) = 0;
    virtual void Select(Node* note, Extend extend) = 0;
    virtual void SetSelection(NodeVector const& notes) = 0;
};

class PlxLocatable {
public:
    virtual ~PlxLocatable() = default;
    virtual Node* Parent() const = 0;
    virtual void SetParent(Node* container) = 0;
    virtual void SetParentSafely(Node* container) = 0;
};

}  // namespace plx
