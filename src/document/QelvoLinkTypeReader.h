#pragma once

// Reads the default link-type file "linkTypes.xml" into a new document's link types. The root
// element may have any name; each of its children is one "linkType" element, in the form the
// document file's "linkTypes" section holds, and is handed in order to the table's Add.

#include <functional>

#include "document/XMLReader.h"

namespace plx {

class QelvoLinkTypeReader : public XMLReader {
public:
    // Stores the link type one element describes (the document's LinkTypes::Add).
    using AddLinkType = std::function<void(XMLItem const*)>;

    explicit QelvoLinkTypeReader(AddLinkType add);
    ~QelvoLinkTypeReader() override;

    // False when the file had no root element or there is no table to fill.
    bool Finish() override;

private:
    AddLinkType add_;
};

}  // namespace plx
