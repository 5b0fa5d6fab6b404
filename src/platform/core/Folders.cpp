/*
 * Works out folder paths from environment variables with fallbacks, and creates the user's data
 * and settings folders on the way. Nothing is cached: a call reads the environment again, and the
 * desktop lookup may also read user-dirs.dirs. The helpers treat an unset variable and an empty
 * one alike and cut trailing slashes, so that paths can be joined with a plain "/".
 */
#include "platform/core/Folders.h"

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace plx::platform {
namespace {

namespace fs = std::filesystem;

std::string Environment(char const* name) {
    char const* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The size test keeps the root: "/" stays "/", while "/data//" becomes "/data".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The override, else the XDG base folder + "/Plenthorn", else home + the fallback.
std::string UserFolder(char const* overrideName, char const* xdgName, char const* fallback) {
    // The override is used as it stands, with no "/Plenthorn" added and no test for an absolute
    // path.
    std::string path = Environment(overrideName);
    if (path.empty()) {
        std::string base = Environment(xdgName);
        if (base.empty() || base.front() != '/') base = Folders::Home() + fallback;
        path = WithoutTrailingSlashes(base) + "/Plenthorn";
    }
    path = WithoutTrailingSlashes(path);
    Folders::Create(path);
    return path;
}

std::string ExecutableFolder() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Without a readable link the working directory stands in for the program's folder.
    if (error) return ".";
    return program.parent_path().string();
}

// The desktop folder that user-dirs.dirs names: a quoted absolute path or "$HOME/..."; empty when
// the file has no usable line.
std::string DesktopFromUserDirs(std::string const& home) {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::istringstream file(
        ReadRegularFile(WithoutTrailingSlashes(config) + "/user-dirs.dirs").bytes);
    std::string const key = "XDG_DESKTOP_DIR=";
    std::string line;
    std::string found;
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // At least two characters, or a lone quote would pass as both the opening and the closing
        // one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::string const homeWord = "$HOME";
        // "$HOME" counts only as a whole word: "$HOME/Desk" is expanded, while "$HOMEWORK" is not
        // and then fails the test for a leading "/".
        if (value.compare(0, homeWord.size(), homeWord) == 0 &&
            (value.size() == homeWord.size() || value[homeWord.size()] == '/'))
            value = home + value.substr(homeWord.size());
        // The last line that names a usable folder wins, as with a shell reading the file.
        if (!value.empty() && value.front() == '/') found = value;
    }
    return found;
}

}  // namespace

std::string Folders::Desktop() {
    std::string path = Environment("XDG_DESKTOP_DIR");
    if (path.empty() || path.front() != '/') path = DesktopFromUserDirs(Home());
    if (path.empty()) path = Home() + "/Desktop";
    return WithoutTrailingSlashes(path);
}

std::string Folders::Home() {
    std::string home = Environment("HOME");
    if (!home.empty()) return WithoutTrailingSlashes(home);
    // sysconf answers -1 when the system sets no limit; 16384 bytes are used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so found is tested too. pw_dir points
    // into buffer and must be copied before that goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0')
        return WithoutTrailingSlashes(found->pw_dir);
    return "/";
}

std::string Folders::Support() {
    return UserFolder("PLENTHORN_SUPPORT_DIR", "XDG_DATA_HOME", "/.local/share");
}

std::string Folders::Configuration() {
    return UserFolder("PLENTHORN_CONFIG_DIR", "XDG_CONFIG_HOME", "/.config");
}

std::string Folders::Resources() {
    std::string path = Environment("PLENTHORN_RESOURCES_DIR");
    if (path.empty()) {
        // Normalising is purely textual: "/opt/bin/../share/plenthorn" becomes
        // "/opt/share/plenthorn" without touching the disk.
        fs::path installed = fs::path(ExecutableFolder()) / ".." / "share" / "plenthorn";
        path = installed.lexically_normal().string();
    }
    return WithoutTrailingSlashes(path);
}

std::string Folders::Temporary() {
    std::string path = Environment("TMPDIR");
    if (path.empty() || path.front() != '/') path = "/tmp";
    return WithoutTrailingSlashes(path);
}

bool Folders::Create(std::string const& path) {
    if (path.empty()) return false;
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    fs::create_directories(path, error);
    // What is on the disk decides, not the error: a folder that another process made meanwhile
    // counts as success.
    if (fs::is_directory(path, error)) return true;
    Log::Write(Log::Level::Error, "Folders: cannot create the folder " + path);
    return false;
}

}  // namespace plx::platform
