/*
 * Turns a status text into a signed POST made on a background queue. Post only queues the work;
 * Send then fetches the keys, picks the account, builds the OAuth parameters, has OAuthSignature
 * sign them and passes the request to a PlxInternet of its own. Keys and accounts are asked for
 * anew on each post and none are kept in between. The outcome is shared between the queue and
 * callers of LastOutcome, so both sides take mutex_.
 */
#include "import/PlxTwitter.h"

#include <algorithm>
#include <optional>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "document/Base64.h"
#include "document/SecretStore.h"
#include "foundation/STime.h"
#include "foundation/SetList.h"
#include "import/PlxInternet.h"
#include "import/WebServices.h"
#include "model/CurlEasy.h"
#include "platform/core/Log.h"

namespace plx {

namespace {

// Each byte becomes two hex digits, high half first, so 0xA7 gives "a7" and the 16 bytes give 32
// characters. None of them needs percent-encoding.
std::string OAuthNonce() {
    unsigned char bytes[16] = {};
    RAND_bytes(bytes, sizeof bytes);
    static char const kHex[] = "0123456789abcdef";
    std::string nonce;
    for (unsigned char byte : bytes) {
        nonce += kHex[byte >> 4];
        nonce += kHex[byte & 15];
    }
    return nonce;
}

}  // namespace

// --- SecretStatusAccounts ---

std::vector<StatusAccounts::Account> SecretStatusAccounts::Accounts() const {
    SecretStore const store = SecretStore::User();
    std::vector<Account> accounts;
    for (std::string const& name : SetList(store.Get("StatusAccounts", ""))) {
        accounts.push_back(
            {name, store.Get("StatusToken", name), store.Get("StatusTokenSecret", name)});
    }
    return accounts;
}

std::string SecretStatusAccounts::ConsumerKey() const {
    return SecretStore::User().Get("StatusConsumerKey", "");
}

std::string SecretStatusAccounts::ConsumerSecret() const {
    return SecretStore::User().Get("StatusConsumerSecret", "");
}

// --- OAuthSignature ---

std::string OAuthSignature::Encode(std::string const& text) {
    return CurlEasy::PercentEncode(text);
}

// Names and values are encoded before sorting because encoding can change their order. The
// multimap orders by name only and keeps equal names in insertion order, so the sort over whole
// pairs is what orders repeated names by value.
std::string OAuthSignature::BaseString(std::string const& method, std::string const& baseURL,
                                       Parameters const& parameters) {
    // Pairs sort by encoded name, then encoded value.
    std::multimap<std::string, std::string> encoded;
    for (auto const& [name, value] : parameters) encoded.emplace(Encode(name), Encode(value));
    std::vector<std::pair<std::string, std::string>> sorted(encoded.begin(), encoded.end());
    std::sort(sorted.begin(), sorted.end());
    std::string joined;
    for (auto const& [name, value] : sorted) {
        if (!joined.empty()) joined += '&';
        joined += name + "=" + value;
    }
    // The joined pairs are encoded a second time, as OAuth requires: a status "a b" is "a%20b"
    // inside the pair and "a%2520b" here, and the "=" between name and value becomes "%3D".
    return method + "&" + Encode(baseURL) + "&" + Encode(joined);
}

std::string OAuthSignature::Sign(std::string const& baseString, std::string const& consumerSecret,
                                 std::string const& tokenSecret) {
    // The "&" stays even when the token secret is empty. Encoding both halves keeps an "&" inside
    // a secret from looking like the separator.
    std::string const key = Encode(consumerSecret) + "&" + Encode(tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<unsigned char const*>(baseString.data()), baseString.size(), digest,
         &length);
    std::string signature =
        Base64::Encode(std::string_view(reinterpret_cast<char const*>(digest), length));
    // The signature goes into a one-line header, so any line break from the encoder has to go. The
    // 20 bytes of SHA-1 make 28 Base64 characters.
    std::erase_if(signature, [](char c) { return c == '\n' || c == '\r'; });
    return signature;
}

// --- PlxTwitter ---

PlxTwitter::PlxTwitter(std::shared_ptr<StatusAccounts> accounts) : accounts_(std::move(accounts)) {
    // One post at a time, so a later post's outcome is not overwritten by an earlier one still
    // running.
    queue_.SetMaxConcurrent(1);
}

// Queued blocks hold a bare `this`, so they must finish before the members go away.
PlxTwitter::~PlxTwitter() { queue_.WaitUntilAllFinished(); }

void PlxTwitter::Install() {
    OutsideEffects::Install(std::make_shared<PlxTwitter>(std::make_shared<SecretStatusAccounts>()));
}

std::optional<StatusAccounts::Account> PlxTwitter::TwitterAccount(
    std::vector<StatusAccounts::Account> const& accounts, std::string const& account) {
    for (StatusAccounts::Account const& candidate : accounts)
        if (candidate.username == account) return candidate;
    // Another account would post in someone else's name.
    return std::nullopt;
}

std::string PlxTwitter::LastOutcome() const {
    platform::MutexLock hold(mutex_);
    return outcome_;
}

std::string PlxTwitter::Post(std::string const& account, std::string const& status) {
    // The strings are captured by value because the block may run after the caller's arguments are
    // gone.
    queue_.AddBlock([this, account, status] { Send(account, status); });
    return {};
}

void PlxTwitter::Send(std::string const& account, std::string const& status) {
    if (!accounts_) return;
    std::string const consumerKey = accounts_->ConsumerKey();
    std::string const consumerSecret = accounts_->ConsumerSecret();
    if (consumerKey.empty() || consumerSecret.empty()) return;
    std::optional<StatusAccounts::Account> const chosen =
        TwitterAccount(accounts_->Accounts(), account);
    // Leaving here, as with the missing keys above, keeps the previous outcome.
    if (!chosen || chosen->token.empty()) return;

    WebServices const services = WebServices::Current();
    std::string const url = services.status + kPath;
    OAuthSignature::Parameters oauth = {
        {"oauth_consumer_key", consumerKey},
        {"oauth_nonce", OAuthNonce()},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp",
         std::to_string(static_cast<long long>(STime::Now().SecondsSince1970()))},
        {"oauth_token", chosen->token},
        {"oauth_version", "1.0"},
    };
    // The status is signed along with the OAuth parameters but travels in the body, so it joins
    // this copy and not the header's set. The signature joins only the header's set, since it
    // cannot sign itself.
    OAuthSignature::Parameters signed_ = oauth;
    signed_.emplace("status", status);
    oauth.emplace("oauth_signature",
                  OAuthSignature::Sign(OAuthSignature::BaseString("POST", url, signed_),
                                       consumerSecret, chosen->tokenSecret));
    std::string header = "Authorization: OAuth ";
    bool first = true;
    for (auto const& [name, value] : oauth) {
        if (!first) header += ", ";
        first = false;
        header += OAuthSignature::Encode(name) + "=\"" + OAuthSignature::Encode(value) + "\"";
    }

    HttpRequest request;
    request.method = HttpRequest::Method::kPost;
    request.url = url;
    // Must use the same encoding as the signature; a form-style "+" for a space would not match
    // the signed "%20".
    request.body = "status=" + OAuthSignature::Encode(status);
    request.headers = {header, "Content-Type: application/x-www-form-urlencoded"};
    request.seconds = services.seconds;
    PlxInternet network;
    network.Send(request);
    // Zero means no answer came or the address was refused; the previous outcome stays.
    if (network.Response() == 0) return;
    std::string outcome = network.Response() >= 200 && network.Response() <= 299
                              ? "OK"
                              : "Error: Twitter status " + std::to_string(network.Response());
    if (outcome != "OK") platform::Log::Write("Twitter: " + outcome);
    platform::MutexLock hold(mutex_);
    outcome_ = std::move(outcome);
}

}  // namespace plx
