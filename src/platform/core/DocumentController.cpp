/*
 * Keeps the open documents in front-to-back order, picks a type for a path, and stores the recent
 * paths in a text file, one per line. Opening first looks for a document already open on the same
 * file; otherwise it finds a type, has the factory make a document and lets that read the file,
 * and only a document that read successfully joins the list. Types are tried in the order they
 * were added, so that order decides between two that fit. The recent list is not held in memory:
 * asking for it reads the file again, and noting a path rewrites it whole.
 */
#include "platform/core/DocumentController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Ascii.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Document.h"
#include "platform/core/Folders.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"
#include "platform/core/RegularFile.h"

namespace plx::platform {
namespace {

namespace fs = std::filesystem;

// Not owned: the installer keeps the controller alive, and the destructor clears the pointer if it
// still names the dying one.
DocumentController* gShared = nullptr;

// The lower-case text after the last dot: "/a/Song.PLX" gives "plx", "x.tar.gz" gives "gz". Empty
// without a dot, or when the only dot leads the name, as in ".profile".
std::string Extension(std::string const& path) {
    std::string name = fs::path(path).filename().string();
    // A path ending in a slash has an empty last part, so "/a/Song.plx/" takes its name from the
    // parent path and still gives "plx".
    if (name.empty()) name = fs::path(path).parent_path().filename().string();
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return ascii::ToLower(name.substr(dot + 1));
}

std::string Head(std::string const& path) {
    return ReadRegularFile(path, DocumentController::kProbeBytes).bytes;
}

// Paths compared as the file system names them, so "a/../b.plx" and "b.plx" meet.
std::string Canonical(std::string const& path) {
    std::error_code error;
    // The weak form also accepts a path whose last parts do not exist yet. On an error the path is
    // compared as it was given.
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

DocumentController::DocumentController(Factory factory) : factory_(std::move(factory)) {}

DocumentController::~DocumentController() {
    // Another controller may have been installed since, and that one has to stay.
    if (gShared == this) gShared = nullptr;
}

DocumentController* DocumentController::Shared() { return gShared; }

void DocumentController::SetShared(DocumentController* controller) { gShared = controller; }

void DocumentController::AddType(DocumentType type) { types_.push_back(std::move(type)); }

std::string DocumentController::TypeForPath(std::string const& path) const {
    std::string const extension = Extension(path);
    // The extensions of all types are tried before any probe, so a later type with a matching
    // extension wins over an earlier one whose probe would fit.
    for (DocumentType const& type : types_)
        for (std::string const& known : type.extensions)
            if (!extension.empty() && ascii::ToLower(known) == extension) return type.name;
    std::error_code error;
    if (fs::is_directory(path, error)) return {};
    std::string const head = Head(path);
    // An empty or unreadable head says nothing about the type, so probes are never called with an
    // empty string.
    if (head.empty()) return {};
    for (DocumentType const& type : types_)
        if (type.probe && type.probe(head)) return type.name;
    return {};
}

std::shared_ptr<Document> DocumentController::NewDocument() {
    AssertMainThread();
    std::shared_ptr<Document> document = factory_();
    if (!document) return nullptr;
    if (!types_.empty()) document->SetFileType(types_.front().name);
    AddDocument(document);
    return document;
}

void DocumentController::OpenDocument(std::string const& path, Completion const& completion) {
    AssertMainThread();
    // Asked before the type is looked up, so a file that is already open is found even when no
    // type fits its path.
    if (std::shared_ptr<Document> open = DocumentForPath(path)) {
        BringToFront(open.get());
        // Notes the document's own path, not the one passed in, so another spelling of the same
        // file adds no second entry.
        NoteRecentDocument(open->FilePath());
        if (completion) completion(open, {});
        return;
    }
    std::string const type = TypeForPath(path);
    std::string error;
    std::shared_ptr<Document> document;
    if (type.empty()) {
        error = MessageName::Quoted(fs::path(path).filename().string()) +
                " could not be opened: its kind of file is not one this program reads.";
    } else if ((document = factory_())) {
        if (document->ReadFromPath(path, type, &error)) {
            AddDocument(document);
            // Reading may leave the document untitled, and then there is no path to note.
            if (!document->IsUntitled()) NoteRecentDocument(document->FilePath());
        } else
            document.reset();
    } else {
        error = "No document could be made.";
    }
    // Runs before OpenDocument returns, after the list is updated, so the callback already finds
    // the new document in front.
    if (completion) completion(document, error);
}

std::shared_ptr<Document> DocumentController::ReopenRecovered(std::string const& copy,
                                                              std::string* error) {
    AssertMainThread();
    std::string type = TypeForPath(copy);
    // A copy whose name and first bytes tell nothing is taken up as the first type, the same one
    // new documents get.
    if (type.empty() && !types_.empty()) type = types_.front().name;
    std::shared_ptr<Document> document = factory_();
    if (!document || !document->ReopenRecovered(copy, type, error)) return nullptr;
    AddDocument(document);
    return document;
}

bool DocumentController::IsAskingToClose() const {
    return std::any_of(
        documents_.begin(), documents_.end(),
        [](std::shared_ptr<Document> const& each) { return each->IsAskingToClose(); });
}

std::shared_ptr<Document> DocumentController::DocumentForPath(std::string const& path) const {
    std::string const wanted = Canonical(path);
    for (std::shared_ptr<Document> const& document : documents_) {
        std::string const own = document->FilePath();
        // Untitled documents are skipped, so an empty path never matches one.
        if (!own.empty() && Canonical(own) == wanted) return document;
    }
    return nullptr;
}

void DocumentController::AddDocument(std::shared_ptr<Document> document) {
    if (!document) return;
    // Adding a document twice moves it to the front instead of listing it twice. The by-value
    // parameter keeps it alive while the list lets go of it.
    RemoveDocument(document.get());
    documents_.insert(documents_.begin(), std::move(document));
}

void DocumentController::RemoveDocument(Document const* document) {
    documents_.erase(std::remove_if(documents_.begin(), documents_.end(),
                                    [document](auto const& d) { return d.get() == document; }),
                     documents_.end());
}

void DocumentController::BringToFront(Document const* document) {
    auto found = std::find_if(documents_.begin(), documents_.end(),
                              [document](auto const& d) { return d.get() == document; });
    if (found == documents_.end()) return;
    // This copy holds the document while it is out of the list; after the erase `found` is no
    // longer valid.
    std::shared_ptr<Document> front = *found;
    documents_.erase(found);
    documents_.insert(documents_.begin(), std::move(front));
}

std::string DocumentController::RecentListPath() const {
    return recentListPath_.empty() ? Folders::Configuration() + "/" + kRecentFileName
                                   : recentListPath_;
}

std::vector<std::string> DocumentController::RecentDocuments() const {
    std::vector<std::string> recent;
    std::ifstream in(RecentListPath(), std::ios::binary);
    std::string line;
    // Empty and repeated lines do not count towards the limit. A file that cannot be opened gives
    // an empty list.
    while (recent.size() < kRecentLimit && std::getline(in, line))
        if (!line.empty() && std::find(recent.begin(), recent.end(), line) == recent.end())
            recent.push_back(line);
    return recent;
}

void DocumentController::NoteRecentDocument(std::string const& path) {
    AssertMainThread();
    // The file holds one path per line, so a path with a line break would come back as two
    // entries.
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
    std::vector<std::string> recent = RecentDocuments();
    // Removing before inserting keeps each path once. With ten entries, noting a listed path
    // leaves ten, while a new one makes eleven and the resize drops the oldest.
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentLimit) recent.resize(kRecentLimit);
    std::string text;
    for (std::string const& each : recent) text += each + "\n";
    std::string const list = RecentListPath();
    std::error_code ignored;
    fs::create_directories(fs::path(list).parent_path(), ignored);
    // The list is a convenience: a failed write leaves the old one, and opening goes on.
    WriteFileAtomically(list, text);
}

void DocumentController::ClearRecentDocuments() {
    AssertMainThread();
    // The file is emptied, not deleted, and reads back as an empty list.
    WriteFileAtomically(RecentListPath(), std::string());
}

}  // namespace plx::platform
