#pragma once

// The one object through which the rest of the program asks about a document's attributes
// (declared or not, type, default, category, lists, menus, suggested values) and declares,
// removes and renames them. Made on the stack from a document or a note for one question or one
// change; owns nothing. Without a document it answers from NoAttributes(), an empty registry
// shared by the process: unknown names, empty lists, and changes that do nothing.
//
// An unknown name answers the registry's null attribute ("NoSuchAttribute": not valid, of type
// string, read-only), never null, so every query below answers that declaration's properties.
//
// Threads. Queries run where their caller runs; reading a declaration (GetAttribute, the type
// tests, GetDefaultValueOf) may run on the agent queue under the document's model lock. Changes to
// the registry (AddAttribute, RemoveAttribute, RenameAttribute, SetDefault, SetSuggestedValues,
// AttributeCannotInherit, the makers) and the menus run on the main thread only.
//
// It also carries a few document services that travel with attributes: the document's macros and
// stamps, re-sorting every container and renumbering the outline order. Stamps are read and
// changed on the main thread; a change of the list rebuilds the document's Stamps menu.

#include <cstdint>
#include <string>
#include <vector>

#include "attributes/AttributeType.h"
#include "attributes/Props.h"
#include "model/HypertextFacade.h"

namespace plx {

class ArgList;
class Attribute;
class Hypertext;
class Stamp;
class StampList;
class XMLItem;
class Node;
class SMenu;

class AttributeInfo : public HypertextFacade {
public:
    // The document, and its root as the note; with no document, no note either.
    explicit AttributeInfo(Hypertext const* document);
    // The note's document and the note.
    explicit AttributeInfo(Node const* note);
    ~AttributeInfo() override;

    // The registry every facade without a document answers from; made on first use, never freed.
    static Props& NoAttributes();

    // A document is set: its registry answers also while the document closes, as its notes go.
    bool Valid() const override { return document_ != nullptr; }
    bool Invalid() const override { return document_ == nullptr; }

    // --- Macros (the document's list; nothing and empty texts without a document). ---
    virtual void AddMacros(XMLItem const* element);
    virtual void AddMacro(std::string const& name, std::string const& text);
    virtual std::string GetMacro(std::string const& name) const;
    // The macro's text expanded with the arguments (item 0 the macro's name).
    virtual std::string DoMacro(std::string const& name, ArgList const& arguments) const;

    // --- Stamps. ---
    // The document's list; without a document the shared empty one. Never null.
    virtual StampList const* GetStamps() const;
    // The document's stamps become a copy of the list's, and its Stamps menu is rebuilt; nothing
    // without a document.
    virtual void SetStamps(StampList const& stamps);
    // A copy of the stamp of that name; an empty stamp when none has it.
    virtual Stamp GetStamp(std::string const& name) const;
    // Tells the document object (when there is one) to rebuild its Stamps menu.
    virtual void StampsHaveChanged() const;

    // --- The document's notes. ---
    // Every container re-sorts its children, in tree order; the registry is not sorted.
    virtual void Sort();
    virtual void UpdateOutlineOrder();

    // --- Declarations. ---
    // Never null; "$" before the name ignored.
    virtual Attribute* GetAttribute(std::string const& name) const;
    virtual Attribute* GetNameAttribute() const;
    // The father's name; for an unknown name the root's ("anything").
    virtual std::string GetCategoryFor(std::string const& name) const;
    virtual int GetCount() const;
    virtual std::vector<std::string> Categories() const;
    virtual std::vector<std::string> AttributesFor(std::string const& category) const;
    // Case-insensitive prefix; an empty prefix gives none.
    virtual std::vector<std::string> AttributesStartingWith(std::string const& prefix) const;
    virtual std::vector<std::string> AttributeNamesStartingWith(std::string const& prefix) const;
    // For every prototype of the document (not an alias), in tree order: the prefix and the
    // prototype's name in double quotes, completing an assignment of a prototype by name.
    virtual std::vector<std::string> PrototypeCompletion(std::string const& prefix) const;
    // "User" is declared and holds at least one attribute.
    virtual bool HasUserAttributes() const;

    // --- Menus. ---
    virtual void BuildAttributeMenu(SMenu& menu, std::string const& category);
    virtual void BuildSortMenu(SMenu& menu, bool editableOnly) const;
    virtual void BuildDateMenu(SMenu& menu, std::string const& name) const;
    // Nothing without a document.
    virtual void AddAttributesToMenu(SMenu& menu, bool editableOnly) const;
    virtual void BuildCategoriesMenu(SMenu& menu) const;
    virtual void BuildMenu(SMenu& menu, std::string const& category) const;

    // --- Defaults and values. ---
    // The file text (AsXML) of the default for the root note; empty for an unknown name.
    virtual std::string GetDefaultValueOf(std::string const& name) const;
    // That text read as a truth value; false for an unknown name.
    virtual bool GetDefaultBooleanValueOf(std::string const& name) const;
    virtual std::string SuggestedValues(std::string const& name) const;
    virtual void SetSuggestedValues(std::string const& name, std::string const& text);
    // Nothing for an unknown name.
    virtual void SetDefault(std::string const& name, std::string const& text);
    // The declaration's Normalize for the facade's note.
    virtual void NormalizeSet(Attribute const* attribute);

    // --- Registry changes. ---
    // False without a document.
    virtual bool HasAttribute(std::string const& name) const;
    // The name leaves the map; the declaration stays (deleting a user attribute hides it).
    virtual void RemoveAttribute(Attribute* attribute);
    virtual Attribute* AddAttribute(Attribute* attribute);
    // Renames through the registry and rewrites every note's "KeyAttributes" list that names the
    // old name. False (nothing changed) when the registry refuses the name.
    virtual bool RenameAttribute(Attribute* attribute, std::string const& newName);
    // On the facade's note: replaces old by new at the end of its key-attribute list.
    virtual void RenameKeyAttribute(std::string const& oldName, std::string const& newName);
    // The verdict on a name for a new or renamed user attribute.
    virtual Props::NameCheck CheckUserAttributeName(std::string const& name) const;

    virtual bool AttributeIsEditable(std::string const& name) const;
    virtual bool AttributeIsReadOnly(std::string const& name) const;
    virtual bool IsColorAttribute(std::string const& name) const;
    virtual bool IsBooleanAttribute(std::string const& name) const;
    virtual bool IsStringAttribute(std::string const& name) const;
    virtual bool IsNumberAttribute(std::string const& name) const;
    virtual bool IsDateAttribute(std::string const& name) const;
    virtual bool IsSetAttribute(std::string const& name) const;
    virtual bool IsListAttribute(std::string const& name) const;
    virtual bool IsIntervalAttribute(std::string const& name) const;
    // "General" for an unknown name, else the father's name.
    virtual std::string CategoryForAttribute(std::string const& name) const;
    virtual AttributeType::Type GetAttributeType(std::string const& name) const;
    // The declaration stops inheritance through prototypes.
    virtual void AttributeCannotInherit(std::string const& name);
    // The document's registry, or NoAttributes().
    virtual Props* AttributeStorage() const;

    Attribute* CreateBasicAttribute(std::string const& name, std::string const& category,
                                    bool editable, AttributeType::Type type);
    Attribute* CreatePreferenceAttribute(std::string const& name, std::string const& category,
                                         int kind, bool editable, AttributeType::Type type);

private:
    Node* note_ = nullptr;
};

}  // namespace plx
