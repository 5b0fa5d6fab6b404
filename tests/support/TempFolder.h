#pragma once

// A fresh folder for one test under the system's temporary folder ($TMPDIR, else /tmp), with a
// name no other test or run can hold; it goes, with everything in it, when the object goes.

#include <filesystem>
#include <string>
#include <vector>

namespace plx::test {

class TempFolder {
public:
    // `prefix` starts the folder's name, to tell whose folder a leftover one was; `under` is the
    // folder it is made in, the system's temporary folder when empty.
    explicit TempFolder(std::string const& prefix = "plx-test",
                        std::filesystem::path const& under = {});
    ~TempFolder();
    TempFolder(TempFolder const&) = delete;
    TempFolder& operator=(TempFolder const&) = delete;

    std::filesystem::path const& Root() const { return root_; }
    // The path of `relative` below the folder, made or not.
    std::string Path(std::string const& relative) const;
    // Writes a file below the folder, making its folders; answers its path.
    std::string Make(std::string const& relative, std::string const& contents = "x") const;
    // Makes a folder below the folder, with its parents; answers its path.
    std::string MakeFolder(std::string const& relative) const;
    // The names in a folder below the folder, in the order the file system lists them.
    std::vector<std::string> Listing(std::string const& relative) const;

private:
    std::filesystem::path root_;
};

// A folder whose files live in memory (/dev/shm) where the system has one, else the temporary
// folder: for tests whose files never need to reach a disk, so that flushing them costs nothing.
std::filesystem::path MemoryFolder();

}  // namespace plx::test
