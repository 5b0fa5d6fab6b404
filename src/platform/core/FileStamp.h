#pragma once

// What a document's file was when this program last read or wrote it, so that a later save can
// tell whether another program (a sync client, an editor, someone replacing it by a symbolic
// link) has changed it since: the file itself (device and inode), its size, its modification
// time, a hash of its bytes, and whether the path was a symbolic link, with the file it led to.
//
// Compare answers kSame while the file on disk is the one stamped, or holds the same bytes (an
// editor that rewrites it unchanged changed nothing); kChanged when its bytes differ; kLink when
// the path has become a symbolic link that was not there (or leads somewhere else than it did);
// kGone when nothing is there any more. Only when the file's own identity, size or time differ
// are its bytes read to compare. A stamp of nothing known (a path given, never read nor
// written) has nothing to compare: kSame.
//
// A stamp writes itself as one line of text (Text, FromText) for the record kept beside a
// recovery copy.
//
// Thread safety: a value; Compare reads the disk and may run on any thread.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plx::platform {

// The identity and state of one open file, as fstat tells them.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // the modification time in nanoseconds since the epoch

    bool operator==(FileIdentity const&) const = default;
    static FileIdentity Of(int fd);
};

// A hash of bytes that stays the same from one run to the next (FNV-1a, 64 bits): it tells
// versions of a file apart, it is no defence against someone making two alike.
std::uint64_t StableHash(std::string_view bytes);

struct FileStamp {
    enum class Difference { kSame, kChanged, kLink, kGone };

    // Nothing known: the document has no file yet, or its file was not there.
    bool known = false;
    // The path was a symbolic link to `file`; otherwise `file` is the path itself.
    bool throughLink = false;
    std::string file;
    FileIdentity identity;
    std::uint64_t hash = 0;

    // The stamp of a path whose file was read or written just now, with these bytes and the
    // identity of the file they came from or went to.
    static FileStamp Of(std::string const& path, FileIdentity const& identity,
                        std::string_view bytes);
    // The file a write of the path goes to: the one the link led to when it was read, never one
    // a link leads to now; the path itself when nothing is known.
    std::string Target(std::string const& path) const;
    Difference Compare(std::string const& path) const;

    std::string Text() const;
    static std::optional<FileStamp> FromText(std::string_view text);
};

}  // namespace plx::platform
