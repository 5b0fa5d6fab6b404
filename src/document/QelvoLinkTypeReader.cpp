/*
 * Hands the children of a parsed root element, in order, to a callback.
 */
#include "document/QelvoLinkTypeReader.h"

#include <utility>

#include "document/XMLItem.h"

namespace plx {

QelvoLinkTypeReader::QelvoLinkTypeReader(AddLinkType add) : add_(std::move(add)) {}

QelvoLinkTypeReader::~QelvoLinkTypeReader() = default;

bool QelvoLinkTypeReader::Finish() {
    XMLItem const* root = GetRoot();
    // Calling an empty std::function throws, so it is turned away first.
    if (!root || !add_) return false;
    for (XMLItem const* child : root->Children()) add_(child);
    return true;
}

}  // namespace plx
