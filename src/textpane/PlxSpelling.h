#pragma once

// Words checked against the user's dictionary: Hunspell with the dictionary of the user's
// locale where one is installed, else American English; with none installed every word passes.
//
// Main thread only (the checker keeps no lock).

#include <memory>
#include <string>
#include <string_view>

namespace plx {

class PlxSpelling {
public:
    // The checker of the process, made at its first use.
    static PlxSpelling& Shared();
    // A checker with the dictionary of that name ("en_US") from the folder; none when missing.
    PlxSpelling(std::string const& folder, std::string const& name);
    ~PlxSpelling();
    PlxSpelling(PlxSpelling const&) = delete;
    PlxSpelling& operator=(PlxSpelling const&) = delete;

    bool HasDictionary() const { return handle_ != nullptr; }
    // UTF-8; a word the dictionary knows, or any word without one.
    bool IsCorrect(std::string_view word) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

}  // namespace plx
