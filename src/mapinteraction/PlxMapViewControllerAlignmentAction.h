#pragma once

// The map's alignment, sizing and distribution commands. They change the selected notes' Xpos,
// Ypos, Width and Height (or, for Shrink To Fit, MapTextSize) and file one undo step each.
//
// Alignments and the three expansions write the attributes while changes are ignored and move the
// item views themselves, animated through the map view's animation context (at once while
// animation is off); distributions and equalisations write directly, so the ordinary change
// notices lay the map out again.
//
// The reference note of an alignment or equalisation is the first selected note: the selection
// keeps the order in which notes joined it. Every command is disabled while no container is shown.
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "graphics/SRect.h"
#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

// The base of the six alignments and the four sizing commands; registers nothing.
class PlxMapViewControllerAlignmentAction : public PlxMapViewControllerAction {
public:
    using PlxMapViewControllerAction::PlxMapViewControllerAction;

    // Records the notes' places under "Align", then sets `align` on every note but the first.
    void DoAlign(NodeVector const& notes, std::function<void(Node*)> const& align);
    // Moves the note's item view to the frame its attributes now give; nothing without a valid
    // record.
    void AnimatedMove(Node* note);
    // The same for several notes, moving together in one animation group.
    void AnimatedMoves(NodeVector const& notes);
    // A note is selected and the view shows the map.
    bool CanExpandInMap() const;

protected:
    // Shown, and more than one note selected.
    bool CanAlign() const;
};

// An alignment: the reference note gives a target, every other note takes its place from it.
class PlxMapViewControllerAlignOne : public PlxMapViewControllerAlignmentAction {
public:
    using PlxMapViewControllerAlignmentAction::PlxMapViewControllerAlignmentAction;
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

protected:
    // The attribute set, and its new value for `note` from the reference note's place and size
    // (map units, read once).
    virtual char const* Attribute() const = 0;
    virtual double Target(SRect const& reference, Node const* note) const = 0;
};

#define PLX_ALIGNMENT_COMMAND(Class, selector)                                  \
    class Class : public PlxMapViewControllerAlignOne {                         \
    public:                                                                     \
        static constexpr std::string_view kSelector = selector;                 \
        using PlxMapViewControllerAlignOne::PlxMapViewControllerAlignOne;       \
        std::string_view SelectorString() const override { return kSelector; }  \
                                                                                \
    protected:                                                                  \
        char const* Attribute() const override;                                 \
        double Target(SRect const& reference, Node const* note) const override; \
    };

PLX_ALIGNMENT_COMMAND(PlxMapViewControllerAlignTops, "alignTops:")
PLX_ALIGNMENT_COMMAND(PlxMapViewControllerAlignBottoms, "alignBottoms:")
PLX_ALIGNMENT_COMMAND(PlxMapViewControllerAlignLeft, "alignLefts:")
PLX_ALIGNMENT_COMMAND(PlxMapViewControllerAlignRight, "alignRights:")
PLX_ALIGNMENT_COMMAND(PlxMapViewControllerAlignHorizontal, "alignHorizontalCenters:")
PLX_ALIGNMENT_COMMAND(PlxMapViewControllerAlignVertical, "alignVerticalCenters:")

#undef PLX_ALIGNMENT_COMMAND

// Which way an expansion grows a note to fit its title.
enum class ExpandWay { kHorizontal, kVertical, kProportional };

// An expansion: the map's drawing policy grows each selected note; other views' policies grow
// nothing, and the commands are disabled there.
class PlxMapViewControllerExpandBy : public PlxMapViewControllerAlignmentAction {
public:
    using PlxMapViewControllerAlignmentAction::PlxMapViewControllerAlignmentAction;
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

protected:
    virtual ExpandWay Way() const = 0;
    virtual char const* UndoName() const = 0;
};

#define PLX_EXPAND_COMMAND(Class, selector, way, undo)                         \
    class Class : public PlxMapViewControllerExpandBy {                        \
    public:                                                                    \
        static constexpr std::string_view kSelector = selector;                \
        using PlxMapViewControllerExpandBy::PlxMapViewControllerExpandBy;      \
        std::string_view SelectorString() const override { return kSelector; } \
                                                                               \
    protected:                                                                 \
        ExpandWay Way() const override { return way; }                         \
        char const* UndoName() const override { return undo; }                 \
    };

PLX_EXPAND_COMMAND(PlxMapViewControllerExpandHorizontal,
                   "expandHorizontal:", ExpandWay::kHorizontal, "Expand Horizontal")
PLX_EXPAND_COMMAND(PlxMapViewControllerExpandVertical, "expandVertical:", ExpandWay::kVertical,
                   "Expand Vertical")
PLX_EXPAND_COMMAND(PlxMapViewControllerExpandPropoortionately,
                   "expandProportional:", ExpandWay::kProportional, "Expand Proportionally")

#undef PLX_EXPAND_COMMAND

// The map's drawing policy picks a MapTextSize at which each title fits its note; undone as
// "Shrink To Fit".
class PlxMapViewControllerShrinkToFit : public PlxMapViewControllerAlignmentAction {
public:
    static constexpr std::string_view kSelector = "shrinkToFit:";
    using PlxMapViewControllerAlignmentAction::PlxMapViewControllerAlignmentAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Even gaps between the selected notes along one axis: the first (by position) stays, the last
// ends where the last ended; notes too wide for the span are packed edge to edge.
class PlxMapViewControllerDistributeVertically : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "distributeVertically:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    virtual char const* Position() const { return "Ypos"; }
    virtual char const* Extent() const { return "Height"; }
    virtual char const* UndoString() const { return "Distribute Vertically"; }
};

class PlxMapViewControllerDistributeHorizontally : public PlxMapViewControllerDistributeVertically {
public:
    static constexpr std::string_view kSelector = "distributeHorizontally:";
    using PlxMapViewControllerDistributeVertically::PlxMapViewControllerDistributeVertically;
    std::string_view SelectorString() const override { return kSelector; }
    char const* Position() const override { return "Xpos"; }
    char const* Extent() const override { return "Width"; }
    char const* UndoString() const override { return "Distribute Horizontally"; }
};

// Every selected note takes the reference note's extent.
class PlxMapViewControllerEqualWidths : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "equalWidths:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    virtual char const* Extent() const { return "Width"; }
    virtual char const* UndoString() const { return "Equal Widths"; }
};

class PlxMapViewControllerEqualHeights : public PlxMapViewControllerEqualWidths {
public:
    static constexpr std::string_view kSelector = "equalHeights:";
    using PlxMapViewControllerEqualWidths::PlxMapViewControllerEqualWidths;
    std::string_view SelectorString() const override { return kSelector; }
    char const* Extent() const override { return "Height"; }
    char const* UndoString() const override { return "Equal Height"; }
};

}  // namespace plx
