/*
 * Checks where the hand-over socket is placed and how the user at its other end is recognised.
 * Each case lays out folders in a temporary place, points XDG_RUNTIME_DIR and TMPDIR at them and
 * compares the resulting path. A private runtime folder is taken first, then a folder of the
 * user's own under TMPDIR, and if that one is unfit the path is empty.
 */
#include "app/HandOverSocket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/CaseName.h"
#include "support/Environment.h"
#include "support/TempFolder.h"

namespace plx::test {
namespace {

// Every state but kPrivate sends the choice on to the temporary folder.
enum class Runtime { kUnset, kPrivate, kOpenToOthers, kAFile, kALink, kTooLong };
// States of the user's own folder under TMPDIR. A missing one gets created, but an existing one
// must be a real directory that belongs to this user and is closed to others.
enum class Temporary { kMissing, kPrivate, kOpenToOthers, kALink, kAnotherUsers };
enum class Place { kRuntime, kTemporary, kNone };

struct SocketCase {
    char const* label;
    Runtime runtime;
    Temporary temporary;
    Place place;
};

class HandOverSocketTest : public ::testing::TestWithParam<SocketCase> {
protected:
    // chmod sets the mode after creation because the umask cuts down a mode given to mkdir: 0777
    // under a umask of 022 would become 0755.
    std::string Folder(std::string const& relative, mode_t mode) {
        std::string const path = temp.MakeFolder(relative);
        ::chmod(path.c_str(), mode);
        return path;
    }

    TempFolder temp{"plx-handover"};
    Environment environment;
};

TEST_P(HandOverSocketTest, TheSocketLiesInAFolderOnlyThisUserReaches) {
    SocketCase const& c = GetParam();
    if (c.temporary == Temporary::kAnotherUsers && ::getuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    std::string runtime;
    switch (c.runtime) {
        case Runtime::kUnset:
            break;
        case Runtime::kPrivate:
            runtime = Folder("run", 0700);
            break;
        case Runtime::kOpenToOthers:
            runtime = Folder("run", 0777);
            break;
        case Runtime::kAFile:
            runtime = temp.Make("run");
            break;
        case Runtime::kALink:
            // The link's target is private, so the link alone rules this folder out.
            std::filesystem::create_directory_symlink(Folder("real", 0700), temp.Path("run"));
            runtime = temp.Path("run");
            break;
        case Runtime::kTooLong:
            // A Unix socket address has room for about a hundred bytes of path, 108 on Linux, so a
            // folder name of 120 characters is too long by itself.
            runtime = Folder(std::string(120, 'r'), 0700);
            break;
    }
    environment.Set("XDG_RUNTIME_DIR", runtime.empty() ? nullptr : runtime.c_str());
    std::string const tmp = Folder("tmp", 0777);
    environment.Set("TMPDIR", tmp.c_str());
    // The user id keeps users apart in a shared folder: user 1000 gets plenthorn-1000.
    std::string const own = tmp + "/plenthorn-" + std::to_string(::getuid());
    switch (c.temporary) {
        case Temporary::kMissing:
            break;
        case Temporary::kPrivate:
            Folder("tmp/plenthorn-" + std::to_string(::getuid()), 0700);
            break;
        case Temporary::kOpenToOthers:
            Folder("tmp/plenthorn-" + std::to_string(::getuid()), 0777);
            break;
        case Temporary::kALink:
            std::filesystem::create_directory_symlink(Folder("elsewhere", 0700), own);
            break;
        case Temporary::kAnotherUsers:
            // The mode is 0700 as in the private case, so only the owner differs.
            ASSERT_EQ(::chown(Folder("tmp/plenthorn-" + std::to_string(::getuid()), 0700).c_str(),
                              12345, 12345),
                      0);
            break;
    }

    std::string const path = HandOverSocket::Path();
    switch (c.place) {
        case Place::kRuntime:
            EXPECT_EQ(path, runtime + "/plenthorn.socket");
            break;
        case Place::kTemporary: {
            EXPECT_EQ(path, own + "/plenthorn.socket");
            struct stat info {};
            // lstat does not follow links, so the check below holds only for a real directory. In
            // the missing case Path() has just made it.
            ASSERT_EQ(::lstat(own.c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u) << "closed to everyone else";
            break;
        }
        case Place::kNone:
            EXPECT_EQ(path, "");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HandOverSocketTest,
    ::testing::Values(
        SocketCase{"TheRuntimeFolder", Runtime::kPrivate, Temporary::kMissing, Place::kRuntime},
        // Without a runtime folder the socket went into the shared temporary folder itself.
        SocketCase{"NoRuntimeFolder", Runtime::kUnset, Temporary::kMissing, Place::kTemporary},
        SocketCase{"AnOwnFolderAlready", Runtime::kUnset, Temporary::kPrivate, Place::kTemporary},
        SocketCase{"ARuntimeFolderOthersReach", Runtime::kOpenToOthers, Temporary::kMissing,
                   Place::kTemporary},
        SocketCase{"ARuntimeFile", Runtime::kAFile, Temporary::kMissing, Place::kTemporary},
        SocketCase{"ARuntimeLink", Runtime::kALink, Temporary::kMissing, Place::kTemporary},
        SocketCase{"ARuntimeFolderTooDeep", Runtime::kTooLong, Temporary::kMissing,
                   Place::kTemporary},
        SocketCase{"AFolderOthersReach", Runtime::kUnset, Temporary::kOpenToOthers, Place::kNone},
        SocketCase{"AFolderThatIsALink", Runtime::kUnset, Temporary::kALink, Place::kNone},
        SocketCase{"AnotherUsersFolder", Runtime::kUnset, Temporary::kAnotherUsers, Place::kNone}),
    CaseName());

TEST(HandOverPeer, AConnectedSocketOfThisProcessIsThisUser) {
    int ends[2] = {-1, -1};
    // socketpair joins two ends within this process, so the peer is the test's own user and no
    // listener is needed.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    EXPECT_TRUE(HandOverSocket::PeerIsThisUser(ends[0]));
    ::close(ends[0]);
    ::close(ends[1]);
    // A descriptor that cannot be asked about its peer counts as not this user.
    EXPECT_FALSE(HandOverSocket::PeerIsThisUser(-1));
}

}  // namespace
}  // namespace plx::test
