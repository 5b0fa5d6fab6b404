/*
 * Keeps no list of its own: reads and writes go straight to the document once Valid() has passed.
 * An invalid facade reads as an empty list, writes no elements and drops what it is given.
 */
#include "model/HypertextSearch.h"

#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "model/Hypertext.h"

namespace plx {

std::vector<std::string> HypertextSearch::RecentSearches() const {
    return Valid() ? GetHypertext()->RecentSearches() : std::vector<std::string>();
}

void HypertextSearch::RecentSearches(std::vector<std::string> const& searches) {
    if (Valid()) GetHypertext()->SetRecentSearches(searches);
}

void HypertextSearch::ToXML(std::ostream& out) {
    if (!Valid()) return;
    for (std::string const& search : GetHypertext()->RecentSearches())
        out << "<search>" << XMLWriter::ToXML(search) << "</search>\n";
}

void HypertextSearch::FromXML(XMLItem const* item) {
    if (!Valid() || !item) return;
    std::vector<std::string> searches;
    for (XMLItem const* child : item->Children())
        if (child->Is("search")) searches.push_back(child->Text());
    // Runs even when no "search" child was found, so such an item hands over an empty list.
    GetHypertext()->SetRecentSearches(searches);
}

}  // namespace plx
