#pragma once

// The open documents of the process, front to back, and the types they are opened as. A file's
// type is found by its extension (compared without regard to ASCII case), else by a probe of its
// first bytes; a folder is typed by its extension alone. Opening a file that is already open
// brings that document to the front instead of reading it again.
//
// The recent documents: every file opened (or noted by the interface, after Save As) goes to the
// front of the list, which keeps at most kRecentLimit paths, each once, in a file of the user's
// (RecentListPath, "Recent Documents" in the configuration folder unless set), replaced
// atomically. A path that would break the list's lines is not kept.
//
// Thread safety: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Document.h"

namespace plx::platform {

struct DocumentType {
    std::string name;
    std::vector<std::string> extensions;  // without the dot
    // Whether the first bytes of a file (at most kProbeBytes) look like this type; may be empty.
    std::function<bool(std::string const& head)> probe;
};

class DocumentController {
public:
    static constexpr std::size_t kProbeBytes = 4096;
    static constexpr std::size_t kRecentLimit = 10;
    static constexpr char const* kRecentFileName = "Recent Documents";
    using Factory = std::function<std::shared_ptr<Document>()>;
    // Called once the file was opened (or not): the document, or null with the reason.
    using Completion =
        std::function<void(std::shared_ptr<Document> const& document, std::string const& error)>;

    explicit DocumentController(Factory factory);
    ~DocumentController();
    DocumentController(DocumentController const&) = delete;
    DocumentController& operator=(DocumentController const&) = delete;

    // The controller that documents ask about the others (null when none is installed). The
    // installer keeps it alive while installed.
    static DocumentController* Shared();
    static void SetShared(DocumentController* controller);

    // The first type added is the type of new documents.
    void AddType(DocumentType type);
    // The type's name, or empty when no type fits.
    std::string TypeForPath(std::string const& path) const;

    std::shared_ptr<Document> NewDocument();
    void OpenDocument(std::string const& path, Completion const& completion);
    // Takes up a recovery copy left from an earlier run (Document::ReopenRecovered).
    std::shared_ptr<Document> ReopenRecovered(std::string const& copy, std::string* error);

    // --- Close questions. ---
    // Whether a document's close question waits for its answer (Document::IsAskingToClose).
    bool IsAskingToClose() const;
    // Told when a document's close question has been answered and its answer carried out:
    // whether the document goes (false after Cancel, or a save that did not happen).
    using CloseAnsweredHook = std::function<void(Document&, bool closes)>;
    void SetCloseAnswered(CloseAnsweredHook told) { closeAnswered_ = std::move(told); }
    void CloseAnswered(Document& document, bool closes) const {
        if (closeAnswered_) closeAnswered_(document, closes);
    }

    // Front to back.
    std::vector<std::shared_ptr<Document>> Documents() const { return documents_; }
    std::shared_ptr<Document> DocumentForPath(std::string const& path) const;
    void AddDocument(std::shared_ptr<Document> document);
    void RemoveDocument(Document const* document);
    void BringToFront(Document const* document);

    // --- Recent documents, newest first. ---
    std::vector<std::string> RecentDocuments() const;
    void NoteRecentDocument(std::string const& path);
    void ClearRecentDocuments();
    std::string RecentListPath() const;
    void SetRecentListPath(std::string path) { recentListPath_ = std::move(path); }

private:
    Factory factory_;
    std::vector<DocumentType> types_;
    std::vector<std::shared_ptr<Document>> documents_;
    std::string recentListPath_;
    CloseAnsweredHook closeAnswered_;
};

}  // namespace plx::platform
