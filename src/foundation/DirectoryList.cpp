/*
 * Lists one folder into the inherited file and folder lists, keeps its manifest apart as an
 * element tree, and turns the file names into menu items. Scan does the listing: the constructors
 * that are given a place settle path_ and the capacity before they call it, and it empties the old
 * state, walks the folder and hands a manifest to ReadManifest. A changed skipHiddenNames_ reaches
 * the lists only at the next Scan, though BuildMenu applies it at once.
 */
#include "foundation/DirectoryList.h"

#include "foundation/FileListFormat.h"
#include "platform/core/Log.h"
#include "platform/core/SMenu.h"

#include <filesystem>
#include <system_error>

namespace plx {
namespace {

namespace fs = std::filesystem;
using platform::Log;

constexpr char kManifestName[] = "manifest";
constexpr char kXMLExtension[] = "xml";

// The folder's path with the name appended as one more component.
std::string Joined(std::string const& folder, std::string const& name) {
    // Trailing slashes are trimmed but a lone "/" stays, so "/a//" with "b" gives "/a/b" and "/"
    // with "b" gives "/b".
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base.empty() || base.back() != '/') base += '/';
    return base + name;
}

}  // namespace

DirectoryList::DirectoryList() { SetCapacity(0); }

DirectoryList::DirectoryList(std::string const& path) : path_(path) {
    SetCapacity(0);
    Scan();
}

DirectoryList::DirectoryList(SFile const& file) : path_(file.UnixPath()) {
    SetCapacity(0);
    if (file.Exists() && !file.IsDirectory()) path_ = file.Parent().UnixPath();
    if (file.IsValid()) Scan();
}

DirectoryList::DirectoryList(DirectoryList const& other)
    : FileList(other),
      path_(other.path_),
      skipHiddenNames_(other.skipHiddenNames_),
      manifest_(other.manifest_) {}

DirectoryList& DirectoryList::operator=(DirectoryList const& other) {
    if (this == &other) return *this;
    FileList::operator=(other);
    path_ = other.path_;
    skipHiddenNames_ = other.skipHiddenNames_;
    manifest_ = other.manifest_;
    // allowXMLFiles_ is left alone, so the target keeps its own setting, whereas a
    // copy-constructed list starts with it off.
    return *this;
}

DirectoryList::~DirectoryList() = default;

bool DirectoryList::IsHiddenName(std::string const& name) {
    return !name.empty() && name.front() == '.';
}

void DirectoryList::Scan() {
    // Everything is listed afresh, so a second scan neither repeats the subfolders nor keeps a
    // manifest or folder that has gone.
    ClearFiles();
    ClearFolders();
    manifest_.reset();
    SFile folder(path_);
    if (path_.empty() || !folder.Exists()) return;

    std::error_code error;
    fs::directory_iterator it(folder.NSPath(), error);
    if (error) return;
    // This form of increment reports a failure through error instead of throwing, and ends the
    // walk; error still holds the cause after the loop, and the entries listed so far stay.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = it->path().filename().string();
        if (skipHiddenNames_ && IsHiddenName(name)) continue;
        std::string path = Joined(path_, name);
        SFile entry(path);
        // The lists were emptied and the file system names each entry once, so no entry needs
        // looking for (which would make a large folder slow to list).
        if (entry.Extension() != kXMLExtension)
            AppendNew(path);
        else if (entry.NameWithoutExtension() == kManifestName)
            ReadManifest(entry);
        else if (allowXMLFiles_)
            AppendNew(path);
    }
    if (error)
        Log::Write(Log::Level::Warning,
                   "DirectoryList: listing " + path_ + " stopped: " + error.message());
}

void DirectoryList::ReadManifest(SFile const& file) { ReadManifest(file.Read()); }

void DirectoryList::ReadManifest(std::string const& xml) {
    FileListFormat const* format = FileListFormat::Installed();
    if (!format) {
        // With no format to read by, the old manifest is dropped, so that it cannot be taken for
        // this text's.
        manifest_.reset();
        return;
    }
    FileListFormat::Tree tree = format->ReadTree(xml);
    if (!tree.complete)
        Log::Write(Log::Level::Warning, "DirectoryList: manifest of " + path_ + ": " + tree.error);
    manifest_ = std::move(tree.root);
}

void DirectoryList::BuildMenu(SMenu* menu, std::string const& current) {
    if (!menu) return;
    for (int i = 0; i < GetCount(); ++i) {
        std::string name = FileName(i);
        if (name.empty() || (skipHiddenNames_ && IsHiddenName(name))) continue;
        // Asked before Add, since afterwards the menu would hold the name in any case and each
        // item would count as repeated.
        bool repeated = menu->Has(name);
        menu->Add(name);
        int added = menu->GetCount() - 1;
        if (repeated)
            menu->Disable(added);
        else if (!current.empty() && name == current)
            menu->SetCurrentItem(added);
    }
}

}  // namespace plx
