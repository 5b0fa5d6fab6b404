#pragma once

// Posts one status text to the status service ("StatusServer", path "/1.1/statuses/update.json")
// for the language's status function: the account is chosen by its user name among the
// accounts the account store holds, and the POST of the one parameter "status" is signed with
// OAuth 1.0a (HMAC-SHA1) with that account's tokens and the application's consumer key and
// secret. Post answers "" at once; the request runs on a queue of its own, off the evaluating
// thread. An answer outside 2xx is logged as "Twitter: Error: Twitter status <code>".
//
// Without a consumer key and secret, without accounts, or with a name that matches none,
// nothing is posted and nothing is logged. No key, token or text is built in or logged.
//
// Threads: Post from any thread; the outcome is written by the posting queue.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "action/OutsideEffects.h"
#include "platform/core/Mutex.h"
#include "platform/core/OperationQueue.h"

namespace plx {

// Where the accounts of the status service and the application's consumer key come from.
class StatusAccounts {
public:
    struct Account {
        std::string username;
        std::string token;
        std::string tokenSecret;
    };
    virtual ~StatusAccounts() = default;
    // In the store's order.
    virtual std::vector<Account> Accounts() const = 0;
    virtual std::string ConsumerKey() const = 0;
    virtual std::string ConsumerSecret() const = 0;
};

// The accounts kept in the user's secrets store: the names under "StatusAccounts" (";"
// between them), each name's "StatusToken" and "StatusTokenSecret", and the application's
// "StatusConsumerKey" and "StatusConsumerSecret" (account "").
class SecretStatusAccounts : public StatusAccounts {
public:
    std::vector<Account> Accounts() const override;
    std::string ConsumerKey() const override;
    std::string ConsumerSecret() const override;
};

// OAuth 1.0a request signing.
class OAuthSignature {
public:
    using Parameters = std::multimap<std::string, std::string>;
    // Percent-encoding of RFC 3986's unreserved set.
    static std::string Encode(std::string const& text);
    // Method, "&", the encoded base address, "&", the encoded sorted parameter pairs.
    static std::string BaseString(std::string const& method, std::string const& baseURL,
                                  Parameters const& parameters);
    // Base64 of HMAC-SHA1 of the base string under "consumer secret&token secret".
    static std::string Sign(std::string const& baseString, std::string const& consumerSecret,
                            std::string const& tokenSecret);
};

class PlxTwitter : public OutsideEffects::StatusPosting {
public:
    static constexpr char const* kPath = "/1.1/statuses/update.json";

    explicit PlxTwitter(std::shared_ptr<StatusAccounts> accounts);
    ~PlxTwitter() override;

    // Installs a PlxTwitter on the secrets store as the language's status posting.
    static void Install();

    std::string Post(std::string const& account, std::string const& status) override;

    // The account to post with: the one whose user name is exactly `account`; none otherwise.
    static std::optional<StatusAccounts::Account> TwitterAccount(
        std::vector<StatusAccounts::Account> const& accounts, std::string const& account);

    // The last outcome: "", "OK" or "Error: Twitter status <code>".
    std::string LastOutcome() const;
    // Waits for the posts under way (tests).
    void WaitUntilPosted() { queue_.WaitUntilAllFinished(); }

private:
    void Send(std::string const& account, std::string const& status);

    std::shared_ptr<StatusAccounts> accounts_;
    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "status posting"};
    std::string outcome_ PLX_GUARDED_BY(mutex_);
    platform::OperationQueue queue_{"status posting"};
};

}  // namespace plx
