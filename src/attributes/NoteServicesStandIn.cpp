/*
 * Resolves aliases and makes note URLs through a process-wide function of its own, separate from
 * the one in NoteServices.
 */
#include "attributes/NoteServicesStandIn.h"

#include <mutex>
#include <utility>

#include "model/Node.h"

namespace plx {
namespace {

std::mutex& URLMakerMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold the mutex above while they use this reference.
NoteServicesStandIn::URLMaker& TheURLMaker() {
    static NoteServicesStandIn::URLMaker maker;
    return maker;
}

}  // namespace

Node* NoteServicesStandIn::Original(Node* note) {
    Node* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

Node const* NoteServicesStandIn::Original(Node const* note) {
    Node const* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

// Works on a copy, so replacing the maker meanwhile does not disturb a call in progress. No maker
// or no note gives an empty text.
std::string NoteServicesStandIn::NoteURL(Node const* note) {
    URLMaker maker;
    {
        std::lock_guard<std::mutex> hold(URLMakerMutex());
        maker = TheURLMaker();
    }
    return maker && note ? maker(note) : std::string();
}

// Replaces the earlier maker without returning it.
void NoteServicesStandIn::InstallURLMaker(URLMaker maker) {
    std::lock_guard<std::mutex> hold(URLMakerMutex());
    TheURLMaker() = std::move(maker);
}

}  // namespace plx
