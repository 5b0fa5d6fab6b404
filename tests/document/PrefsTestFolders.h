#pragma once

// A fresh configuration, support and resources folder for each test of the preferences, so that
// no test reads or writes the user's own settings, and each starts without a configuration file.

#include <filesystem>
#include <fstream>
#include <string>

#include "document/Prefs.h"
#include "support/AppFoldersTest.h"

namespace plx::test {

class PrefsFolders : public AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        std::filesystem::create_directories(ConfigDir());
        std::filesystem::create_directories(ResourcesConfigDir());
        std::filesystem::create_directories(UserConfigDir());
        // Tests that use the global preferences start without any.
        Prefs::SetGlobalPrefs(nullptr);
    }
    void TearDown() override {
        Prefs::SetGlobalPrefs(nullptr);
        // A test may take the write permission away to make a write fail.
        std::error_code ignored;
        std::filesystem::permissions(ConfigDir(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        AppFoldersTest::TearDown();
    }

    std::string ConfigDir() const { return Path("config"); }
    std::string ResourcesConfigDir() const { return Path("resources/config"); }
    // The user's own configuration files ("config.xml") in the support folder.
    std::string UserConfigDir() const { return Path("support/config"); }

    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

}  // namespace plx::test
