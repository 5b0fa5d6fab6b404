#pragma once

// The map's commands: one small object per menu action ("createNote:", "editName:"), made for
// each map view controller and found by the action's name when the action reaches it.
//
// The class list names every command class once, in a fixed order, with the action it handles;
// RegisterMapViewCommands fills it (idempotent; the controller calls it before it makes its
// commands, so no static initialisation order is relied on). PlxMapViewActions holds one command
// per listed class, in the list's order, and answers the first whose action matches.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mapinteraction/Actionable.h"
#include "mapview/WithMap.h"

class QAction;

namespace plx {

class IViewState;
class DrawingPolicy;
class LayoutPolicy;
class PlxMapViewController;

enum class Extend;

class PlxMapViewControllerAction {
public:
    explicit PlxMapViewControllerAction(Actionable* controller);
    virtual ~PlxMapViewControllerAction() = default;
    PlxMapViewControllerAction(PlxMapViewControllerAction const&) = delete;
    PlxMapViewControllerAction& operator=(PlxMapViewControllerAction const&) = delete;

    // The action this command handles; empty in the bases that handle none.
    virtual std::string_view SelectorString() const { return {}; }
    // Whether its menu item may be chosen now (may retitle it). True unless a command says no.
    virtual bool ValidateMenuItem(QAction* item);
    // Performs the command; the sender is null when a key or the controller itself asks.
    virtual void Do(QObject* sender);

    // Null once the controller has gone.
    Actionable* Controller() const;
    // The controller when it is the window's map view controller; null for a test's owner, or
    // once it has gone.
    PlxMapViewController* WindowController() const;
    void SetController(Actionable* controller);

    Node* SelectedNote() const;
    NodeVector SelectedNotes() const;
    bool HasSelection() const { return !SelectedNotes().empty(); }
    bool HasMultipleSelection() const { return SelectedNotes().size() > 1; }
    Hypertext* GetHypertext() const;
    platform::UndoManager* UndoManager() const;
    PlxMap* MapView() const;
    // Runs `act` on the controller's map, answering what it answers; a command whose controller
    // has no map (gone, or made without one) does nothing and answers `otherwise`.
    template <class Act>
    void WithMap(Act&& act) const {
        plx::WithMap(MapView(), std::forward<Act>(act));
    }
    template <class R, class Act>
    R WithMap(R otherwise, Act&& act) const {
        return plx::WithMap(MapView(), std::move(otherwise), std::forward<Act>(act));
    }
    IMapCoordinator* Coordinator() const;
    // The map shows the map view type (not the outline, chart, ...); false without a map.
    bool ShowsMap() const;
    LayoutInfo* InfoFor(Node const* note) const;
    IViewState* ViewState() const;
    DrawingPolicy* GetDrawingPolicy() const;
    LayoutPolicy* GetLayoutPolicy() const;
    Node* Parent() const;
    double Scale() const;
    void SetScale(double scale) const;
    bool IsReader() const;
    void IgnoreMouseDuringPopover() const;
    // What a popover the command opens calls once it has closed: the window's controller takes
    // clicks on the map again (nothing once it has gone, or for a test's owner).
    std::function<void()> ClicksBackWhenClosed() const;

    // A command that selects before it acts: through the controller, whose map's selector files
    // the "Select" step (a selection's change leaves the document unmarked); without one, on the map
    // view alone; with extend the note joins the selection. Nothing for null.
    void SelectNote(Node* note) const;
    void SelectNote(Node* note, Extend extend) const;

private:
    std::weak_ptr<Actionable*> controller_;
};

// One entry of the class list: the action's name and how to make the command.
struct MapViewCommandClass {
    std::string selector;
    std::function<std::unique_ptr<PlxMapViewControllerAction>(Actionable*)> make;
};

// Appends a class unless its selector is empty (bases register nothing).
void RegisterMapViewCommand(MapViewCommandClass entry);
// The class list, in registration order.
std::vector<MapViewCommandClass> const& MapViewCommandClasses();
// Registers every command class in the fixed order, once for the life of the process.
void RegisterMapViewCommands();

class PlxMapViewActions {
public:
    PlxMapViewActions() = default;
    // One command per listed class, in order, each made for the controller.
    void RegisterActions(Actionable* controller);
    void Add(std::unique_ptr<PlxMapViewControllerAction> action);
    // The first command for the action; null when none.
    PlxMapViewControllerAction* ActionFor(std::string_view selector) const;
    std::size_t size() const { return actions_.size(); }

private:
    std::vector<std::unique_ptr<PlxMapViewControllerAction>> actions_;
};

}  // namespace plx
