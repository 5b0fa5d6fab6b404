#include "model/Node.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "attributes/DoubleValue.h"
#include "attributes/NodeSpec.h"
#include "attributes/Value.h"
#include "foundation/DateTranslator.h"
#include "foundation/SFile.h"
#include "foundation/STime.h"
#include "foundation/Utf8.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "model/Change.h"
#include "model/ChangeFacade.h"
#include "model/ChangeFacet.h"
#include "model/Content.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/LinkManager.h"
#include "model/Lynx.h"
#include "model/NodeActions.h"
#include "model/NodeAliases.h"
#include "model/NodeDefaults.h"
#include "model/NodeIndexing.h"
#include "model/NodeInheritance.h"
#include "model/NodeLinks.h"
#include "model/NodeName.h"
#include "model/NodeNetworkUpdate.h"
#include "model/NodePosition.h"
#include "model/NodeSelection.h"
#include "model/NodeText.h"
#include "model/PropertyList.h"
#include "model/PrototypeCache.h"
#include "model/StChanges.h"
#include "model/TreeWalk.h"
#include "platform/core/Log.h"
#include "platform/core/Questions.h"

namespace plx {

namespace {

// Notes without a document (the null note, notes made by the default constructor) share one lock.
Node::ModelLock& DetachedLock() {
    static Node::ModelLock lock(platform::LockRank::kDetached);
    return lock;
}

using Hold = ModelHold;

// A further reference to a string value of the creator's name. Notes made one after another
// mostly have one creator: they share the value this thread made last for it.
ValueRef CreatorValue(std::string const& creator) {
    thread_local ValueRef last;
    if (!last || last->AsString() != creator) last = Value::Create(AttributeType::kString, creator);
    return last;
}

// Positions and sizes are mostly 0: every note that sets one shares one value. Never freed, as
// the shared values of Value.h: notes may hold it until the process ends.
ValueRef SharedZero() {
    static Value const* const zero = new CountedDoubleValue(0);
    return ValueRef::Share(zero);
}

// The value converted (outside the model lock, which the handle makes safe); the neutral answer
// without one.
template <class Result, class Convert>
Result WithValue(ValueRef const& value, Result neutral, Convert convert) {
    return value ? convert(value.Get()) : neutral;
}

}  // namespace

// --- Making notes ---

// The constructors are private (make_unique cannot reach them); a note placed under a father is
// owned by it through the intrusive tree (Tree.h), which frees its sons in ~Node.

std::unique_ptr<Node> Node::Create(Hypertext* document) {
    std::unique_ptr<Node> note(new Node(document));
    note->Initialize();
    return note;
}

Node* Node::Create(char const* name, Node* parent, Node* elder, double x, double y, bool initialize,
                   Stamping stamping) {
    Node* note = new Node(name ? name : "", parent, elder, x, y, stamping);
    if (initialize) note->Start(parent);
    return note;
}

std::unique_ptr<Node> Node::Create(Node const& source, unsigned char links) {
    std::unique_ptr<Node> note(new Node(source, links));
    // The copy is not in the tree yet: its father is none, and no container's action runs.
    note->Start(note->Father());
    return note;
}

Node* Node::Create(NodeSpec const& spec, Node* parent, Node* elder, double x, double y) {
    Node* note = new Node(spec.name, parent, elder, x, y);
    note->Initialize();
    spec.Set(note);
    NodeActions actions(note);
    actions.OnAdd(parent);
    actions.OnAdornments();
    return note;
}

void Node::Start(Node* container) {
    Initialize();
    NodeActions actions(this);
    actions.OnAdd(container);
    actions.OnAdornments();
}

void Node::SetCreatedAndModified(STime const& time) {
    // One value serves both: values never change once made.
    ValueRef date = Value::ForDate(time);
    Set("Created", date);
    Set("Modified", std::move(date));
}

Node::Node() : id_(static_cast<Hypertext const*>(nullptr)) {}

Node::Node(Hypertext* document) : hypertext_(document), id_(document) {
    content_.emplace();
    if (!hypertext_) return;
    SetCreatedAndModified(STime::Now());
    SetDouble("Xpos", 0);
    SetDouble("Ypos", 0);
    hypertext_->AddNode(this);
    SetID(GetID());
}

Node::Node(std::string const& name, Node* parent, Node* elder, double x, double y,
           Stamping stamping)
    : Node(MadeAs::kNote, name, parent, elder, x, y, stamping) {}

Node::Node(MadeAs madeAs, std::string const& name, Node* parent, Node* elder, double x, double y,
           Stamping stamping)
    : hypertext_(parent ? parent->GetHypertext() : nullptr), madeAs_(madeAs), id_(hypertext_) {
    content_.emplace();
    bool const now = stamping == Stamping::kNow;
    // A note made to be read takes its name once, from the file (or blank, StampIfUnstamped).
    if (now || !name.empty()) SetName(name);
    if (now)
        NodePosition(this).Enter(parent, elder, x, y);
    else
        NodePosition(this).EnterUnplaced(parent, elder);
    if (now) {
        SetCreatedAndModified(STime::Now());
        SetDouble("Xpos", x);
        SetDouble("Ypos", y);
    }
    // A note made to be read joins the register once its file has numbered it (StampIfUnstamped).
    if (!now) {
        awaitingStamp_ = hypertext_ != nullptr;
        return;
    }
    if (hypertext_) hypertext_->AddNode(this);
    SetID(GetID());
}

Node::Node(Node const& source, unsigned char links)
    : TTree<Node*>(), Linked(), hypertext_(source.hypertext_), id_(source.hypertext_) {
    if (source.content_)
        content_.emplace(*source.content_);
    else
        content_.emplace();
    prototypeCache_.RequestPrototype(source.GetPrototypeRequest());
    newlyCreated_ = source.newlyCreated_;
    {
        Hold hold(source.Lock());
        properties_.CloneFrom(source.properties_);
    }
    SetName(NodeName(&source).MakeNameForCopy(source.Name()));
    SetCreatedAndModified(STime::Now());
    if (links != 0 && hypertext_) {
        // Outbound links only; a copy is no instance of the source's prototype's users.
        LinkBundle outbound = NodeLinks(&source).OutboundLinksIncludeHidden().OmitPrototypes();
        for (Link* link : outbound) {
            if (Link* copy = link->Clone(this)) copy->SetSource(this);
        }
    }
    // The cloned values hold the source's "ID" and "Creator", which SetID alone would keep: the
    // copy would be written to the file under the source's identity.
    StoreID(id_);
    SetID(GetID());
    if (hypertext_) hypertext_->AddNode(this);
}

Node::~Node() {
    Hide(true);
    // A note that could not be hidden (no document, a document that does not allow editing)
    // still leaves its father, which would otherwise keep a dangling son.
    if (Father()) Unhook();
    if (hypertext_) hypertext_->DidDelete(this);
    // Deepest first, so that no note deleted has sons left and the call stack stays flat however
    // deep the outline. A note takes its visible aliases along when it goes, and they may be its
    // next brothers: the first son is asked for afresh each time (each note leaves its father as
    // it goes).
    for (Node* note = Son(); note;) {
        while (Node* son = note->Son()) note = son;
        Node* const father = note->Father();
        delete note;
        note = father == this ? Son() : father;
    }
    if (hypertext_ && static_cast<LinkHolder*>(hypertext_)->Links()) {
        for (Link* link : NodeLinks(this).AllLinksIncludeHidden()) link->Delete();
    }
    // Values may still be borrowed by a reader: they go to the pool like replaced values.
    for (ValueRef& value : properties_.TakeValues()) Discard(std::move(value));
    // The alias list deletes the hidden aliases, which tell their original they go: by then it
    // must answer that it has no list.
    std::unique_ptr<NodeAliases> aliases = seldom_ ? std::move(seldom_->aliases) : nullptr;
    aliases.reset();
    prototypeCache_.Clear();
    prototype_ = nullptr;
    if (hypertext_) hypertext_->RemoveNode(this);
    hypertext_ = nullptr;
    content_.reset();
}

std::unique_ptr<Node> Node::Clone(unsigned char links) const {
    return std::unique_ptr<Node>(new Node(*this, links));
}

void Node::CopyAttributesFrom(Node const* source) {
    if (!source) return;
    Hold hold(source->Lock());
    source->Properties()->CopyAttributesTo(this);
}

bool Node::IsValid() const { return true; }
bool Node::Invalid() const { return !IsValid(); }
Hypertext* Node::GetHypertext() const { return hypertext_; }
LinkHolder* Node::GetLinkHolder() const { return hypertext_; }

void Node::SetHypertext(Hypertext* document) {
    // Sons before their father, with a stack of its own so that a deep outline moves too.
    WalkSubtree(
        this, [document](Node* note) { return note->hypertext_ != document; },
        [document](Node* note) {
            if (note->hypertext_) note->hypertext_->RemoveNode(note);
            note->hypertext_ = nullptr;
            if (document) {
                note->hypertext_ = document;
                note->id_.MakeUnique(document);
                document->AddNode(note);
            }
        });
}

Prefs const* Node::GetPreferences() const {
    return hypertext_ ? hypertext_->GetPreferences() : nullptr;
}
Prefs* Node::GetPreferences() { return hypertext_ ? hypertext_->GetPreferences() : nullptr; }

Node::ModelLock& Node::Lock() const { return hypertext_ ? hypertext_->Lock() : DetachedLock(); }

Node* Node::Root() const { return hypertext_ ? hypertext_->GetRoot() : nullptr; }
// The children are asked first: they are a pointer, the separator mark a look-up.
bool Node::CanHaveSummaryTable() const { return HasChildren() && !IsSeparator(); }
std::string Node::XMLKind() const { return "item"; }

void Node::WriteProperties(XMLWriter* writer) const {
    Hold hold(Lock());
    properties_.Write(writer, this);
}

bool Node::IsDestinationOfWebLink() const { return IsRoot(); }

void Node::SetID(unsigned int id, std::string const& creator) { SetID(NodeID(id, creator)); }

void Node::StoreID(NodeID const& id) { StoreID(id, GetAttribute("ID"), GetAttribute("Creator")); }

void Node::StoreID(NodeID const& id, Attribute const* number, Attribute const* creator) {
    // An alias keeps its own identity instead of forwarding it to its original.
    bool forward = CanForward();
    CanForward(false);
    Set(number, Value::ForUnsigned(id.GetID()));
    if (creator && creator->GetType() == AttributeType::kString)
        Set(creator, CreatorValue(id.GetCreator()));
    else
        Set(creator, id.GetCreator());
    CanForward(forward);
}

void Node::SetID(NodeID const& id) {
    if (id_.Equal(id)) {
        if (GetLong("ID") == 0) StoreID(id);
        return;
    }
    // A note just made keeps its place in the register and is only looked up by its new
    // number: leaving and entering again costs more than making it.
    bool const newest = hypertext_ && hypertext_->IsNewestNode(this);
    uint32_t const oldNumber = id_.GetID();
    if (hypertext_ && !newest) hypertext_->RemoveNode(this);
    awaitingStamp_ = false;
    id_ = id;
    StoreID(id_);
    if (!hypertext_) return;
    if (newest)
        hypertext_->Renumbered(this, oldNumber);
    else
        hypertext_->AddNode(this);
}

std::string Node::Creator() const { return id_.GetCreator(); }
NodeID const& Node::GetID() const { return id_; }
uint32_t Node::GetQuarnewellID() const { return id_.GetID(); }
std::string Node::GetQuarnewellCreator() const { return id_.GetCreator(); }
void Node::SetPicture(platform::Image picture) {
    Hold hold(Lock());
    if (picture.IsEmpty()) {
        if (seldom_) seldom_->picture.reset();
    } else {
        MakeSeldom().picture = std::make_unique<platform::Image>(std::move(picture));
    }
}

Content* Node::GetContent() { return content_ ? &*content_ : nullptr; }
Content const* Node::GetContent() const { return content_ ? &*content_ : nullptr; }

// --- Hiding and showing ---

bool Node::IsHidden() const { return hidden_; }

void Node::Hide(bool hide) {
    if (hide)
        Hide();
    else
        Show();
}

void Node::Hide() {
    if (!hypertext_ || !CanEdit() || hidden_) return;
    StChanges batch(this);
    if (IsSelected()) NodeSelection(this).Deselect();
    DoHide();
    Unhook();
}

void Node::Show() {
    if (!hypertext_ || !CanEdit() || !hidden_) return;
    StChanges batch(this);
    if (IsSelected()) NodeSelection(this).Deselect();
    DoShow();
}

void Node::DoHide() {
    if (hidden_) return;
    // Note by note in outline order, with a stack of its own: a deep outline is hidden as a
    // flat one is. Each note's aliases go first; the notices follow its sons.
    WalkSubtree(
        this,
        [](Node* note) {
            if (note->hidden_) return false;
            if (NodeAliases* aliases = note->IsAlias() ? nullptr : note->AliasList())
                aliases->HideTheAliases(true);
            note->DoHideSelf();
            return true;
        },
        [](Node* note) {
            // The hidden flag is set already, so this goes past Changed.
            ChangeFacade(note->hypertext_).Changed(note, kDeletedNode | kChangedSelection);
            if (Node* father = note->Father()) father->Changed(kChangedChildren);
        });
}

void Node::DoHideSelf() {
    NodeSelection(this).Deselect();
    hidden_ = true;
    if (hypertext_) {
        hypertext_->IsBeingHidden(this, true);
        hypertext_->RemoveNode(this);
    }
    NoteLinksChangedVisibility();
}

void Node::DoShow() {
    if (!hidden_) return;
    // As DoHide: each note, its sons, then its notices and its hidden aliases. The reverse of
    // hiding, the youngest son first: an alias hidden with its original goes back after the
    // elder it had then, which the aliases hidden after it had left in place.
    WalkSubtree(
        this,
        [](Node* note) {
            if (!note->hidden_) return false;
            note->DoShowSelf();
            return true;
        },
        [](Node* note) {
            note->Changed(kChangedNode);
            if (Node* father = note->Father()) father->Changed(kChangedChildren);
            if (NodeAliases* aliases = note->IsAlias() ? nullptr : note->AliasList())
                aliases->ShowTheHiddenAliases();
        },
        SonOrder::kYoungestFirst);
}

void Node::DoShowSelf() {
    NodeSelection(this).Deselect();
    if (hypertext_) hypertext_->IsBeingHidden(this, false);
    hidden_ = false;
    if (hypertext_) hypertext_->AddNode(this);
    NoteLinksChangedVisibility();
}

void Node::NoteLinksChangedVisibility() const {
    // The document's per-note link lists hold visible links only: this note's links changed.
    LinkHolder* holder = hypertext_;
    if (LinkManager* links = holder ? holder->Links() : nullptr) links->NoteVisibilityChanged(this);
    // A note's prototype link is one whose source is shown.
    if (holder) holder->SourceVisibilityChanged(this);
}

bool Node::CanBeDeleted() const { return CanEdit() && !IsRoot(); }
bool Node::IsSelected() const { return NodeSelection(this).IsSelected(); }
void Node::Select() const { NodeSelection(this).Select(); }
void Node::Select(bool extend) const { NodeSelection(this).Select(extend); }

// --- Names ---

Attribute const* Node::NameAttribute() const { return AttributeInfo(this).GetNameAttribute(); }

std::string Node::Name() const {
    Node const* original = GetOriginal();
    if (!original) original = this;
    std::string name = original->GetString(original->NameAttribute());
    return utf8::IsValid(name) ? name : std::string();
}

std::string Node::DisplayName() const {
    if (IsSeparator() && NodeName(this).IsUntitled()) return "";
    if (GetString("DisplayExpression").empty()) return Name();
    if (GetBoolean("DisplayExpressionDisabled")) return Name();
    // A name is shown (a map, a tab, a menu lays it out): its expression never stops to ask the
    // user; a call it makes that needs an answer waits for a question put from the event loop.
    platform::StNoQuestions showing;
    std::string text = WithValue(SharedValue(GetAttribute("DisplayExpression")), std::string(),
                                 [this](Value const* v) { return v->EvaluateFor(this); });
    return text.empty() ? Name() : text;
}

std::string Node::DefaultName() const {
    Attribute const* attribute = NameAttribute();
    return attribute ? attribute->GetDefaultValueAsString(this) : std::string();
}

void Node::SetName(std::string const& name) {
    Node* original = GetOriginal();
    (original ? original : this)->Set("Name", name);
    Changed(kChangedNode);
}

Node::StampDeclarations::StampDeclarations(Hypertext const* document) {
    if (!document) return;
    name = document->GetAttribute("Name");
    created = document->GetAttribute("Created");
    modified = document->GetAttribute("Modified");
    x = document->GetAttribute("Xpos");
    y = document->GetAttribute("Ypos");
    id = document->GetAttribute("ID");
    creator = document->GetAttribute("Creator");
}

void Node::StampIfUnstamped() {
    StampIfUnstamped(StampDeclarations(hypertext_), id_.GetID(), id_.GetCreator());
}

void Node::StampIfUnstamped(StampDeclarations const& declared, uint32_t number,
                            std::string const& creator) {
    Attribute const* named = declared.name;
    Attribute const* created = declared.created;
    Attribute const* modified = declared.modified;
    Attribute const* x = declared.x;
    Attribute const* y = declared.y;
    bool undatedCreated = false;
    bool undatedModified = false;
    bool unplacedX = false;
    bool unplacedY = false;
    bool unnamed = false;
    {
        Hold hold(Lock());
        unnamed = !properties_.Find(named);
        undatedCreated = !properties_.Find(created);
        undatedModified = !properties_.Find(modified);
        unplacedX = !properties_.Find(x);
        unplacedY = !properties_.Find(y);
    }
    if (unnamed) SetName(std::string());
    if (undatedCreated || undatedModified) {
        ValueRef date = Value::ForDate(STime::Now());
        if (undatedCreated) Set(created, date);
        if (undatedModified) Set(modified, std::move(date));
    }
    if (unplacedX) Set(x, SharedZero());
    if (unplacedY) Set(y, SharedZero());
    NodeID const id(number != 0 ? number : id_.GetID(), creator);
    // In the register already (SetID put it there): SetID keeps the register and the index in
    // step.
    if (!awaitingStamp_) {
        SetID(id);
        return;
    }
    awaitingStamp_ = false;
    id_ = id;
    StoreID(id_, declared.id, declared.creator);
    hypertext_->AddNode(this);
}

void Node::HasBeenModified() {
    Set("Modified", Value::ForToday());
    if (hypertext_) hypertext_->SetModified(true);
}

// --- Change reporting ---

void Node::Changed(ChangeFacet facets) const {
    if (facets == kNoChange) return;
    if (hypertext_) hypertext_->ValuesChanged();
    if (hidden_ || (hypertext_ && hypertext_->IsBeingRead())) return;
    ChangeFacade(hypertext_).Changed(this, facets);
}

void Node::AddChange(ChangeFacet facets) const { ChangeFacade(hypertext_).AddChange(this, facets); }

void Node::AddChangeAsync(ChangeFacet facets) const {
    ChangeFacade(hypertext_).AddChangeAsync(this, facets);
}

void Node::Changed(Attribute const* attribute) const {
    if (attribute) Changed(attribute->GetChangeFacets());
}

void Node::ChangedAttribute(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    if (attribute && attribute->IsValid()) Changed(attribute);
}

bool Node::CanEdit() const { return hypertext_ ? hypertext_->CanEdit() : true; }
bool Node::ReadOnly() const { return !CanEdit() || GetBoolean("ReadOnly"); }
bool Node::NewlyCreated() const { return newlyCreated_; }
void Node::NewlyCreated(bool flag) { newlyCreated_ = flag; }
void Node::WillResize() {}
void Node::DidResize() {}

std::string Node::GetText() const { return NodeText(this).GetText(); }

// --- Attribute look-up ---

Attribute const* Node::GetAttribute(std::string const& name) const {
    return hypertext_ ? hypertext_->GetAttribute(name) : nullptr;
}

Attribute const* Node::SortAttribute() const { return GetAttribute(GetString("Sort")); }

// --- Writing values ---

void Node::Discard(ValueRef value) const {
    // Without a document the handle gives the value up at once.
    if (value && hypertext_) hypertext_->DeleteValue(std::move(value));
}

void Node::DeleteValue(ValueRef value) const { Discard(std::move(value)); }

void Node::Set(Attribute const* attribute, ValueRef value) {
    if (!attribute || !attribute->IsValid()) {
        Discard(std::move(value));
        return;
    }
    attribute->Set(this, std::move(value));
    // The cheap questions first: asking whether a declaration is the user's walks its
    // ancestors, and a reader sets every value with indexing off.
    NodeIndexing indexing(this);
    if (attribute->IsString() && indexing.IsOn() && attribute->IsUserAttribute()) indexing.Index();
}

void Node::Set(Attribute const* attribute, std::string const& text) {
    if (!attribute || !attribute->IsValid()) return;
    if (attribute->GetType() == AttributeType::kFile)
        SetFileValue(attribute, text);
    else
        Set(attribute, Value::Create(attribute->GetType(), text));
}

void Node::Set(std::string const& name, ValueRef value) {
    Set(GetAttribute(name), std::move(value));
}

void Node::Set(std::string const& name, std::string const& text) {
    if (Attribute const* attribute = GetAttribute(name)) Set(attribute, text);
}

void Node::Set(char const* name, std::string const& text) {
    Set(std::string(name ? name : ""), text);
}

void Node::Set(char const* name, ValueRef value) {
    Set(std::string(name ? name : ""), std::move(value));
}

void Node::SetSet(std::string const& name, std::string const& text) { Set(name, text); }

void Node::SetTime(std::string const& name, STime const& time) { Set(name, Value::ForDate(time)); }

void Node::SetDouble(std::string const& name, double number) {
    bool const shared = number == 0 && !std::signbit(number);
    Set(GetAttribute(name), shared ? SharedZero() : Value::ForDouble(number));
}

void Node::SetColor(std::string const& name, PColor const& color) {
    Set(GetAttribute(name), Value::ForColor(color));
}

void Node::SetColor(std::string const& name, std::string const& color) {
    Set(GetAttribute(name), Value::ForColor(color));
}

void Node::SetLong(std::string const& name, long number) {
    Set(GetAttribute(name), Value::ForInt(static_cast<int>(number)));
}

void Node::SetUnsigned(std::string const& name, unsigned int number) {
    Set(GetAttribute(name), Value::ForUnsigned(number));
}

void Node::SetBoolean(std::string const& name, bool flag) { Set(name, Value::ForBoolean(flag)); }

void Node::ToggleBoolean(std::string const& name) { SetBoolean(name, !GetBoolean(name)); }

void Node::SetFile(std::string const& name, std::string const& path) {
    Set(GetAttribute(name), Value::ForFile(path));
}

void Node::SetFile(Attribute const* attribute, std::string const& path) {
    Set(attribute, Value::ForFile(path));
}

void Node::SetFile(Attribute const* attribute, SFile& file) {
    Set(attribute, Value::ForFile(file));
}

void Node::SetFileValue(Attribute const* attribute, std::string const& path) {
    if (!attribute) return;
    Value const* fallback = attribute->GetDefaultValue(this);
    SFile defaultFile;
    if (fallback && fallback->AsFile(defaultFile)) {
        SFile file(path);
        if (file.Exists()) {
            SetFile(attribute, file);
            return;
        }
    }
    Set(attribute, Value::Create(AttributeType::kFile, path));
}

void Node::SetWindowPosition(SRect const& rect) { Set("WindowPlace", Value::ForRectangle(rect)); }

void Node::CloneValue(std::string const& name, Node const* source) {
    if (!source) return;
    ValueRef copy;
    {
        Hold hold(source->Lock());
        if (Value const* value = source->Get(name)) copy = value->Clone();
    }
    if (copy) Set(name, std::move(copy));
}

namespace {

// The document's sort pass walks its notes only while some note holds a sort setting.
void NoteSortSetting(Hypertext* document, Node const* note, Attribute const* attribute,
                     bool holds) {
    // Compared as views: the lengths differ for nearly every name, and every value set asks.
    if (!document || std::string_view(attribute->Name()) != "Sort") return;
    if (Change* change = document->Changes().get()) change->HoldsSortSetting(note, holds);
}

// The document keeps whether prototypes are in use until a note's mark changes.
void NotePrototypeMark(Hypertext* document, Attribute const* attribute) {
    if (document && std::string_view(attribute->Name()) == "IsPrototype")
        document->PrototypeMarkChanged();
}

}  // namespace

void Node::DoSet(Attribute const* attribute, ValueRef value) {
    if (!attribute || !attribute->IsValid()) {
        Discard(std::move(value));
        return;
    }
    Hold hold(Lock());
    // A note being read mostly takes values of names it holds none of: there is nothing to keep
    // or compare, and no change is told while the document is read (Changed).
    if (hypertext_ && hypertext_->IsBeingRead() && properties_.PutNew(attribute, value)) {
        NoteSortSetting(hypertext_, this, attribute, true);
        NotePrototypeMark(hypertext_, attribute);
        return;
    }
    Value const* old = DoGetImmediate(attribute);
    // Handed the very value it holds (a counted value made again): the note keeps the reference it
    // has, and the one handed over goes, so that repeated settings do not pile up references.
    if (old && value == old) return;
    // A value the same as the one held changes nothing: the note keeps its own, and the copy goes
    // at once, as no reader has seen it (a document being read sets most values twice).
    if (old && value && old->SameAs(*value)) {
        NoteSortSetting(hypertext_, this, attribute, true);
        return;
    }
    bool const changed = !old || old->compare(value.Get()) != 0;
    // Counted whether or not the views are told: what a note shows may be worked out from values
    // no view asks to hear of.
    if (changed && hypertext_) hypertext_->ValuesChanged();
    // Another thread may still read the old value: it goes to the pool, not straight away.
    Discard(properties_.Put(attribute, std::move(value)));
    NoteSortSetting(hypertext_, this, attribute, true);
    if (changed) {
        NotePrototypeMark(hypertext_, attribute);
        Changed(attribute);
    }
}

void Node::Remove(Attribute const* attribute) {
    if (!attribute || !attribute->IsValid()) return;
    // As with setting: an alias passes on to its original only what can be inherited; its own
    // map position, size and identity are its own to remove.
    Node* original = attribute->CanInherit() ? GetOriginal() : this;
    attribute->Remove(original ? original : this);
}

void Node::Remove(std::string const& name) { Remove(GetAttribute(name)); }

void Node::DoRemove(Attribute const* attribute) {
    if (!attribute) return;
    Hold hold(Lock());
    // Another thread may still read the value: it goes to the pool, not straight away.
    ValueRef old = properties_.Take(attribute);
    if (!old) return;
    if (hypertext_) hypertext_->ValuesChanged();
    Discard(std::move(old));
    NoteSortSetting(hypertext_, this, attribute, false);
    NotePrototypeMark(hypertext_, attribute);
    Changed(attribute);
}

// --- Reading values ---

Value const* Node::DoGet(Attribute const* attribute) const {
#ifndef NDEBUG
    // Lock() is a virtual call, which release builds would make for nothing on every read.
    Lock().AssertHeld("Node::DoGet");
#endif
    if (Value const* own = DoGetImmediate(attribute)) return own;
    // Without a prototype the walk would answer null after its checks: most notes have none,
    // and every read of a value they do not hold comes here.
    if (!GetPrototype()) return nullptr;
    return NodeInheritance(this).InheritFromPrototype(attribute);
}

Value const* Node::Get(Attribute const* attribute) const {
    if (!attribute) return nullptr;
    Hold hold(Lock());
    return attribute->ValueFor(this);
}

Value const* Node::Get(std::string const& name) const { return Get(GetAttribute(name)); }

ValueRef Node::CreateClonedValue(Attribute const* attribute) const {
    if (!hypertext_ || !attribute) return Value::ForString("");
    Hold hold(Lock());
    Value const* value = attribute->ValueFor(this);
    return value ? value->Clone() : nullptr;
}

ValueRef Node::CreateClonedValue(std::string const& name) const {
    return CreateClonedValue(GetAttribute(name));
}

ValueRef Node::SharedValue(Attribute const* attribute) const {
    // What CreateClonedValue answers, without making a copy.
    if (!hypertext_ || !attribute) return Value::ForString("");
    Hold hold(Lock());
    return ValueRef::Share(attribute->ValueFor(this));
}

std::string Node::GetString(std::string const& name) const { return GetString(GetAttribute(name)); }

std::string Node::GetString(Attribute const* attribute) const {
    return WithValue(SharedValue(attribute), std::string(),
                     [](Value const* v) { return v->AsString(); });
}

std::string Node::GetFormattedString(std::string const& name, std::string const& format) const {
    return GetFormattedString(GetAttribute(name), format);
}

std::string Node::GetFormattedString(Attribute const* attribute, std::string const& format) const {
    return WithValue(SharedValue(attribute), std::string(),
                     [&](Value const* v) { return v->AsFormattedString(format); });
}

std::string Node::GetShortString(std::string const& name) const {
    return GetShortString(GetAttribute(name));
}

std::string Node::GetShortString(Attribute const* attribute) const {
    Hold hold(Lock());
    Value const* value = Get(attribute);
    return value ? value->AsShortString() : std::string();
}

std::string Node::GetExportString(std::string const& name, std::string const& format) const {
    return GetExportString(GetAttribute(name), format);
}

std::string Node::GetExportString(Attribute const* attribute, std::string const& format) const {
    return WithValue(SharedValue(attribute), std::string(),
                     [&](Value const* v) { return v->AsExportString(format, hypertext_); });
}

double Node::GetDouble(std::string const& name) const {
    return WithValue(SharedValue(GetAttribute(name)), 0.0,
                     [](Value const* v) { return v->AsDouble(); });
}

long Node::GetLong(std::string const& name) const {
    return WithValue(SharedValue(GetAttribute(name)), 0L,
                     [](Value const* v) { return static_cast<long>(v->AsLong()); });
}

unsigned long Node::GetUnsignedLong(std::string const& name) const {
    return GetUnsignedLong(GetAttribute(name));
}

unsigned long Node::GetUnsignedLong(Attribute const* attribute) const {
    return WithValue(SharedValue(attribute), 0UL, [](Value const* v) {
        return static_cast<unsigned long>(v->AsUnsignedLong());
    });
}

bool Node::GetBoolean(std::string const& name) const { return GetBoolean(GetAttribute(name)); }

bool Node::GetBoolean(Attribute const* attribute) const {
    return WithValue(SharedValue(attribute), false, [](Value const* v) { return v->AsBoolean(); });
}

SFile Node::GetFile(std::string const& name) const {
    return WithValue(SharedValue(GetAttribute(name)), SFile::NoFile(),
                     [](Value const* v) { return v->AsFile(); });
}

STime Node::GetDate(std::string const& name) const {
    return WithValue(SharedValue(GetAttribute(name)), STime::Never(),
                     [](Value const* v) { return v->AsTime(); });
}

PColor Node::GetColor(std::string const& name) const {
    // "normal" means the prototype's colour, up the chain; a chain that runs in a circle ends at
    // the attribute's default like a chain that ends.
    std::vector<Node const*> seen;
    Node const* note = this;
    for (;;) {
        std::string text = note->GetString(name);
        if (text.empty()) return PColor::Black();
        if (text != "normal") {
            PColor color;
            if (PColor::FromString(text, color)) return color;
            return HypertextFacade(note).TranslateColor(text);
        }
        seen.push_back(note);
        Node const* prototype = note->GetPrototype();
        if (!prototype || std::find(seen.begin(), seen.end(), prototype) != seen.end()) break;
        note = prototype;
    }
    std::string text = NodeDefaults(this).GetDefaultAsString(name);
    PColor color;
    if (PColor::FromString(text, color)) return color;
    return HypertextFacade(hypertext_).TranslateColor(text);
}

Action* Node::GetAction(std::string const& name) const { return GetAction(GetAttribute(name)); }

Action* Node::GetAction(Attribute const* attribute) const {
    if (NodeActions(this).ActionsAreInhibited()) return nullptr;
    Hold hold(Lock());
    Value const* value = Get(attribute);
    return value ? value->AsAgentAction(hypertext_) : nullptr;
}

std::string Node::EvaluateActionFor(std::string const& name, Node const* other) const {
    return WithValue(SharedValue(GetAttribute(name)), std::string(),
                     [&](Value const* v) { return v->EvaluateFor(other); });
}

SRect Node::GetWindowPosition() const {
    Hold hold(Lock());
    Value const* value = Get("WindowPlace");
    return value ? value->AsRect() : SRect();
}

bool Node::IsSticky() const { return false; }
bool Node::IsLocked() const { return GetBoolean("Lock"); }
bool Node::IsTemplate() const { return GetBoolean("IsTemplate"); }

bool Node::IsSeparator() const {
    // Painters ask this for every note drawn: the name is made once, not at every ask.
    static std::string const kSeparator("Separator");
    Hold hold(Lock());
    Value const* value = Get(kSeparator);
    return value && value->AsBoolean();
}

// --- Prototypes ---

Node* Node::GetPrototype() const {
    // NodeInheritance::GetPrototype's answer, the record's visible prototype, read without making
    // the facade: every step up a prototype chain asks this.
    Node* prototype = prototype_;
    return prototype && !prototype->IsHidden() ? prototype : nullptr;
}

void Node::SetPrototype(Node* prototype, bool cloneChildren) {
    Hold hold(Lock());
    NodeInheritance(this).SetPrototype(prototype, cloneChildren);
}

void Node::WillHavePrototype(Link const* link) {
    // Readers walk prototype chains under the lock.
    Hold hold(Lock());
    Node* old = prototype_;
    if (link)
        prototypeCache_.Set(link);
    else
        prototypeCache_.Clear();
    Node* prototype = prototype_ = prototypeCache_.StoredNode();
    if (hypertext_ && old != prototype) hypertext_->PrototypeChanged(this, old, prototype);
}

Link const* Node::PrototypeLink() const { return prototypeCache_.Get(); }

Node* Node::CachedPrototypeNode() const {
    // The record's answer (PrototypeCache::GetNode) without a visit to the record.
    Node* prototype = prototype_;
    return prototype && !prototype->IsHidden() ? prototype : nullptr;
}

Node* Node::CachedPrototypeNodeEvenHidden() const { return prototype_; }

void Node::RequestPrototype(std::string const& name) { prototypeCache_.RequestPrototype(name); }

std::string Node::GetPrototypeRequest() const { return prototypeCache_.GetPrototypeRequest(); }

// --- Actions and agents ---

bool Node::Do(bool flag) {
    DoSynchronously(flag);
    return false;
}

void Node::DoSynchronously(bool now) {
    NodeNetworkUpdate(this,
                      now ? NodeNetworkUpdate::Timing::kNow : NodeNetworkUpdate::Timing::kWhenDue)
        .Run();
    NodeActions(this).RunSmartAdornments();
}
void Node::Loaded() {}
bool Node::Prepare() { return false; }
bool Node::IsReady() { return false; }
bool Node::HasBeenDone() { return true; }
bool Node::Match(Node const*, MatchList&) { return false; }

void Node::UpdateAgent() {
    if (hypertext_) hypertext_->UpdateAgent(this);
}

void Node::UpdateRule() {
    if (hypertext_) hypertext_->UpdateRule(this);
}

void Node::PrepareContext(MatchList&) {}
bool Node::IsBeingDragged() const { return NodeActions(this).DraggedNodes().HasNode(this); }
bool Node::IsAdornment() const { return false; }
bool Node::CanLink() const { return true; }

// --- Aliases ---

bool Node::IsAlias() const { return false; }
bool Node::IsAliasFor(Node const*) const { return false; }
void Node::CanForward(bool) {}
bool Node::CanForward() const { return false; }

void Node::AddAlias(Node* alias) {
    if (!alias) return;
    std::unique_ptr<NodeAliases>& aliases = MakeSeldom().aliases;
    if (!aliases) aliases = std::make_unique<NodeAliases>(this);
    aliases->Add(alias);
}

void Node::RemoveAlias(Node* alias) {
    if (NodeAliases* aliases = AliasList()) aliases->RemoveAlias(alias);
}

void Node::HidingAlias(Node* alias, bool hiding) {
    if (NodeAliases* aliases = AliasList()) aliases->Hiding(alias, hiding);
}

void Node::DeletingAlias(Node* alias) {
    if (NodeAliases* aliases = AliasList()) aliases->Deleting(alias);
}

NodeVector const& Node::Aliases() const {
    static NodeVector const none;
    NodeAliases const* aliases = AliasList();
    return aliases ? aliases->Aliases() : none;
}
NodeVector Node::HiddenAliases() const {
    NodeAliases* aliases = AliasList();
    return aliases ? aliases->HiddenAliases() : NodeVector();
}
bool Node::CanBeAliased() const { return true; }
uint32_t Node::GetAliasID() const { return 0; }
Node* Node::GetOriginal() { return this; }
Node const* Node::GetOriginal() const { return this; }

// --- Drops and kinds ---

bool Node::AcceptsDrop(Node*) const { return true; }

bool Node::AcceptsDrop(NodeVector const& notes) const {
    return notes.Every([this](Node* note) { return AcceptsDrop(note); });
}

bool Node::IsAgent() const { return false; }

bool Node::IsContainer() const {
    Node const* original = GetOriginal();
    return (original ? original : this)->HasChildren();
}

bool Node::IsActiveAgent() const { return false; }
bool Node::CanReceiveChildren() const { return true; }

void Node::Initialize() {
    if (hypertext_) hypertext_->NewlyCreated(this);
}

void Node::Cleanup(bool) {}
void Node::SetOutlineOrder(long order) {
    long const kept = std::clamp<long>(order, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max());
    outlineOrder_.store(static_cast<int32_t>(kept), std::memory_order_relaxed);
}

long Node::GetOutlineOrder() const {
    if (hypertext_) hypertext_->KeepOutlineOrderCurrent();
    return static_cast<long>(outlineOrder_.load(std::memory_order_relaxed));
}

void Node::LinksChanged() {
    if (hypertext_) hypertext_->OutlineChanged();
}

std::vector<Node*> const& Node::AdornmentSons() const {
    static std::vector<Node*> const none;
    return seldom_ && seldom_->adornmentSons ? *seldom_->adornmentSons : none;
}

namespace {

bool MadeAsAdornment(Tree const* son) {
    return son && static_cast<Node const*>(son)->IsMadeAsAdornment();
}

}  // namespace

void Node::SonJoined(Tree* son) {
    if (!MadeAsAdornment(son)) return;
    std::unique_ptr<std::vector<Node*>>& sons = MakeSeldom().adornmentSons;
    if (!sons) sons = std::make_unique<std::vector<Node*>>();
    std::vector<Node*>& list = *sons;
    auto const at = [&list](Tree* neighbour) {
        return std::find(list.begin(), list.end(), static_cast<Node*>(neighbour));
    };
    // Its place among the adornments is beside the nearest adornment on either side, or at
    // an end: look both ways at once, so that an adornment added at either end finds it at once.
    Tree* elder = son->ElderBrother();
    Tree* younger = son->Brother();
    for (;;) {
        if (!elder) {
            list.insert(list.begin(), static_cast<Node*>(son));
            return;
        }
        if (MadeAsAdornment(elder)) {
            auto const after = at(elder);
            list.insert(after == list.end() ? after : after + 1, static_cast<Node*>(son));
            return;
        }
        if (!younger) {
            list.push_back(static_cast<Node*>(son));
            return;
        }
        if (MadeAsAdornment(younger)) {
            list.insert(at(younger), static_cast<Node*>(son));
            return;
        }
        elder = elder->ElderBrother();
        younger = younger->Brother();
    }
}

void Node::SonLeft(Tree* son) {
    if (!seldom_ || !seldom_->adornmentSons || !MadeAsAdornment(son)) return;
    std::vector<Node*>& list = *seldom_->adornmentSons;
    // The adornment most often taken out is the one added last.
    auto found = std::find(list.rbegin(), list.rend(), static_cast<Node*>(son));
    if (found != list.rend()) list.erase(std::next(found).base());
    if (list.empty()) seldom_->adornmentSons.reset();
}

void Node::SonsReordered() {
    if (!seldom_ || !seldom_->adornmentSons) return;
    std::vector<Node*>& list = *seldom_->adornmentSons;
    list.clear();
    for (Node* child = Son(); child; child = child->Brother())
        if (child->IsMadeAsAdornment()) list.push_back(child);
}

Node::Seldom& Node::MakeSeldom() {
    if (!seldom_) seldom_ = std::make_unique<Seldom>();
    return *seldom_;
}

Lynx* Node::GetLynx() { return &lynx_; }
Lynx const* Node::GetLynx() const { return &lynx_; }

NodeVector const& Node::OldAdornments() const {
    static NodeVector const none;
    return seldom_ && seldom_->oldAdornments ? *seldom_->oldAdornments : none;
}

void Node::SetOldAdornments(NodeVector const& adornments) {
    if (adornments.empty()) {
        if (seldom_) seldom_->oldAdornments.reset();
    } else {
        MakeSeldom().oldAdornments = std::make_unique<NodeVector>(adornments);
    }
}
PropertyList* Node::Properties() { return &properties_; }
PropertyList const* Node::Properties() const { return &properties_; }

void Node::InstallDateAttributeReader() {
    static std::once_flag once;
    std::call_once(once, [] {
        DateTranslator::SetAttributeReader(
            [](Node* note, std::string const& name) -> std::optional<std::string> {
                if (!note) return std::nullopt;
                Attribute const* attribute = note->GetAttribute(name);
                if (!attribute || !attribute->IsValid()) return std::nullopt;
                return note->GetString(attribute);
            });
    });
}

}  // namespace plx
