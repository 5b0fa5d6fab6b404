#pragma once

// The one-pointer view through which code outside the note model asks document-wide questions:
// the root, preferences, colours, the document object, walks over all notes, and the crossings
// between the main thread and the document's background queues.
//
// A facade owns nothing and keeps no state but its document pointer; make it on the stack,
// copy it freely. Made on no document (or from a note without one, such as the null note) it is
// Invalid and answers neutrally: null, false, 0, "", the bad colour, never.
//
// Queues (the document object's, see document/PlxDocument.h):
//   - the work queue: one serial queue for the whole process, "com.morlenby.plenthorn.agents";
//     agent work runs there. It is missing when there is no document object or it is closing.
//   - the agent queue: the document's operation queue "Agent Operations", one operation at a
//     time, running on the work queue.
// When a queue is missing every crossing runs its block at once on the calling thread, except
// that OnAgentQueue and OnAgentQueueSync run nothing for an Invalid facade.
//
// The main thread never waits for the worker while the worker waits for the main thread: a
// crossing called on the queue it would wait for runs the block in place (the queue is the
// caller's), and OnMainQueueWithTimeout runs its block at once on the main thread, and on a
// worker running an OnAgentQueueSync block that the main thread waits for (the main thread is
// held until that block is done, so the work is still alone).
//
// Thread safety: a facade may be made and used on any thread; the parts it hands out follow
// their own rules.
//
// Operations marked "not built" answer neutrally until the part they reach exists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "attributes/ValueRef.h"
#include "graphics/PColor.h"
#include "foundation/STime.h"
#include "model/NodeVector.h"

namespace plx {

class ActionContext;
class Changeable;
class Colorful;
class Colors;
class Config;
class DocumentExporter;
class Hypertext;
class Link;
class LinkHolder;
class Lynx;
class MacroList;
class Node;
class PlxDocument;
class PlxTextWindowController;
class Prefs;
class Value;

namespace platform {
class DispatchQueue;
class UndoManager;
class Window;
}  // namespace platform

class HypertextFacade {
public:
    using Block = std::function<void()>;

    explicit HypertextFacade(Hypertext const* document);
    // The note's document; none for a null note or a note outside a document.
    explicit HypertextFacade(Node const* note);
    virtual ~HypertextFacade();

    // The document viewed (null for none).
    Hypertext* GetHypertext() const { return document_; }

    virtual Config const* GetConfiguration() const;
    virtual LinkHolder* AsLinkHolder() const;
    virtual Node* Root() const;
    virtual Node* FirstNode() const;
    // Always the null note: a document facade stands for no note.
    virtual Node* MyNode() const;
    // The note the path expression names from the root.
    virtual Node* HTPath(std::string const& path) const;
    // Every note in outline order.
    virtual NodeVector Nodes() const;
    // The selected notes; the first visible selected note (HypertextSelection.h).
    virtual NodeVector SelectedNodes() const;
    virtual Node* SelectedNode() const;
    // Require a document (null without one).
    virtual Prefs* GetPreferences();
    virtual Prefs const* GetPreferences() const;
    virtual MacroList* GetMacros() const;
    // The document object's undo manager; null without a document object.
    virtual platform::UndoManager* UndoManager() const;
    // The document's word index; null when invalid.
    virtual Lynx* GetLynx() const;
    virtual Colors* GetColorTable() const;
    virtual PColor TranslateColor(std::string const& name) const;
    virtual bool ColorIsHidden(std::string const& name) const;
    virtual void SetColorIsHidden(std::string const& name, signed char hidden);
    // Records the note as the one being exported in the document's action context.
    virtual void WillExport(Node const* note);
    virtual void IsDragging(NodeVector const& notes);
    // The root's name; "" without a document.
    virtual std::string DocumentName() const;
    // Tells the document object that a change was done; does nothing off the main thread.
    virtual void DocumentHasChanged() const;
    virtual std::shared_ptr<PlxDocument> GetDocument() const;
    // Whether the document object has begun to close.
    virtual bool IsClosing() const;

    // --- Queue crossings. ---
    // Adds the block to the agent queue and returns at once; runs it at once without one.
    virtual void OnAgentQueue(Block block) const;
    // Runs the block on the work queue inside a change batch and waits for it at most 1 s. When
    // the wait runs out it logs "OnAgentQueueSync timed out" and runs the block on the global
    // queue instead; the copy still waiting on the work queue then does nothing. The block runs
    // exactly once, and never on two threads at once; once the work queue has taken it, it is
    // waited for to its end (it may use the caller's locals). A caller that holds the model lock
    // runs the block in place at once: on the worker it would wait for that very lock.
    virtual void OnAgentQueueSync(Block block) const;
    // On the main thread: runs the block at once, true. Elsewhere: queues it on the main queue and
    // waits at most `seconds`; on a time-out logs "OnMainQueueWithTimeout timed out" and answers
    // false (the block still runs later).
    virtual bool OnMainQueueWithTimeout(double seconds, Block block) const;
    // Queues the block on the work queue and waits at most `seconds`; on a time-out logs
    // "OnAgentQueueWithTimeout timed out" (the block still runs later).
    virtual void OnAgentQueueWithTimeout(double seconds, Block block) const;
    // Drains the work queue for up to 2 s, then runs the block on the calling thread with the
    // work queue suspended (agent work of every open document pauses meanwhile).
    virtual void WithAgentsSuspended(Block block) const;
    // The same without draining.
    virtual void WithAgentsSuspendedNoTimeout(Block block) const;
    // The document object's work queue; null without one or once it is closing.
    virtual std::shared_ptr<platform::DispatchQueue> AgentQueue() const;

    // Require a document (neutral without one).
    virtual bool AutomaticAgentUpdates() const;
    virtual double LinkLabelSize() const;
    virtual bool WillUpdateEdicts() const;
    virtual STime LastEdictUpdate() const;
    // A document is set and it is valid (not closing, has a root).
    virtual bool Valid() const;
    virtual bool Invalid() const;
    virtual bool CanEdit() const;
    // Whether an export may start now: a valid document with no walk of its exporter running.
    virtual bool CanExport() const;
    // The exporter becomes the document's for its next export; the document keeps it.
    virtual void ExportWith(std::shared_ptr<DocumentExporter> exporter);
    // Starts the kept exporter's export; nothing without one. An exception escaping it is
    // logged as "Export failed".
    virtual void Export(bool flag);
    // Makes the note the kept exporter's exporting note; false without an exporter.
    virtual bool Exporting(Node const* note) const;
    virtual Colorful* GetColorful() const;
    // Not built (evaluation context): null.
    virtual ActionContext* CurrentContext() const;
    virtual void ExchangeLinks(Link* a, Link* b);

    // --- Walks over all notes, in outline order from the root. ---
    // Apply stops once the document object begins to close; the others walk every note.
    virtual void Apply(std::function<void(Node*)> const& block) const;
    virtual void ApplyConst(std::function<void(Node const*)> const& block) const;
    virtual NodeVector Collect(std::function<bool(Node*)> const& test) const;
    virtual NodeVector CollectConst(std::function<bool(Node const*)> const& test) const;
    virtual int Count(std::function<bool(Node*)> const& test) const;
    virtual Node* First(std::function<bool(Node*)> const& test) const;

    virtual void DidSetParent();
    virtual int CellCount() const;
    virtual int LinkCount() const;
    virtual NodeVector* GetAllNodes() const;
    // Not built (windows): nothing.
    virtual void AddUtilityWindow(platform::Window* window, Node* note);
    virtual void RemoveUtilityWindow(platform::Window* window, Node* note);
    virtual void AddTextWindow(PlxTextWindowController* controller);
    virtual void RemoveTextWindow(PlxTextWindowController* controller);
    // The document object's registered views (the change dispatcher tells them of changes).
    virtual void AddView(Changeable* view);
    virtual void RemoveView(Changeable* view);
    virtual void DoNode(Node* note);
    // Names of notes (not the root, adornments or aliases) holding `text` anywhere, compared
    // without regard to case, sorted without regard to case; equal names all kept.
    virtual std::vector<std::string> NamesBeginningWith(std::string const& text) const;
    virtual void DeleteValue(ValueRef value) const;
    virtual bool HiddenTabBar() const;
    virtual void SetHiddenTabBar(signed char hidden);
    // Whether the calling thread is the main thread.
    virtual bool IsMainQueue() const;

    // The shared null document (NoHypertext.h).
    static Hypertext* NoHypertext();

protected:
    Hypertext* document_;
};

}  // namespace plx
