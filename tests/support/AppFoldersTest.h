#pragma once

// A fixture that moves every folder the application looks in (home, support, configuration,
// resources, temporary) under a fresh temporary folder for one test, and puts the environment
// back afterwards. Support and configuration are left for the program to create.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plx::test {

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "plx-folders-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Set("HOME", Path("home"));
        Set("PLENTHORN_SUPPORT_DIR", Path("support"));
        Set("PLENTHORN_CONFIG_DIR", Path("config"));
        Set("PLENTHORN_RESOURCES_DIR", Path("resources"));
        Set("TMPDIR", Path("tmp"));
        fs::create_directories(Path("home"));
        fs::create_directories(Path("resources"));
        fs::create_directories(Path("tmp"));
    }
    void TearDown() override {
        for (auto const& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Sets an environment variable for this test only.
    void Set(std::string const& name, std::string const& value) {
        char const* old = getenv(name.c_str());
        saved_.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::string Path(std::string const& relative) const { return (root_ / relative).string(); }
    // Writes a file below the root, making its folders; answers its path.
    std::string Make(std::string const& relative, std::string const& contents = "x") const {
        std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }
    // Makes a folder below the root, with its parents; answers its path.
    std::string MakeFolder(std::string const& relative) const {
        std::filesystem::create_directories(root_ / relative);
        return Path(relative);
    }
    // The names in a folder below the root, in the order the file system lists them.
    std::vector<std::string> Listing(std::string const& relative) const {
        std::vector<std::string> names;
        for (auto const& entry : std::filesystem::directory_iterator(root_ / relative))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path root_;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace plx::test
