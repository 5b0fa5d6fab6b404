/*
 * Keeps the program's attribute declarations in two structures: a tree under root_, which owns
 * them and gives categories and order, and the index names_, which finds them by name. The makers
 * check category and name first, then construct the declaration under its father and file it with
 * AddAttribute; a category must therefore be declared before its attributes. GetAttribute answers
 * null_ for an unknown name rather than a null pointer, so its callers test IsValid. The lists and
 * menus walk the tree and filter it. A change to the index renews stamp_, which shows a held
 * look-up to be stale.
 */
#include "attributes/Props.h"

#include <algorithm>

#include "attributes/AttributeNameComparator.h"
#include "attributes/BasicAttribute.h"
#include "attributes/NameAttribute.h"
#include "attributes/NullAttribute.h"
#include "attributes/ParentAttribute.h"
#include "attributes/PreferenceAttribute.h"
#include "attributes/PrototypeAttribute.h"
#include "attributes/RenamedAndDeprecatedAttribute.h"
#include "attributes/ShadowAttribute.h"
#include "attributes/TextAttribute.h"
#include "model/Node.h"
#include "platform/core/Ascii.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"

namespace plx {
namespace {

constexpr std::string_view kHTMLCategory = "HTML";

// The shared filter of the name lists, the category menu and the date menu. AddMenuPart tests the
// parts itself, because it still visits the sons of a hidden declaration but skips those of one
// kept out of the editor.
bool Listed(Attribute const* a) { return a->IsValid() && !a->IsHidden() && a->VisibleInEditor(); }

// The declaration after a's subtree in tree order. Stopping at a's missing brother instead would
// drop every later category from the menu whenever a category's last attribute is kept out of the
// editor.
Attribute* SkipSubtree(Attribute const* a) { return a->Sentinel(); }

}  // namespace

Props::Props() { MakeRoot(); }

// The index goes first, since its entries point at declarations that deleting the root frees.
// null_ hangs under the root and goes with it.
Props::~Props() {
    names_.Clear();
    delete root_;
}

// The declarations hang in an intrusive tree (Tree.h): the root owns every declaration below it,
// so each declaration made below is given to its father, and Props frees the root.
void Props::MakeRoot() {
    root_ = new BasicAttribute(kRootName, nullptr, false, AttributeType::kString);
    null_ = new NullAttribute(NullAttribute::kName, root_);
    names_.Insert(root_);
    Restamp();
}

// The counter is shared by all registries, so a stamp taken by one never equals that of another,
// nor an earlier one of its own: if one registry takes 1, the next to stamp takes 2.
void Props::Restamp() {
    // Starts above 0, which holders of a look-up may use for "none yet".
    static std::atomic<uint64_t> next{1};
    stamp_.store(next.fetch_add(1, std::memory_order_relaxed), std::memory_order_release);
}

void Props::Clear() {
    platform::AssertMainThread();
    names_.Clear();
    delete root_;
    MakeRoot();
    names_.Insert(null_);
    Restamp();
}

// A son of the system category counts as a category only if it is listed, not editable and has
// children. The user category is put last even when it is empty or undeclared, so the result has
// at least one name.
std::vector<std::string> Props::Categories() const {
    std::vector<std::string> names;
    Attribute* system = GetAttribute(kSystemCategory);
    if (system->IsValid()) {
        for (Attribute* a = system->Son(); a; a = a->Brother())
            if (Listed(a) && !a->IsEditable() && a->HasChildren()) names.push_back(a->Name());
    }
    names.emplace_back(kUserCategory);
    return names;
}

// Lists direct sons only. An unknown category leads to the null attribute, under which the makers
// put nothing, so the list comes out empty.
std::vector<std::string> Props::AttributesFor(std::string const& category) const {
    std::vector<std::string> names;
    for (Attribute* a = GetAttribute(category)->Son(); a; a = a->Brother())
        if (Listed(a)) names.push_back(a->Name());
    return names;
}

std::vector<std::string> Props::AttributesStartingWith(std::string const& prefix) const {
    std::vector<std::string> names;
    for (Attribute* a = root_->Next(); a; a = a->Next())
        if (Listed(a) && !a->IsAttributeCategory() && Matches(prefix, a->Name()))
            names.push_back(a->Name());
    return names;
}

// Counts index entries, not the tree: the root is included, and a declaration taken out by
// RemoveAttribute no longer counts though it still hangs in the tree.
uint32_t Props::GetCount() const { return static_cast<uint32_t>(names_.Size()); }

bool Props::Rename(Attribute* attribute, std::string const& newName) {
    platform::AssertMainThread();
    if (!attribute || !attribute->IsValid()) return false;
    std::string const name = Attribute::NormalizeName(newName);
    if (name.empty()) return false;
    // A second declaration under one name would be unreachable by name and dropped on save.
    Attribute const* const taken = names_.Find(name);
    if (taken && taken != attribute) return false;
    // The entry is taken out under the old name and filed again under the new one; changing the
    // name first would leave it filed under a name the declaration no longer has.
    RemoveAttribute(attribute);
    attribute->SetName(newName);
    AddAttribute(attribute);
    Sort();
    return true;
}

void Props::Sort() { root_->Sort(TreeComparator(std::make_shared<AttributeNameComparator>())); }

// Aliases are left out, but a null note is passed on to the declarations.
void Props::NewlyCreated(Node* note) {
    if (note && note->IsAlias()) return;
    for (Attribute* a = root_; a; a = a->Next()) a->NewlyCreated(note);
}

void Props::BuildMenu(SMenu& menu, bool editableOnly) const {
    int const current = menu.GetCurrentItem();
    menu.Clear();
    menu.Add(kDontSort);
    menu.AddSeparator();
    AddAllToMenu(menu, editableOnly);
    menu.SetCurrentItem(current);
}

void Props::BuildMenu(SMenu& menu, std::string const& category) const {
    int const current = menu.GetCurrentItem();
    std::string const currentText = current > 0 ? menu.GetString(current) : std::string();
    Attribute const* owner = GetAttribute(category);
    // Already built for this category: keep it, with its selection.
    if (menu.GetCount() > 0 && owner->Son() && owner->Son()->Name() == menu.GetString(1)) return;
    menu.Clear();
    for (Attribute* a = owner->Son(); a; a = a->Brother()) {
        if (!Listed(a)) continue;
        menu.Add(a->Name());
        if (!a->IsEditable()) menu.Italic(menu.GetCount() - 1);
    }
    // The selection comes back only if the same text stands at the same position: if item 3 was
    // "Color" and is now "Width", it is not set again.
    if (current > 0 && menu.GetString(current) == currentText) menu.SetCurrentItem(current);
}

void Props::BuildCategoriesMenu(SMenu& menu) const {
    // A menu that already has items is left alone, so categories declared later appear only once
    // the caller has emptied it.
    if (menu.GetCount() > 0) return;
    int const current = menu.GetCurrentItem();
    menu.Clear();
    for (auto const& name : Categories()) menu.Add(name);
    if (current != 0) menu.SetCurrentItem(current);
}

void Props::BuildDateMenu(SMenu& menu, std::string const& name) const {
    menu.Clear();
    for (Attribute* a = root_->Next(); a; a = a->Next())
        if (Listed(a) && a->IsDate()) menu.Add(a->Name());
    menu.Select(name);
}

bool Props::SetDefault(std::string const& name, std::string const& text) {
    platform::AssertMainThread();
    Attribute* attribute = GetAttribute(name);
    if (!attribute->IsValid()) return false;
    attribute->SetDefault(text);
    return true;
}

void Props::AddAllToMenu(SMenu& menu, bool editableOnly) const {
    Attribute* user = GetAttribute(kUserCategory);
    if (user->IsValid() && user->HasChildren()) {
        menu.Add(kUserCategory);
        menu.Disable(menu.GetCount() - 1);
        // This walk does not stop at the end of the user category, so the part holds user
        // attributes alone only while that category comes last in tree order.
        AddMenuPart(menu, user->Son(), editableOnly, false);
        menu.AddSeparator();
    }
    Attribute* system = GetAttribute(kSystemCategory);
    if (system->IsValid()) AddMenuPart(menu, system, editableOnly, true);
}

// Walks in tree order from first to the end of the tree. Invalid and hidden declarations are
// passed over (their sons still visited); one kept out of the editor is skipped with its subtree.
// In the system part "System" itself is passed over, "HTML" skipped and "User" ends the walk.
void Props::AddMenuPart(SMenu& menu, Attribute* first, bool editableOnly, bool systemPart) const {
    Attribute* a = first;
    while (a) {
        if (!a->IsValid() || a->IsHidden()) {
            a = a->Next();
            continue;
        }
        bool const skip = !a->VisibleInEditor() || (systemPart && a->Name() == kHTMLCategory);
        if (skip) {
            a = SkipSubtree(a);
            continue;
        }
        // Tested after the skip, so a user category kept out of the editor does not end the walk
        // but is skipped with its subtree.
        if (systemPart && a->Name() == kUserCategory) break;
        bool const passOver = systemPart && a->Name() == kSystemCategory;
        if (!passOver && (!editableOnly || a->IsEditable())) AddToMenu(menu, a);
        a = a->Next();
    }
}

void Props::SignalString_(std::string const& message) const { platform::Log::Write(message); }

void Props::AddToMenu(SMenu& menu, Attribute const* attribute) const {
    if (!attribute) return;
    menu.Add(attribute->Name());
    if (attribute->HasChildren()) menu.Enable(menu.GetCount() - 1, false);
}

bool Props::Matches(std::string const& prefix, std::string const& name) const {
    // The length test also keeps name[i] in range. For "Color", the prefix "co" matches and
    // "Colors" fails on length.
    if (prefix.empty() || prefix.size() > name.size()) return false;
    // Declared names are ASCII letters, digits and "_", so ASCII case folding is the whole rule.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (ascii::ToLower(prefix[i]) != ascii::ToLower(name[i])) return false;
    return true;
}

// Files the declaration in the index only; its place in the tree comes from the father given to
// its constructor. The stamp changes after the insert, and not at all when the insert is refused.
Attribute* Props::AddAttribute(Attribute* attribute) {
    platform::AssertMainThread();
    if (!attribute) return nullptr;
    if (!names_.Insert(attribute)) return nullptr;
    Restamp();
    return attribute;
}

// Never answers a null pointer. One leading "$" is dropped, so "$Color" and "Color" find the same
// declaration, while "$$Color" is looked up as "$Color".
Attribute* Props::GetAttribute(std::string const& name) const {
    std::string_view key = name;
    if (!key.empty() && key.front() == '$') key.remove_prefix(1);
    Attribute* const found = names_.Find(key);
    return found ? found : null_;
}

bool Props::Has(std::string const& name) const { return GetAttribute(name) != null_; }

void Props::ReserveNames(std::size_t more) {
    platform::AssertMainThread();
    names_.Reserve(names_.Size() + more);
    Attribute::ReserveKeys(more);
}

void Props::PrefetchNames(std::span<std::string_view const> names) const {
    for (std::string_view const name : names) names_.Prefetch(name);
    Attribute::PrefetchKeys(names);
}

// Asks the tree, not the index, so a declaration removed from the index still counts. A hidden one
// does not, which also makes GetOrMake refuse it as a father.
bool Props::Has(Attribute const* attribute) const {
    return attribute && attribute->IsDescendedFrom(root_) && !attribute->IsHidden();
}

// Nothing is freed: the declaration leaves the index but stays in the tree, which still owns it.
Attribute* Props::RemoveAttribute(Attribute* attribute) {
    platform::AssertMainThread();
    if (!attribute) return attribute;
    // Only this declaration's own entry: another may hold the name.
    if (names_.Erase(attribute)) Restamp();
    return attribute;
}

Attribute* Props::Root() const { return root_; }

Attribute* Props::GetNullAttribute() const { return null_; }

Props::NameCheck Props::CheckUserAttributeName(std::string const& name) const {
    std::string const normalised = Attribute::NormalizeName(name);
    // The empty test must come first: an empty text holds no character other than "_" either, so
    // it would pass for underscores only.
    if (normalised.empty()) return NameCheck::kEmpty;
    if (normalised.find_first_not_of('_') == std::string::npos) return NameCheck::kUnderscoresOnly;
    // The null attribute's name is compared apart because MakeRoot does not file it in the index.
    if (names_.Find(normalised) || normalised == null_->Name()) return NameCheck::kTaken;
    return NameCheck::kAcceptable;
}

// --- Makers ---

Attribute* Props::ParentNamed(std::string const& category) const {
    Attribute* parent = GetAttribute(category);
    return parent->IsValid() ? parent : nullptr;
}

template <class Make>
Attribute* Props::GetOrMake(std::string const& name, Attribute* parent, Make make) {
    platform::AssertMainThread();
    // A declaration under the null attribute would belong to no category and never be saved.
    if (!parent || !parent->IsValid() || !Has(parent)) return nullptr;
    std::string const normalised = Attribute::NormalizeName(name);
    if (normalised.empty()) return nullptr;
    if (Attribute* const found = names_.Find(normalised)) {
        // An existing declaration is answered as it stands; the kind, type and editability asked
        // for are not compared with it. With "Color" under "Map", asking within "Map" answers it,
        // while asking within "Text" logs a message and answers null.
        if (found->IsDescendedFrom(parent)) return found;
        SignalString_("<" + name + "> exists, but isn't descended from <" + parent->Name() + ">");
        return nullptr;
    }
    return MakeUnder(parent, make);
}

template <class Make>
Attribute* Props::MakeUnder(Attribute* parent, Make make) {
    Attribute* const made = make(parent);
    AddAttribute(made);
    return made;
}

Props::Declared Props::FindOrCreateBasicAttribute(std::string const& name,
                                                  std::string const& category, bool editable,
                                                  AttributeType::Type type) {
    platform::AssertMainThread();
    return FindOrCreateBasicAttribute(name, ParentNamed(category), editable, type);
}

Props::Declared Props::FindOrCreateBasicAttribute(std::string const& name, Attribute* parent,
                                                  bool editable, AttributeType::Type type) {
    platform::AssertMainThread();
    if (!parent || !parent->IsValid() || !Has(parent) || name.empty() ||
        !Attribute::IsNormalName(name))
        return {};
    // Unlike GetOrMake, this accepts a declaration under any category; the false tells the caller
    // that nothing was made.
    if (Attribute* const found = names_.Find(name)) return {found, false};
    Attribute* const made = MakeUnder(
        parent, [&](Attribute* p) { return new BasicAttribute(name, p, editable, type); });
    return {made, made != nullptr};
}

bool Props::NameIsFree(std::string const& name) const {
    std::string const normalised = Attribute::NormalizeName(name);
    return !normalised.empty() && !names_.Find(normalised);
}

Attribute* Props::CreateBasicAttribute(std::string const& name) {
    platform::AssertMainThread();
    return CreateBasicAttribute(name, root_, false, AttributeType::kString);
}

Attribute* Props::CreateBasicAttribute(std::string const& name, Attribute* parent, bool editable,
                                       AttributeType::Type type) {
    platform::AssertMainThread();
    return GetOrMake(name, parent,
                     [&](Attribute* p) { return new BasicAttribute(name, p, editable, type); });
}

Attribute* Props::CreateBasicAttribute(std::string const& name, std::string const& category,
                                       bool editable, AttributeType::Type type) {
    platform::AssertMainThread();
    return CreateBasicAttribute(name, ParentNamed(category), editable, type);
}

Attribute* Props::CreatePreferenceAttribute(std::string const& name, std::string const& category,
                                            int kind, bool editable, AttributeType::Type type) {
    return GetOrMake(name, ParentNamed(category), [&](Attribute* p) {
        return new PreferenceAttribute(name, p, kind, editable, type);
    });
}

Attribute* Props::CreateTextAttribute(std::string const& name, std::string const& category) {
    platform::AssertMainThread();
    return GetOrMake(name, ParentNamed(category),
                     [&](Attribute* p) { return new TextAttribute(name, p); });
}

Attribute* Props::CreateNameAttribute(std::string const& name, std::string const& category) {
    platform::AssertMainThread();
    return GetOrMake(name, ParentNamed(category),
                     [&](Attribute* p) { return new NameAttribute(name, p); });
}

Attribute* Props::CreatePrototypeAttribute(std::string const& name, std::string const& category) {
    platform::AssertMainThread();
    return GetOrMake(name, ParentNamed(category),
                     [&](Attribute* p) { return new PrototypeAttribute(name, p); });
}

Attribute* Props::CreateParentAttribute(std::string const& name, std::string const& category) {
    platform::AssertMainThread();
    return GetOrMake(name, ParentNamed(category),
                     [&](Attribute* p) { return new ParentAttribute(name, p); });
}

Attribute* Props::CreateRenamedAndDeprecatedAttribute(std::string const& name,
                                                      std::string const& category, bool editable,
                                                      AttributeType::Type type,
                                                      Attribute* replacement) {
    Attribute* parent = ParentNamed(category);
    // The tests come before the construction, since a declaration once made already hangs in the
    // tree. A name in use is refused even within the same category, where GetOrMake would answer
    // the existing declaration.
    if (!parent || !replacement || !NameIsFree(name)) return nullptr;
    Attribute* made = new RenamedAndDeprecatedAttribute(name, parent, editable, type, replacement);
    AddAttribute(made);
    return made;
}

Attribute* Props::CreateShadowAttribute(std::string const& name, std::string const& category,
                                        bool editable, AttributeType::Type type) {
    Attribute* parent = ParentNamed(category);
    if (!parent || !NameIsFree(name)) return nullptr;
    Attribute* made = new ShadowAttribute(name, parent, editable, type);
    AddAttribute(made);
    return made;
}

// The view borrows the declaration's name, so it must not be kept past a SetName or the
// declaration's end.
std::string_view Props::NameOfDeclaration::operator()(Attribute const* attribute) const {
    return attribute->Name();
}

}  // namespace plx
