#pragma once

// A document's registry of attribute declarations. It owns the declaration tree (the root
// "anything", categories under it, attributes under the categories, and the null attribute
// "NoSuchAttribute"), finds a declaration by name, makes declarations without making a name twice,
// renames, sorts, tells every declaration about new notes and fills the menus and lists through
// which the user picks attributes.
//
// Look-up is by the exact bytes of the normalised name (case counts); a leading "$", as the action
// language writes names, is dropped first. An unknown name answers the null attribute, never null.
//
// Threads. Declarations are made, renamed, hidden and sorted on the main thread only (document
// construction and reading, the inspector, editing actions); the registry takes no lock. The
// const look-ups (GetAttribute, Get, Has) may also run on the agent queue under the document's
// model lock, which the main thread holds while it changes the registry.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "attributes/AttributeType.h"
#include "foundation/NameTable.h"

namespace plx {

class Attribute;
class BasicAttribute;
class Node;
class NullAttribute;
class SMenu;

class Props {
public:
    static constexpr const char* kRootName = "anything";
    static constexpr const char* kSystemCategory = "System";
    static constexpr const char* kUserCategory = "User";
    // The first item of the attribute menu.
    static constexpr const char* kDontSort = "don\u2019t sort";

    // The verdict on a name for a new or renamed user attribute.
    enum class NameCheck {
        kAcceptable,
        kEmpty,            // nothing left once normalised
        kUnderscoresOnly,  // normalised to underscores only
        kTaken,            // the normalised name is declared already
    };

    // The root and the null attribute under it; only the root is in the name map.
    Props();
    Props(Props const&) = delete;
    Props& operator=(Props const&) = delete;
    // Destroys every declaration.
    virtual ~Props();

    // Destroys the whole tree and starts again: root and null attribute, both in the map.
    virtual void Clear();
    // The visible categories under "System" that hold attributes, in tree order, then "User".
    virtual std::vector<std::string> Categories() const;
    // The valid, shown, visible sons of the category (of the null attribute for an unknown name).
    virtual std::vector<std::string> AttributesFor(std::string const& category) const;
    // Every valid, shown, visible attribute (no category) whose name begins with the prefix,
    // letters compared without regard to case; an empty prefix gives none.
    virtual std::vector<std::string> AttributesStartingWith(std::string const& prefix) const;
    // The number of names in the map.
    virtual uint32_t GetCount() const;
    // Renames and re-sorts. Refuses (false, nothing changed) a null or invalid declaration and a
    // new name whose normalised form is empty or declared by another declaration.
    virtual bool Rename(Attribute* attribute, std::string const& newName);
    // Sorts every level of the tree by name (AttributeNameComparator).
    virtual void Sort();
    // Every declaration's NewlyCreated for the note, root included, in tree order; nothing for
    // an alias, which no declaration starts values for (an agent makes many at once).
    virtual void NewlyCreated(Node* note);

    // The attribute menu: "don't sort", a separator, then AddAllToMenu.
    virtual void BuildMenu(SMenu& menu, bool editableOnly) const;
    // One category's attributes; attributes the user may not edit in italics.
    virtual void BuildMenu(SMenu& menu, std::string const& category) const;
    // Filled only when empty: the categories of Categories().
    virtual void BuildCategoriesMenu(SMenu& menu) const;
    // Every visible date attribute; the named one selected.
    virtual void BuildDateMenu(SMenu& menu, std::string const& name) const;
    // The declaration's SetDefault with the text; false for an unknown name.
    virtual bool SetDefault(std::string const& name, std::string const& text);
    // The user attributes under a "User" heading, a separator, then the system categories as
    // headings with their attributes ("HTML" left out).
    virtual void AddAllToMenu(SMenu& menu, bool editableOnly) const;
    // Diagnostic hook for the makers' conflict message: writes it to the system log.
    virtual void SignalString_(std::string const& message) const;
    // Appends the name; a category's item is disabled (a heading).
    virtual void AddToMenu(SMenu& menu, Attribute const* attribute) const;
    virtual bool Matches(std::string const& prefix, std::string const& name) const;

    // Enters the declaration under its name; null (nothing entered) when the name is taken.
    Attribute* AddAttribute(Attribute* attribute);
    // The declaration of the name, or the null attribute.
    Attribute* GetAttribute(std::string const& name) const;
    Attribute* Get(std::string const& name) const { return GetAttribute(name); }
    bool Has(std::string const& name) const;
    // Not null, in this registry's tree and not hidden.
    bool Has(Attribute const* attribute) const;
    // Takes the name out of the map; the declaration stays in the tree.
    Attribute* RemoveAttribute(Attribute* attribute);
    Attribute* Root() const;
    Attribute* GetNullAttribute() const;
    // Room for this many more names (an import about to declare them).
    void ReserveNames(std::size_t more);
    // Asks for the memory that finding these names among the declarations, and their keys, will
    // read first (a hint): a few declarations about to be made among many thousand.
    void PrefetchNames(std::span<std::string_view const> names) const;
    // Whether a user attribute could take the name (normalised as declarations store it).
    NameCheck CheckUserAttributeName(std::string const& name) const;
    // Moves on whenever a name enters or leaves the map (declared, renamed, deleted, cleared).
    // Numbers come from one process-wide counter, so no two registries, nor two states of one,
    // share a number: whoever keeps a look-up beside the number may trust it while it stays.
    uint64_t Stamp() const { return stamp_.load(std::memory_order_acquire); }

    // --- Makers. A parent named is looked up by name. Get-or-make makers answer an existing
    // declaration of the name when it lies under the parent, and null (with the conflict message
    // to SignalString_) when it lies elsewhere. Every maker refuses (null) an unknown category and
    // a name that normalises to nothing. ---

    // A BasicAttribute under the root, not editable, of type string.
    Attribute* CreateBasicAttribute(std::string const& name);
    Attribute* CreateBasicAttribute(std::string const& name, Attribute* parent, bool editable,
                                    AttributeType::Type type);
    Attribute* CreateBasicAttribute(std::string const& name, std::string const& category,
                                    bool editable, AttributeType::Type type);
    // What FindOrCreateBasicAttribute answers: the declaration the name has or was given (null
    // when nothing was looked up), and whether it was made.
    struct Declared {
        Attribute* attribute = nullptr;
        bool made = false;
    };
    // For a name in its stored form (NormalizeName leaves it as it is): the declaration it has,
    // wherever it lies, or a BasicAttribute made for it under the category, in one look-up (an
    // import declares many thousands). Nothing is looked up for another name or an unknown
    // category.
    Declared FindOrCreateBasicAttribute(std::string const& name, std::string const& category,
                                        bool editable, AttributeType::Type type);
    // The same under a category found once: nothing is looked up for a parent that is null,
    // invalid or outside this registry's tree.
    Declared FindOrCreateBasicAttribute(std::string const& name, Attribute* parent, bool editable,
                                        AttributeType::Type type);
    // A PreferenceAttribute of the kind; get-or-make.
    Attribute* CreatePreferenceAttribute(std::string const& name, std::string const& category,
                                         int kind, bool editable, AttributeType::Type type);
    // The declarations bound to the note itself (TextAttribute, NameAttribute, PrototypeAttribute,
    // ParentAttribute): editable, of type string; get-or-make.
    Attribute* CreateTextAttribute(std::string const& name, std::string const& category);
    Attribute* CreateNameAttribute(std::string const& name, std::string const& category);
    Attribute* CreatePrototypeAttribute(std::string const& name, std::string const& category);
    Attribute* CreateParentAttribute(std::string const& name, std::string const& category);
    // Refuse (null) a name that is taken and a null replacement.
    Attribute* CreateRenamedAndDeprecatedAttribute(std::string const& name,
                                                   std::string const& category, bool editable,
                                                   AttributeType::Type type,
                                                   Attribute* replacement);
    // Refuses (null) a name that is taken.
    Attribute* CreateShadowAttribute(std::string const& name, std::string const& category,
                                     bool editable, AttributeType::Type type);

private:
    void MakeRoot();
    void Restamp();
    // The parent for a maker: null for an unknown category (the null attribute).
    Attribute* ParentNamed(std::string const& category) const;
    // Get-or-make: the existing declaration, null on conflict, or make() entered in the map.
    template <class Make>
    Attribute* GetOrMake(std::string const& name, Attribute* parent, Make make);
    // make(parent) entered under the name it was given, when that name is free.
    template <class Make>
    Attribute* MakeUnder(Attribute* parent, Make make);
    // For the unchecked makers: false when the name is taken or empty.
    bool NameIsFree(std::string const& name) const;
    void AddMenuPart(SMenu& menu, Attribute* first, bool editableOnly, bool systemPart) const;

    BasicAttribute* root_ = nullptr;
    NullAttribute* null_ = nullptr;
    // Each declaration under its name, looked up by view without making a string: every note
    // read asks for its values by name, and an import may declare a hundred thousand names.
    struct NameOfDeclaration {
        std::string_view operator()(Attribute const* attribute) const;
    };
    NameTable<Attribute*, nullptr, NameOfDeclaration> names_;
    // Read without the model lock by expressions that keep what they looked up.
    std::atomic<uint64_t> stamp_{0};
};

}  // namespace plx
