#pragma once

// Fills a menu with the document's prototypes for choosing a note's prototype: "none", a
// separator, then every note of the document, in outline order, that is marked as a prototype
// (IsPrototype), is no alias and, unless private notes are included, is not Private. Prototypes
// may share a name, so each gets its own item. The note's current prototype is the current item
// ("none" when it has none): selected on a pop-up, checked on a contextual menu. A prototype the
// note may not take (the note itself, one whose chain holds the note or runs in a circle) is
// listed disabled; without a note every prototype is enabled. Items of a contextual menu send
// "doPrototypeMenu:"; the menu's items are not enabled automatically.
//
// GetPrototypeList answers the listed prototypes: the one at menu index i is entry i - 2.
//
// Main thread; takes the document's model lock while it reads the notes.

#include "model/NodeVector.h"

namespace plx {

class Hypertext;
class Node;
class SMenu;

class PrototypeMenu {
public:
    static constexpr char const* kNone = "none";
    static constexpr char const* kSelector = "doPrototypeMenu:";
    // The menu index of the first prototype.
    static constexpr int kFirstPrototype = 2;

    PrototypeMenu(SMenu* menu, Hypertext* document, Node* current, Node* note, NodeVector notes);
    virtual ~PrototypeMenu() = default;

    virtual void Build();
    virtual void IncludePrivateNotes(bool flag) { includePrivate_ = flag; }
    virtual NodeVector GetPrototypeList() const { return prototypes_; }
    // The prototype shown at the menu index; null for "none", the separator and beyond.
    Node* PrototypeAt(int index) const;
    NodeVector const& Notes() const { return notes_; }

private:
    Hypertext* document_;
    SMenu* menu_;
    NodeVector prototypes_;
    Node* current_;
    Node* note_;
    NodeVector notes_;
    bool includePrivate_ = false;
};

}  // namespace plx
