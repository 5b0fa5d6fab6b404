/*
 * Checks posting a status under a named account, and the request signing that it depends on. The
 * fixture points the status service at a local test server and gives the poster a fixed account
 * list. Tests then post, wait for the outcome and inspect what the server received and what was
 * logged. The signature test stands apart and needs no server: it compares the base string and the
 * signature with published examples.
 */
#include "import/PlxTwitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/WebServices.h"
#include "platform/core/Log.h"
#include "support/LoopbackService.h"

namespace plx {
namespace {

// Hands out whatever its public fields hold at the time of the call, so a test can change the key
// or the accounts after the poster has been built.
class FixedStatusAccounts : public StatusAccounts {
public:
    std::vector<Account> accounts;
    std::string key = "consumer";
    std::string secret = "consumer secret";
    std::vector<Account> Accounts() const override { return accounts; }
    std::string ConsumerKey() const override { return key; }
    std::string ConsumerSecret() const override { return secret; }
};

class PlxTwitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebServices services = WebServices::Current();
        services.status = service.Base();
        WebServices::SetForTesting(services);
        accounts->accounts = {{"alice", "alice-token", "alice-secret"},
                              {"bob", "bob-token", "bob-secret"}};
    }
    // The service settings are global and outlive the fixture, so the address is moved off the
    // local server before that server is destroyed.
    void TearDown() override {
        WebServices services = WebServices::Current();
        services.status = "http://127.0.0.1:9";
        WebServices::SetForTesting(services);
    }
    // Post returns before the request is done, so its empty result says nothing about success; the
    // outcome is read only after the wait. An empty outcome means that nothing was sent.
    std::string Posted(std::string const& account, std::string const& text) {
        EXPECT_EQ(twitter.Post(account, text), "") << "the post completes later";
        twitter.WaitUntilPosted();
        return twitter.LastOutcome();
    }

    // Read by the handler when a request arrives, so a test sets it before posting. Declared
    // before the service so that it is destroyed after it.
    int status = 201;
    test::LoopbackService service{[this](test::LoopbackService::Request const&) {
        return test::LoopbackService::Reply{status, "{}"};
    }};
    std::shared_ptr<FixedStatusAccounts> accounts = std::make_shared<FixedStatusAccounts>();
    PlxTwitter twitter{accounts};
};

TEST_F(PlxTwitterTest, PostsWithTheAccountOfThatNameSignedAndAnswers201AsOK) {
    platform::Log::Capture log;
    EXPECT_EQ(Posted("bob", "Hello, world & all"), "OK");
    auto const requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/1.1/statuses/update.json");
    // Spaces become %20 rather than plus signs, and the ampersand is encoded so that it cannot
    // split the form body.
    EXPECT_EQ(requests[0].body, "status=Hello%2C%20world%20%26%20all");
    EXPECT_NE(requests[0].headers.find("oauth_token=\"bob-token\""), std::string::npos);
    EXPECT_NE(requests[0].headers.find("oauth_signature=\""), std::string::npos);
    // The token travels in the header, but its secret only goes into computing the signature.
    EXPECT_EQ(requests[0].headers.find("bob-secret"), std::string::npos);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlxTwitterTest, A403IsLoggedWithItsStatus) {
    status = 403;
    platform::Log::Capture log;
    EXPECT_EQ(Posted("alice", "text"), "Error: Twitter status 403");
    EXPECT_TRUE(log.Contains("Twitter: Error: Twitter status 403"));
    EXPECT_FALSE(log.Contains("alice-token"));
}

// Departure: a name that matches no account posts nothing, rather than in another account's name.
TEST_F(PlxTwitterTest, ANameMatchingNoAccountPostsNothing) {
    EXPECT_EQ(Posted("carol", "text"), "");
    EXPECT_TRUE(service.Requests().empty());
    // Names match by exact case: "Alice" finds nothing although "alice" is in the list.
    EXPECT_FALSE(PlxTwitter::TwitterAccount(accounts->accounts, "Alice").has_value());
    EXPECT_EQ(PlxTwitter::TwitterAccount(accounts->accounts, "alice")->token, "alice-token");
}

TEST_F(PlxTwitterTest, WithoutTheApplicationsKeyAccessIsRefusedAndNothingIsSent) {
    accounts->key.clear();
    EXPECT_EQ(Posted("alice", "text"), "");
    // The key is put back so that the second post can fail only for want of an account.
    accounts->key = "consumer";
    accounts->accounts.clear();
    EXPECT_EQ(Posted("alice", "text"), "");
    EXPECT_TRUE(service.Requests().empty());
}

TEST(OAuthSignatureTest, TheBaseStringAndSignatureOfRfc5849sExamples) {
    // Section 3.4.1.1: parameters from the query, the body and the protocol, sorted and encoded.
    OAuthSignature::Parameters const parameters = {
        {"b5", "=%3D"},
        {"a3", "a"},
        {"c@", ""},
        {"a2", "r b"},
        {"oauth_consumer_key", "9djdj82h48djs9d2"},
        {"oauth_token", "kkg2d1bg8f75shh5"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "137131201"},
        {"oauth_nonce", "7d8f3e4a"},
        {"c2", ""},
        {"a3", "2 q"},
    };
    // Names and values are encoded before sorting: "c@" becomes "c%40" and so comes ahead of "c2",
    // and the two "a3" entries are ordered by value. The joined list is then encoded again, which
    // turns "r b" into "r%20b" and then "r%2520b".
    EXPECT_EQ(OAuthSignature::BaseString("POST", "http://example.com/request", parameters),
              "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%"
              "3D%253D%25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_"
              "nonce%3D7d8f3e4a%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%"
              "26oauth_token%3Dkkg2d1bg8f75shh5");
    // Section 1.2: the signed request for a photo.
    OAuthSignature::Parameters const photo = {
        {"file", "vacation.jpg"},
        {"size", "original"},
        {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
        {"oauth_token", "nnpp935s01sl7vtp"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "137131202"},
        {"oauth_nonce", "chapoH"},
    };
    // The consumer secret comes before the token secret; the two are joined in that order to form
    // the HMAC key, so swapping them changes the signature.
    EXPECT_EQ(OAuthSignature::Sign(
                  OAuthSignature::BaseString("GET", "http://photos.example.net/photos", photo),
                  "kd94hf93k423kf44", "pfkkdhi9sl3r4s00"),
              "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
}

}  // namespace
}  // namespace plx
