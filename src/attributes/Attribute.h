#pragma once

// An attribute declaration: notes of a document may carry a value under this name. It fixes the
// type, the default, whether the value is inherited through prototypes, whether the user may edit
// it, which change facets a new value raises, and how a note's value is read, written and removed.
// A document's declarations form a tree owned by its registry (Props): the root, categories under
// it, attributes under the categories. A declaration owns its sons.
//
// A note and a declaration meet by double dispatch: Node::Get asks ValueFor, Node::Set asks Set,
// Node::Remove asks Remove; an ordinary declaration (BasicAttribute) asks the note back for the
// stored value (Node::DoGet, DoSet, DoRemove), special declarations compute or redirect.
//
// Values answered by ValueFor, ImmediateValue, GetDefaultValue and GetTheDefaultValue stay owned
// by whoever holds them (the note, the prototype, the declaration): they are borrowed, and a caller
// that keeps one beyond the model lock takes ValueRef::Share. Set and SetDefault take a ValueRef:
// the callee keeps the value or lets the handle give it up.
//
// Threads. The declaration tree and every setting of a declaration (name, type, flags, facets,
// default, description, suggested values) are changed on the main thread only. The reading calls
// (ValueFor, ImmediateValue, GetDefaultValue, GetTheDefaultValue, NeedToWrite, the getters and the
// type tests) and Set/Remove on notes may run on the agent queue as well, always under the
// document's model lock (Hypertext::Lock), which the note side takes; a declaration holds no lock
// of its own. A replaced default is given up at once, so SetDefault (and NewlyCreated, Initialize
// and InitializeSequentialValue, which move a sequential declaration's default on) run on the main
// thread with the model lock held whenever the agent queue may be reading the document.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "attributes/AttributeType.h"
#include "attributes/ValueRef.h"
#include "foundation/ArgList.h"
#include "model/ChangeFacet.h"
#include "model/Tree.h"

namespace plx {

class Hypertext;
class Node;
class Value;

class Attribute : public TTree<Attribute*>, public AttributeType {
public:
    // Attaches the declaration to the parent as its last son (when given), then sets the name
    // (normalised).
    Attribute(std::string const& name, Attribute* parent, AttributeType::Type type);
    Attribute(Attribute const&) = delete;
    Attribute& operator=(Attribute const&) = delete;
    // Destroys the whole subtree, first son first.
    ~Attribute() override;

    // "string", "color", "number" …; empty outside 0 to 12 (AttributeType::NameOfType).
    static std::string NameOfType(int type) { return AttributeType::NameOfType(type); }
    // True when the name is not empty.
    static bool IsValidAttributeName(std::string const& name);
    // The stored form of a name: white space dropped, every byte that is not an ASCII letter or
    // digit (each byte of a multi-byte character too) turned into "_". Files rely on it.
    static std::string NormalizeName(std::string_view text);
    // Whether NormalizeName leaves the text as it is (only ASCII letters, digits and "_"),
    // answered without making the stored form.
    static bool IsNormalName(std::string_view text);
    // Room for this many more names among the keys of every declaration's name (Key); nothing
    // when the keys hold at least as many names already (they are mostly the same names again).
    static void ReserveKeys(std::size_t more);
    // Asks for the memory that finding these names' keys will read first (a hint): a few
    // declarations about to be made among many thousand.
    static void PrefetchKeys(std::span<std::string_view const> names);
    // A new empty string value (the shared one, with a further reference); the caller owns it.
    static ValueRef EmptyString();
    // Whether a value of the named attribute is code or a command: an attribute of type action
    // (Rule, OnAdd, Edict, DisplayExpression …), the agent query, or a command run outside the
    // program (HTMLExportCommand, AutoFetchCommand). `declaration` is the attribute of that name,
    // or null when there is none. Text from outside never becomes such a value.
    static bool HoldsCode(std::string const& name, Attribute const* declaration);

    std::string const& Name() const { return name_; }
    // A small number for the name, the same for every declaration of that name in the process:
    // what a note's own values are keyed by (PropertyList). Renaming a declaration gives it the
    // new name's number.
    uint32_t Key() const { return key_; }
    // Goes up whenever a declaration's key changes: lists keyed by the old number re-key.
    static uint32_t KeyGeneration() { return keyGeneration_.load(std::memory_order_acquire); }
    // Goes up whenever a declaration's default changes: what notes show may change with it.
    static uint32_t DefaultGeneration() {
        return defaultGeneration_.load(std::memory_order_acquire);
    }

    // Whether a note's own value for the attribute must be stored in the document file. Decided on
    // the attribute argument, not on this declaration.
    virtual bool NeedToWrite(Node const* note, Attribute const* attribute,
                             Value const* value) const;
    // Sorts the subtree by name, every level (AttributeNameComparator).
    virtual void Sort();
    // Sorts the sons, then each son's subtree, with the one comparator.
    using Tree::Sort;

    // The value the note has: own, inherited or default.
    virtual Value const* ValueFor(Node const* note) const = 0;
    // The note's own or inherited value, without the default; null when there is none.
    virtual Value const* ImmediateValue(Node const* note) const = 0;
    // Gives the note the value (taken over).
    virtual void Set(Node* note, ValueRef value) const = 0;
    // Takes the note's own value away.
    virtual void Remove(Node* note) const = 0;

    // True when the declaration has at least one son.
    virtual bool IsAttributeCategory() const;
    // Takes the value over. The base keeps no default and gives the value up at once.
    virtual void SetDefault(ValueRef value);
    // A value of the declaration's type made from the text.
    virtual void SetDefault(std::string const& text);
    virtual void SetDefaultBoolean(bool flag);
    // The default for the note; the base has none (null).
    virtual Value const* GetDefaultValue(Node const* note) const;
    virtual Value const* GetTheDefaultValue() const;
    // AsString of the default, or empty.
    virtual std::string GetDefaultValueAsString(Node const* note) const;
    virtual std::string GetDefaultValueAsString() const;
    // AsXML of GetTheDefaultValue, or empty. The document is for preference attributes.
    virtual std::string GetDefaultValueAsXML(Hypertext* document) const;
    // Told about every new note that is not an alias (an alias reads its original's values);
    // the base does nothing.
    virtual void NewlyCreated(Node* note);

    virtual void SetEditable(bool flag) { editable_ = flag; }
    virtual bool IsEditable() const { return editable_; }
    virtual bool IsHidden() const { return hidden_; }
    virtual void Hide(bool flag) { hidden_ = flag; }
    // False only for the registry's null attribute.
    virtual bool IsValid() const { return true; }
    // Tidies a set value of the note: its items sorted, empty and repeated ones dropped.
    virtual void Normalize(Node* note) const;
    virtual bool IsPreferenceAttribute() const { return false; }
    // True for the "User" category and every declaration below it.
    virtual bool IsUserAttribute() const;
    // The preference kind of a preference attribute; 0 here.
    virtual int GetKind() const { return 0; }
    // False keeps the declaration (and, in the grouped menu, its subtree) out of menus and lists.
    virtual bool VisibleInEditor() const { return visibleInEditor_; }
    virtual void VisibleInEditor(bool flag) { visibleInEditor_ = flag; }
    // Stores the normalised name.
    virtual void SetName(std::string const& name);
    virtual void SetType(AttributeType::Type type) { type_ = type; }
    virtual AttributeType::Type GetType() const { return type_; }

    virtual bool IsString() const { return type_ == kString; }
    virtual bool IsSet() const { return type_ == kSet; }
    virtual bool IsList() const { return type_ == kList; }
    virtual bool IsAction() const { return type_ == kAction; }
    virtual bool IsColor() const { return type_ == kColor; }
    virtual bool IsBoolean() const { return type_ == kBoolean; }
    virtual bool IsDate() const { return type_ == kDate; }
    virtual bool IsNumber() const { return type_ == kNumber; }
    virtual bool IsInterval() const { return type_ == kInterval; }

    // A sequential number attribute numbers new notes; its default is the last number given.
    virtual void BeSequential(bool flag) { sequential_ = flag; }
    virtual bool IsSequential() const { return sequential_; }

    // Change-flag bits that a change of a note's value reports (0: no notice).
    virtual ChangeFacet GetChangeFacets() const { return facets_; }
    virtual void Changes(ChangeFacet mask) { facets_ = mask; }
    virtual void AlsoChanges(ChangeFacet mask) { facets_ |= mask; }

    // False: a note without its own value goes straight to the default.
    virtual bool CanInherit() const { return canInherit_; }
    virtual void CanInherit(unsigned char flag) { canInherit_ = flag != 0; }

    // A notification hook; does nothing.
    virtual void Changed() {}
    // Numbers every note but the root, in tree order, for a sequential number attribute.
    virtual void Initialize(Hypertext* document);
    // Display formatting hooks; the text unchanged.
    virtual std::string Reformat(std::string const& text) const { return text; }
    virtual std::string Deformat(std::string const& text) const { return text; }

    // The father's name; empty without father.
    virtual std::string Category() const;
    virtual std::string Description() const;
    virtual void SetDescription(std::string const& text);
    // Joined with ";".
    virtual std::string SuggestedValues() const;
    // Split at ";".
    virtual void SuggestedValues(std::string const& text);

    // Gives a new note the next number unless it already holds (or inherits) a larger one.
    virtual void InitializeSequentialValue(Node* note);

protected:
    static void DefaultChanged() { defaultGeneration_.fetch_add(1, std::memory_order_acq_rel); }

private:
    static constexpr uint32_t kNoKey = ~uint32_t{0};
    inline static std::atomic<uint32_t> keyGeneration_{0};
    inline static std::atomic<uint32_t> defaultGeneration_{0};

    // Few declarations are described or suggest values, while an import may make a hundred
    // thousand: both are held apart, made on the first that is set and given up when both are
    // empty again.
    struct Described {
        std::string description;
        ArgList suggestedValues;
    };
    // Gives up what is described when nothing is left in it.
    void KeepDescribedOnlyIfSet();

    std::string name_;
    uint32_t key_ = kNoKey;
    AttributeType::Type type_;
    bool editable_ = true;
    bool sequential_ = false;
    bool hidden_ = false;
    bool visibleInEditor_ = true;
    bool canInherit_ = true;
    ChangeFacet facets_ = kNoChange;
    std::unique_ptr<Described> described_;
};

}  // namespace plx
