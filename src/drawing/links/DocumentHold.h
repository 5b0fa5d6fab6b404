#pragma once

// Holds a document's model lock for one pass over its links (a layout, a drawing, a hit test, an
// animation step), or nothing when the links have no document.

#include <optional>

#include "model/Hypertext.h"
#include "model/ModelLock.h"

namespace plx {

class DocumentHold {
public:
    explicit DocumentHold(Hypertext* document) {
        if (document) hold_.emplace(document->Lock());
    }
    DocumentHold(DocumentHold const&) = delete;
    DocumentHold& operator=(DocumentHold const&) = delete;

private:
    std::optional<ModelHold> hold_;
};

}  // namespace plx
