#pragma once

// Sets one attribute of several notes to a text or a whole number (aliases stand for their
// originals); the texts "inherited" and "normal" remove the notes' own values instead. Undo gives
// each note its value from when the action was built: an own value is written back as the text it
// was ("normal" included, and a text that is no number after a number was set), and a note that
// inherited its value inherits again (its own value is removed), so prototypes keep their hold
// on it.

#include <string>
#include <unordered_map>

#include "editing/KeptValue.h"
#include "editing/NodeBundleAction.h"

namespace plx {

class BundleAttributeAction : public NodeBundleAction {
public:
    BundleAttributeAction(NodeVector const& notes, std::string const& attribute,
                          std::string const& value);
    BundleAttributeAction(NodeVector const& notes, std::string const& attribute, long number);

    std::unique_ptr<LAction> Clone() const override;

    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

    // "inherited" and "normal" ask for the inherited value.
    static bool MeansInherited(std::string const& text);

private:
    std::string attribute_;
    std::string value_;
    long number_ = 0;
    bool isNumber_ = false;
    std::unordered_map<Node*, KeptValue> oldValues_;
};

// "Pattern" of several notes.
class BundlePatternStyleAction : public BundleAttributeAction {
public:
    BundlePatternStyleAction(NodeVector const& notes, std::string const& value)
        : BundleAttributeAction(notes, "Pattern", value) {}
};

// "Badge" of several notes.
class BundleBadgeAction : public BundleAttributeAction {
public:
    BundleBadgeAction(NodeVector const& notes, std::string const& value)
        : BundleAttributeAction(notes, "Badge", value) {}
};

}  // namespace plx
