/*
 * Picks the link a reader follows from a note and keeps the reading state that choice rests on.
 * The current link, word and path live in the document's ActionContext, while the chosen word is
 * written to attributes of this note and of the note MyNode returns. A choice records the word
 * first, then tests the guards of candidate links, text links before basic ones. Without a
 * document the context accessors give empty results and the setters do nothing.
 */
#include "model/QuarnewellFacade.h"

#include <set>

#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "model/ActionContext.h"
#include "model/HTPath.h"
#include "model/History.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "model/NotANode.h"

namespace plx {

namespace {

constexpr char const* kShark = "shark";

ActionContext* ContextOf(Hypertext* document) {
    return document ? HypertextFacade(document).CurrentContext() : nullptr;
}

}  // namespace

std::string QuarnewellFacade::CurrentPath() const {
    ActionContext* context = ContextOf(GetHypertext());
    return context ? context->CurrentPath() : std::string();
}

void QuarnewellFacade::CurrentLink(Link* link) {
    if (ActionContext* context = ContextOf(GetHypertext())) context->CurrentLink(link);
}

Link* QuarnewellFacade::CurrentLink() const {
    ActionContext* context = ContextOf(GetHypertext());
    return context ? context->CurrentLink() : nullptr;
}

std::string QuarnewellFacade::CurrentWord() const {
    ActionContext* context = ContextOf(GetHypertext());
    return context ? context->CurrentWord() : std::string();
}

void QuarnewellFacade::CurrentWord(std::string const& word) {
    if (ActionContext* context = ContextOf(GetHypertext())) context->CurrentWord(word);
}

// The link's name becomes the current path, which FirstBasicLink later prefers. A null link or one
// named "*untitled" clears the path, so no preference is left behind.
void QuarnewellFacade::WillFollow(Link const* link) {
    ActionContext* context = ContextOf(GetHypertext());
    if (!context) return;
    std::string const name = link ? link->Name() : std::string();
    context->CurrentPath(name == "*untitled" ? std::string() : name);
}

bool QuarnewellFacade::GuardSatisfied(std::string const&, std::string const&) const { return true; }

bool QuarnewellFacade::EvaluateQuarnewellGuardField(std::string const&, std::string const&) const {
    return true;
}

// Makes the link current only while its guard runs, so whatever the guard reads from the context
// refers to the link under test. Afterwards the current link is null, not what it was before: a
// caller that needs the earlier one must save it. The link must not be null.
bool QuarnewellFacade::LinkGuardHolds(Link* link, std::string const& word) {
    CurrentLink(link);
    bool const holds = link->GuardSatisfied(word);
    CurrentLink(nullptr);
    return holds;
}

// Must run before the guards are tested, so that a guard reading ChosenWord sees the new word.
void QuarnewellFacade::RecordWord(std::string const& word) {
    Set("ChosenWord", word);
    NodeFacade(MyNode()).Set("ChosenWord", word);
}

Link* QuarnewellFacade::ChooseLinkFor(long offset, std::string const& word) {
    if (Link* link = ShortestTextLinkAt(offset, word)) return link;
    return FirstBasicLink(word);
}

// Links on the shark path are left to CardShark. Where anchors nest, the tightest wins: an offset
// inside both a 20-unit and a 5-unit anchor gives the 5-unit link. The comparison is strict, so of
// two equal lengths the earlier link stays.
Link* QuarnewellFacade::ShortestTextLinkAt(long offset, std::string const& word) {
    RecordWord(word);
    Link* best = nullptr;
    for (Link* link : NodeLinks(note_).OutboundTextLinks().NotOnPath(kShark)) {
        if (link->IsHidden() || !link->IsTextLinkFor(static_cast<int>(offset))) continue;
        if (!LinkGuardHolds(link, word)) continue;
        if (!best || link->GetSourceLength() < best->GetSourceLength()) best = link;
    }
    return best;
}

Link* QuarnewellFacade::FirstBasicLink(std::string const& word) {
    RecordWord(word);
    if (Invalid()) return nullptr;
    LinkBundle const links = NodeLinks(note_).OutboundBasicLinks();
    std::string const path = CurrentPath();
    auto followable = [&](Link* link) {
        return !link->IsHidden() && !link->IsTextLink() && LinkGuardHolds(link, word);
    };
    // A followable link named like the current path beats earlier links with other names. If none
    // qualifies, the second pass starts again from the first link, so a guard that has just failed
    // can be evaluated twice.
    if (!path.empty()) {
        for (Link* link : links)
            if (link->Name() == path && followable(link)) return link;
    }
    for (Link* link : links)
        if (followable(link)) return link;
    return nullptr;
}

// Guards are tested here against an empty word, without touching ChosenWord.
LinkBundle QuarnewellFacade::LinksWithGuardsSatisfied(LinkBundle const& links) {
    LinkBundle satisfied;
    for (Link* link : links)
        if (!link->IsHidden() && LinkGuardHolds(link, std::string())) satisfied.Add(link);
    return satisfied;
}

bool QuarnewellFacade::HasRead(std::string const& name) const {
    Hypertext* document = GetHypertext();
    return !Invalid() && document && document->HasRead(name);
}

// The text is tried as a note name first and resolved as a path from this note only when that
// finds nothing. A note that cannot be found counts as not visited.
bool QuarnewellFacade::HasVisited(std::string const& path) const {
    Node* found = NodeFinder(note_).FindNodeNamed(path);
    if (!found) {
        MatchList matches;
        matches.CurrentContext(ContextOf(GetHypertext()));
        found = plx::HTPath(path).Get(static_cast<Node const*>(note_), matches);
    }
    return found && found->GetLong("Visits") != 0;
}

// Follows shark links from note to note, taking at each the first whose guard holds and whose
// destination meets its requirements. With A to B to C and nothing further it returns C; with no
// usable link it returns this note. Testing a destination can run its BeforeVisit action, even if
// that destination is then rejected.
Node* QuarnewellFacade::CardShark() const {
    if (Invalid()) return nullptr;
    // This note is in the set from the start, so a chain from A to B and back to A ends with A.
    std::set<Node const*> met{note_};
    Node* here = note_;
    while (true) {
        QuarnewellFacade facet(here);
        Node* next = nullptr;
        for (Link* link : NodeLinks(here).OutboundBasicLinks().OnPath(kShark)) {
            if (!facet.LinkGuardHolds(link, std::string())) continue;
            Node* destination = link->DestNode();
            if (destination && QuarnewellFacade(destination).MeetsRequirements()) {
                next = destination;
                break;
            }
        }
        if (!next) return here;
        // A cycle of shark links would carry the reader round for ever.
        if (!met.insert(next).second) return next;
        here = next;
    }
}

Node* QuarnewellFacade::MyNode() const { return Invalid() ? nullptr : NotANode::Get(); }

void QuarnewellFacade::Visited() {
    Hypertext* document = GetHypertext();
    if (Invalid() || !document || !document->GetHistory()) return;
    ModelHold hold(note_->Lock());
    document->GetHistory()->Remember(note_);
}

bool QuarnewellFacade::MeetsRequirements() const {
    if (Invalid()) return true;
    std::string const requirements = GetString("Requirements");
    if (requirements.empty()) return true;
    NodeActions actions(note_);
    // BeforeVisit runs first so that it can set values the requirements read. A note without
    // requirements returned earlier, so its BeforeVisit is not run here.
    actions.Do(GetString("BeforeVisit"));
    return LogicalResult(actions.Evaluate(requirements, false)).IsTrue();
}

void QuarnewellFacade::Restart() {
    Hypertext* document = GetHypertext();
    if (!document) return;
    HypertextFacade(document).Apply([](Node* note) {
        note->Remove("Visits");
        note->Remove("ChosenWord");
        // The action runs after this note's own two attributes are gone, but notes the walk has
        // not reached yet still hold theirs.
        NodeActions(note).Do(note->GetString("ResetAction"));
    });
    if (ActionContext* context = ContextOf(document)) context->CurrentPath(std::string());
    // Taken only for the history reset: the reset actions above ran before this hold.
    ModelHold hold(document->Lock());
    if (document->GetHistory()) document->GetHistory()->Reset();
}

Node* QuarnewellFacade::CreateMyNode() {
    Node* root = Root();
    if (!root || Invalid()) return nullptr;
    // An existing note is returned untouched, so the defaults below never overwrite later edits.
    if (Node* me = plx::HTPath("/me").Get(root)) return me;
    Node* me = plx::HTPath("/me").Create(root);
    if (!me) return nullptr;
    NodeFacade facade(me);
    facade.SetBoolean("HTMLDontExport", true);
    facade.SetString("Color", "lightest warm gray");
    facade.SetDouble("Xpos", 15.0);
    facade.SetDouble("Ypos", -5.0);
    facade.SetString("Text",
                     "This note is a convenient place to store information about the "
                     "reader\xE2\x80\x99s current status.");
    facade.SetString("KeyAttributes", "Deck;ChosenWord;ResetAction");
    return me;
}

Node* QuarnewellFacade::CreateFirstNode() {
    Node* root = Root();
    if (!root || Invalid()) return nullptr;
    // Any son of the root will do, whatever its name; the start note is made only when the root
    // has none.
    if (Node* first = root->Son()) return first;
    Node* start = plx::HTPath("/start").Create(root);
    if (!start) return nullptr;
    NodeFacade facade(start);
    facade.SetDouble("Xpos", 2.0);
    facade.SetDouble("Ypos", 4.0);
    facade.SetString("BorderColor", "bright red");
    facade.SetString("Text", "This is the cover page of your hypertext; new readers begin here");
    facade.SetString("KeyAttributes", "Deck;OnVisit;ResetAction");
    return start;
}

}  // namespace plx
