/*
 * Keeps two registries for a document: a map from note to utility window, and a list of text
 * windows in registration order. Deleting a note or closing the document asks the affected utility
 * windows to close, and each is expected to come back through Remove. Both closing paths therefore
 * gather the pointers into a vector first and walk that. Text windows are listed here but neither
 * closed nor ordered.
 */
#include "document/PlxDocumentWindowValet.h"

#include <algorithm>
#include <utility>

#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"

namespace plx {

PlxDocumentWindowValet::PlxDocumentWindowValet() {
    utilityWindows_.reserve(kInitialCapacity);
    textWindows_.reserve(kInitialCapacity);
}

void PlxDocumentWindowValet::Add(UtilityWindow* window, Node* note) {
    platform::AssertMainThread();
    if (!window || !note) return;
    utilityWindows_[note] = window;
}

void PlxDocumentWindowValet::Remove(UtilityWindow* /*window*/, Node* note) {
    platform::AssertMainThread();
    // Erasing by key does nothing when the note has no entry, so a repeated removal is harmless.
    utilityWindows_.erase(note);
}

void PlxDocumentWindowValet::WillDelete(Node* note) {
    platform::AssertMainThread();
    if (!note || utilityWindows_.empty()) return;
    std::vector<UtilityWindow*> closing;
    {
        // The hold covers just the ancestry checks and ends with this block, before the first
        // Close.
        ModelHold hold(note->Lock());
        for (auto const& [registered, window] : utilityWindows_)
            if (NodeFacade(registered).IsDescendedFrom(note)) closing.push_back(window);
    }
    // Closing windows unregister themselves: the registry is not walked while they do.
    for (UtilityWindow* window : closing) window->Close();
}

void PlxDocumentWindowValet::CloseAll() {
    platform::AssertMainThread();
    // Walks the copy from Windows(), since a Close that unregisters would invalidate an iterator
    // into the map.
    for (UtilityWindow* window : Windows()) window->Close();
}

bool PlxDocumentWindowValet::BringToFront(DocumentWindow* window) {
    platform::AssertMainThread();
    if (utilityWindows_.empty()) return false;
    for (UtilityWindow* utility : Windows()) utility->OrderBelow(window);
    return true;
}

std::vector<UtilityWindow*> PlxDocumentWindowValet::Windows() const {
    std::vector<UtilityWindow*> windows;
    windows.reserve(utilityWindows_.size());
    for (auto const& entry : utilityWindows_) windows.push_back(entry.second);
    return windows;
}

UtilityWindow* PlxDocumentWindowValet::WindowFor(Node* note) const {
    auto found = utilityWindows_.find(note);
    return found == utilityWindows_.end() ? nullptr : found->second;
}

void PlxDocumentWindowValet::AddTextWindow(TextWindow* window) {
    platform::AssertMainThread();
    if (window) textWindows_.push_back(window);
}

void PlxDocumentWindowValet::RemoveTextWindow(TextWindow* window) {
    platform::AssertMainThread();
    std::erase(textWindows_, window);
}

}  // namespace plx
