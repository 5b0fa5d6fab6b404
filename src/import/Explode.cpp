/*
 * Creates a container inside the exploder's note and fills it with one new note per piece of text,
 * laid out in a row from left to right. The exploder supplies the count, titles and styled text,
 * while a change batch on the source note spans the whole run. An optional action is compiled once
 * and applied to the new notes one by one.
 */
#include "import/Explode.h"

#include <memory>

#include "action/Action.h"
#include "action/MatchList.h"
#include "attributes/BuiltInPrototypes.h"
#include "import/PlxExploder.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"

namespace plx {

Node* ExplodeNote(PlxExploder& exploder, std::string const& actionText) {
    platform::AssertMainThread();
    if (!exploder.IsValid()) return nullptr;
    Node* source = exploder.node;
    StChanges changes(source);

    double x = 0;
    double y = 0;
    Node* last = source->YoungestSon();
    // The container goes half a unit to the right of the youngest child, at the same height; with
    // no children it goes to 0, 0.
    if (last) {
        NodePosition place(last);
        x = place.RightEdge() + 0.5;
        y = place.GetDouble("Ypos");
    }
    Node* container = NodeMaker(source).Make("exploded notes", source, last, x, y);
    if (!container) return nullptr;
    NodePosition(container).SetSize(5, 5);
    if (Node* prototype = BuiltInPrototypes(source->GetHypertext()).ForExplodedNotes())
        NodeFacade(container).SetPrototype(prototype, true);

    // Parsed once for every piece. Shared: a running action holds itself through it.
    std::shared_ptr<Action> action;
    if (!actionText.empty()) action = Action::Create(actionText);
    MatchList matches;

    Node* previous = nullptr;
    double runningX = 0;
    int64_t const count = exploder.Count();
    for (int64_t i = 0; i < count; ++i) {
        std::string title = exploder.TitleString(i);
        platform::AttributedString styled = exploder.StyledText(i);
        // A piece with neither title nor text makes no note and takes no room in the row.
        if (title.empty() && styled.Empty()) continue;
        Node* note = NodeMaker(container).Make(title, container, previous, runningX, 0);
        previous = note;
        if (!note) continue;
        NodeText text(note);
        text.SetText(styled.String());
        text.SetRTFD(&styled);
        // Applied after the text is set, so the action can work on it, and before the width is
        // read, so a width it changes counts. With a width of 5 the next note starts at 5.5.
        if (action && action->IsValid(note)) action->Apply(note, matches);
        runningX += NodePosition(note).GetWidth() + 0.5;
    }
    if (!actionText.empty()) container->Set("OnAdd", actionText);
    return container;
}

}  // namespace plx
