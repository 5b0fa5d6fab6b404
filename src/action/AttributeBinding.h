#pragma once

// An attribute name as an expression holds it, bound to its declaration in the registry of the
// document it is read in. The binding is looked up once and kept beside the registry's stamp
// (Props::Stamp): while the stamp stays, the declaration stands; when a declaration was made,
// renamed or deleted, or the note belongs to another document (a parsed action kept in a value
// may serve several), the name is looked up again. The answers are those of AttributeInfo and
// Node::GetAttribute for the same name.
//
// Threads. The binding caches, as the tree that holds it does: one evaluation at a time.

#include <cstdint>
#include <string>

namespace plx {

class Attribute;
class Node;

class AttributeBinding {
public:
    explicit AttributeBinding(std::string name);

    std::string const& Name() const { return name_; }

    // The declaration of the name in the note's document, the registry's null attribute for an
    // unknown name; without a document (or a note) the process's empty registry answers (its null
    // attribute).
    Attribute const* For(Node const* note) const;
    // The note's document declares the name (AttributeInfo::HasAttribute): false without one.
    bool IsDeclaredFor(Node const* note) const;
    // The declaration when IsDeclaredFor, else null: both answers from one look.
    Attribute const* DeclaredFor(Node const* note) const;

private:
    std::string name_;
    // What the last look-up found, and the stamp of the registry it was made in (0: none yet).
    mutable uint64_t stamp_ = 0;
    mutable Attribute const* attribute_ = nullptr;
    mutable bool declared_ = false;
};

}  // namespace plx
