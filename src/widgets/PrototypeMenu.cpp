/*
 * Collects prototypes under the model lock into prototypes_ and adds one item for each in that
 * same order, so that a chosen index leads back to its node. PrototypeAt and GetPrototypeList
 * answer for the last Build: it must run first, and again after the private-notes flag changes.
 */
#include "widgets/PrototypeMenu.h"

#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeInheritance.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"

namespace plx {

PrototypeMenu::PrototypeMenu(SMenu* menu, Hypertext* document, Node* current, Node* note,
                             NodeVector notes)
    : document_(document), menu_(menu), current_(current), note_(note), notes_(std::move(notes)) {}

void PrototypeMenu::Build() {
    platform::AssertMainThread();
    if (!menu_) return;
    SMenu& menu = *menu_;
    menu.Clear();
    menu.AutoenableItems(false);
    menu.SetSelector(kSelector);
    menu.Add(kNone);
    menu.AddSeparator();
    prototypes_.clear();
    int selected = 0;
    if (document_) {
        ModelHold model(document_->Lock());
        bool const includePrivate = includePrivate_;
        prototypes_ = HypertextFacade(document_).Collect([includePrivate](Node* candidate) {
            NodeFacade const facade(candidate);
            return !facade.IsAlias() && (includePrivate || !facade.GetBoolean("Private")) &&
                   NodeInheritance(candidate).CanBePrototype();
        });
        for (Node* prototype : prototypes_) {
            bool const allowed = !note_ || NodeInheritance(note_).CanBePrototype(prototype);
            // The count before the item is added is the index it gets: 2 for the first prototype,
            // after "none" and the separator.
            if (prototype == current_) selected = menu.GetCount();
            menu.AddAllowingDuplicates(prototype->Name());
            menu.Enable(menu.GetCount() - 1, allowed);
        }
    }
    menu.SetCurrentItem(selected);
}

Node* PrototypeMenu::PrototypeAt(int index) const {
    // Index 2 gives entry 0; indexes 0 and 1 give -2 and -1 and answer null.
    int const entry = index - kFirstPrototype;
    if (entry < 0 || entry >= int(prototypes_.size())) return nullptr;
    return prototypes_.at(entry);
}

}  // namespace plx
