#pragma once

// What an evaluation of a document's actions may refer to besides its own note: the running
// agent, the "that" note, the adornment whose action runs, the note being exported, the link
// being followed, the notes being dragged, the reading path and word, and whether actions are
// held back. One per document, shared by every evaluation; it has no lock of its own.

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
    virtual void CurrentAgent(Node* note) { agent_ = note; }
    virtual Node* CurrentThat() const { return that_; }
    virtual void CurrentThat(Node* note) { that_ = note; }
    virtual Node* CurrentAdornment() const { return adornment_; }
    virtual void CurrentAdornment(Node* note) { adornment_ = note; }
    virtual Node* CurrentExport() const { return export_; }
    virtual void CurrentExport(Node* note) { export_ = note; }
    virtual NodeVector IsDragging() const { return dragged_; }
    virtual void IsDragging(NodeVector const& notes) { dragged_ = notes; }
    virtual bool Inhibited() const { return inhibited_; }
    virtual void Inhibited(bool inhibited) { inhibited_ = inhibited; }
    virtual Link* CurrentLink() const { return link_; }
    virtual void CurrentLink(Link* link) { link_ = link; }
    virtual std::string CurrentPath() const { return path_; }
    virtual void CurrentPath(std::string const& path) { path_ = path; }
    // The current link's ends; null without a current link.
    virtual Node* CurrentSource() const;
    virtual Node* CurrentDestination() const;
    virtual std::string CurrentWord() const { return word_; }
    virtual void CurrentWord(std::string const& word) { word_ = word; }

private:
    Node* agent_ = nullptr;
    Node* that_ = nullptr;
    Node* adornment_ = nullptr;
    Node* export_ = nullptr;
    Link* link_ = nullptr;
    std::string path_;
    bool inhibited_ = false;
    NodeVector dragged_;
    std::string word_;
};

}  // namespace plx
