#pragma once

// One import into notes: fills a target note and, for further items, new notes after it in the
// target's parent, and reports which notes it filled and its two flags (valid: something was
// imported; dontCreate: the caller shall register no undoable creation).
//
// This manager is made without a paste or drop source: for each entry of an imported folder, and
// wherever a caller has an item of its own to import. Without a source pictures never become
// adornments unless AllowAdornments(true) says the destination is a map.
//
// Lives on its caller's stack for one import; owns no notes and never deletes one. Main thread.

#include <string>

#include "model/NodeVector.h"

namespace plx {

class Importable;
class Node;
class NodeText;

class ImportManager {
public:
    // The target alone starts the list of targets; both flags false.
    ImportManager(Node* target, Node* father);
    ImportManager(ImportManager const&) = delete;
    ImportManager& operator=(ImportManager const&) = delete;
    virtual ~ImportManager() = default;

    bool IsValid() const { return valid_; }
    bool DontCreate() const { return dontCreate_; }
    // Pictures become adornments on the map (true) or pictures in the note's text (false).
    virtual void AllowAdornments(bool allow) { allowAdornments_ = allow; }
    virtual bool AllowAdornments() const { return allowAdornments_; }

    // The note the next item fills, and a copy of every note filled or made so far.
    virtual Node* Target() const { return target_; }
    virtual NodeVector Targets() const { return targets_; }
    // The target's parent, where further notes go.
    Node* Father() const { return father_; }
    // The target becomes `note`, which takes the replaced note's place in the list of targets
    // (appended when the replaced note is not in it), so earlier entries stay covered.
    virtual void ReplaceTargetWith(Node* note);

    // Imports the item into the target with this manager; the flags become the item's.
    // Answers dontCreate.
    virtual bool ImportIt(Importable& item);
    // Text none of the structured readers took: it becomes the target's plain text unless the
    // target holds styled text; valid.
    virtual void ImportStructuredText(std::string const& text);
    // The stored text as the note's plain text, unless it holds RTF or RTFD.
    virtual void SetTextIfNeeded(NodeText& note) const;

private:
    std::string text_;
    NodeVector targets_;
    Node* target_;
    Node* father_;
    bool valid_ = false;
    bool dontCreate_ = false;
    bool allowAdornments_ = false;
};

}  // namespace plx
