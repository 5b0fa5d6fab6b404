/*
 * Cuts an assignment target into name, path and facet, then finds the notes that the path leads
 * to. The constructor does the cutting once; the target methods use the stored path and leave its
 * reading to HTPath.
 */
#include "action/AttributeToken.h"

#include "action/MatchList.h"
#include "model/HTPath.h"

namespace plx {

AttributeToken::AttributeToken(std::string const& text) {
    if (text.empty()) return;
    std::string rest = text[0] == '$' ? text.substr(1) : text;
    size_t const open = rest.find('(');
    size_t const close = rest.rfind(')');
    size_t const dot = rest.rfind('.');
    // "$Color(parent).red" loses its "$"; then open is 5, close 12 and dot 13, so "red" is cut off
    // first and "Color(parent)" is left to split. In "Name(find(x.y))" the dot lies before the
    // last ")" and stays.
    if (dot != std::string::npos && (close == std::string::npos || dot > close)) {
        facet_ = rest.substr(dot + 1);
        rest.erase(dot);
    }
    if (open != std::string::npos && close != std::string::npos && close > open &&
        close < rest.size()) {
        path_ = rest.substr(open + 1, close - open - 1);
        name_ = rest.substr(0, open);
    } else {
        name_ = rest;
    }
}

Node* AttributeToken::TargetFor(Node const* note, MatchList& context) const {
    if (path_.empty() || path_ == "find") return const_cast<Node*>(note);
    NodeVector targets = HTPath::All(note, path_, context);
    return targets.empty() ? nullptr : targets.front();
}

Node* AttributeToken::TargetFor(Node* note, MatchList& context) const {
    return TargetFor(static_cast<Node const*>(note), context);
}

NodeVector AttributeToken::TargetsFor(Node const* note) const {
    MatchList context;
    return TargetsFor(note, context);
}

NodeVector AttributeToken::TargetsFor(Node const* note, MatchList& context) const {
    if (path_.empty()) return NodeVector{const_cast<Node*>(note)};
    return HTPath::All(note, path_, context);
}

}  // namespace plx
