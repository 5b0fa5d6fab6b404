#pragma once

// Settings the fuzz targets make once in LLVMFuzzerInitialize, so that runs repeat and nothing
// touches the user's own files.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <unicode/locid.h>

#include "foundation/DateFormatterUtilities.h"
#include "foundation/STime.h"
#include "model/DocumentTrust.h"
#include "startup/CoreServices.h"

namespace plx::fuzz {

// A fixed time zone, American English and a fixed "now".
inline void UseFixedDates(const char* zone) {
    setenv("TZ", zone, 1);  // read by LocaleHasChanged, as the system's zone
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    STime::SetRegionCode("");
    DateFormatterUtilities::LocaleHasChanged();
    STime::SetNowForTesting(STime::FromUnixEpoch(1.7e9));
}

// Configuration, support and resources folders in a fresh temporary folder.
inline void UseTemporaryFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plx-fuzz-XXXXXX").string();
    std::string root = mkdtemp(pattern.data());
    setenv("PLENTHORN_CONFIG_DIR", (root + "/config").c_str(), 1);
    setenv("PLENTHORN_SUPPORT_DIR", (root + "/support").c_str(), 1);
    setenv("PLENTHORN_RESOURCES_DIR", (root + "/resources").c_str(), 1);
}

// The program's own wiring of the logic (after UseTemporaryFolders: the trust gate keeps its
// answers there), with every document refused outside the program: whatever an input says, no
// command runs and nothing is fetched.
inline void UseCoreServices() {
    InstallCoreServices();
    DocumentTrust::Install(nullptr);
}

// The start-up of the targets that work on the logic alone: fixed dates in the zone given,
// temporary folders and the program's wiring. Answers what LLVMFuzzerInitialize answers.
inline int StartLogic(const char* zone) {
    UseFixedDates(zone);
    UseTemporaryFolders();
    UseCoreServices();
    return 0;
}

}  // namespace plx::fuzz
