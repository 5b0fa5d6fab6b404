#pragma once

// The state of one evaluation that belongs to no note: the groups captured by pattern tests
// (read back as $0, $1, ...), the action's variables with their result types, and a copy of the
// evaluation context (agent, "that" note, adornment, exported note, link). One evaluation, one
// thread; copies are independent.

#include <map>
#include <string>
#include <vector>

#include "model/ActionContext.h"

namespace plx {

class Link;
class Node;

class MatchList : public std::vector<std::string> {
public:
    MatchList() = default;
    MatchList(MatchList const&) = default;
    MatchList& operator=(MatchList const&) = default;
    virtual ~MatchList() = default;

    // Forgets every variable; groups and context stay.
    virtual void Reset();
    // Sets the value and type, binding the name when it is not bound yet.
    virtual void Bind(std::string const& name, std::string const& value, int type);
    // Changes the value of a bound name and keeps its type; nothing for an unbound name.
    virtual void Set(std::string const& name, std::string const& value);
    virtual bool HasBinding(std::string const& name) const;
    // The bound value; empty for an unbound name.
    virtual std::string Lookup(std::string const& name) const;
    // The bound type; 0 (string) for an unbound name.
    virtual int Type(std::string const& name) const;

    virtual ActionContext const& CurrentContext() const { return context_; }
    virtual ActionContext& CurrentContext() { return context_; }
    // Copies every field of the given context; null changes nothing.
    virtual void CurrentContext(ActionContext const* context);

    virtual Node* CurrentThat() const { return context_.CurrentThat(); }
    virtual void CurrentThat(Node* note) { context_.CurrentThat(note); }
    virtual Node* CurrentAgent() const { return context_.CurrentAgent(); }
    virtual void CurrentAgent(Node* agent) { context_.CurrentAgent(agent); }
    virtual Node* CurrentAdornment() const { return context_.CurrentAdornment(); }
    virtual void CurrentAdornment(Node* adornment) { context_.CurrentAdornment(adornment); }
    virtual Node* CurrentExport() const { return context_.CurrentExport(); }
    virtual void CurrentExport(Node* note) { context_.CurrentExport(note); }
    virtual Link* CurrentLink() const { return context_.CurrentLink(); }
    virtual void CurrentLink(Link* link) { context_.CurrentLink(link); }

    // The bound names in ascending byte order.
    std::vector<std::string> Variables() const;

private:
    std::map<std::string, std::string> bindings_;
    std::map<std::string, int> types_;
    ActionContext context_;
};

}  // namespace plx
