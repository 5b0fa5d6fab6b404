#pragma once

// The notes and texts an evaluation of the action language may refer to besides the note it runs
// on: the agent whose query runs, the "that" note, the adornment whose action runs, the note being
// exported, the link being followed, the dragged notes, and the reading mode's path and word.
// A document keeps one; every evaluation copies it into its own MatchList. Plain value: no lock,
// pointers borrowed.

#include <string>

#include "model/NodeVector.h"

namespace plx {

class Link;
class Node;

class ActionContext {
public:
    ActionContext() = default;
    ActionContext(ActionContext const&) = default;
    ActionContext& operator=(ActionContext const&) = default;
    virtual ~ActionContext() = default;

    virtual Node* CurrentAgent() const { return agent_; }
    virtual void CurrentAgent(Node* agent) { agent_ = agent; }
    virtual Node* CurrentThat() const { return that_; }
    virtual void CurrentThat(Node* that) { that_ = that; }
    virtual Node* CurrentAdornment() const { return adornment_; }
    virtual void CurrentAdornment(Node* adornment) { adornment_ = adornment; }
    virtual Node* CurrentExport() const { return exportNote_; }
    virtual void CurrentExport(Node* note) { exportNote_ = note; }
    // The dragged notes (a copy), not a truth value.
    virtual NodeVector IsDragging() const { return dragging_; }
    virtual void IsDragging(NodeVector const& notes) { dragging_ = notes; }
    virtual bool Inhibited() const { return inhibited_; }
    virtual void Inhibited(bool inhibited) { inhibited_ = inhibited; }
    virtual Link* CurrentLink() const { return link_; }
    virtual void CurrentLink(Link* link) { link_ = link; }
    virtual std::string CurrentPath() const { return path_; }
    virtual void CurrentPath(std::string const& path) { path_ = path; }
    // The current link's ends; null without a link.
    virtual Node* CurrentSource() const;
    virtual Node* CurrentDestination() const;
    virtual std::string CurrentWord() const { return word_; }
    virtual void CurrentWord(std::string const& word) { word_ = word; }

private:
    Node* agent_ = nullptr;
    Node* that_ = nullptr;
    Node* adornment_ = nullptr;
    Node* exportNote_ = nullptr;
    Link* link_ = nullptr;
    std::string path_;
    bool inhibited_ = false;
    NodeVector dragging_;
    std::string word_;
};

}  // namespace plx
