/*
 * Checks the SimpleNote client against FakeNoteSync, a service that records the requests it gets,
 * together with the URL, PlxInternet and CurlEasy code that carries them. A typical test adds
 * notes to the service, calls GetIndex, and then compares the client's entries or the recorded
 * requests with what is expected. Key, Deleted, Syncnum, Modified and Upload take positions in the
 * index, so GetIndex has to come first. The clock can be fixed for a test; it is shared state that
 * the fixture resets afterwards.
 */
#include "import/SimpleNote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Base64.h"
#include "foundation/STime.h"
#include "import/FakeNoteSync.h"
#include "import/URL.h"
#include "support/CaseName.h"
#include "support/LoopbackTls.h"

namespace plx {
namespace {

using test::FakeNoteSync;

class SimpleNoteTest : public ::testing::Test {
protected:
    // The test time is static and would otherwise hold for later tests as well.
    void TearDown() override { STime::SetNowForTesting(std::nullopt); }

    // The tags are JSON text, not a list of names, so "[]" stands for a note without tags.
    FakeNoteSync::Note Note(std::string const& key, std::string const& tags = "[]") {
        FakeNoteSync::Note note;
        note.key = key;
        note.content = "text of " + key;
        note.tags = tags;
        return note;
    }

    // Declared before client, so it is built first and destroyed last and stands for the client's
    // whole life.
    FakeNoteSync service;
    SimpleNote client{"user@example.org", "secret"};
};

TEST_F(SimpleNoteTest, ATokenIsKeptForAnHourAndNotASecondLonger) {
    STime const start = STime::FromUnixEpoch(1600000000);
    STime::SetNowForTesting(start);
    EXPECT_FALSE(client.TokenIsCached());
    EXPECT_EQ(client.GetToken(), "TOKEN1");
    EXPECT_TRUE(client.TokenIsCached());
    // At 3599 seconds the token is still good and at 3600 it is not, so the hour's end is
    // excluded.
    STime::SetNowForTesting(STime::FromUnixEpoch(1600000000 + 3599));
    EXPECT_TRUE(client.TokenIsCached());
    EXPECT_EQ(client.GetToken(), "TOKEN1");
    STime::SetNowForTesting(STime::FromUnixEpoch(1600000000 + 3600));
    EXPECT_FALSE(client.TokenIsCached());
    EXPECT_EQ(client.GetToken(), "TOKEN2");
    // Three calls to GetToken made two logins; the middle one was answered from the cache.
    EXPECT_EQ(service.RequestsTo("/api/login").size(), 2u);
}

TEST_F(SimpleNoteTest, TheIndexOf250NotesComesInThreePagesEachCarryingTheMarkBefore) {
    for (int i = 0; i < 250; ++i) service.Add(Note("k" + std::to_string(i)));
    // With 100 notes to a page, 250 notes take pages of 100, 100 and 50. The first request has no
    // mark, and each later one repeats the mark from the answer before it.
    EXPECT_EQ(client.GetIndex(SetList()), 250);
    auto const pages = service.RequestsTo("/api2/index");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_FALSE(pages[0].HasQueryKey("mark"));
    EXPECT_EQ(pages[1].QueryValue("mark"), "mark100");
    EXPECT_EQ(pages[2].QueryValue("mark"), "mark200");
    for (auto const& page : pages) {
        EXPECT_EQ(page.QueryValue("length"), "100");
        EXPECT_EQ(page.QueryValue("auth"), "TOKEN1");
    }
    EXPECT_EQ(client.Key(0), "k0");
    EXPECT_EQ(client.Key(249), "k249");
    EXPECT_TRUE(client.IndexLists("k17"));
    // The keys run from k0 to k249, so this is the first one not listed.
    EXPECT_FALSE(client.IndexLists("k250"));
    EXPECT_EQ(service.RequestsTo("/api/login").size(), 1u) << "one login serves the run";
}

TEST_F(SimpleNoteTest, AServiceThatNeverStopsHandingOutMarksIsAsked101PagesAndNoMore) {
    service.Add(Note("only"));
    service.EndlessMark("again");
    client.GetIndex(SetList());
    // One opening page and at most 100 further ones; without a limit, this service would keep the
    // client asking forever.
    EXPECT_EQ(service.RequestsTo("/api2/index").size(), 101u);
}

struct IndexTagFilterCase {
    std::string name;
    std::string filter;
    std::vector<std::string> kept;
};

// SimpleNoteTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SimpleNoteTagFilter : public SimpleNoteTest,
                            public ::testing::WithParamInterface<IndexTagFilterCase> {};

TEST_P(SimpleNoteTagFilter, KeepsTheNotesThatShareATagWithTheFilter) {
    service.Add(Note("home", "[\"home\"]"));
    service.Add(Note("play", "[\"play\"]"));
    service.Add(Note("none", "[]"));
    client.GetIndex(SetList(GetParam().filter));
    std::vector<std::string> kept;
    for (int32_t i = 0; i < client.GetCount(); ++i) kept.push_back(client.Key(i));
    EXPECT_EQ(kept, GetParam().kept);
}

// One shared tag is enough: "work;home" keeps a note tagged only "home". An empty filter keeps
// everything, the untagged note included.
INSTANTIATE_TEST_SUITE_P(SimpleNote, SimpleNoteTagFilter,
                         ::testing::Values(IndexTagFilterCase{"WorkAndHome", "work;home", {"home"}},
                                           IndexTagFilterCase{
                                               "NoFilter", "", {"home", "play", "none"}}),
                         test::CaseName());

// Both strings are put into the answer as JSON, so quotes inside them belong to the value:
// "\"12\"" is a JSON string and "7.9" a number.
struct IndexEntryCase {
    std::string name;
    std::string deleted;  // the JSON text, "" for none
    std::string syncnum;
    bool isDeleted;
    int32_t syncnumRead;
};

class SimpleNoteEntries : public SimpleNoteTest,
                          public ::testing::WithParamInterface<IndexEntryCase> {};

TEST_P(SimpleNoteEntries, ReadDeletionMarksAndNumbers) {
    FakeNoteSync::Note note = Note("k");
    note.deleted = GetParam().deleted;
    note.syncnum = GetParam().syncnum;
    service.Add(note);
    ASSERT_EQ(client.GetIndex(SetList()), 1);
    EXPECT_EQ(client.Deleted(0), GetParam().isDeleted);
    EXPECT_EQ(client.Syncnum(0), GetParam().syncnumRead);
}

INSTANTIATE_TEST_SUITE_P(
    SimpleNote, SimpleNoteEntries,
    ::testing::Values(IndexEntryCase{"TrueIsDeleted", "true", "3", true, 3},
                      IndexEntryCase{"OneIsDeleted", "\"1\"", "3", true, 3},
                      IndexEntryCase{"FalseIsNot", "false", "3", false, 3},
                      IndexEntryCase{"ZeroIsNot", "0", "3", false, 3},
                      // A note without a mark is a live one, not a deleted one.
                      IndexEntryCase{"MissingMarkIsNotDeleted", "", "3", false, 3},
                      IndexEntryCase{"SyncnumIsTruncated", "false", "7.9", false, 7},
                      IndexEntryCase{"SyncnumAsText", "false", "\"12\"", false, 12}),
    test::CaseName());

TEST_F(SimpleNoteTest, PositionsPastTheEndGiveNothing) {
    service.Add(Note("k"));
    client.GetIndex(SetList());
    // The index has one entry, at position 0, so 1 is the first position past the end. Each getter
    // answers with an empty value there.
    EXPECT_EQ(client.Key(1), "");
    EXPECT_TRUE(client.Modified(1).IsNever());
    EXPECT_FALSE(client.Deleted(1));
    // Note() sets no time, so this is the fake note's own default; the half second must survive
    // the reading.
    EXPECT_DOUBLE_EQ(client.Modified(0).SecondsSince1970(), 1300000000.5);
}

struct SyncQuotedCase {
    std::string name;
    std::string text;
    std::string quoted;
};

class SimpleNoteQuoted : public SimpleNoteTest,
                         public ::testing::WithParamInterface<SyncQuotedCase> {};

TEST_P(SimpleNoteQuoted, WritesAJsonStringLiteral) {
    EXPECT_EQ(client.Quoted(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    SimpleNote, SimpleNoteQuoted,
    ::testing::Values(SyncQuotedCase{"DoubleQuote", "a\"b", "\"a\\\"b\""},
                      SyncQuotedCase{"LineEndsBothBecomeN", "x\r\n", "\"x\\n\\n\""},
                      SyncQuotedCase{"BackslashAndTab", "a\\\tb", "\"a\\\\\\tb\""},
                      SyncQuotedCase{"ControlByte", std::string("a\x01", 2), "\"a\\u0001\""},
                      SyncQuotedCase{"Utf8PassesUnchanged", "caf\xC3\xA9", "\"caf\xC3\xA9\""}),
    test::CaseName());

TEST_F(SimpleNoteTest, UpdateAndCreateSendTheirBodiesExactly) {
    service.Add(Note("k1"));
    client.GetIndex(SetList());
    JsonToken const updated = client.Upload(0, "new\ntext", 4, "[\"a\"]");
    EXPECT_TRUE(updated.IsObject());
    auto const updates = service.RequestsTo("/api2/data/k1");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].method, "POST");
    // The text is escaped as a JSON string, but the tags go in as given, so the caller must pass
    // valid JSON for them.
    EXPECT_EQ(updates[0].body, "{\"content\":\"new\\ntext\" , \"version\":4 , \"tags\":[\"a\"]}");
    // QueryValue gives the value as it was sent, still percent-encoded.
    EXPECT_EQ(updates[0].QueryValue("email"), "user%40example.org");

    JsonToken const created = client.CreateNote("made", "[]");
    EXPECT_EQ(created.Get("key").Value(), "new1");
    auto const creates = service.RequestsTo("/api2/data");
    // The earlier upload went to "/api2/data/k1" and is not counted under this path.
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].body, "{\"content\":\"made\" , \"tags\":[] }");
}

// Departures: the login form and the query are percent-encoded, the Base64 form has no line
// breaks, and an answer outside 2xx is a failure, not data.
TEST_F(SimpleNoteTest, APlusInTheEmailReachesTheServiceAsAPlus) {
    // Long on purpose: the encoded form is 87 characters, or 116 in Base64, more than the 76 after
    // which MIME encoders break the line. A bare plus in a form would be decoded as a blank.
    std::string const email = "first.last+notes@a-rather-long-domain-name.example.org";
    SimpleNote plus(email, "p&ss=word");
    plus.GetIndex(SetList());
    auto const logins = service.RequestsTo("/api/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].body.find('\n'), std::string::npos);
    EXPECT_EQ(Base64::Decode(logins[0].body),
              "email=first.last%2Bnotes%40a-rather-long-domain-name.example.org"
              "&password=p%26ss%3Dword");
    auto const pages = service.RequestsTo("/api2/index");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].QueryValue("email"),
              "first.last%2Bnotes%40a-rather-long-domain-name.example.org");
}

TEST_F(SimpleNoteTest, AnAnswerOf500IsAFailureNotAToken) {
    service.Fail("/api/login", 500);
    EXPECT_EQ(client.GetToken(), "");
    EXPECT_EQ(client.Network()->Response(), 500);
    EXPECT_FALSE(client.Network()->Error().empty());
    service.Heal("/api/login");
    service.Add(Note("k1"));
    // A new client carries over neither the response nor the error of the failed login. It reads
    // the index before the data path is made to fail, so that position 0 exists for Upload.
    SimpleNote fresh("user@example.org", "secret");
    fresh.GetIndex(SetList());
    service.Fail("/api2/data/k1", 500);
    EXPECT_TRUE(fresh.Upload(0, "x", 1, "[]").IsError());
    EXPECT_EQ(fresh.GetNote("k1"), "");
}

TEST_F(SimpleNoteTest, URLWritesItsPairsInOrderAndNoneWhenTheyDoNotPair) {
    URL url("http://127.0.0.1:9/p");
    // Without pairs no question mark is added.
    EXPECT_EQ(url.URLWithQuery(), "http://127.0.0.1:9/p");
    url.Add("length", 100);
    url.Add("mark", "a&b=c d+e");
    // Inside a value the characters &, =, blank and + are all encoded, so they cannot be taken for
    // separators or, in the case of +, for a blank.
    EXPECT_EQ(url.URLWithQuery(), "http://127.0.0.1:9/p?length=100&mark=a%26b%3Dc%20d%2Be");
    url.Add("n", -5);
    EXPECT_EQ(url.URLWithQuery(), "http://127.0.0.1:9/p?length=100&mark=a%26b%3Dc%20d%2Be&n=-5");
}

TEST_F(SimpleNoteTest, APostBodyIsSentByteForByte) {
    service.Add(Note("k"));
    // The length is given because the second byte is zero; built from the bare literal, the string
    // would end after "a".
    std::string body("a\0b\r\n\xFF", 6);
    URL url(service.Service().Base() + "/raw");
    url.Post(body, 5);
    auto const posts = service.RequestsTo("/raw");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, body);
}

TEST_F(SimpleNoteTest, UnverifiedCertificatesAndPlainHttpElsewhereAreRefused) {
    test::LoopbackTls tls;
    PlxInternet network;
    HttpRequest request;
    request.url = tls.Url("/");
    request.seconds = 5;
    EXPECT_EQ(network.Send(request), "");
    EXPECT_FALSE(network.Error().empty());
    // The client breaks off over the certificate before the server completes a handshake, so no
    // request is sent over the connection.
    EXPECT_EQ(tls.Handshakes(), 0);
    // Plain http is accepted for this machine only and https for other hosts too, while ftp is
    // refused even on the loopback address.
    EXPECT_FALSE(CurlEasy::IsServiceAddress("http://example.org/api"));
    EXPECT_TRUE(CurlEasy::IsServiceAddress("https://example.org/api"));
    EXPECT_TRUE(CurlEasy::IsServiceAddress("http://localhost:8080/api"));
    EXPECT_FALSE(CurlEasy::IsServiceAddress("ftp://127.0.0.1/api"));
    request.url = "http://example.org/api";
    EXPECT_EQ(network.Send(request), "");
    EXPECT_EQ(network.Response(), 0);
}

TEST_F(SimpleNoteTest, AnUnreachableServiceAnswersNothingAndSaysWhy) {
    PlxInternet network;
    HttpRequest request;
    // Relies on nothing listening on port 9 of this machine.
    request.url = "http://127.0.0.1:9/api/login";
    request.seconds = 2;
    EXPECT_EQ(network.Send(request), "");
    // A response of 0 means no HTTP answer came at all, unlike the 500 in the failure test, where
    // the service did reply.
    EXPECT_EQ(network.Response(), 0);
    EXPECT_FALSE(network.Error().empty());
}

}  // namespace
}  // namespace plx
