/*
 * Pairs BumpIgnore(1) at construction with BumpIgnore(-1) at destruction. Unlike StChanges, it
 * makes no exception for a document being read.
 */
#include "model/StIgnoreChanges.h"

#include "model/ChangeFacade.h"
#include "model/Node.h"

namespace plx {

StIgnoreChanges::StIgnoreChanges(Hypertext* document) : document_(document) {
    if (document_) ChangeFacade(document_).BumpIgnore(1);
}

StIgnoreChanges::StIgnoreChanges(Node const* note)
    : StIgnoreChanges(note ? note->GetHypertext() : nullptr) {}

StIgnoreChanges::~StIgnoreChanges() {
    if (document_) ChangeFacade(document_).BumpIgnore(-1);
}

}  // namespace plx
