#include "document/Qelvo.h"

#include "document/QelvoClippingFormat.h"

namespace plx {

// The attribute table goes in before the root is made, so that the root's first values find
// their declarations.
Qelvo::Qelvo() : Hypertext(false) { InstallQelvoClippings(); }

Qelvo::~Qelvo() = default;

}  // namespace plx
