#pragma once

// The notes of a document that may serve as export templates.

#include <string>

#include "model/HypertextFacade.h"
#include "model/NodeVector.h"

namespace plx {

class PlxTemplateNotes : public HypertextFacade {
public:
    explicit PlxTemplateNotes(Node const* note) : HypertextFacade(note) {}

    // Whether the path, from the root, names a template note.
    virtual bool TemplateNoteExists(std::string const& path) const;
    // The templates in outline order, without prototypes, hidden notes and aliases.
    virtual NodeVector Get() const;
};

}  // namespace plx
