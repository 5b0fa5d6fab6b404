#pragma once

// A view that records what the document's change dispatcher asks it about, for tests that check
// which notes were reported changed and with which facet bits. It registers with the document's
// Change while it lives. Take() closes what is pending as an outermost batch would, then hands
// over one entry per note per dispatch (the facet bits merged as the dispatcher merges them).

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "model/Change.h"
#include "model/ChangeFacade.h"
#include "model/Changeable.h"
#include "model/Hypertext.h"

namespace plx::test {

class ChangeRecorder : public Changeable {
public:
    struct Entry {
        Node const* note;
        ChangeFacet facets;
    };

    explicit ChangeRecorder(Hypertext* document)
        : document_(document), change_(document->Changes()) {
        change_->AddView(this);
    }
    ~ChangeRecorder() override { change_->RemoveView(this); }
    ChangeRecorder(ChangeRecorder const&) = delete;
    ChangeRecorder& operator=(ChangeRecorder const&) = delete;

    // Dispatches what is pending, then answers and forgets what was recorded.
    std::vector<Entry> Take() {
        ChangeFacade(document_).DoChanges();
        std::lock_guard<std::mutex> hold(mutex_);
        std::vector<Entry> taken;
        taken.swap(entries_);
        return taken;
    }

    // The notes the view was told are about to be deleted, in order; forgotten when read.
    std::vector<Node const*> TakeDeleted() {
        std::lock_guard<std::mutex> hold(mutex_);
        std::vector<Node const*> taken;
        taken.swap(deleted_);
        return taken;
    }

    // Counts the dispatches that reach the view (told on the main thread) from now on.
    void CountDispatches() { counting_ = true; }
    int Dispatches() const { return dispatches_.load(); }

    bool IgnoringChanges() override { return false; }
    void WillDelete(Node const* note) override {
        std::lock_guard<std::mutex> hold(mutex_);
        deleted_.push_back(note);
    }
    void RefreshText() override { ++dispatches_; }
    bool IsTextUpdateNeeded(Node const*, ChangeFacet) override { return counting_.load(); }
    void RefreshLayout() override {}
    void Update() override {}
    // Asked once for every note of a dispatch (the other questions stop after a first yes).
    bool IsLayoutNeeded(Node const* note, ChangeFacet facets) override {
        std::lock_guard<std::mutex> hold(mutex_);
        entries_.push_back({note, facets});
        return false;
    }

private:
    Hypertext* document_;
    std::shared_ptr<Change> change_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<Node const*> deleted_;
    std::atomic<bool> counting_{false};
    std::atomic<int> dispatches_{0};
};

}  // namespace plx::test
