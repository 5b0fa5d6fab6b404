/*
 * Tests, makes and removes links between a note and the notes a path names. AALinkedTo::Value
 * resolves a single target and asks Test, or OnPath when any far end will do; AALinkedFrom turns
 * both to inbound links. AALinkTo::Value resolves the path to a list of targets and, for those
 * CanLink accepts, calls Prepare to set source_ and destination_ and then DoIt to act on that
 * pair. Subclasses change direction in Prepare, the act in DoIt and the search in AlreadyLinked.
 * The searches read type_, so it must be set before DoIt.
 */
#include "action/AALinkFunctions.h"

#include "action/ActionCatalogue.h"
#include "action/MatchList.h"
#include "foundation/Parser.h"
#include "model/HTPath.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/Node.h"
#include "model/NodeLinks.h"

namespace plx {

namespace {

constexpr char const* kAnyType = "*";
// Type of links made without a type argument, and the name under which the makers find links that
// have no name.
constexpr char const* kUntitled = "*untitled";

// A link's type name, the unnamed ones under the untitled type's name.
std::string TypeName(Link const* link) {
    std::string const name = link->Name();
    return name.empty() ? kUntitled : name;
}

// The testers' reading: the name byte for byte.
bool NamedExactly(Link const* link, std::string const& type) {
    return type == kAnyType || link->Name() == type;
}

// The makers' reading: as the testers', and the unnamed links are of the untitled type.
bool IsOfType(Link const* link, std::string const& type) {
    return NamedExactly(link, type) || TypeName(link) == type;
}

// The test of the testers: any link of the bundle passes, its far end being the target (or an
// alias of it) when there is one.
std::string AnyLink(LinkBundle const& links, std::string const& type, Node const* target,
                    bool outbound) {
    bool const found = links.Any([&](Link* link) {
        if (!NamedExactly(link, type)) return false;
        if (!target) return true;
        Node const* end = outbound ? link->DestNode() : link->SourceNode();
        // Just the far end is reduced to its original. A link to an alias of A passes for target
        // A, but when the target is the alias, a link to A itself does not.
        return end && (end == target || end->GetOriginal() == target);
    });
    return found ? AAValue::kTrue : AAValue::kFalse;
}

}  // namespace

// --- Tests ---

AALinkedTo::AALinkedTo(std::unique_ptr<AAValue> arguments) : AALinkedTo(std::move(arguments), 52) {}

AALinkedTo::AALinkedTo(std::unique_ptr<AAValue> arguments, int code)
    : AAUnaryWithTarget("linkedTo", std::move(arguments), catalogue::PriorityOf(code)) {}

std::string AALinkedTo::Value(Node* note, MatchList& context) {
    if (!note || note->IsHidden() || !GetArgument()) return kFalse;
    AAValue* type = Argument(1);
    type_ = type ? type->Value(note, context) : kAnyType;
    std::string const path = GetArgument()->Value(note, context);
    // The star is tested before path lookup: it names no note but asks whether the note has a link
    // of this type at all.
    if (path == kAnyType) return OnPath(note, type_);
    Node* target = TargetNode(path, note, context);
    return target ? Test(note, target, type_) : kFalse;
}

std::string AALinkedTo::Test(Node const* note, Node const* target, std::string const& type) const {
    return AnyLink(NodeLinks(note).OutboundLinks(), type, target, true);
}

std::string AALinkedTo::OnPath(Node const* note, std::string const& type) const {
    return AnyLink(NodeLinks(note).OutboundLinks(), type, nullptr, true);
}

AALinkedFrom::AALinkedFrom(std::unique_ptr<AAValue> arguments)
    : AALinkedTo(std::move(arguments), 53) {}

std::string AALinkedFrom::Test(Node const* note, Node const* target,
                               std::string const& type) const {
    // For inbound links the far end is the source, hence the false passed for outbound.
    return AnyLink(NodeLinks(note).InboundLinks(), type, target, false);
}

std::string AALinkedFrom::OnPath(Node const* note, std::string const& type) const {
    return AnyLink(NodeLinks(note).InboundLinks(), type, nullptr, false);
}

// --- Makers and removers ---

AALinkTo::AALinkTo(std::unique_ptr<AAValue> arguments) : AALinkTo(std::move(arguments), 54) {}

AALinkTo::AALinkTo(std::unique_ptr<AAValue> arguments, int code)
    : AAUnaryWithTarget("linkTo", std::move(arguments), catalogue::PriorityOf(code)) {}

std::string AALinkTo::Value(Node* note, MatchList& context) {
    AAValue* pathArgument = GetArgument();
    if (!note || note->IsHidden() || !pathArgument) return kFalse;
    path_ = pathArgument->Value(note, context);
    // The targets are collected in full before the first change, so links made or deleted in the
    // loop don't alter which notes are visited.
    NodeVector const targets = HTPath::All(note, path_, context);
    AAValue* typeArgument = Argument(1);
    type_ = typeArgument ? Parser::TrimQuotes(typeArgument->Value(note, context)) : kUntitled;
    // Asked again because evaluating the path and the type may have changed the note.
    if (note->IsHidden()) return kFalse;
    for (Node* target : targets) {
        if (!CanLink(note, target)) continue;
        Prepare(note, target);
        DoIt();
    }
    // True means the targets were gone through, even if the list was empty or CanLink turned down
    // its notes.
    return kTrue;
}

// Runs before Prepare, so target is the note named by the path even in the kinds that later make
// it the source.
bool AALinkTo::CanLink(Node* note, Node* target) const {
    return note && target && target != note && !target->IsHidden() && !target->IsAdornment() &&
           !target->IsSeparator();
}

void AALinkTo::Prepare(Node* note, Node* target) {
    source_ = note;
    destination_ = target;
}

// The one search behind both directions of change: Make creates nothing when it finds a link, and
// Unlink deletes the link it finds.
Link* AALinkTo::AlreadyLinked(Node const* source, Node const* destination) const {
    return ExactlyNamed(source, destination);
}

// Gives the first link that fits. With type_ "*untitled" a link with an empty name fits, because
// TypeName reads it that way; with type_ "*" whatever link joins the pair fits.
Link* AALinkTo::ExactlyNamed(Node const* source, Node const* destination) const {
    if (!source || !destination) return nullptr;
    LinkBundle const links = NodeLinks(source).OutboundLinks().ListLinksTo(destination, false);
    for (std::size_t i = 0; i < links.size(); ++i)
        if (IsOfType(links.at(static_cast<int>(i)), type_)) return links.at(static_cast<int>(i));
    return nullptr;
}

// Unlike ExactlyNamed, this leaves the reading of type_ to LinkBundle::OnPath, and takes the first
// link left.
Link* AALinkTo::MatchingPattern(Node const* source, Node const* destination) const {
    if (!source || !destination) return nullptr;
    LinkBundle const links =
        NodeLinks(source).OutboundLinks().ListLinksTo(destination, false).OnPath(type_);
    return links.empty() ? nullptr : links.at(0);
}

// Repeating a call adds no duplicate: the second time AlreadyLinked finds the link made by the
// first. A link of another type between the same notes doesn't prevent a new one, unless type_ is
// the star.
void AALinkTo::Make(Node* source, Node* destination) const {
    if (!source || !destination || AlreadyLinked(source, destination)) return;
    NodeLinks(source).CreateLink(source, destination, type_);
}

void AALinkTo::Unlink() const {
    if (!source_ || !destination_) return;
    // Deletes at most one link per pair, so of two matching links one remains after a single call.
    if (Link* link = AlreadyLinked()) link->Delete();
}

void AALinkTo::DoIt() const { Make(source_, destination_); }

AALinkToOriginal::AALinkToOriginal(std::unique_ptr<AAValue> arguments)
    : AALinkTo(std::move(arguments), 55) {}

// Reduces the pair to originals just for making the link; source_ and destination_ keep the notes
// as given.
void AALinkToOriginal::DoIt() const {
    if (!source_ || !destination_) return;
    Make(source_->GetOriginal(), destination_->GetOriginal());
}

AAUnlinkTo::AAUnlinkTo(std::unique_ptr<AAValue> arguments) : AALinkTo(std::move(arguments), 56) {}

// Replaces the exact search, so that Unlink picks its link by pattern.
Link* AAUnlinkTo::AlreadyLinked(Node const* source, Node const* destination) const {
    return MatchingPattern(source, destination);
}

void AAUnlinkTo::DoIt() const { Unlink(); }

AALinkFrom::AALinkFrom(std::unique_ptr<AAValue> arguments) : AALinkFrom(std::move(arguments), 57) {}

AALinkFrom::AALinkFrom(std::unique_ptr<AAValue> arguments, int code)
    : AALinkTo(std::move(arguments), code) {}

// Swapping the roles here is enough to reverse the direction, since DoIt and the searches work
// from the stored pair.
void AALinkFrom::Prepare(Node* note, Node* target) {
    source_ = target;
    destination_ = note;
}

AALinkFromOriginal::AALinkFromOriginal(std::unique_ptr<AAValue> arguments)
    : AALinkFrom(std::move(arguments), 58) {}

// Stores originals at once, so the inherited DoIt needs no change, unlike AALinkToOriginal, which
// converts in DoIt.
void AALinkFromOriginal::Prepare(Node* note, Node* target) {
    source_ = target ? target->GetOriginal() : nullptr;
    destination_ = note ? note->GetOriginal() : nullptr;
}

AAUnlinkFrom::AAUnlinkFrom(std::unique_ptr<AAValue> arguments)
    : AALinkFrom(std::move(arguments), 59) {}

Link* AAUnlinkFrom::AlreadyLinked(Node const* source, Node const* destination) const {
    return MatchingPattern(source, destination);
}

// The pair was swapped by AALinkFrom::Prepare, so the link deleted runs from the target to the
// note.
void AAUnlinkFrom::DoIt() const { Unlink(); }

}  // namespace plx
