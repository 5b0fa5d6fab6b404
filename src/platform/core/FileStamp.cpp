/*
 * Records what a file looked like when it was read or written and later decides whether the disk
 * still holds the same. Of builds the stamp from the bytes and identity its caller hands over.
 * Compare settles the question of links first, then goes from cheap checks to costly ones, reading
 * the bytes only when the size matches but the rest of the identity does not. Text and FromText
 * must agree on the order of the fields, and the hash must not vary between runs, because a stamp
 * read back is compared with freshly computed hashes.
 */
#include "platform/core/FileStamp.h"

#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/core/RegularFile.h"

namespace plx::platform {
namespace {

FileIdentity StampIdentityOf(struct stat const& info) {
    FileIdentity identity;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = static_cast<std::int64_t>(info.st_size);
    // Seconds are widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
    identity.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                          static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return identity;
}

// The path with every symbolic link resolved; empty when it cannot be.
std::string StampResolved(std::string const& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it has to be released
    // with free.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// Reads one number of the line and the blank after it.
template <class Number>
bool TakeStampNumber(std::string_view& text, Number& number) {
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end is checked before `*end` is read, since a string_view need not end in a null. From
    // "12 34" this takes 12 and leaves "34"; a number too large for its type fails.
    if (failure != std::errc() || end == text.data() + text.size() || *end != ' ') return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

}  // namespace

FileIdentity FileIdentity::Of(int fd) {
    struct stat info {};
    // On failure the identity is the default one, all zero.
    if (::fstat(fd, &info) != 0) return {};
    return StampIdentityOf(info);
}

std::uint64_t StableHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // Without the cast a signed char above 127 would be sign-extended, and the hash would
        // depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

FileStamp FileStamp::Of(std::string const& path, FileIdentity const& identity,
                        std::string_view bytes) {
    FileStamp stamp;
    stamp.known = true;
    stamp.identity = identity;
    stamp.hash = StableHash(bytes);
    struct stat info {};
    // The identity comes from the caller, but whether the path is a link is looked up here, so Of
    // belongs right after the read or write.
    stamp.throughLink = ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    stamp.file = stamp.throughLink ? StampResolved(path) : path;
    // A link that cannot be resolved any more is written over as if it were the file.
    if (stamp.file.empty()) {
        stamp.throughLink = false;
        stamp.file = path;
    }
    return stamp;
}

std::string FileStamp::Target(std::string const& path) const {
    return known && throughLink ? file : path;
}

FileStamp::Difference FileStamp::Compare(std::string const& path) const {
    struct stat info {};
    // Comes before the test for `known`, so a missing path is kGone even for an empty stamp.
    if (::lstat(path.c_str(), &info) != 0) return Difference::kGone;
    // A file never read nor written: nothing to compare with.
    if (!known) return Difference::kSame;
    bool const isLink = S_ISLNK(info.st_mode);
    // A link that leads nowhere resolves to an empty string, which never equals the stamped file,
    // so it is kLink too.
    if (isLink && (!throughLink || StampResolved(path) != file)) return Difference::kLink;
    // A plain file where the link used to be counts as changed, whatever its bytes.
    if (!isLink && throughLink) return Difference::kChanged;
    // The file itself, never through a link that has taken its place.
    if (::lstat(file.c_str(), &info) != 0) return Difference::kGone;
    if (S_ISLNK(info.st_mode)) return Difference::kLink;
    if (!S_ISREG(info.st_mode)) return Difference::kChanged;
    if (StampIdentityOf(info) == identity) return Difference::kSame;
    // Another size proves other bytes without reading: 100 stamped and 120 now is kChanged. A file
    // merely touched still has 100, so its hash decides.
    if (static_cast<std::int64_t>(info.st_size) != identity.size) return Difference::kChanged;
    FileRead const read = ReadRegularFile(file);
    // A file that cannot be read cannot be shown to be the same.
    if (!read.Ok()) return Difference::kChanged;
    return StableHash(read.bytes) == hash ? Difference::kSame : Difference::kChanged;
}

std::string FileStamp::Text() const {
    if (!known) return "-";
    // The path goes last because it may contain blanks: FromText takes everything after the fifth
    // number as the path.
    return std::string(throughLink ? "link " : "file ") + std::to_string(identity.device) + " " +
           std::to_string(identity.inode) + " " + std::to_string(identity.size) + " " +
           std::to_string(identity.modifiedNs) + " " + std::to_string(hash) + " " + file;
}

std::optional<FileStamp> FileStamp::FromText(std::string_view text) {
    FileStamp stamp;
    // "-" gives a valid stamp with nothing known, unlike nullopt, which means the text is
    // malformed.
    if (text == "-") return stamp;
    if (text.starts_with("link "))
        stamp.throughLink = true;
    else if (!text.starts_with("file "))
        return std::nullopt;
    // Both words take five characters with their blank.
    text.remove_prefix(5);
    // The || chain reads the numbers from left to right, each call removing its own from the text,
    // so the order must match Text.
    if (!TakeStampNumber(text, stamp.identity.device) ||
        !TakeStampNumber(text, stamp.identity.inode) ||
        !TakeStampNumber(text, stamp.identity.size) ||
        !TakeStampNumber(text, stamp.identity.modifiedNs) || !TakeStampNumber(text, stamp.hash) ||
        text.empty() || text.find('\n') != text.npos)
        return std::nullopt;
    stamp.known = true;
    stamp.file = std::string(text);
    return stamp;
}

}  // namespace plx::platform
