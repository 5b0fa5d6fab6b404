#pragma once

// A note's place on its parent's map and in the outline: position and size, rectangle and hit
// tests, the reading order of notes on a map, where a new or moved note goes so that it does not
// land on its siblings, and moving a note to another container or outline place.
//
// Coordinates are map units: "Xpos" and "Ypos" are the note's top-left corner on its parent's
// map, "Width" and "Height" its size. Placement only computes points (ChoosePosition alone moves
// the note); DoMoveToInternal is the one place where a note changes container or outline place.
//
// Placement ends for any numbers a document may hold: when a step would no longer move the
// point (huge, infinite or NaN coordinates), or the point has passed every sibling's right edge
// and still meets one, the search stops just right of the rightmost sibling. Ordinary numbers
// never reach that rule.
//
// A facet made on the stack. It holds no lock: callers that share notes across threads hold the
// model lock around a placement or a move.

#include <functional>
#include <optional>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "model/NodeFacade.h"

namespace plx {

class NodePosition : public NodeFacade {
public:
    explicit NodePosition(Node const* note) : NodeFacade(note) {}

    bool CanReceiveChildren() const override;

    // "Xpos" + "Width".
    virtual double RightEdge() const;
    // Edges and corners included.
    virtual bool HitBy(SPoint const& point) const;
    // An edge lies within 0.125 of the other's opposite edge and the two nearly overlap; false
    // for adornments.
    virtual bool IsTouching(Node const* other) const;
    // Moves the note right in steps of 1.0 until it overlaps no sibling.
    virtual void ChoosePosition();
    // Whether the note overlaps a visible sibling that is neither an adornment nor a separator.
    virtual bool OverlapsSiblings() const;
    // A spot beside the note for a new note: right of it, then down and right by 0.5 while a
    // child of the parent stands exactly there.
    virtual void ChoosePositionNear(double& x, double& y) const;
    // The point against the note's position, "Ypos" first: 1 when after it, -1 before, 0 equal.
    virtual int ComparePosition(double x, double y) const;
    // The note comes before the other in map order; equal positions go by identity (the lower
    // first), so that the relation is a strict order.
    virtual bool IsBefore(Node const* other) const;
    // The note's position comes at or before the point.
    virtual bool IsBefore(double x, double y) const;
    virtual double GetWidth() const;   // guarded: 0
    virtual double GetHeight() const;  // guarded: 0
    // Called on a container: the child after which a note dropped at (x, y) belongs in the
    // outline; a child of the container keeps its outline place.
    virtual Node* PreceedsInMap(Node const* moving, double x, double y) const;
    // Shifts the point right until a box of the note's size there meets no note of the
    // container; past 100 units it starts a new row below every note.
    virtual void AvoidCollision(Node const* container, SPoint& point) const;
    // Where the note goes between its new elder and younger sibling.
    virtual void FindAPlaceNear(Node const* elder, Node const* younger, SPoint& point) const;
    virtual void CalculateMapPosition(Node const* newFather, Node const* elder, Node const* younger,
                                      SPoint& point) const;

    // Into the new parent right after the elder (first without one), placed near its siblings.
    virtual void DoMoveTo(Node* newFather, Node* elder);
    // Into the new parent at (x, y), after its current elder sibling when that is a child there.
    virtual void DoMoveTo(Node* newFather, double x, double y);
    // Moves the note after the elder (first when it has none) at (x, y), runs the move hooks and
    // reports the changes, all in one change batch. An elder from another container is dropped
    // with the log line "Invalid elder moving <name>".
    virtual void DoMoveToInternal(Node* newFather, Node* elder, double x, double y);
    // What dropping the dragged note with its bundle does.
    enum class Drop { kMove, kCopy, kAlias };
    // Carries out a drop into the new parent after the elder, at the map point when there is
    // one. The editing layer's bundle actions do it, each posted once (installed at start-up by
    // InstallCoreServices); with none installed a drop does nothing. Install before notes are
    // dropped; not synchronised.
    using DropHandler = std::function<void(Drop drop, Node* dragged, NodeVector const& bundle,
                                           Node* newFather, Node* elder, std::optional<SPoint> at)>;
    static void InstallDropHandler(DropHandler handler);

    // The move, copy or alias of the bundle, through the drop handler.
    virtual void MoveTo(Node* newFather, Node* elder, Drop drop, NodeVector const& bundle);
    virtual void MoveTo(Node* newFather, double x, double y, Drop drop, NodeVector const& bundle);
    virtual void MoveTo(Node* newFather, Node* elder, double x, double y, Drop drop,
                        NodeVector const& bundle);

    virtual void GetPosition(double& x, double& y) const;  // guarded: 0, 0
    virtual SPoint GetPosition() const;
    virtual void SetPosition(double x, double y);
    virtual void SetPosition(SPoint const& point);
    virtual void SetSize(double width, double height);
    // 1 plus the number of earlier siblings.
    virtual uint32_t SiblingOrder() const;
    // Keeps in the note the adornments it lies on now, for the move after a drag.
    virtual void RememberOldAdornments();
    virtual void ClearOldAdornments();
    // A free spot near the note for a sibling of its size; (0, 0) when none is found.
    virtual SPoint NearbyPlace() const;
    // The first child of the parent (the note and adornments included) that overlaps the rect.
    virtual Node* SiblingAt(SRect const& rect) const;
    virtual SRect MapRect() const;
    virtual bool FatherIsAgent() const;
    // The smallest and largest child positions (sizes ignored); all 0 without children.
    virtual void GetMapBounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // Called before every move; answers true.
    virtual bool AboutToMove(Node* newFather, Node* elder, double x, double y);
    // Called after every move: the new parent's "OnAdd" when the container changed, then the
    // actions of the adornments the note newly lies on. Answers true.
    virtual bool JustMoved(bool changedContainer, NodeVector const& oldAdornments);

    // A note being made takes its first place: DoMoveToInternal without the move hooks, since
    // its maker decides whether its actions run.
    void Enter(Node* father, Node* elder, double x, double y);
    // A note coming back (undo, redo) takes its place as Enter does, after its elder also while
    // the elder is hidden in the father: notes that come back together are placed before they
    // show.
    void Reenter(Node* father, Node* elder, double x, double y);
    // A note made to be read joins its father as Enter does, without a place: the file gives it
    // one, else its maker does (Node::StampIfUnstamped); a place set here would be set again.
    void EnterUnplaced(Node* father, Node* elder);

private:
    enum class Hooks { kRun, kSkip };
    enum class Placing { kAt, kUnplaced };
    void Place(Node* newFather, Node* elder, double x, double y, Hooks hooks,
               Placing placing = Placing::kAt);
    void Dropped(Drop drop, NodeVector const& bundle, Node* newFather, Node* elder,
                 std::optional<SPoint> at);
};

}  // namespace plx
