#pragma once

// Keeps the container "/Simplenote" of a document in two-way step with the user's notes on the
// note-sync service. A sync run logs in, reads the index filtered by the document's tags, then
// takes one step per entry: a note deleted on the service is hidden, one changed there is
// downloaded (made when missing), one changed here is uploaded; a last step creates on the
// service every child of the container that has no key yet. Each note keeps the service's key
// and bookkeeping in SimplenoteKey, SimplenoteModified, SimplenoteSync, SimplenoteVersion and
// SimplenoteTags.
//
// Where both sides changed a note, its local text is kept in a new note "<name> (local copy)"
// beside it, which the run's last step sends, before the service's version lands. A download or
// creation leaves the note's Modified equal to its SimplenoteModified, so what came from the
// service is not sent back to it.
//
// Threads: a step runs on the sync queue. It reads and writes notes under the model lock, and
// sends its requests with the lock let go; notes are found again by their IDs afterwards, so a
// note deleted meanwhile is left alone. The finished flag is atomic: the scheduler reads it from
// the agent queue.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/JsonToken.h"
#include "foundation/SetList.h"
#include "foundation/UnicodeString.h"
#include "import/SimpleNote.h"

namespace plx {

class Hypertext;
class Node;

class SimplenoteImporter {
public:
    // What an entry's step does.
    enum class Step { kNothing = 0, kDeleted = 1, kUpload = 2, kDownload = 3 };

    static constexpr char const* kContainerPath = "/Simplenote";
    static constexpr char const* kLocalCopySuffix = " (local copy)";
    static constexpr char const* kKeyAttributes =
        "SimplenoteKey;SimplenoteModified;SimplenoteSync;SimplenoteVersion;SimplenoteTags";
    // TimeDifference without a local note, and without a recorded service time.
    static constexpr long long kNoNote = -99999;
    static constexpr long long kNeverSynced = 99999;

    // The account and tags from the document's preferences (under the model lock).
    explicit SimplenoteImporter(Hypertext* document);
    virtual ~SimplenoteImporter();
    SimplenoteImporter(SimplenoteImporter const&) = delete;
    SimplenoteImporter& operator=(SimplenoteImporter const&) = delete;

    // Hypertext's deletion hook: a synced note the user deletes is queued for deletion on the
    // service and loses its key. Under the model lock; sends nothing itself, makes nothing.
    static void DeletionHook(Hypertext& document, Node* note);

    virtual void SetNetwork(std::shared_ptr<PlxInternet> network);
    // Logs in; true with a token.
    virtual bool Authorize();
    // Reads the index with SyncedTags().
    virtual bool GetIndex();
    virtual int32_t GetCount() const;
    // One entry step: the name of the note downloaded or uploaded, else "".
    virtual std::string Synchronize(int32_t position);
    virtual std::string DoSynchronize(int32_t position);
    virtual Step Disposition(int32_t position) const;
    // How much later the note was modified than the service's time recorded for it, in seconds.
    virtual long long TimeDifference(int32_t position) const;
    // Whether the note takes part: a child of the container whose tags meet the filter. Makes
    // nothing: a note without a container does not take part.
    virtual bool Imports(Node const* note) const;
    virtual Node* Download(int32_t position);
    virtual std::string Upload(int32_t position);
    virtual void UploadNewNotesIn(Node* container);
    virtual void CreateNote(Node* note);
    // Queues the note's deletion on the service (SimplenoteDeletions); nothing for a note
    // without a key.
    virtual void Delete(Node const* note);
    virtual void IsFinished(bool finished) { finished_.store(finished); }
    virtual bool IsFinished() const { return finished_.load(); }
    static UnicodeString MakeTitle(UnicodeString const& text);
    static std::string MakeTitle(std::string const& text);
    // The synced container, made when missing (under the model lock).
    virtual Node* Container() const;
    virtual Node* ExistingNoteFor(int32_t position) const;
    virtual bool Deleted(int32_t position) const;
    virtual bool IndexLists(Node const* note) const;
    virtual void SetTags(Node* note, JsonToken const& tags);
    virtual Node* FindChildWith(Node* parent, std::string const& attribute,
                                std::string const& value) const;
    virtual void FinishDownload(Node* note, int32_t position, JsonToken const& fetched);
    virtual SetList SyncedTags() const { return tags_; }

    SimpleNote& Client() { return *client_; }
    Hypertext* Document() const { return document_; }

private:
    // The container when it exists; null otherwise.
    Node* FindContainer() const;
    Node* Find(uint32_t id) const;

    Hypertext* document_;
    std::unique_ptr<SimpleNote> client_;
    std::atomic<bool> finished_{true};
    SetList tags_;
    std::string tagText_;
};

}  // namespace plx
