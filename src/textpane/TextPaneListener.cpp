#include "textpane/TextPaneListener.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "document/PlxDocument.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/core/RtfdArchive.h"
#include "textpane/PlxTextView.h"

namespace plx {

// What the main thread hands a write-back. A copy block that runs after its write-back stopped
// waiting finds it abandoned and copies nothing.
struct TextPaneListener::Marks {
    std::vector<PlxTextViewLinks::Run> runs;
    std::set<PlxTextViewLinks::Serial> marked;
};

struct TextPaneListener::Copy {
    std::mutex mutex;
    bool abandoned = false;
    std::optional<platform::AttributedString> text;
    Marks marks;
    uint64_t generation = 0;
    uint64_t edit = 0;
};

TextPaneListener::TextPaneListener(TextPaneListenerHost& host)
    : host_(host), life_(std::make_shared<TextPaneListener*>(this)) {
    queue_.SetMaxConcurrent(1);
}

TextPaneListener::~TextPaneListener() {
    // Copy blocks still on the main queue find nobody; a write-back waiting for one gives up
    // after its time-out, which the queue's destructor waits for.
    *life_ = nullptr;
    queue_.CancelAll();
}

bool TextPaneListener::Owes() const { return pending_ && state_->stored.load() < edits_; }

void TextPaneListener::TextDidChange(Node* note) {
    platform::AssertMainThread();
    if (!note) return;
    PlxTextView* view = host_.TextView();
    ++edits_;
    pending_ = note;
    pendingLoad_ = view ? view->LoadCount() : 0;
    queue_.CancelAll();
    uint64_t const load = pendingLoad_;
    queue_.AddBlock([this, note, load] { WriteBack(note, load); });
}

// On the listener's queue. `this` stays valid: the destructor waits for a running write-back.
void TextPaneListener::WriteBack(Node* note, uint64_t load) {
    std::shared_ptr<State> const state = state_;
    NodeFacade const facade(note);
    if (facade.Invalid()) return;
    auto copy = std::make_shared<Copy>();
    std::weak_ptr<TextPaneListener*> const life = life_;
    bool const onTime = facade.OnMainQueueWithTimeout(state->timeout, [copy, life, note, load] {
        std::shared_ptr<TextPaneListener*> const held = life.lock();
        TextPaneListener* self = held ? *held : nullptr;
        if (!self) return;
        PlxTextView* view = self->host_.TextView();
        // Only the text of the edited note, as the user left it since its load.
        if (!view || self->host_.Viewing() != note || view->LoadCount() != load) return;
        std::lock_guard<std::mutex> hold(copy->mutex);
        if (copy->abandoned) return;
        copy->text = view->Text();
        copy->marks.runs = view->Links().Runs();
        copy->marks.marked = view->Links().Marked();
        copy->generation = self->state_->generation.load();
        copy->edit = self->edits_;
    });
    std::optional<platform::AttributedString> text;
    Marks marks;
    uint64_t generation = 0;
    uint64_t edit = 0;
    {
        std::lock_guard<std::mutex> hold(copy->mutex);
        if (!onTime) copy->abandoned = true;
        text = std::move(copy->text);
        marks = std::move(copy->marks);
        generation = copy->generation;
        edit = copy->edit;
    }
    if (state->hook) state->hook();
    if (!onTime) {
        // The main thread writes it once it is free.
        platform::MainQueue::Get().Async([life] {
            std::shared_ptr<TextPaneListener*> const held = life.lock();
            if (held && *held) (*held)->WillUpdate();
        });
        return;
    }
    if (!text || !StoreIf(*state, *text, note, generation, edit, false)) return;
    // The note is found again on the main thread: it may be gone by then.
    Hypertext* document = facade.GetHypertext();
    platform::MainQueue::Get().Async([life, note, document, marks = std::move(marks)] {
        std::shared_ptr<TextPaneListener*> const held = life.lock();
        if (!held || !*held || !document || !NodeFinder(document).HasNode(note)) return;
        (*held)->UpdateLinks(note, marks);
    });
}

void TextPaneListener::UpdateLinks(Node* note, Marks const& marks) {
    PlxTextViewLinks::UpdateTextLinks(
        note, marks.runs, marks.marked, [this] { host_.WillDeleteLinks(); },
        [this] { host_.DidDeleteLinks(); });
}

void TextPaneListener::WillUpdate() {
    platform::AssertMainThread();
    queue_.CancelAll();
    if (!Owes()) return;
    PlxTextView* view = host_.TextView();
    Node* note = pending_;
    // A view that has loaded since holds another text: the load's own write came first.
    if (!view || host_.Viewing() != note || view->LoadCount() != pendingLoad_) return;
    Store(note, view->Text());
}

void TextPaneListener::Store(Node* note, platform::AttributedString const& text) {
    platform::AssertMainThread();
    queue_.CancelAll();
    if (!StoreIf(*state_, text, note, 0, edits_, true)) return;
    PlxTextView* view = host_.TextView();
    if (!view || host_.Viewing() != note) return;
    Marks marks;
    marks.runs = view->Links().Runs();
    marks.marked = view->Links().Marked();
    UpdateLinks(note, marks);
}

bool TextPaneListener::StoreIf(State& state, platform::AttributedString const& text, Node* note,
                               uint64_t generation, uint64_t edit, bool bump) {
    NodeFacade const facade(note);
    if (facade.Invalid()) return false;
    // Encoded before the lock is taken: the lock is held only while the note changes.
    std::string const rtfd = platform::RtfdArchive::Write(text);
    std::string const plain = text.String();
    {
        StIgnoreChanges const ignore(note);
        ModelHold const hold(note->Lock());
        if (bump)
            state.generation.fetch_add(1);
        else if (state.generation.load() != generation)
            return false;
        NodeText text(note);
        text.SetText(plain);
        text.SetRTFD(rtfd);
        uint64_t stored = state.stored.load();
        while (stored < edit && !state.stored.compare_exchange_weak(stored, edit)) {
        }
    }
    // The document is found again when the block runs: it may have closed meanwhile.
    std::weak_ptr<PlxDocument> const document = facade.GetDocument();
    if (platform::IsMainThread()) {
        // At once: a close or save that follows asks about it.
        if (std::shared_ptr<PlxDocument> held = document.lock())
            held->UpdateChangeCount(platform::ChangeKind::Done);
        return true;
    }
    platform::MainQueue::Get().Async([document] {
        if (std::shared_ptr<PlxDocument> held = document.lock())
            held->UpdateChangeCount(platform::ChangeKind::Done);
    });
    return true;
}

void TextPaneListener::Inscribe(platform::AttributedString const& text, Node* note) {
    State state;
    StoreIf(state, text, note, 0, 0, true);
}

}  // namespace plx
