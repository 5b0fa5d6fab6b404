#pragma once

// What the document object's tests reach inside it.

#include <cstddef>

#include "document/PlxDocument.h"

namespace plx::test {

class PlxDocumentTestApi {
public:
    explicit PlxDocumentTestApi(PlxDocument& document) : document_(document) {}
    // The most bytes a written document may take: past it, its bytes are not all produced, as
    // when memory runs out.
    void LimitData(std::size_t bytes) { document_.dataLimit_ = bytes; }

private:
    PlxDocument& document_;
};

}  // namespace plx::test
