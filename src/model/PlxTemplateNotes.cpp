/*
 * Finds template notes by path and lists them for export. The path check also accepts prototypes,
 * hidden notes and aliases, which Get leaves out, so a path can name a template that the list
 * lacks.
 */
#include "model/PlxTemplateNotes.h"

#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

bool PlxTemplateNotes::TemplateNoteExists(std::string const& path) const {
    Node* note = HTPath(path);
    return note && note->IsValid() && NodeFacade(note).IsTemplate();
}

NodeVector PlxTemplateNotes::Get() const {
    return Collect([](Node* n) {
        NodeFacade const facade(n);
        return facade.IsTemplate() && !facade.GetBoolean("IsPrototype") && !facade.IsHidden() &&
               !facade.IsAlias();
    });
}

}  // namespace plx
