/*
 * Names files by path text and works on them through the platform's file helpers. An SFile keeps
 * its path as given, tilde included; NSPath expands it when the disk is needed, and Examine asks
 * stat anew on each call, so answers follow the disk and nothing is cached. The static functions
 * build paths below the support, resource, configuration and temporary folders, testing a caller's
 * name with IsSafeName first. A refused name yields an object with noFile_ set, which reads
 * nothing and refuses to be created.
 */
#include "foundation/SFile.h"

#include "foundation/DirectoryList.h"
#include "foundation/Utf8.h"
#include "platform/core/Ascii.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace plx {
namespace {

namespace fs = std::filesystem;
using platform::Folders;
using platform::Log;

constexpr char kHelpBookFolder[] = "Plenthorn Help";

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// "~" or "~/…" is the user's home folder, "~name/…" that user's home folder; an unknown user
// leaves the path as it is.
std::string ExpandTilde(std::string const& path) {
    if (path.empty() || path.front() != '~') return path;
    size_t slash = path.find('/');
    // For "~me/x" slash is 4, so user is "me" taken from bytes 1 up to the slash, and rest is
    // "/x".
    std::string user = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash);
    if (user.empty()) return Folders::Home() + rest;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system states no limit, hence the fallback size. The strings in
    // entry point into this buffer, so it has to live until pw_dir has been copied into the
    // result.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir + rest;
    return path;
}

// The path made absolute against the current folder, with empty and "." components dropped and
// no trailing "/" (except for the root itself). ".." is kept: it is not ours to resolve.
std::string AbsoluteClean(std::string const& path) {
    std::string full = path;
    if (full.empty() || full.front() != '/') {
        std::error_code error;
        std::string here = fs::current_path(error).string();
        full = (error ? std::string("/") : here) + "/" + full;
    }
    std::string clean;
    size_t at = 0;
    // Walks the components between slashes: "/a//./b/" yields "", "a", "", ".", "b" and "", of
    // which "a" and "b" are kept, giving "/a/b". A path with nothing left is the root.
    while (at <= full.size()) {
        size_t end = full.find('/', at);
        if (end == std::string::npos) end = full.size();
        std::string_view part(full.data() + at, end - at);
        if (!part.empty() && part != ".") {
            clean += '/';
            clean += part;
        }
        at = end + 1;
    }
    return clean.empty() ? "/" : clean;
}

// The last component, trailing slashes set aside; "/" for the root.
std::string LastComponent(std::string const& path) {
    // For "a/b/" end is 2 and slash is 1, so the result is "b".
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? std::string() : std::string("/");
    size_t slash = path.rfind('/', end);
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, end + 1 - start);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A percent sign, question mark, number sign or space is not in the set and so gets escaped in
// URL; left bare, the first three would change how the URL is read.
bool IsUrlPathByte(char c) {
    return ascii::IsAlnum(c) ||
           std::string_view("-._~/!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

// Percent escapes decoded; nothing when an escape is malformed.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow: "%41" has them and gives 4 * 16 + 1 = 65, the letter A, while
        // "%4" is malformed.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = ascii::HexValue(text[i + 1]);
        int low = ascii::HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// What stat says of the file; nothing for no file, an empty path or a missing item.
std::optional<struct stat> Examine(SFile const& file) {
    struct stat info {};
    // stat follows links, so a link is judged by its target and one whose target is gone counts as
    // missing.
    std::string path = file.NSPath();
    if (file.IsNoFile() || path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return info;
}

SFile Refused(std::string const& name) {
    Log::Write(Log::Level::Warning, "SFile: refused a name that leaves its folder: " + name);
    // The conversion to a plain SFile copies noFile_ along with the path, so the result still
    // refuses reading and creating.
    return NotAFile();
}

// folder + name, unless the name would leave the folder.
SFile Inside(std::string const& folder, std::string const& name) {
    if (!SFile::IsSafeName(name)) return Refused(name);
    return SFile(folder + name);
}

std::string Support() { return Folders::Support(); }
std::string Resources() { return Folders::Resources(); }

}  // namespace

// ---- construction ----------------------------------------------------------------------------

SFile::SFile() = default;

SFile::SFile(std::string const& path) : path_(path), valid_(true) {}

// Here path_ holds a name to show, not a place on disk, which is why functions that touch the disk
// test noFile_ first.
SFile::SFile(NoFileName name) : path_(std::move(name.name)), noFile_(true) {}

SFile::SFile(SFile const& other) = default;

SFile::~SFile() = default;

SFile SFile::FromPathOrURL(std::string const& text) {
    std::string_view rest(text);
    bool url = false;
    for (std::string_view prefix : {"file://localhost", "file://"}) {
        if (rest.substr(0, prefix.size()) == prefix) {
            rest.remove_prefix(prefix.size());
            url = true;
            break;
        }
    }
    // Only a URL carries escapes: a plain path such as "/tmp/50% off.txt" names that file.
    std::optional<std::string> decoded = url ? PercentDecoded(rest) : std::string(rest);
    // An embedded zero byte would end the path early in the C calls that take it.
    if (!decoded || decoded->empty() || !utf8::IsValid(*decoded) ||
        decoded->find('\0') != std::string::npos)
        return SFile();
    std::string path = WithoutTrailingSlashes(AbsoluteClean(ExpandTilde(*decoded)));
    std::string home = WithoutTrailingSlashes(Folders::Home());
    if (home != "/" && (path == home || path.rfind(home + "/", 0) == 0))
        path = "~" + path.substr(home.size());
    return SFile(path);
}

SFile& SFile::operator=(SFile const& other) {
    path_ = other.path_;
    valid_ = other.valid_;
    noFile_ = other.noFile_;
    return *this;
}

bool SFile::operator==(SFile const& other) const {
    // Compares spelling, not the files themselves: "~/a" equals its expanded form and "/a/./b"
    // equals "/a/b", but a link and its target differ.
    return AbsoluteClean(NSPath()) == AbsoluteClean(other.NSPath());
}

// ---- names -----------------------------------------------------------------------------------

std::string SFile::NSPath() const { return ExpandTilde(path_); }

// The last dot decides, and the dot is not part of the result: "a.tar.gz" gives "gz", ".plx" gives
// "plx", and "a." gives an empty string like a name without a dot.
std::string SFile::Extension() const {
    std::string name = LastComponent(path_);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The counterpart of Extension: "a.tar.gz" gives "a.tar", and a name whose sole dot comes first
// gives an empty string.
std::string SFile::NameWithoutExtension() const {
    std::string name = Name();
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

int SFile::Error() const { return 0; }

bool SFile::IsValid() const { return valid_; }

std::string SFile::UnixPath() const { return path_; }

std::string SFile::URL() const {
    std::string path = AbsoluteClean(NSPath());
    // This asks the disk, so the URL of a folder ends with a slash only while that folder exists.
    // AbsoluteClean answers at least "/", so back() has a byte to look at.
    if (path.back() != '/' && IsDirectory()) path += '/';
    std::string url = "file://";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : path) {
        if (IsUrlPathByte(c)) {
            url += c;
        } else {
            // Without the unsigned cast a byte from 0x80 up could be negative and index outside
            // kHex. A space, 0x20, becomes "%20"; a UTF-8 character of two bytes becomes two
            // escapes.
            auto byte = static_cast<unsigned char>(c);
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

std::string SFile::NSDisplayName() const { return LastComponent(path_); }
std::string SFile::DisplayName() const { return NSDisplayName(); }
// For an object without a file the stored name is returned whole, slashes included.
std::string SFile::Name() const { return noFile_ ? path_ : DisplayName(); }
UnicodeString SFile::UnicodeName() const { return UnicodeString(DisplayName()); }

// Judged by the name alone and case-sensitive: "a.PLX" is not a document.
bool SFile::IsMyDocument() const { return Extension() == "plx"; }

// ---- reading and examining -------------------------------------------------------------------

std::string SFile::Read() const {
    std::optional<std::string> data = ReadData();
    // A file that could not be read and an empty file both give an empty string; callers that must
    // tell them apart use ReadData.
    if (!data) return std::string();
    if (utf8::IsValid(*data)) return *data;
    // The converted text can differ in length from the bytes on disk, so it does not serve as a
    // byte-exact copy.
    return UnicodeString(*data, false).UTF8();
}

std::optional<std::string> SFile::ReadData() const {
    std::string path = NSPath();
    if (noFile_ || path.empty()) return std::nullopt;
    platform::FileRead read = platform::ReadRegularFile(path);
    // Just this problem is logged; other failures, such as a missing file, show only in the empty
    // result.
    if (read.problem == platform::FileRead::Problem::kNotAFile)
        Log::Write(Log::Level::Warning, "SFile: did not read " + path + ": " + read.Reason());
    if (!read.Ok()) return std::nullopt;
    return std::move(read.bytes);
}

bool SFile::Exists() const { return Examine(*this).has_value(); }

bool SFile::IsDirectory() const {
    std::optional<struct stat> info = Examine(*this);
    return info && S_ISDIR(info->st_mode);
}

bool SFile::IsRegularFile() const {
    std::optional<struct stat> info = Examine(*this);
    return info && S_ISREG(info->st_mode);
}

std::int64_t SFile::FileSize() const {
    std::optional<struct stat> info = Examine(*this);
    // Zero stands for a missing file as well as an empty one.
    return info ? static_cast<std::int64_t>(info->st_size) : 0;
}

std::int64_t SFile::GetLength() const { return FileSize(); }

bool SFile::ReadOnly() const {
    // access fails for a missing file too, which would otherwise be reported as read-only.
    if (!Exists()) return false;
    return ::access(NSPath().c_str(), W_OK) != 0;
}

STime SFile::Modified() const {
    std::optional<struct stat> info = Examine(*this);
    if (!info) return STime::Never();
    // The nanoseconds become a fraction of a second: 1 s and 500000000 ns give 1.5.
    return STime::FromUnixEpoch(static_cast<double>(info->st_mtim.tv_sec) +
                                static_cast<double>(info->st_mtim.tv_nsec) / 1e9);
}

// ---- changing --------------------------------------------------------------------------------

bool SFile::Create(std::string const& contents) {
    // Checked before the path, because path_ may hold a display name that would otherwise be
    // written as a relative path.
    if (noFile_) {
        Log::Write(Log::Level::Error, "NotAFile: creating a file!");
        return false;
    }
    std::string target = NSPath();
    if (target.empty()) {
        Log::Write(Log::Level::Error, "SFile: cannot write a file without a path");
        return false;
    }
    // What a link points to is replaced, not the link.
    if (int failure = platform::WriteFileAtomically(target, contents)) {
        Log::Write(Log::Level::Error, "SFile: cannot write " + target + ": " + ErrorText(failure));
        return false;
    }
    return true;
}

bool SFile::CreateDirectory() {
    if (noFile_) {
        Log::Write(Log::Level::Error, "NotAFile: creating directory!");
        return false;
    }
    std::string path = NSPath();
    if (path.empty()) return false;
    std::error_code error;
    // Missing parents are made too. The return value is false for a folder that already exists, so
    // success is judged by looking at the disk afterwards.
    fs::create_directories(path, error);
    return IsDirectory();
}

bool SFile::Delete() {
    // remove_all reports no error for a missing path, so this test is what makes deleting nothing
    // a failure.
    if (!Exists()) return false;
    std::error_code error;
    // A folder goes with everything in it; when this fails part way, some of the contents may
    // already be gone.
    fs::remove_all(NSPath(), error);
    return !error;
}

// ---- neighbours ------------------------------------------------------------------------------

SFile SFile::Parent() const {
    if (noFile_) return *this;
    if (path_.empty()) return SFile();
    // The result is absolute even when path_ starts with a tilde or is relative.
    std::string path = AbsoluteClean(NSPath());
    size_t slash = path.rfind('/');
    // With the only slash in front, cutting there would leave an empty path: "/a" and "/" both
    // answer "/".
    return SFile(slash == 0 ? std::string("/") : path.substr(0, slash));
}

SFile SFile::Child(std::string const& name) const {
    if (!IsSafeName(name)) return Refused(name);
    if (!IsDirectory()) return NotAFile();
    // Built on path_, so a tilde survives in the child. The folder has to exist, the child need
    // not.
    return SFile(path_ + "/" + name);
}

bool SFile::IsSafeName(std::string const& name) {
    if (!name.empty() && name.front() == '/') return false;
    size_t at = 0;
    while (at <= name.size()) {
        size_t end = name.find('/', at);
        if (end == std::string::npos) end = name.size();
        // Whole components are compared: "a/../b" is refused at its second one, while "a..b"
        // passes. Subfolders such as "a/b" and the empty name pass as well.
        if (std::string_view(name).substr(at, end - at) == "..") return false;
        at = end + 1;
    }
    return true;
}

// ---- the application's folders ---------------------------------------------------------------

std::string SFile::ApplicationSupportPath() { return Support(); }

std::string SFile::ApplicationName() { return "Plenthorn"; }

// Only names the folder, whereas UserFolder also makes it.
SFile SFile::BackupFolder() { return SFile(Support() + "/backups/"); }

SFile SFile::UserFolder(std::string const& name) {
    if (!IsSafeName(name)) return Refused(name);
    // The trailing slash remains in the path, so callers that add "/" and a name get a double
    // slash, which the system and AbsoluteClean treat as one.
    SFile folder(Support() + "/" + name + "/");
    folder.CreateDirectory();  // a folder that cannot be made shows later, when it is used
    return folder;
}

SFile SFile::UserBadgeFolder() { return UserFolder("badges"); }
SFile SFile::UserFillFolder() { return UserFolder("fill"); }
SFile SFile::UserTemplateFolder() { return UserFolder("templates"); }
SFile SFile::FavoriteFilesFolder() { return UserFolder("favorites"); }
SFile SFile::UserColorSchemeFolder() { return UserFolder("color schemes"); }

SFile SFile::UserTemplateFile(std::string const& name) {
    if (!IsSafeName(name)) return Refused(name);
    // Asking for the path makes the templates folder as a side effect, even if no file is ever
    // written there.
    return SFile(UserTemplateFolder().UnixPath() + "/" + name);
}

SFile SFile::FavoriteFile(std::string const& name) {
    if (!IsSafeName(name)) return Refused(name);
    return SFile(FavoriteFilesFolder().UnixPath() + "/" + name);
}

SFile SFile::ConfigFile(std::string const& name) {
    if (!IsSafeName(name)) return Refused(name);
    // Looked for, never made: the support folders are the application delegate's to make.
    SFile user(Support() + "/config/" + name);
    // A user's file hides the built-in one of the same name. The built-in path is returned without
    // a check, so it may not exist.
    return user.Exists() ? user : BuiltInConfigFile(name);
}

// Unlike a NotAFile this is an ordinary SFile with valid_ set, whose path is meant to lead
// nowhere.
SFile SFile::NoFile() { return SFile(Support() + "/no such file/"); }

SFile SFile::BadgeFolder() { return SFile(Resources() + "/badges/"); }
SFile SFile::BadgeFolder(std::string const& name) { return Inside(Resources() + "/badges/", name); }
SFile SFile::FillFolder() { return SFile(Resources() + "/fill/"); }
SFile SFile::ColorSchemeFolder() { return SFile(Resources() + "/color schemes/"); }

SFile SFile::ColorSchemeFolder(std::string const& name) {
    return Inside(Resources() + "/color schemes/", name);
}

SFile SFile::BuiltInTemplateFile(std::string const& name) {
    return Inside(Resources() + "/templates/built-in/", name);
}

SFile SFile::StandardHTMLTemplateFile(std::string const& name) {
    return Inside(Resources() + "/templates/html/", name);
}

SFile SFile::StandardTextTemplateFile(std::string const& name) {
    return Inside(Resources() + "/templates/text/", name);
}

SFile SFile::BuiltInConfigFile(std::string const& name) {
    return Inside(Resources() + "/config/", name);
}

SFile SFile::DocFile(std::string const& name) { return Inside(Resources() + "/doc/", name); }

SFile SFile::HelpFolder(std::string const& name) {
    return Inside(Resources() + "/" + kHelpBookFolder + "/", name);
}

SFile SFile::ResourceFile(std::string const& name) { return Inside(Resources() + "/", name); }

SFile SFile::PreferenceFile(std::string const& name) {
    return Inside(Folders::Configuration() + "/", name);
}

// The name is used as given: equal names share one path, and nothing is created here.
SFile SFile::TempFile(std::string const& name) { return Inside(Folders::Temporary() + "/", name); }

SFile SFile::PNGBadge(std::string const& name) {
    if (!IsSafeName(name)) return Refused(name);
    std::string file = name + ".png";
    // The user's badges before the built-in ones, each folder before its subfolders.
    SFile candidate;
    // UserBadgeFolder makes its folder if needed, so even a lookup can write to disk.
    for (std::string const& folder : {UserBadgeFolder().UnixPath(), BadgeFolder().UnixPath()}) {
        candidate = SFile(folder + "/" + file);
        if (candidate.Exists()) return candidate;
        DirectoryList listing(folder);
        for (int i = 0; i < listing.GetDirectoryCount(); ++i) {
            candidate = SFile(listing.GetDirectoryPath(i) + "/" + file);
            if (candidate.Exists()) return candidate;
        }
    }
    // Nothing was found: this is the last path tried, below the built-in folder, so callers have
    // to test Exists themselves.
    return candidate;
}

SFile SFile::Fill(std::string const& name) {
    if (!IsSafeName(name)) return Refused(name);
    SFile user(UserFillFolder().UnixPath() + "/" + name + ".jpg");
    // The user's picture comes first; the built-in path is the fallback whether or not it exists.
    return user.Exists() ? user : SFile(FillFolder().UnixPath() + "/" + name + ".jpg");
}

// ---- NotAFile --------------------------------------------------------------------------------

NotAFile::NotAFile() : SFile(NoFileName{}) {}

NotAFile::NotAFile(std::string const& name) : SFile(NoFileName{name}) {}

NotAFile::NotAFile(NotAFile const& other) : SFile(other) {}

// Assigning through either operator changes nothing, so a NotAFile cannot take on a real path this
// way.
SFile& NotAFile::operator=(SFile const&) { return *this; }
NotAFile& NotAFile::operator=(NotAFile const&) { return *this; }

// Gives the stored name, as there is no real path.
std::string NotAFile::FullPath() const { return UnixPath(); }

}  // namespace plx
