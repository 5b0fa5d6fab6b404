#include "model/ChangeFacade.h"

#include "model/Hypertext.h"

namespace plx {

void ChangeFacade::Changed(Node const* note, unsigned long facets) const {
    if (document_) document_->RecordChange(note, facets, true);
}

void ChangeFacade::AddChange(Node const* note, unsigned long facets) const {
    if (document_) document_->RecordChange(note, facets, false);
}

}  // namespace plx
