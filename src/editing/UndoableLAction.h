#pragma once

// The undo bridge: ties one action to the undo manager. Registering performs the action (unless
// its caller already did) and files an entry under a localised name; each undo or redo performs
// a fresh copy of the action in the other direction and files the copy's record on the opposite
// stack, so every action object runs at most once each way.
//
// An action without a copy could never be undone: it is refused at registration (debug builds
// stop; release builds log it, perform it once and file nothing), so no undo entry silently does
// nothing.

#include <memory>
#include <string>

#include "editing/LAction.h"
#include "editing/PlxUndoable.h"

namespace plx {

class UndoableLAction : public PlxUndoable {
public:
    // Takes the action. Null for a null action (nothing performed or filed). Without an undo
    // manager the action is performed once and goes with the record.
    static std::shared_ptr<UndoableLAction> UndoFor(std::unique_ptr<LAction> action,
                                                    platform::UndoManager* manager,
                                                    std::string const& localizedName);

    UndoableLAction(std::unique_ptr<LAction> action, platform::UndoManager* manager);

    // The registered message, for undo and redo alike: performs a copy of the action, filed first.
    void Undo();
    // Applies the action in the direction its done flag calls for.
    void Perform() override;
    LAction const* Action() const { return action_.get(); }

private:
    std::unique_ptr<LAction> action_;
};

}  // namespace plx
