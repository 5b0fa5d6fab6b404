#pragma once

// The facet through which the rest of the program runs the action language on one note: the
// container's "OnAdd" action when the note enters a container, and the "OnAdd" actions of the
// adornments the note comes to lie on; with the small answers that work needs (the document's
// evaluation context, whether actions are inhibited, the notes being dragged, change notices).
//
// Made on the stack for one call. It holds no lock: actions run on the caller's thread under the
// caller's model lock, and the change notices they cause go through the notes' own recording.
//
// Smart adornments, rules and edicts, sorting and agent suspension are not built yet.

#include <string>

#include "model/NodeFacade.h"

namespace plx {

class Action;
class ActionContext;
class MatchList;

class NodeActions : public NodeFacade {
public:
    explicit NodeActions(Node const* note) : NodeFacade(note) {}

    uint32_t ChildCount() const override;
    uint32_t DescendantCount() const override;

    // The container's "OnAdd" action on the note, with a fresh match list. Nothing for a null
    // container, a null note, an adornment, or a container without the action.
    virtual void OnAdd(Node* container);
    virtual void OnAdd(Node* container, MatchList& matches);
    // The adornment's own "OnAdd" on the note, with the adornment as the evaluation's adornment.
    virtual void OnAdornment(Node* adornment, MatchList& matches);
    // The "OnAdd" of every adornment the note lies on, the top-most first; the first form skips
    // those in `previous`, so that a move runs only the adornments the note newly lies on.
    // Nothing for a note without a parent or one being dragged.
    virtual void OnAdornments(NodeVector const& previous);
    virtual void OnAdornments();

    // The document's evaluation context; null without one.
    virtual ActionContext const* CurrentContext() const;
    // True without a document; else the evaluation context's inhibiting flag.
    virtual bool ActionsAreInhibited() const;
    // The notes the evaluation context records as being dragged.
    virtual NodeVector DraggedNodes() const;
    virtual void AddChange(unsigned long facets);
    // From any thread: off the main thread the change is posted to the main queue.
    virtual void AddChangeAsync(unsigned long facets);
    // The note's compiled action of that attribute (owned by its value), or null.
    virtual Action* GetAction(std::string const& name) const;
    virtual Action* GetAction(Attribute const* attribute) const;
};

}  // namespace plx
