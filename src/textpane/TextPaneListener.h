#pragma once

// Writes what the user types in the text pane back into the viewed note (its plain text and its
// RTFD), off the main thread, so that typing in a long text never waits for the note to be
// stored: each edit cancels the write-back still waiting and queues a new one on a queue that
// runs one at a time, so at most one runs and one waits however fast the user types.
//
// A write-back asks the main thread for a copy of the view's text (waiting at most a second),
// and the copy is taken only while the pane still shows the edited note with no load since;
// the copy is then stored on the listener's queue under the document's lock. When the main
// thread does not answer in time the write-back is owed and done on the main thread as soon as
// it is free. Before the pane shows another note (and before saving) an owed or unstored edit
// is written at once on the main thread (WillUpdate), against the text it was made in.
//
// Every store bumps a generation under the document's lock; a write-back whose copy is older
// than the last store on the main thread stores nothing, so a slow write-back never puts back
// text that an undo or a reload's write replaced.
//
// The link half runs on the main thread after each store: the note's text links take the
// anchors their marks have in the stored copy, and those whose marked text is gone are deleted
// (no undo), the map told before and after; the note is found again first, and nothing happens
// when it is gone.
//
// Main thread, except the write-back itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/AttributedString.h"
#include "platform/core/OperationQueue.h"
#include "textpane/PlxTextViewLinks.h"

namespace plx {

class Node;
class PlxTextView;

class TextPaneListenerHost {
public:
    virtual ~TextPaneListenerHost() = default;
    virtual Node* Viewing() const = 0;
    virtual PlxTextView* TextView() const = 0;
    // Around the deletion of text links whose anchors are gone.
    virtual void WillDeleteLinks() {}
    virtual void DidDeleteLinks() {}
};

class TextPaneListener {
public:
    static constexpr double kCopyTimeout = 1.0;

    explicit TextPaneListener(TextPaneListenerHost& host);
    ~TextPaneListener();
    TextPaneListener(TextPaneListener const&) = delete;
    TextPaneListener& operator=(TextPaneListener const&) = delete;

    // The view's text changed (the user's edit): queue a write-back of the note.
    void TextDidChange(Node* note);
    // Writes an edit not stored yet, now, on the main thread.
    void WillUpdate();
    // Stores the text into the note now (main thread), ahead of any write-back still to come.
    void Store(Node* note, platform::AttributedString const& text);
    // Whether an edit has not been stored yet.
    bool Owes() const;

    // Writes the text into the note: plain text and RTFD, sending no change notices, then marks
    // the document edited. Nothing for a note that is gone.
    static void Inscribe(platform::AttributedString const& text, Node* note);

    // For tests: how long the main thread is waited for, and a hook each write-back runs on the
    // listener's queue once it has its copy (or none), before storing it.
    void SetCopyTimeout(double seconds) { state_->timeout = seconds; }
    void SetDrainHook(std::function<void()> hook) { state_->hook = std::move(hook); }
    std::size_t WriteBacks() const { return queue_.OperationCount(); }
    void WaitUntilWritten() { queue_.WaitUntilAllFinished(); }

private:
    struct State {
        std::atomic<uint64_t> generation{0};
        std::atomic<uint64_t> stored{0};
        double timeout = kCopyTimeout;
        std::function<void()> hook;
    };
    struct Copy;

    void WriteBack(Node* note, uint64_t load);
    static bool StoreIf(State& state, platform::AttributedString const& text, Node* note,
                        uint64_t generation, uint64_t edit, bool bump);
    // The link half, on the main thread.
    struct Marks;
    void UpdateLinks(Node* note, Marks const& marks);

    TextPaneListenerHost& host_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::shared_ptr<TextPaneListener*> life_;
    uint64_t edits_ = 0;
    Node* pending_ = nullptr;
    uint64_t pendingLoad_ = 0;
    platform::OperationQueue queue_{"Text Work"};
};

}  // namespace plx
