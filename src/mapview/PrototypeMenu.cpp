/*
 * Rebuilds the menu from scratch on each call, holding the model lock just while the prototypes
 * are collected and their names copied into items.
 */
#include "mapview/PrototypeMenu.h"

#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

void PrototypeMenu::BuildInto(ContextualMenu& menu, Hypertext* document, Node* current, Node*,
                              NodeVector const&) {
    menu.Clear();
    menu.Add(kNone);
    menu.AddSeparator();
    if (document) {
        ModelHold model(document->Lock());
        NodeVector const prototypes = HypertextFacade(document).Collect([](Node* note) {
            return note->GetBoolean("IsPrototype") && !NodeFacade(note).IsHidden();
        });
        for (Node* prototype : prototypes) menu.Add(prototype->Name());
    }
    // Index 0 is the "none" item, because it is added first after the clear.
    menu.SetCurrentItem(current ? menu.IndexOf(current->Name()) : 0);
}

}  // namespace plx
