/*
 * Returns the text unchanged unless a subclass overrides the call.
 */
#include "attributes/NoteModelStandIn.h"

namespace plx {

Transformer::~Transformer() = default;

std::string Transformer::operator()(std::string const& text) const { return text; }

}  // namespace plx
