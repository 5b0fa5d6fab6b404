#pragma once

// One import into notes: fills a target note and, for further items, new notes after it in the
// target's parent, and reports which notes it filled and its two flags (valid: something was
// imported; dontCreate: the caller shall register no undoable creation).
//
// A paste or a drop makes it with its source (the pasteboard read) and runs Import, which tests
// the source for its types in a fixed order and fills the target from the first content it can
// use; several items of one kind give further notes, named "new", after the target in its
// parent. Without a source (each entry of an imported folder, a caller's own item) pictures
// never become adornments unless AllowAdornments(true) says the destination is a map.
//
// The promised-file and calendar steps keep their places in Import but find nothing: no such
// service exists on this system.
//
// Lives on its caller's stack for one import; owns no notes and never deletes one. Main thread.

#include <functional>
#include <initializer_list>
#include <string>

#include "model/NodeVector.h"

namespace plx {

class Importable;
class ImportSource;
class Node;
class NodeText;

class ImportManager {
public:
    // The target alone starts the list of targets; both flags false.
    ImportManager(Node* target, Node* father);
    // With a paste or drop source (not owned; it outlives the manager; may be null), whose
    // AllowAdornments the manager starts with. Target and father are null when the manager only
    // answers CanPaste.
    ImportManager(ImportSource const* source, Node* target, Node* father);
    ImportManager(ImportManager const&) = delete;
    ImportManager& operator=(ImportManager const&) = delete;
    virtual ~ImportManager() = default;

    bool IsValid() const { return valid_; }
    bool DontCreate() const { return dontCreate_; }
    // Pictures become adornments on the map (true) or pictures in the note's text (false).
    virtual void AllowAdornments(bool allow) { allowAdornments_ = allow; }
    virtual bool AllowAdornments() const { return allowAdornments_; }

    // Fills the target from the source (see the source file for the order of the types).
    // Answers whether something was imported; when nothing was, DontCreate is set.
    virtual bool Import();
    // The source offers something Import can use; file URLs, DEVONthink records and promised
    // files alone do not count.
    virtual bool CanPaste() const;
    // The source offers a type that Import reads on this system (CanPaste's types, file URLs
    // included, the stand-ins' left out). Without one, Import can only find nothing.
    virtual bool CouldImport() const;
    // The target's name from the source's plain text, when it has one.
    virtual void ChooseName();
    // The name for a pasted text (lengths in UTF-16 units): a short text whole, else the text up
    // to its first full stop, question or exclamation mark or line end, trimmed; see the source.
    virtual std::string ChooseName(std::string const& text) const;
    // One item per pasteboard item that has a string of the type; the block runs on each
    // before it is imported. Every item after the first fills a new note.
    virtual void ImportItems(std::string const& type);
    virtual void ImportItems(std::string const& type,
                             std::function<void(Importable&)> const& block);
    // The plain-text items.
    virtual void ImportStructuredText();
    // The URL items, each named by the pasteboard's URL title when it has one.
    virtual void ImportURL();
    // The file URLs, until one names no file.
    virtual void ImportFiles();
    // The pasteboard's picture, as an adornment on a map or the note's text elsewhere.
    virtual void ImportImage();
    // Each book record fills a note (the first the target, later ones new notes), and the
    // item's URL becomes the note's URL; valid when a record was read.
    virtual void ImportDeliciousMonster();
    // A pasted record's identifier becomes the target's item link (URL).
    virtual void DevonThinkURL();
    // Not available on this system (no calendar service to read events from): finds nothing.
    virtual void ImportCalendar() {}
    // Promised mail messages are not imported.
    virtual void ImportEmail() {}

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
    // The source offers one of the types, tested in order.
    bool OffersAny(std::initializer_list<char const*> types) const;
    // A note named "new" after the target in the father; it becomes the target.
    void NewTarget();

    std::string text_;
    NodeVector targets_;
    Node* target_;
    Node* father_;
    bool valid_ = false;
    bool dontCreate_ = false;
    bool allowAdornments_ = false;
    ImportSource const* source_ = nullptr;
};

}  // namespace plx
