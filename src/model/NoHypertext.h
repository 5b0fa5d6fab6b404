#pragma once

// The null document: a complete document that is never valid and selects nothing, for facades
// that need a document and have none. Every facade made on it is Invalid.
//
// Threads: Get may be called from any thread; the one instance is made on first use and lives
// until the process ends.

#include <memory>

#include "model/Hypertext.h"

namespace plx {

class NoHypertext : public Hypertext {
public:
    static NoHypertext* Get();

    bool IsValid() const override { return false; }
    bool CanEdit() const override { return false; }
    void SetDocument(std::shared_ptr<PlxDocument> const&) override {}
    std::shared_ptr<PlxDocument> GetDocument() const override { return nullptr; }

private:
    NoHypertext();
};

}  // namespace plx
