#pragma once

// Text written inside a double-quoted HTML attribute value (href, class, title, target). Values
// come from documents and exports (link titles, CSS classes, web addresses, root paths), so a
// double quote or markup character in one must not end the attribute or open a tag. Stateless:
// any thread.

#include <string>
#include <string_view>

namespace plx {

// "&" (unless it begins an entity reference, which stays as written), "<", ">" and the double
// quote become entity references; every other byte is kept, so a value without them comes out
// unchanged.
std::string HTMLAttributeValue(std::string_view text);

}  // namespace plx
