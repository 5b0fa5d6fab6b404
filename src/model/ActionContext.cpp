/*
 * Reads both ends from the current link at each call, so setting the link changes them at once.
 */
#include "model/ActionContext.h"

#include "model/Link.h"

namespace plx {

Node* ActionContext::CurrentSource() const { return link_ ? link_->SourceNode() : nullptr; }

Node* ActionContext::CurrentDestination() const { return link_ ? link_->DestNode() : nullptr; }

}  // namespace plx
