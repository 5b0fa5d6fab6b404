#pragma once

// A fresh configuration and resources folder for each test of the preferences, so that no test
// reads or writes the user's own settings, and each starts without a configuration file.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "document/Prefs.h"

namespace plx::testing {

class PrefsFolders : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "plx-prefs-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ + "/config");
        fs::create_directories(root_ + "/resources/config");
        fs::create_directories(UserConfigDir());
        Save("PLENTHORN_CONFIG_DIR", configOld_);
        Save("PLENTHORN_SUPPORT_DIR", supportOld_);
        Save("PLENTHORN_RESOURCES_DIR", resourcesOld_);
        setenv("PLENTHORN_CONFIG_DIR", ConfigDir().c_str(), 1);
        setenv("PLENTHORN_RESOURCES_DIR", (root_ + "/resources").c_str(), 1);
        setenv("PLENTHORN_SUPPORT_DIR", (root_ + "/support").c_str(), 1);
        // Tests that use the global preferences start without any.
        Prefs::SetGlobalPrefs(nullptr);
    }
    void TearDown() override {
        Prefs::SetGlobalPrefs(nullptr);
        Restore("PLENTHORN_CONFIG_DIR", configOld_);
        Restore("PLENTHORN_RESOURCES_DIR", resourcesOld_);
        Restore("PLENTHORN_SUPPORT_DIR", supportOld_);
        std::error_code ignored;
        std::filesystem::permissions(ConfigDir(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }

    std::string ConfigDir() const { return root_ + "/config"; }
    std::string ResourcesConfigDir() const { return root_ + "/resources/config"; }
    // The user's own configuration files ("config.xml") in the support folder.
    std::string UserConfigDir() const { return root_ + "/support/config"; }

    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    static void Save(const char* name, std::optional<std::string>& old) {
        const char* value = getenv(name);
        old = value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& old) {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }

    std::string root_;
    std::optional<std::string> configOld_;
    std::optional<std::string> resourcesOld_;
    std::optional<std::string> supportOld_;
};

}  // namespace plx::testing
