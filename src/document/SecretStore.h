#pragma once

// The user's passwords and tokens, kept apart from documents and the global preferences: a
// small XML file readable only by its owner (mode 0600), "Plenthorn Secrets" in the
// configuration folder. Each secret is found by a key (the preference that holds it, such as
// "MailPassword") and the account it belongs to (such as "user@mail.example.com").
//
// Every change replaces the file atomically and leaves it with mode 0600; a failed write leaves
// the old file whole and answers the reason. A missing or malformed file holds no secrets.
//
// The file is read anew on every call, so stores made for the same path always agree.
// Thread safety: any thread; concurrent writers each leave a whole file, the later one wins.

#include <string>
#include <string_view>

namespace plx {

class SecretStore {
public:
    explicit SecretStore(std::string path) : path_(std::move(path)) {}

    // The user's store: "Plenthorn Secrets" in the configuration folder.
    static SecretStore User();

    // The secret, or "" when there is none.
    std::string Get(std::string_view key, std::string_view account) const;
    // Stores the secret (replacing one of the same key and account); false with a message in
    // error when the file could not be written.
    bool Set(std::string_view key, std::string_view account, std::string_view secret,
             std::string* error = nullptr);
    // Forgets the secret; true when there was none to forget or the file was written.
    bool Remove(std::string_view key, std::string_view account, std::string* error = nullptr);

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace plx
