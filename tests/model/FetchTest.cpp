/*
 * Fetches note text over a loopback server and checks what becomes of each answer: new text and a
 * command run, or an error recorded against the note. Fetching() makes a note with an address and
 * a command, FetchFromNetwork() starts the request, and Finish() brings the result in. Results are
 * written on the main queue, so a test that looks before Finish() sees the note as it was. The
 * last test needs no network and checks which words count as wiki words.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "action/TrustGate.h"
#include "model/Content.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "support/LoopbackHttp.h"
#include "support/LoopbackTls.h"
#include "model/NoteFixture.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"
#include "support/RecordingActionLanguage.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttp;
using test::NoteFixture;
using test::RecordingActionLanguage;
using test::operator<<;

// Gives each test a server with fixed answers, tight fetch limits and a trust check that says yes
// to any document. A test of distrust installs its own check over that one.
class FetchTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("URL", AttributeType::kString, false);
        Declare("AutoFetchCommand", AttributeType::kString, false);
        Declare("LastFetched", AttributeType::kDate, false);
        // The limits are set against the server's table: /slow waits 3000 ms and overruns the
        // one-second time-out, and the 10000 bytes of /big overrun 4096. The other bodies are far
        // smaller.
        doc->SetFetchLimits({1.0, 4096});
        DocumentTrust::Install([](Hypertext const*) { return true; });
    }
    // The trust check is installed outside the fixture and would outlast it. One test's check
    // refers to a gate on its own stack, so it must be replaced once that test is over.
    void TearDown() override { InstallCoreServices(); }
    PlxErrorList& Errors() { return *doc->ErrorList(); }
    // The note is called "page", which is why a command that ran is recorded as "fetched@page".
    // Setting the attributes starts nothing; the test calls FetchFromNetwork itself.
    Node* Fetching(std::string const& url, std::string const& command = "fetched") {
        Node* note = Make("page", root);
        note->Set("URL", url);
        note->Set("AutoFetchCommand", command);
        return note;
    }
    // Runs the fetch to its end: the network queue, then what it left for the main queue.
    void Finish() {
        // The order matters: running the main queue first would miss what the request posts there
        // when it ends.
        doc->NetworkQueue()->WaitUntilAllFinished();
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::string Text(Node* note) { return note->GetContent()->GetText(); }

    RecordingActionLanguage language;
    // A path that is not in this table, such as /missing, is answered with a 404. /untyped sends
    // HTML under a binary content type, and /to-file redirects to a local file.
    LoopbackHttp server{{
        {"/page", LoopbackHttp::Ok("text/html",
                                   "<html><head><title>T</title><script>alert(1)</script></head>"
                                   "<body><p>Hello &amp; welcome</p><p>Second</p></body></html>")},
        {"/text", LoopbackHttp::Ok("text/plain", "just words")},
        {"/latin", LoopbackHttp::Ok("text/html; charset=ISO-8859-1",
                                    "<p>Caf\xe9 <a href=\"menu.html\">menu</a></p>")},
        {"/untyped", LoopbackHttp::Ok("application/octet-stream", "<html><p>looks</p></html>")},
        {"/slow", {LoopbackHttp::Ok("text/plain", "late").bytes, 3000ms}},
        {"/big", LoopbackHttp::Ok("text/plain", std::string(10000, 'x'))},
        {"/to-file",
         {"HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\n"
          "Content-Length: 0\r\nConnection: close\r\n\r\n"}},
    }};
};

TEST_F(FetchTest, AnHtmlPageBecomesTheNotesTextAndTheCommandRuns) {
    Node* note = Fetching(server.Url("/page"));
    // The value before any fetch, kept to tell whether the date was stamped.
    std::string const never = note->GetString("LastFetched");
    doc->FetchFromNetwork(note);
    EXPECT_NE(note->GetString("LastFetched"), never) << "stamped before the fetch";
    // Throws away the changes reported so far, such as those from setting up the note, so the loop
    // below sees just what Finish() causes.
    TakeChanges();
    Finish();
    bool reported = false;
    for (auto const& change : TakeChanges())
        if (change.note == note && Has(change.facets, kChangedContent)) reported = true;
    EXPECT_TRUE(reported) << "views hear of the new text";
    // The entity &amp; is decoded, the two paragraphs are joined by one line break, and neither
    // the title "T" nor the script's text appears.
    EXPECT_EQ(Text(note), "Hello & welcome\nSecond") << "scripts are dropped, never run";
    EXPECT_TRUE(note->GetContent()->HasRTFD()) << "the page is kept as styled text too";
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"fetched@page"});
}

TEST_F(FetchTest, ThePagesCharacterSetAndAddressShapeItsStyledText) {
    Node* note = Fetching(server.Url("/latin"));
    doc->FetchFromNetwork(note);
    Finish();
    // The page's single byte E9, read as ISO-8859-1, becomes the two UTF-8 bytes C3 A9.
    EXPECT_EQ(Text(note), "Caf\xc3\xa9 menu");
    platform::AttributedString const styled = note->GetContent()->GetAttributedString();
    // Position 6 lies inside "menu" whether characters or UTF-8 bytes are counted, since the word
    // starts at 5 or at 6. The relative link "menu.html" is resolved against the page's own
    // address.
    EXPECT_EQ(styled.AttributesAt(6).link, server.Url("/menu.html"));
}

TEST_F(FetchTest, AnUnlabelledPageIsReadAsHtmlWhenItLooksLikeOne) {
    Node* note = Fetching(server.Url("/untyped"));
    doc->FetchFromNetwork(note);
    Finish();
    // Kept as plain text, the body would still show its tags; their absence proves it was parsed
    // as HTML.
    EXPECT_EQ(Text(note), "looks");
}

TEST_F(FetchTest, ASelfSignedCertificateIsRefusedAndReported) {
    test::LoopbackTls tls;
    Node* note = Fetching(tls.Url("/secret"));
    doc->FetchFromNetwork(note);
    Finish();
    EXPECT_TRUE(Text(note).empty());
    EXPECT_EQ(tls.Handshakes(), 0) << "the connection never got past the certificate";
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    // Asserted, not just expected, because the lines below index the first error.
    ASSERT_EQ(Errors().Count(), 1);
    EXPECT_EQ(Errors().Error(0)->GetKind(), PlxError::Kind::kAutoFetch);
    EXPECT_EQ(Errors().Message(0), "AutoFetch couldn't retrieve a note: " + tls.Url("/secret"));
}

TEST_F(FetchTest, PlainTextIsKeptAsItCame) {
    Node* note = Fetching(server.Url("/text"));
    doc->FetchFromNetwork(note);
    Finish();
    EXPECT_EQ(Text(note), "just words");
}

// One way for a fetch to fail: path picks the server's answer, and what describes it in a failed
// check.
struct FailureCase {
    char const* path;
    char const* what;
};

class FetchFailure : public FetchTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailure, IsReportedAndRunsNoCommand) {
    Node* note = Fetching(server.Url(GetParam().path));
    // Text put in beforehand shows that a failed fetch leaves the old content alone and does not
    // blank it.
    note->GetContent()->SetText("before");
    doc->FetchFromNetwork(note);
    Finish();
    EXPECT_EQ(Text(note), "before") << GetParam().what;
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty()) << GetParam().what;
    ASSERT_EQ(Errors().Count(), 1) << GetParam().what;
    EXPECT_EQ(Errors().GetNode(0), note);
    EXPECT_EQ(Errors().Error(0)->GetKind(), PlxError::Kind::kAutoFetch);
    // The message gives the address the note asked for. In the redirect case that is /to-file, not
    // the file: address it points to.
    EXPECT_EQ(Errors().Message(0),
              "AutoFetch couldn't retrieve a note: " + server.Url(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Fetches, FetchFailure,
                         ::testing::Values(FailureCase{"/slow", "a time-out"},
                                           FailureCase{"/big", "a body past the cap"},
                                           FailureCase{"/to-file", "a redirect to file:"},
                                           FailureCase{"/missing", "a 404"}));

TEST_F(FetchTest, OnlyHttpAndHttpsAreFetched) {
    Node* note = Fetching("file:///etc/hostname");
    doc->FetchFromNetwork(note);
    Finish();
    EXPECT_TRUE(Text(note).empty());
    // A refused scheme is recorded as an error, just as a failed request is.
    EXPECT_EQ(Errors().Count(), 1);
}

TEST_F(FetchTest, ACommandWithoutAURLRunsWithoutARequest) {
    Node* note = Fetching("");
    std::string const never = note->GetString("LastFetched");
    doc->FetchFromNetwork(note);
    EXPECT_NE(note->GetString("LastFetched"), never);
    // There is no Finish() before this: without a URL the command has already run when
    // FetchFromNetwork returns.
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"fetched@page"});
    EXPECT_FALSE(Errors().HasErrors()) << "no URL is no error";
}

TEST_F(FetchTest, ANoteWithNothingToFetchIsLeftAlone) {
    // Made without Fetching(), so it has neither URL nor command, and then not even the date is
    // stamped.
    Node* note = Make("quiet", root);
    std::string const never = note->GetString("LastFetched");
    doc->FetchFromNetwork(note);
    EXPECT_EQ(note->GetString("LastFetched"), never);
}

TEST_F(FetchTest, ANoteDeletedMidFetchIsNotWritten) {
    Node* note = Fetching(server.Url("/page"));
    doc->FetchFromNetwork(note);
    // The note goes after the request has started but before the main queue has run, so the answer
    // arrives for a note that no longer exists. It must be dropped silently, with no command and
    // no error.
    delete note;
    Finish();
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    EXPECT_FALSE(Errors().HasErrors());
}

TEST_F(FetchTest, AnUntrustedDocumentGetsTheTextButRunsNoCommand) {
    test::TempFolder folder;
    // The gate keeps its records in a temporary folder, declared first so that it outlives the
    // gate.
    TrustGate gate((folder.Root() / "trust").string());
    HypertextError::ReportRefusals(gate);
    DocumentTrust::Install([&gate](Hypertext const* d) { return gate.Allows(d); });
    // The command has two lines, and the refusal message checked below quotes just the first,
    // "fetched".
    Node* note = Fetching(server.Url("/text"), "fetched\nsecond line");
    doc->FetchFromNetwork(note);
    Finish();
    // Distrust stops the command, not the text: the fetch itself goes through.
    EXPECT_EQ(Text(note), "just words");
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    ASSERT_EQ(Errors().Count(), 1) << "the refusal is recorded once, by the gate";
    EXPECT_EQ(Errors().Error(0)->GetKind(), PlxError::Kind::kNotAllowed);
    EXPECT_EQ(Errors().GetNode(0), note);
    EXPECT_EQ(Errors().Message(0), "Not allowed for this document: fetched");
}

// Asked while the thread expands note data, a fetch reaches nothing outside the program, in a
// trusted document too: no request, no command, and the refusal is an error of the note. A
// departure: the fetch is refused.
struct NoteDataFetchCase {
    char const* label;
    char const* path;  // on the server; "" for a note with a command alone
};

class FetchNoteData : public FetchTest, public ::testing::WithParamInterface<NoteDataFetchCase> {};

TEST_P(FetchNoteData, IsRefused) {
    test::TempFolder folder;
    TrustGate gate((folder.Root() / "trust").string());
    HypertextError::ReportRefusals(gate);
    // An empty path gives an empty URL, which leaves the note with a command alone.
    Node* note = Fetching(*GetParam().path ? server.Url(GetParam().path) : "");
    std::string const never = note->GetString("LastFetched");
    {
        // The mark lasts for the inner block, so the refusal has to be decided inside
        // FetchFromNetwork. The fixture's trust check still says yes here, so the refusal comes
        // from the mark and not from distrust.
        DocumentTrust::StNoteData const fromNote;
        doc->FetchFromNetwork(note);
    }
    Finish();
    // A refused fetch does not stamp the date, unlike one that goes on to fail.
    EXPECT_EQ(note->GetString("LastFetched"), never);
    EXPECT_EQ(Text(note), "");
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    ASSERT_EQ(Errors().Count(), 1);
    EXPECT_EQ(Errors().Error(0)->GetKind(), PlxError::Kind::kNoteDataRefused);
    EXPECT_EQ(Errors().GetNode(0), note);
}

// The second row covers the path where a command would otherwise run at once, without a request.
NoteDataFetchCase const kNoteDataFetchCases[] = {{"APage", "/page"}, {"ACommandAlone", ""}};
INSTANTIATE_TEST_SUITE_P(Rows, FetchNoteData, ::testing::ValuesIn(kNoteDataFetchCases),
                         test::CaseName());

// Each accepted word has a capital directly after a small ASCII letter, as in "aB" or the "iP" of
// "iPhone". No rejected word has one: "WIKIword" goes from capitals to small letters, and in the
// others a digit, a space or a non-ASCII letter stands between, or there is no later capital.
TEST(WikiWordTest, FollowsTheCapitalRules) {
    Hypertext document;
    for (char const* yes : {"WikiWord", "iPhone", "aB", "CamelCaseWords"})
        EXPECT_TRUE(document.IsWikiWord(yes)) << yes;
    for (char const* no :
         {"Wiki", "Wikiword", "WIKIword", "ABc", "Wiki2Word", "Wiki Word", "", "Caf\xc3\xa9Word"})
        EXPECT_FALSE(document.IsWikiWord(no)) << no;
}

}  // namespace
}  // namespace plx
