#pragma once

// An alias: a second appearance of a note elsewhere in the outline and on another map. It is a
// note of its own in the tree (parent, siblings, map position, size, identity), while its name,
// text, prototype and every inheritable value are those of its original.
//
// Forwarding is off while the alias is built, so the values set then stay on the alias, and on
// from then until it goes. The original lists its aliases (NodeAliases) and hears when one is
// hidden, shown or deleted; it owns them while they are hidden.
//
// Locking. An alias lives in its original's document and shares its lock: a value read or
// written through the alias is guarded as a whole with the original's.

#include <cstdint>
#include <memory>
#include <string>

#include "model/Node.h"

namespace plx {

class AliasNode : public Node {
public:
    // An alias beside the note (after it, 0.5 to its right). Null, making nothing, for a hidden
    // note, one that cannot be aliased, and the root. An alias of an alias stands for the same
    // original.
    static AliasNode* CreateFor(Node* note);
    // An alias of the note's original under parent after sibling at (x, y); Initialize() runs
    // when asked. The same refusals, and none without a parent.
    static AliasNode* CreateFor(Node* note, Node* parent, Node* sibling, double x, double y,
                                bool initialize);

    AliasNode(Node* original, Node* neighbour);
    AliasNode(Node* original, Node* parent, Node* sibling, double x, double y);
    // Tells the original first.
    ~AliasNode() override;

    // A new alias of the same original, 0.5 to the right of this one and, like every clone,
    // outside the tree for the caller to place. Null when the original cannot be aliased now.
    std::unique_ptr<Node> Clone(unsigned char links) const override;
    Content* GetContent() override;
    Content const* GetContent() const override;
    // Hiding (also through Hide(bool)) remembers the place the alias goes back to when it is
    // shown; both tell the original when they took place. Showing keeps a place the caller gave
    // the hidden alias; into a container that is still hidden the alias goes back hidden, and
    // shows with it.
    using Node::Hide;
    void Hide() override;
    void Show() override;
    // While the alias or its original is hidden every value reads as the empty string;
    // "Created" and "Modified" are always the original's; else the alias's own value, then the
    // original's effective one.
    Value const* DoGet(Attribute const* attribute) const override;
    // An inheritable value goes to the original while forwarding; anything else stays here.
    void DoSet(Attribute const* attribute, ValueRef value) override;
    Node* GetPrototype() const override;
    void SetPrototype(Node* prototype, bool cloneChildren) override;
    bool Do(bool flag) override PLX_REQUIRES(Lock());
    bool IsAlias() const override;
    bool IsAliasFor(Node const* note) const override;
    void CanForward(bool flag) override;
    bool CanForward() const override;
    bool CanBeAliased() const override;
    uint32_t GetAliasID() const override;
    Node* GetOriginal() override;
    Node const* GetOriginal() const override;
    bool AcceptsDrop(Node* note) const override;
    bool CanReceiveChildren() const override;
    Lynx* GetLynx() override;
    Lynx const* GetLynx() const override;

    // The original's shape as its look answers it.
    virtual std::string GetShape() const;
    virtual int RecursiveWordCount() const;
    virtual void Reindex();

    // The original as set, forwarding or not; null once it has gone.
    Node* Original() const { return original_; }
    // The original is going while the alias stays: from now on the alias stands alone.
    void ForgetOriginal();
    // A note the hidden alias remembers as its parent or elder sibling is being deleted: the
    // alias forgets it (showing it then falls back as for a place that has gone).
    void PlaceDeleted(Node const* gone);

private:
    // An alias outside the tree, in its original's document, at (x, y) (Clone).
    AliasNode(Node* original, double x, double y);
    // Steps shared by the constructors, after the note is placed in the tree (when it is).
    void PlaceAt(double x, double y);
    // The original while forwarding, else null.
    Node* Forwarded() const;
    // Puts the hidden alias back into the parent after the sibling (null: first) at the place
    // it was hidden from.
    void PutBack(Node* parent, Node* sibling);
    // Remembers, or forgets, the place the hidden alias goes back to, with the document's
    // record of who remembers which note.
    void RememberPlace(Node* parent, Node* sibling);
    void ForgetPlace();

    Node* original_ = nullptr;
    Node* hiddenParent_ = nullptr;
    Node* hiddenSibling_ = nullptr;
    double hiddenX_ = 0;
    double hiddenY_ = 0;
    bool forwarding_ = false;
};

}  // namespace plx
