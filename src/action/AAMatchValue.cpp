/*
 * Fixes the group number at construction but looks the group up at each evaluation, so one object
 * can answer differently as the match list changes.
 */
#include "action/AAMatchValue.h"

#include <string_view>

#include "action/ExpressionToken.h"
#include "action/MatchList.h"

namespace plx {

// "$2" gives index 2. The empty text is tested first because substr(1) would throw on it. index_
// is computed from text_, so text_ must stay declared before it.
AAMatchValue::AAMatchValue(ExpressionToken const& token)
    : AAValue(token),
      text_(token.AsString()),
      index_(text_.empty() ? 0 : ReadInt(std::string_view(text_).substr(1))) {}

std::string AAMatchValue::Value(Node*, MatchList& context) {
    if (index_ >= 0 && static_cast<size_t>(index_) < context.size())
        return context[static_cast<size_t>(index_)];
    return text_;
}

}  // namespace plx
