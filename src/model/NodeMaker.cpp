/*
 * Checks that there is a place for the new object, then hands the work to the document, AliasNode,
 * Adornment, Agent or AttributeInfo. The short overloads fill in a position, and for adornments
 * and agents also ask for initialization, before calling the long ones. Plain notes and attributes
 * go into the document fixed at construction, while adornments and agents depend on the parent's
 * document.
 */
#include "model/NodeMaker.h"

#include "action/Agent.h"
#include "attributes/AdornmentSpec.h"
#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "model/Adornment.h"
#include "model/AliasNode.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Notes made without a position stand in a row, this far apart.
constexpr double kRowStep = 3.0;

}  // namespace

// A null note gives a maker without a document, for which Make and MakeAttribute answer null and
// SortAttributes does nothing.
NodeMaker::NodeMaker(Node const* note) : document_(note ? note->GetHypertext() : nullptr) {}

Node* NodeMaker::Make(std::string const& name, Node* parent, Node* elder, double x, double y) {
    if (!document_ || !parent) return nullptr;
    // The main thread may make notes without further proof. Another thread must already hold the
    // model lock, and this asserts it without taking the lock.
    if (!platform::IsMainThread()) document_->Lock().AssertHeld("NodeMaker::Make");
    return document_->MakeNode(name, parent, elder, x, y);
}

Node* NodeMaker::Make(std::string const& name, Node* parent, Node* elder) {
    // Tested here as well as in the long overload, because the parent is asked for its child count
    // first. The count is taken before the new note joins, so a parent with three children places
    // it at x = 9.
    if (!parent) return nullptr;
    return Make(name, parent, elder, kRowStep * parent->ChildCount(), 0);
}

Node* NodeMaker::MakeAlias(Node* original) { return AliasNode::CreateFor(original); }

Node* NodeMaker::MakeAlias(Node* original, Node* parent, Node* elder) {
    return MakeAlias(original, parent, elder, 0, 0);
}

Node* NodeMaker::MakeAlias(Node* original, Node* parent, Node* elder, double x, double y) {
    return AliasNode::CreateFor(original, parent, elder, x, y, true);
}

Node* NodeMaker::MakeAdornment(std::string const& name, Node* parent, Node* elder) {
    return MakeAdornment(name, parent, elder, 0, 0, true);
}

Node* NodeMaker::MakeAdornment(std::string const& name, Node* parent, Node* elder, double x,
                               double y, bool initialize) {
    // The parent's document is tested and not `document_`, so this works even on a maker that has
    // no document.
    if (!parent || !parent->GetHypertext()) return nullptr;
    AdornmentSpec spec;
    spec.name = name;
    return Adornment::Create(spec, parent, elder, x, y, initialize);
}

Node* NodeMaker::MakeAgent(std::string const& name, Node* parent, Node* elder, double x, double y,
                           bool initialize) {
    if (!parent || !parent->GetHypertext()) return nullptr;
    return Agent::Create(name, parent, elder, x, y, initialize);
}

Node* NodeMaker::MakeAgent(std::string const& name, Node* parent, Node* elder) {
    return MakeAgent(name, parent, elder, 0, 0, true);
}

Attribute* NodeMaker::MakeAttribute(std::string const& name, std::string const& parentName,
                                    bool editable, AttributeType::Type type) {
    if (!document_) return nullptr;
    return AttributeInfo(document_).CreateBasicAttribute(name, parentName, editable, type);
}

void NodeMaker::SortAttributes() {
    if (document_) document_->AttributeStorage()->Sort();
}

}  // namespace plx
