/*
 * Resolves aliases to their originals and answers note URLs through one replaceable function,
 * shared by the process and guarded by a mutex.
 */
#include "attributes/NoteServices.h"

#include <mutex>
#include <utility>

#include "model/Node.h"

namespace plx {
namespace {

std::mutex& URLMakerMutex() {
    static std::mutex mutex;
    return mutex;
}

NoteServices::URLMaker& TheURLMaker() {
    static NoteServices::URLMaker maker;
    return maker;
}

}  // namespace

Node* NoteServices::Original(Node* note) {
    Node* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

Node const* NoteServices::Original(Node const* note) {
    Node const* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

// The maker is copied under the lock and called after its release, so a slow maker does not block
// others and may itself install another.
std::string NoteServices::NoteURL(Node const* note) {
    URLMaker maker;
    {
        std::lock_guard<std::mutex> hold(URLMakerMutex());
        maker = TheURLMaker();
    }
    return maker && note ? maker(note) : std::string();
}

// After the swap, the parameter holds the previous maker.
NoteServices::URLMaker NoteServices::InstallURLMaker(URLMaker maker) {
    std::lock_guard<std::mutex> hold(URLMakerMutex());
    std::swap(TheURLMaker(), maker);
    return maker;
}

}  // namespace plx
