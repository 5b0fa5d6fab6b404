#pragma once

// What a map command may ask of the object that owns it: the map view controller, or a test's
// stand-in. Commands refer to it weakly (Life): once it has gone they read null, empty, false
// or zero.
//
// Main thread only.

#include <memory>
#include <optional>

#include "editing/PlxActor.h"
#include "graphics/SPoint.h"
#include "model/NodeVector.h"

namespace plx {

class Hypertext;
class IMapCoordinator;
class LayoutInfo;
class LinkInfo;
class Node;
class PlxMap;
class PlxMapViewController;

namespace platform {
class UndoManager;
}

class Actionable {
public:
    Actionable() : self_(std::make_shared<Actionable*>(this)) {}
    virtual ~Actionable() = default;
    Actionable(Actionable const&) = delete;
    Actionable& operator=(Actionable const&) = delete;

    // Reads as empty once this object has gone.
    std::weak_ptr<Actionable*> Life() const { return self_; }

    virtual Hypertext* GetHypertext() const = 0;
    virtual Node* SelectedNote() const = 0;
    virtual NodeVector SelectedNotes() const = 0;
    // Where the next created note goes, in map units; none when no click placed it.
    virtual std::optional<SPoint> MenuPos() const = 0;
    virtual void SetMenuPos(std::optional<SPoint> const& point) = 0;
    virtual bool UsingContextualMenu() const = 0;
    // Where a double click on the background asked for a note, in the view's points, while the
    // command it sent runs; none otherwise.
    virtual std::optional<SPoint> DoubleClickPoint() const { return std::nullopt; }

    // Optional: the defaults answer as an owner without a view would.
    virtual Node* Parent() const { return nullptr; }
    virtual void SetParent(Node* /*container*/) {}
    virtual LayoutInfo* InfoFor(Node const* /*note*/) const { return nullptr; }
    virtual PlxMap* MapView() const { return nullptr; }
    // The window's map view controller when that is who owns the commands; null for a test's
    // stand-in.
    virtual PlxMapViewController* WindowController() { return nullptr; }
    virtual IMapCoordinator* Coordinator() const { return nullptr; }
    virtual platform::UndoManager* UndoManager() { return nullptr; }
    virtual void IgnoreMouseDuringPopover() {}
    virtual void Select(Node* /*note*/) {}
    virtual void ClearSelection() {}
    virtual double Margin() const { return 0; }
    // The note under the last contextual-menu click; null when none was under it.
    virtual Node* MenuClickNote() const { return nullptr; }
    // The text pane's reading mode.
    virtual bool IsReader() const { return false; }
    // Who is told when a command's new note is in place.
    virtual PlxActorRef Actor() const { return {}; }
    // The link whose browser opens next, given up to the command that opens it: null when none.
    virtual LinkInfo* TakeCurrentLink() { return nullptr; }

private:
    std::shared_ptr<Actionable*> self_;
};

}  // namespace plx
