#include "import/ImportManager.h"

#include <algorithm>

#include "import/Importable.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"

namespace plx {

ImportManager::ImportManager(Node* target, Node* father) : target_(target), father_(father) {
    platform::AssertMainThread();
    targets_.push_back(target);
}

void ImportManager::ReplaceTargetWith(Node* note) {
    // Exchanging only the replaced entry keeps the adornments of earlier pictures of the same
    // import in the list, so the caller's creation covers all of them.
    auto it = std::find(targets_.begin(), targets_.end(), target_);
    if (it != targets_.end())
        *it = note;
    else
        targets_.push_back(note);
    target_ = note;
}

bool ImportManager::ImportIt(Importable& item) {
    platform::AssertMainThread();
    item.Import(target_, father_, *this);
    valid_ = item.IsValid();
    dontCreate_ = item.DontCreate();
    return dontCreate_;
}

void ImportManager::ImportStructuredText(std::string const& text) {
    text_ = text;
    if (target_) {
        NodeText note(target_);
        SetTextIfNeeded(note);
    }
    valid_ = true;
}

void ImportManager::SetTextIfNeeded(NodeText& note) const {
    if (note.HasRTFD() || note.HasRTF()) return;
    note.SetText(text_);
}

}  // namespace plx
