#pragma once

// The map's commands that open a popover for a note, the shown container or the selection: the
// links browser, Get Info for the container or (in the treemap) for the selected note, the
// explode popover, the timeline settings, the background editor and the badge picker. They choose
// the note and where the popover is anchored; each popover does its own work and undo. In the
// treemap the links and container commands act on the note under the contextual click.
//
// The links browser, explode popover and badge picker have no popover yet: those commands
// validate and open nothing. The timeline settings are the timeline's drawing policy's to open.
// Each is disabled while no container is shown.
//
// Main thread only.

#include <memory>
#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

class InfoPopover;

#define PLX_INFO_COMMAND(Class, selector)                                      \
    class Class : public PlxMapViewControllerAction {                          \
    public:                                                                    \
        static constexpr std::string_view kSelector = selector;                \
        using PlxMapViewControllerAction::PlxMapViewControllerAction;          \
        std::string_view SelectorString() const override { return kSelector; } \
        bool ValidateMenuItem(QAction* item) override;                         \
        void Do(QObject* sender) override;                                     \
        /* The note the command is about; null when none. */                   \
        Node* Target() const;                                                  \
    }

// The selected note (in the treemap the clicked one), when it has links.
PLX_INFO_COMMAND(PlxMapViewControllerBrowseLinks, "browseLinks:");
// One selected note that can take children: no agent, alias or adornment.
PLX_INFO_COMMAND(PlxMapViewControllerExplodeAction, "explode:");
// The timeline's settings for the shown container.
PLX_INFO_COMMAND(PlxMapViewControllerChangeTimelineSettings, "changeSettings:");
// The shown container's background, in the map, the outline and the chart.
PLX_INFO_COMMAND(PlxMapViewControllerEditBackground, "editBackground:");
// The badge of the selected notes; one selected note anchors it.
PLX_INFO_COMMAND(PlxMapViewControllerEditBadge, "editBadge:");

#undef PLX_INFO_COMMAND

// "Get Info for: <name>": the shown container's Get Info (in the treemap, the clicked note's).
class PlxMapViewControllerGetInfoParent : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "getInfoParent:";
    explicit PlxMapViewControllerGetInfoParent(Actionable* controller);
    ~PlxMapViewControllerGetInfoParent() override;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
    Node* Target() const;
    // The popover last shown; kept while it may be up.
    InfoPopover* Shown() const { return shown_.get(); }

private:
    std::unique_ptr<InfoPopover> shown_;
};

// The selected note's Get Info; the treemap's only.
class PlxMapViewControllerGetInfo : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "getInfo:";
    explicit PlxMapViewControllerGetInfo(Actionable* controller);
    ~PlxMapViewControllerGetInfo() override;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
    Node* Target() const;
    InfoPopover* Shown() const { return shown_.get(); }

private:
    std::unique_ptr<InfoPopover> shown_;
};

}  // namespace plx
