/*
 * Wraps a Hunspell checker built from one pair of .aff and .dic files. The constructor leaves
 * handle_ empty if either file is missing, and IsCorrect then accepts each word.
 */
#include "textpane/PlxSpelling.h"

#include <hunspell/hunspell.h>

#include <QLocale>

#include <filesystem>

namespace plx {

// Ties the C handle to one owner that destroys it; copying is barred because two owners would
// destroy it twice.
struct PlxSpelling::Handle {
    explicit Handle(Hunhandle* made) : checker(made) {}
    ~Handle() { Hunspell_destroy(checker); }
    Handle(Handle const&) = delete;
    Handle& operator=(Handle const&) = delete;
    Hunhandle* checker;
};

namespace {
constexpr char const* kDictionaries = "/usr/share/hunspell";
}

PlxSpelling& PlxSpelling::Shared() {
    // Created once and never deleted, so it stays usable during process exit.
    static PlxSpelling* const shared = [] {
        std::string const user = QLocale().name().toStdString();
        std::filesystem::path const folder(kDictionaries);
        std::error_code error;
        // For the locale "de_DE" this looks for de_DE.dic. The error argument makes a failed check
        // count as not installed instead of throwing.
        bool const installed = std::filesystem::exists(folder / (user + ".dic"), error);
        return new PlxSpelling(kDictionaries, installed ? user : "en_US");
    }();
    return *shared;
}

PlxSpelling::PlxSpelling(std::string const& folder, std::string const& name) {
    std::filesystem::path const base = std::filesystem::path(folder) / name;
    std::string const aff = base.string() + ".aff";
    std::string const dic = base.string() + ".dic";
    std::error_code error;
    if (!std::filesystem::exists(aff, error) || !std::filesystem::exists(dic, error)) return;
    if (Hunhandle* made = Hunspell_create(aff.c_str(), dic.c_str()))
        handle_ = std::make_unique<Handle>(made);
}

PlxSpelling::~PlxSpelling() = default;

bool PlxSpelling::IsCorrect(std::string_view word) const {
    if (!handle_ || word.empty()) return true;
    // A string_view need not end in a null character, which the C call requires, hence the copy.
    std::string const text(word);
    return Hunspell_spell(handle_->checker, text.c_str()) != 0;
}

}  // namespace plx
