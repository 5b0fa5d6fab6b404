/*
 * Keeps files and folders in two ordered vectors and sorts additions between them by what the disk
 * holds. Adding a path removes an equal entry, then PutExisting checks that something is there and
 * picks the vector; files go on to PutFile, where the limit is applied. Adding a folder and a name
 * goes straight to PutFile without that check. The XML methods work only through an installed
 * FileListFormat.
 */
#include "foundation/FileList.h"

#include "foundation/FileListFormat.h"
#include "platform/core/Log.h"
#include "platform/core/SMenu.h"

#include <algorithm>

namespace plx {
namespace {

using platform::Log;

// Removes the first entry equal to the path; answers whether there was one.
bool RemoveFirst(std::vector<std::string>& list, std::string const& path) {
    // Only one entry goes per call; additions by folder and name can leave equal entries, and the
    // later ones stay.
    auto found = std::find(list.begin(), list.end(), path);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void Put(std::vector<std::string>& list, std::string const& path, bool append) {
    if (append)
        list.push_back(path);
    else
        list.insert(list.begin(), path);
}

std::string AfterLastSlash(std::string const& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Entry(std::vector<std::string> const& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : std::string();
}

// The text before the last occurrence of the ending, or the whole text when it has none.
void CutAtLast(std::string& text, std::string_view ending) {
    // Whatever follows the ending goes too, so "notes.plx copy" cut at ".plx" becomes "notes".
    size_t at = text.rfind(ending);
    if (at != std::string::npos) text.erase(at);
}

}  // namespace

FileList::FileList() = default;
FileList::FileList(FileList const& other) = default;
FileList& FileList::operator=(FileList const& other) = default;
FileList::~FileList() = default;

// ---- adding ----------------------------------------------------------------------------------

void FileList::Add(std::string const& path, bool append) {
    if (path.empty()) return;
    // A folder is moved like a file, so listing the same folder again does not repeat it.
    RemoveFirst(files_, path);
    // Both vectors are searched because a path listed as a file may since have become a folder, or
    // the other way round.
    RemoveFirst(folders_, path);
    PutExisting(path, append);
}

void FileList::AppendNew(std::string const& path) {
    // No equal entry is looked for here, so a path that is already listed would appear twice.
    if (!path.empty()) PutExisting(path, true);
}

void FileList::PutExisting(std::string const& path, bool append) {
    SFile file(path);
    // Add has already taken out the old entry by now, so returning here is what drops a path that
    // has vanished.
    if (!file.Exists()) return;
    if (file.IsDirectory())
        Put(folders_, path, append);
    else
        PutFile(path, append);
}

void FileList::Add(SFile const& folder, std::string const& name, bool append) {
    // An invalid folder has an empty path, which would root the name at "/".
    if (!folder.IsValid() || folder.UnixPath().empty() || !SFile::IsSafeName(name)) {
        Log::Write(Log::Level::Warning, "FileList: refused a name that leaves its folder: " + name);
        return;
    }
    // The joined path passes through SFile so that the entry is stored in the form SFile gives it.
    PutFile(SFile(folder.UnixPath() + "/" + name).UnixPath(), append);
}

void FileList::Add(SFile const& file, bool append) { Add(file.UnixPath(), append); }

void FileList::Add(FileList const& other) {
    // With a limit of 2, adding existing files a, b and c to a list holding only x gives c, b:
    // each insertion at the front pushes out the last entry.
    for (std::string const& path : other.files_) {
        SFile file(path);
        if (!Has(file)) Add(file, false);
    }
}

void FileList::Insert(std::string const& path) { Add(path, false); }

void FileList::Insert(SFile const& folder, std::string const& name) { Add(folder, name, false); }

void FileList::Insert(SFile const& file) { Add(file, false); }

void FileList::PutFile(std::string const& path, bool append) {
    Put(files_, path, append);
    // Drop from the end away from the newcomer: the oldest when appending, the last when inserting.
    while (capacity_ > 0 && int(files_.size()) > capacity_) {
        // With a limit of 3 and a, b, c listed, appending d drops a, while inserting d at the
        // front drops c. The loop can remove several at once: after the limit falls from 12 to 5,
        // one addition to a full list removes 8.
        if (append)
            files_.erase(files_.begin());
        else
            files_.pop_back();
    }
}

// ---- reading ---------------------------------------------------------------------------------

int FileList::GetCount() const { return int(files_.size()); }

int FileList::GetDirectoryCount() const { return int(folders_.size()); }

std::string FileList::Get(int i) const { return Entry(files_, i); }

std::string FileList::GetDirectoryPath(int i) const { return Entry(folders_, i); }

bool FileList::empty() const { return files_.empty(); }

std::string FileList::ShortName(int i) const { return GetFile(i).NameWithoutExtension(); }

std::string FileList::Extension(int i) const { return GetFile(i).Extension(); }

std::string FileList::FileName(int i) const { return AfterLastSlash(Get(i)); }

std::string FileList::DirectoryName(int i) const { return AfterLastSlash(GetDirectoryPath(i)); }

SFile FileList::GetFile(int i) const { return SFile(Get(i)); }

SFile FileList::GetDirectory(int i) const {
    // The range is checked here because GetDirectoryPath would answer "" and the caller would get
    // a file made from an empty path instead of NoFile().
    if (i < 0 || i >= GetDirectoryCount()) return SFile::NoFile();
    return SFile(folders_[size_t(i)]);
}

bool FileList::HasShortName(std::string const& name) const {
    for (int i = 0; i < GetCount(); ++i)
        if (ShortName(i) == name) return true;
    return false;
}

bool FileList::Has(std::string const& path) const {
    // Only last components are compared, so "/a/x.txt" counts as present when "/b/x.txt" is
    // listed.
    std::string name = SFile(path).Name();
    for (int i = 0; i < GetCount(); ++i)
        if (FileName(i) == name) return true;
    return false;
}

bool FileList::Has(SFile const& file) const {
    for (std::string const& path : files_)
        if (SFile(path) == file) return true;
    return false;
}

// ---- changing --------------------------------------------------------------------------------

void FileList::BuildMenu(SMenu* menu, std::string const& /*current*/) {
    if (!menu) return;
    for (int i = 0; i < GetCount(); ++i) {
        std::string text = ShortName(i);
        std::replace(text.begin(), text.end(), '/', ' ');
        // The cuts run one after the other, so a short name of "letter.vosk.plx" loses both
        // endings and shows as "letter".
        CutAtLast(text, ".plx");
        CutAtLast(text, ".vosk");
        menu->Add(text, -1);
    }
}

void FileList::Update(int /*what*/) {}

void FileList::SetCapacity(int capacity) { capacity_ = capacity; }

int FileList::GetCapacity() const { return capacity_; }

void FileList::Reverse() { std::reverse(files_.begin(), files_.end()); }

void FileList::OnlyWith(std::string const& extension) {
    // The search would find an empty text in every path and keep them all, so returning early only
    // saves the scan.
    if (extension.empty()) return;
    std::erase_if(
        files_, [&](std::string const& path) { return path.find(extension) == std::string::npos; });
}

// ---- the "files" element ---------------------------------------------------------------------

std::string FileList::ToXML() const {
    FileListFormat const* format = FileListFormat::Installed();
    if (!format) return {};
    std::vector<std::string> paths;
    paths.reserve(files_.size());
    for (std::string const& path : files_)
        if (!path.empty()) paths.push_back(path);
    return format->WriteFiles(paths);
}

void FileList::FromXML(std::string const& xml) {
    // The files are emptied before the format is looked up, so without an installed format the
    // list ends up empty rather than unchanged.
    files_.clear();
    FileListFormat const* format = FileListFormat::Installed();
    if (!format) return;
    // Skipping listed files keeps the first position of a repeated path, where Add would move it
    // to the end. Appending under the limit keeps the last paths: 15 distinct existing files read
    // with a limit of 12 lose the first 3.
    for (std::string const& path : format->ReadFiles(xml))
        if (!Has(SFile(path))) Add(path, true);
}

}  // namespace plx
