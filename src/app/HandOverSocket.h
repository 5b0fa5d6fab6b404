#pragma once

// Where a second process meets the running one to hand its files and URLs over, and who may.
//
// The socket lies in a folder only this user can reach: the session's runtime folder
// ($XDG_RUNTIME_DIR) when it is this user's own and closed to everyone else, else a folder
// "plenthorn-<uid>" made for it in the temporary folder with no access for others. A folder of
// that name that is not this user's, lets others in, or is a symbolic link is not used, nor is one
// whose socket path would be too long for a local socket: then there is no socket, and each process
// runs on its own. Both ends also check that the process at the other end runs as this user (its
// credentials from the kernel), so a socket someone else holds is never talked to.

#include <cstddef>
#include <string>

namespace plx {

class HandOverSocket {
public:
    static constexpr char const* kSocketName = "plenthorn.socket";

    // The socket's path, its folder made when missing; empty when no private folder can be had.
    static std::string Path();
    // The folder is a folder (not a link to one), this user's, and closed to everyone else.
    static bool IsPrivateFolder(std::string const& folder);
    // The process at the other end of the connected local socket runs as this user.
    static bool PeerIsThisUser(long long descriptor);
};

}  // namespace plx
