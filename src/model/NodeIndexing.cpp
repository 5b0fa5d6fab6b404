/*
 * Reaches the note's Lynx through GetLynx to index the note or switch indexing; an invalid facade
 * gives null, and the calls do nothing.
 */
#include "model/NodeIndexing.h"

#include "model/Lynx.h"
#include "model/Node.h"

namespace plx {

Lynx* NodeIndexing::GetLynx() const { return Invalid() ? nullptr : note_->GetLynx(); }

void NodeIndexing::Index() {
    if (Lynx* lynx = GetLynx()) lynx->IndexNode(note_);
}

bool NodeIndexing::IsOn() const {
    Lynx const* lynx = GetLynx();
    return lynx && lynx->Indexing();
}

void NodeIndexing::Suspend() {
    if (Lynx* lynx = GetLynx()) lynx->Indexing(false);
}

void NodeIndexing::Resume() {
    Lynx* lynx = GetLynx();
    if (!lynx) return;
    // Must precede Index, which does nothing while indexing is off.
    lynx->Indexing(true);
    Index();
}

}  // namespace plx
