/*
 * Picks the path of the local socket where processes of one user meet, and checks who is at the
 * other end. Path() tries two folders in turn and puts each through IsPrivateFolder() before
 * naming a socket in it. PeerIsThisUser() is a separate test for a descriptor already connected.
 */
#include "app/HandOverSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace plx {

namespace {

// A socket's path must fit a local address, its terminating NUL included.
bool Fits(std::string const& path) { return path.size() < sizeof(sockaddr_un{}.sun_path); }

std::string SocketIn(std::string const& folder) {
    std::string const path = folder + "/" + HandOverSocket::kSocketName;
    // On Linux sun_path holds 108 bytes and "/plenthorn.socket" takes 17, so a folder of at most
    // 90 bytes fits. An empty result sends Path() on from the runtime folder to the temporary one.
    return Fits(path) ? path : std::string();
}

std::string Environment(char const* name) {
    char const* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

bool HandOverSocket::IsPrivateFolder(std::string const& folder) {
    struct stat info {};
    // lstat() describes a link itself, not its target, so a link fails S_ISDIR below.
    if (folder.empty() || ::lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string HandOverSocket::Path() {
    std::string const runtime = Environment("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime)) {
        if (std::string path = SocketIn(runtime); !path.empty()) return path;
    }
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";
    std::string const folder = (temporary / ("plenthorn-" + std::to_string(::getuid()))).string();
    // Made closed to others; one that was there already is used only if it is so.
    ::mkdir(folder.c_str(), S_IRWXU);
    // mkdir()'s result goes unread: if it left no folder, lstat() fails in here.
    if (!IsPrivateFolder(folder)) {
        platform::Log::Write(platform::Log::Level::Warning,
                             "No folder of this user's alone for handing files over: " + folder);
        return {};
    }
    return SocketIn(folder);
}

bool HandOverSocket::PeerIsThisUser(long long descriptor) {
    if (descriptor < 0) return false;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A failed or short answer must end here, since the zeroed uid would match a process running
    // as root.
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &length) != 0 ||
        length != sizeof credentials)
        return false;
    return credentials.uid == ::getuid();
}

}  // namespace plx
