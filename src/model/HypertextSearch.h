#pragma once

// Carries a document's recent searches to and from its file: one "search" element each.

#include <ostream>
#include <string>
#include <vector>

#include "model/HypertextFacade.h"

namespace plx {

class XMLItem;

class HypertextSearch : public HypertextFacade {
public:
    explicit HypertextSearch(Hypertext const* document) : HypertextFacade(document) {}

    virtual std::vector<std::string> RecentSearches() const;
    virtual void RecentSearches(std::vector<std::string> const& searches);
    // Searches holding markup characters are written escaped, so none is lost.
    virtual void ToXML(std::ostream& out);
    // Replaces the recent searches with the texts of the item's "search" children.
    virtual void FromXML(XMLItem const* item);
};

}  // namespace plx
