#pragma once

// A pasted or dropped vCard: the card's fields go to the target, whose text becomes the card's
// source and whose prototype becomes the built-in person prototype (made when the document
// lacks it). A text that holds no card imports nothing and reports valid false.

#include <string>

#include "import/Importable.h"

namespace plx {

class ImportableVCard : public Importable {
public:
    explicit ImportableVCard(std::string text);

    std::string const& Text() const { return text_; }

protected:
    void ImportSelf(ImportManager& manager) override;

private:
    std::string text_;
};

}  // namespace plx
