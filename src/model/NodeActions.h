#pragma once

// The facet through which the rest of the program runs the action language on one note: the
// container's "OnAdd" action when the note enters a container, and the "OnAdd" actions of the
// adornments the note comes to lie on; with the small answers that work needs (the document's
// evaluation context, whether actions are inhibited, the notes being dragged, change notices).
//
// Made on the stack for one call. It holds no lock: actions run on the caller's thread under the
// caller's model lock, and the change notices they cause go through the notes' own recording.
//

#include <memory>
#include <string>

#include "model/NodeFacade.h"

namespace plx {

class Action;
class ActionContext;
class MatchList;

class AttributeValueComparator;

namespace platform {
class OperationQueue;
}

class NodeActions : public NodeFacade {
public:
    explicit NodeActions(Node const* note) : NodeFacade(note) {}
    NodeActions(NodeActions const&) = default;

    uint32_t ChildCount() const override;
    uint32_t DescendantCount() const override;

    // The expression's value for the note, with the document's context; "syntax error: …" when
    // it does not parse.
    virtual std::string Evaluate(std::string const& expression, bool caseSensitive);
    virtual std::string Evaluate(std::string const& expression, MatchList& matches,
                                 bool caseSensitive);
    virtual std::string EvaluateFor(std::string const& expression, Node const* that);
    // Compiles the action text and applies it to the note, with the document's context.
    virtual void Do(std::string const& actionText);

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

    // Smart adornments: the note lying on one is pulled onto it when it satisfies the query and
    // pushed off to its right otherwise; each note pushed off in one run lands 0.1 further on.
    virtual void MoveOnto(Node* adornment, MatchList& matches);
    virtual void MoveOff(Node* adornment, int offset);
    virtual NodeVector SmartAdornments() const;
    // The children that are neither adornments, separators nor locked.
    virtual NodeVector MovableChildren() const;
    virtual void RunSmartAdornments();
    virtual void RunRule();
    virtual void UpdateAgentsNow();
    virtual void OnVisit() {}
    // Sorts the children by the note's sort settings (at once without a document object, else
    // with the agents suspended); a change is recorded only when the order changed.
    virtual void SortNow();
    // Moves the adornment children behind the others, in their order, keeping their positions.
    virtual void SortAdornments();
    virtual bool CanSort() const;
    // A new comparator from the note's sort settings; the caller owns it.
    virtual std::unique_ptr<AttributeValueComparator> Comparator() const;

    // The document's evaluation context; null without one.
    virtual ActionContext const* CurrentContext() const;
    // True without a document; else the evaluation context's inhibiting flag.
    virtual bool ActionsAreInhibited() const;
    // The notes the evaluation context records as being dragged.
    virtual NodeVector DraggedNodes() const;
    virtual void AddChange(ChangeFacet facets);
    // From any thread: off the main thread the change is posted to the main queue.
    virtual void AddChangeAsync(ChangeFacet facets);
    // The document's work on the note (network refresh, smart adornments).
    virtual void Do();
    virtual bool HasEdict() const;
    virtual void PerformEdict();
    // Without a document object: a document built for tests or tools.
    virtual bool IsTesting() const;
    virtual void SuspendAgents();
    virtual void ResumeAgents();
    // The note's compiled action of that attribute (owned by its value), or null.
    virtual Action* GetAction(std::string const& name) const;
    virtual Action* GetAction(Attribute const* attribute) const;

    // Fills the two lists; true when there is nothing for smart adornments to do.
    virtual bool NoSmartAdornments();
    virtual bool SatisfiesQuery(Node* note, MatchList& matches, Node* adornment);
    // The next offset.
    virtual int MoveIfRequired(Node* note, Node* adornment, int offset);
    virtual void DoSortNow();
    virtual bool NeedsSort() const;
    virtual platform::OperationQueue* SortQueue() const;

private:
    void RunAction(char const* name, char const* disabled, bool prepare);

    NodeVector smartAdornments_;
    NodeVector movableChildren_;
};

}  // namespace plx
