#pragma once

// The common road of the snapshot records: the factory takes the snapshot and files the record
// under a name, performing nothing (the caller makes its change afterwards); the restore message
// first files a new record of the same class holding the state as it is now (the undo manager,
// undoing or redoing, puts it on the other stack) and then writes the remembered state back.
//
// Self supplies Again() (the new record of the present state, or null) and Perform().

#include <memory>
#include <string>

#include "editing/PlxUndoable.h"

namespace plx {

template <class Self>
class PlxSnapshot : public PlxUndoable {
public:
    using PlxUndoable::PlxUndoable;

    // The restore message.
    void Restore() {
        if (std::shared_ptr<Self> next = static_cast<Self*>(this)->Again())
            next->template Register<Self>(&Self::Restore);
        Perform();
    }

protected:
    static std::shared_ptr<Self> File(std::shared_ptr<Self> record, std::string const& name) {
        if (record) record->template Register<Self>(&Self::Restore, &name);
        return record;
    }
};

}  // namespace plx
