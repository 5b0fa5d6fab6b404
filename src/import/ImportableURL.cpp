/*
 * Writes the address and the optional title to the target; an empty address or a missing title
 * leaves that value on the note alone.
 */
#include "import/ImportableURL.h"

#include <utility>

#include "model/NodeFacade.h"
#include "model/NodeText.h"

namespace plx {

ImportableURL::ImportableURL(std::string url) : url_(std::move(url)) {}

void ImportableURL::SetName(std::string const& name) { name_ = name; }

void ImportableURL::ImportSelf(ImportManager&) {
    if (!target_) return;
    if (!url_.empty()) NodeFacade(target_).SetString("URL", url_);
    if (name_) NodeText(target_).SetName(*name_);
}

}  // namespace plx
