#pragma once

// Turns an OPML outline into notes under a target note: each "outline" element of the body
// becomes a note named by its "text" (up to an encoded line break "&#10;"), with "description" or
// "_note" as its text, a URL attribute as its "URL", a non-empty "_status" checking it off, and
// every other attribute of the outlines as a user attribute of the document (declared as a
// string) set on the notes that carry it.
//
// Key attributes: opening an OPML file as a document sets the document's default "KeyAttributes"
// (the user attribute names, or "URL" when any outline had one). An import into an existing
// document sets the same list on the notes it made instead, leaving the document's default alone.
//
// Outlines never put code into a document: an attribute naming an action or a command is not
// applied and is named once in a document error; "Prototype" names a prototype found or made by
// BuiltInPrototypes::For, never an evaluated value.
//
// Each container's map is tidied once its last outline is made. Deep outlines are walked with a
// stack of their own, not the call stack; outlines nested deeper than NestingLimit::kDeepest are
// made at that depth, after the notes before them, and a document error says so. Used where notes
// may be changed (the main thread while a document is read or an import runs); the notes and
// declarations belong to the document.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/CodeRefusals.h"
#include "document/XMLReader.h"
#include "foundation/NameTable.h"
#include "model/NestingLimit.h"

namespace plx {

class Attribute;
class Node;

class OPMLReader : public XMLReader {
public:
    // Where the key-attribute list goes.
    enum class KeyAttributesTo { kNotesMade, kDocumentDefault };

    explicit OPMLReader(Node* target, KeyAttributesTo keys = KeyAttributesTo::kNotesMade);
    ~OPMLReader() override;

    bool Finish() override;
    virtual std::string ExpansionState() const { return expansionState_; }
    virtual void DoHead(XMLItem* head);
    virtual void DoBody(XMLItem* body);
    // The note of the outline and of every outline inside it, each container's map tidied;
    // returns the outline's note. The father's map is left to the caller (DoBody tidies it once).
    // Made beside the father when it lies at the nesting limit.
    virtual Node* DoOutline(XMLItem* outline, Node* father, Node* elder);
    virtual std::string MakeName(std::string const& text) const;
    virtual std::string MakeText(std::string const& text) const;
    virtual void SetURL(Node* note, std::string const& url);
    virtual void SetText(Node* note, std::string const& text);
    virtual void Prescan(XMLItem* outline);
    virtual void MakeUserAttributes();
    // Declares the name as a string user attribute unless it is refused or declared already.
    virtual void MakeUserAttribute(std::string const& name);
    virtual void ImportUserAttributes(Node* note, XMLItem* outline);

private:
    // One outline's own note (steps before its children).
    Node* MakeNote(XMLItem* outline, Node* father, Node* elder);
    void Tidy(Node* container);
    // "URL" when an outline had one, else the names declared (gives them up).
    std::string KeyAttributeList();
    // Every note made holds the list as its key attributes.
    void SetKeyAttributes(std::string const& keys);

    // A name the outlines use for a user attribute, as the import goes on to use it: looked up
    // once, after the declarations are made, not again for every outline that carries it.
    struct UserName {
        std::string name;
        Attribute const* declaration = nullptr;
        bool refused = false;
    };
    // Declares the user attribute (MakeUserAttribute) under the "User" category, found once
    // for many names, and answers how the notes are to get it.
    void Declare(UserName& user, Attribute* category);
    // The document's "User" category (the null attribute when it has none); null without a
    // document.
    Attribute* UserCategory() const;

    Node* target_;
    int targetDepth_ = -1;
    // The last note DoOutline made beside the father it was given: the outline's note, or the
    // last of the notes inside it placed beside it at the nesting limit.
    Node* lastMade_ = nullptr;
    NestingLimit nesting_;
    KeyAttributesTo keys_;
    bool hasURL_ = false;
    std::string expansionState_;
    // The user attribute names in the order the prescan found them, and their places in name
    // order; by name while the prescan runs.
    std::vector<UserName> userNames_;
    std::vector<std::uint32_t> inNameOrder_;
    // The names declared and not refused, in name order, joined by ";": the key attributes.
    std::string declaredKeys_;
    static constexpr std::uint32_t kNoUser = ~std::uint32_t(0);
    struct NameOfUser {
        std::vector<UserName> const* names;
        std::string_view operator()(std::uint32_t at) const { return (*names)[at].name; }
    };
    NameTable<std::uint32_t, kNoUser, NameOfUser> userIndex_{NameOfUser{&userNames_}};
    // For each outline, where its run in userOf_ starts: for each of its attributes, in their
    // order, the place of its user name, or kNoUser. An outline is looked up once, not each of
    // its attributes by name.
    std::unordered_map<XMLItem const*, std::size_t> usersAt_;
    std::vector<std::uint32_t> userOf_;
    std::set<std::string> handled_;
    std::vector<Node*> made_;
    CodeRefusals refusals_;
};

}  // namespace plx
