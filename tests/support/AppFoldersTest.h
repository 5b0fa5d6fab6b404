#pragma once

// A fixture that moves every folder the application looks in (home, support, configuration,
// resources, temporary) under a fresh temporary folder for one test, and puts the environment
// back afterwards. Support and configuration are left for the program to create.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/Environment.h"
#include "support/TempFolder.h"

namespace plx::test {

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>("plx-folders");
        root_ = folder_->Root();
        Set("HOME", Path("home"));
        Set("PLENTHORN_SUPPORT_DIR", Path("support"));
        Set("PLENTHORN_CONFIG_DIR", Path("config"));
        Set("PLENTHORN_RESOURCES_DIR", Path("resources"));
        Set("TMPDIR", Path("tmp"));
        MakeFolder("home");
        MakeFolder("resources");
        MakeFolder("tmp");
    }
    void TearDown() override {
        environment_.reset();
        folder_.reset();
    }

    // Sets an environment variable for this test only.
    void Set(std::string const& name, std::string const& value) {
        environment_->Set(name, value.c_str());
    }
    std::string Path(std::string const& relative) const { return folder_->Path(relative); }
    // Writes a file below the root, making its folders; answers its path.
    std::string Make(std::string const& relative, std::string const& contents = "x") const {
        return folder_->Make(relative, contents);
    }
    // Makes a folder below the root, with its parents; answers its path.
    std::string MakeFolder(std::string const& relative) const {
        return folder_->MakeFolder(relative);
    }
    // The names in a folder below the root, in the order the file system lists them.
    std::vector<std::string> Listing(std::string const& relative) const {
        return folder_->Listing(relative);
    }

    std::filesystem::path root_;

private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<Environment> environment_ = std::make_unique<Environment>();
};

}  // namespace plx::test
