/*
 * Resolves a path to a note and keeps the last answer in mutable fields, keyed by the path as
 * given, quotes included, and the starting note.
 */
#include "action/AAUnaryWithTarget.h"

#include "foundation/Parser.h"
#include "model/HTPath.h"
#include "model/Node.h"

namespace plx {

Node* AAUnaryWithTarget::TargetNode(std::string const& path, Node* note, MatchList& context) const {
    if (cachedTarget_ && cachedTarget_->IsHidden()) {
        cachedTarget_ = nullptr;
        cachedPath_.clear();
    }
    if (path.empty()) return note;
    // A null answer is not reused, so a path that found nothing is resolved again next time.
    if (cachedTarget_ && path == cachedPath_ && note == cachedStart_) return cachedTarget_;
    Node* const target = HTPath::Get(note, Parser::TrimQuotes(path), context);
    cachedPath_ = path;
    cachedStart_ = note;
    cachedTarget_ = target;
    return target;
}

}  // namespace plx
