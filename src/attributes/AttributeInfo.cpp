/*
 * Answers questions about a document's attributes by passing each one to a single registry, which
 * AttributeStorage() picks. Queries by name go through GetAttribute() and use the declaration it
 * returns without a null test, since an unknown name still gets a declaration. Setters by name
 * test IsValid() first, because that null declaration is shared. Registry changes and menu
 * builders assert the main thread before they touch the registry. A rename reaches further than
 * the registry: it also walks the notes and rewrites the lists that hold the old name.
 */
#include "attributes/AttributeInfo.h"

#include "attributes/Attribute.h"
#include "action/Stamp.h"
#include "attributes/Value.h"
#include "document/Macro.h"
#include "document/MacroList.h"
#include "document/PlxDocument.h"
#include "foundation/ArgList.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr const char* kKeyAttributes = "KeyAttributes";
constexpr const char* kIsPrototype = "IsPrototype";

// A text read as a truth value, as conditions of the action language read it.
bool TextIsTrue(std::string const& text) {
    // The match is exact, so "False" and "no" read as true, and " false " is false only with one
    // space on each side.
    return !(text.empty() || text == "false" || text == " false " || text == "0" ||
             text == "never");
}

}  // namespace

AttributeInfo::AttributeInfo(Hypertext const* document)
    : HypertextFacade(document), note_(document ? document->GetRoot() : nullptr) {}

// The const is cast away because RenameKeyAttribute() and NormalizeSet() work on the note through
// note_, so a facade made from a const note can still change it.
AttributeInfo::AttributeInfo(Node const* note)
    : HypertextFacade(note), note_(const_cast<Node*>(note)) {}

AttributeInfo::~AttributeInfo() = default;

// A local static is initialised once even when first calls race, which matters because queries may
// also come from the agent queue.
Props& AttributeInfo::NoAttributes() {
    static Props* const none = new Props;  // never destroyed: facades may read it at exit
    return *none;
}

// Falls back in two cases: no document, or a document whose GetProps() is null. The other methods
// dereference the result unchecked, so it must not become null.
Props* AttributeInfo::AttributeStorage() const {
    Props* props = document_ ? document_->GetProps() : nullptr;
    return props ? props : &NoAttributes();
}

// --- Macros ---

void AttributeInfo::AddMacros(XMLItem const* element) {
    if (MacroList* macros = GetMacros(); macros && element) macros->Add(element);
}

void AttributeInfo::AddMacro(std::string const& name, std::string const& text) {
    if (MacroList* macros = GetMacros()) macros->Add(name, text);
}

std::string AttributeInfo::GetMacro(std::string const& name) const {
    MacroList const* macros = GetMacros();
    return macros ? macros->Get(name) : std::string();
}

// Reads the text through GetMacro(), so without a macro list a Macro of empty text is expanded;
// the call is not skipped.
std::string AttributeInfo::DoMacro(std::string const& name, ArgList const& arguments) const {
    return Macro(GetMacro(name)).Do(arguments);
}

// --- Stamps ---

StampList const* AttributeInfo::GetStamps() const {
    // The same fallback as AttributeStorage(): it lets GetStamp() use the list without a null
    // test.
    StampList const* stamps = document_ ? document_->GetStamps() : nullptr;
    return stamps ? stamps : StampList::NoStamps();
}

void AttributeInfo::SetStamps(StampList const& stamps) {
    platform::AssertMainThread();
    if (!document_) return;
    document_->SetStamps(&stamps);
    // Must follow the store above, so that a menu rebuilt in response shows the new stamps.
    StampsHaveChanged();
}

Stamp AttributeInfo::GetStamp(std::string const& name) const { return GetStamps()->Get(name); }

void AttributeInfo::StampsHaveChanged() const {
    platform::AssertMainThread();
    if (!document_) return;
    // The shared pointer keeps the document object alive for the length of the call; it is null
    // when no such object exists.
    if (std::shared_ptr<PlxDocument> document = document_->GetDocument())
        document->StampsHaveChanged();
}

// --- The document's notes ---

void AttributeInfo::Sort() {
    Apply([](Node* note) { NodeActions(note).SortNow(); });
}

void AttributeInfo::UpdateOutlineOrder() {
    if (document_) document_->UpdateOutlineOrder();
}

// --- Declarations ---

Attribute* AttributeInfo::GetAttribute(std::string const& name) const {
    return AttributeStorage()->GetAttribute(name);
}

Attribute* AttributeInfo::GetNameAttribute() const { return GetAttribute("Name"); }

// For an unknown name this differs from CategoryForAttribute(): here the null declaration's father
// is named, there the answer is "General". A declaration without a father gives the empty text.
std::string AttributeInfo::GetCategoryFor(std::string const& name) const {
    Attribute const* father = GetAttribute(name)->Father();
    return father ? father->Name() : std::string();
}

int AttributeInfo::GetCount() const { return static_cast<int>(AttributeStorage()->GetCount()); }

std::vector<std::string> AttributeInfo::Categories() const {
    return AttributeStorage()->Categories();
}

std::vector<std::string> AttributeInfo::AttributesFor(std::string const& category) const {
    return AttributeStorage()->AttributesFor(category);
}

std::vector<std::string> AttributeInfo::AttributesStartingWith(std::string const& prefix) const {
    return AttributeStorage()->AttributesStartingWith(prefix);
}

std::vector<std::string> AttributeInfo::AttributeNamesStartingWith(
    std::string const& prefix) const {
    if (prefix.empty()) return {};
    return AttributesStartingWith(prefix);
}

// With the prefix $Prototype= and a prototype named Person, the completion is $Prototype="Person".
// The prefix is only put in front; it does not filter the names. Without a root the loop does not
// run and the list is empty.
std::vector<std::string> AttributeInfo::PrototypeCompletion(std::string const& prefix) const {
    std::vector<std::string> completions;
    for (Node const* note = Root(); note; note = note->Next()) {
        if (!note->IsAlias() && note->GetBoolean(kIsPrototype))
            completions.push_back(prefix + "\"" + note->Name() + "\"");
    }
    return completions;
}

bool AttributeInfo::HasUserAttributes() const {
    Attribute const* user = GetAttribute(Props::kUserCategory);
    // The validity test comes first because a registry without this category answers the null
    // declaration, which must not count as user attributes.
    return user->IsValid() && user->HasChildren();
}

void AttributeInfo::BuildAttributeMenu(SMenu& menu, std::string const& category) {
    platform::AssertMainThread();
    AttributeStorage()->BuildMenu(menu, category);
}

void AttributeInfo::BuildSortMenu(SMenu& menu, bool editableOnly) const {
    platform::AssertMainThread();
    // The bool selects a different BuildMenu overload of the registry than the category text does
    // in BuildAttributeMenu() and BuildMenu().
    AttributeStorage()->BuildMenu(menu, editableOnly);
}

void AttributeInfo::BuildDateMenu(SMenu& menu, std::string const& name) const {
    platform::AssertMainThread();
    AttributeStorage()->BuildDateMenu(menu, name);
}

void AttributeInfo::AddAttributesToMenu(SMenu& menu, bool editableOnly) const {
    platform::AssertMainThread();
    // The other menu builders let the empty registry answer when there is no document; this one
    // leaves the menu untouched.
    if (Valid()) AttributeStorage()->AddAllToMenu(menu, editableOnly);
}

void AttributeInfo::BuildCategoriesMenu(SMenu& menu) const {
    platform::AssertMainThread();
    AttributeStorage()->BuildCategoriesMenu(menu);
}

void AttributeInfo::BuildMenu(SMenu& menu, std::string const& category) const {
    platform::AssertMainThread();
    AttributeStorage()->BuildMenu(menu, category);
}

std::string AttributeInfo::GetDefaultValueOf(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    if (!attribute->IsValid()) return {};
    // The default is asked for a particular note, since a kind of attribute may let it depend on
    // the note; the root stands for the document. The value is borrowed, so its text is taken
    // before returning.
    Value const* value = attribute->GetDefaultValue(Root());
    return value ? value->AsXML() : std::string();
}

bool AttributeInfo::GetDefaultBooleanValueOf(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    if (!attribute->IsValid()) return false;
    Value const* value = attribute->GetDefaultValue(Root());
    // The text decides, whatever the attribute's type: "0" gives false, "1" gives true, and a
    // missing value gives false.
    return value && TextIsTrue(value->AsXML());
}

std::string AttributeInfo::SuggestedValues(std::string const& name) const {
    return GetAttribute(name)->SuggestedValues();
}

void AttributeInfo::SetSuggestedValues(std::string const& name, std::string const& text) {
    platform::AssertMainThread();
    Attribute* attribute = GetAttribute(name);
    // The null attribute is shared by every unknown name: keep it neutral.
    if (attribute->IsValid()) attribute->SuggestedValues(text);
}

void AttributeInfo::SetDefault(std::string const& name, std::string const& text) {
    platform::AssertMainThread();
    Attribute* attribute = GetAttribute(name);
    if (attribute->IsValid()) attribute->SetDefault(text);
}

void AttributeInfo::NormalizeSet(Attribute const* attribute) {
    if (attribute && note_) attribute->Normalize(note_);
}

bool AttributeInfo::HasAttribute(std::string const& name) const {
    return Valid() && AttributeStorage()->Has(name);
}

void AttributeInfo::RemoveAttribute(Attribute* attribute) {
    platform::AssertMainThread();
    if (Valid()) AttributeStorage()->RemoveAttribute(attribute);
}

Attribute* AttributeInfo::AddAttribute(Attribute* attribute) {
    platform::AssertMainThread();
    return AttributeStorage()->AddAttribute(attribute);
}

bool AttributeInfo::RenameAttribute(Attribute* attribute, std::string const& newName) {
    platform::AssertMainThread();
    if (!attribute || !attribute->IsValid()) return false;
    // Copied before the rename, because afterwards the declaration answers its new name and the
    // old one is still needed to search the lists.
    std::string const oldName = attribute->Name();
    if (!AttributeStorage()->Rename(attribute, newName)) return false;
    // The lists name the declaration as it is now stored, so they keep naming a declared attribute.
    std::string const stored = attribute->Name();
    // The name did not change as stored, so no list needs rewriting; the rename still counts as
    // done.
    if (stored == oldName) return true;
    if (Node* root = Root()) {
        // RenameKeyAttribute() works on a facade's own note, so each note in tree order gets a
        // short-lived facade of its own.
        for (Node* note = root; note; note = note->Next())
            AttributeInfo(note).RenameKeyAttribute(oldName, stored);
    }
    return true;
}

void AttributeInfo::RenameKeyAttribute(std::string const& oldName, std::string const& newName) {
    if (!note_) return;
    std::string const text = note_->GetString(kKeyAttributes);
    if (text.empty()) return;
    ArgList keys(text, ';');
    // Notes that don't list the old name are left unwritten, so a rename stores nothing on them.
    if (!keys.Has(oldName)) return;
    // The new name goes to the end and does not take the old one's place: renaming B to X turns
    // the items A, B, C into A, C, X.
    keys.Remove(oldName);
    keys.push_back(newName);
    note_->Set(kKeyAttributes, keys.ToString(";"));
}

Props::NameCheck AttributeInfo::CheckUserAttributeName(std::string const& name) const {
    return AttributeStorage()->CheckUserAttributeName(name);
}

bool AttributeInfo::AttributeIsEditable(std::string const& name) const {
    return GetAttribute(name)->IsEditable();
}

bool AttributeInfo::AttributeIsReadOnly(std::string const& name) const {
    return !AttributeIsEditable(name);
}

bool AttributeInfo::IsColorAttribute(std::string const& name) const {
    return GetAttribute(name)->IsColor();
}

bool AttributeInfo::IsBooleanAttribute(std::string const& name) const {
    return GetAttribute(name)->IsBoolean();
}

// Also true for an unknown name, because the null declaration is of type string; HasAttribute()
// tells the two apart.
bool AttributeInfo::IsStringAttribute(std::string const& name) const {
    return GetAttribute(name)->IsString();
}

bool AttributeInfo::IsNumberAttribute(std::string const& name) const {
    return GetAttribute(name)->IsNumber();
}

bool AttributeInfo::IsDateAttribute(std::string const& name) const {
    return GetAttribute(name)->IsDate();
}

bool AttributeInfo::IsSetAttribute(std::string const& name) const {
    return GetAttribute(name)->IsSet();
}

bool AttributeInfo::IsListAttribute(std::string const& name) const {
    return GetAttribute(name)->IsList();
}

bool AttributeInfo::IsIntervalAttribute(std::string const& name) const {
    return GetAttribute(name)->IsInterval();
}

std::string AttributeInfo::CategoryForAttribute(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    return attribute->IsValid() ? attribute->Category() : std::string("General");
}

AttributeType::Type AttributeInfo::GetAttributeType(std::string const& name) const {
    return GetAttribute(name)->GetType();
}

void AttributeInfo::AttributeCannotInherit(std::string const& name) {
    platform::AssertMainThread();
    Attribute* attribute = GetAttribute(name);
    // Changes the declaration, so it affects all notes: one that took its value from a prototype
    // then reads the default.
    if (attribute->IsValid()) attribute->CanInherit(0);
}

Attribute* AttributeInfo::CreateBasicAttribute(std::string const& name, std::string const& category,
                                               bool editable, AttributeType::Type type) {
    platform::AssertMainThread();
    return AttributeStorage()->CreateBasicAttribute(name, category, editable, type);
}

Attribute* AttributeInfo::CreatePreferenceAttribute(std::string const& name,
                                                    std::string const& category, int kind,
                                                    bool editable, AttributeType::Type type) {
    platform::AssertMainThread();
    return AttributeStorage()->CreatePreferenceAttribute(name, category, kind, editable, type);
}

}  // namespace plx
