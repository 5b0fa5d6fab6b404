/*
 * Checks when a note is refreshed over the network: its URL fetched into its text, its command
 * run, its address queued for geocoding. Run stamps LastFetched at once, while the fetched text
 * arrives later through the network queue and then the main queue. Tests therefore check the stamp
 * directly but call Finish before they read the text. A loopback server, a recording action
 * language and a recording lookup take the place of the outside world. Trust, lookup and clock are
 * shared by the process, so SetUp and TearDown have to set them for each test.
 */
#include "model/NodeNetworkUpdate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "action/TrustGate.h"
#include "attributes/BuiltDocument.h"
#include "model/DocumentTrust.h"
#include "model/GeocodeRequests.h"
#include "support/LoopbackHttp.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"
#include "support/RecordingActionLanguage.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::operator<<;
using test::LoopbackHttp;
using test::RecordingActionLanguage;
using Timing = NodeNetworkUpdate::Timing;

class NodeNetworkUpdateTest : public test::BuiltDocument {
protected:
    void SetUp() override {
        BuiltDocument::SetUp();
        doc->SetFetchLimits({1.0, 4096});
        // Every document is trusted at first, so commands run; the test of a refusal installs its
        // own gate.
        DocumentTrust::Install([](Hypertext const*) { return true; });
        GeocodeRequests::InstallLookup(&GeocodeRequests::Record);
        // Throws away requests an earlier test may have left, since the record is shared.
        GeocodeRequests::Take();
    }
    void TearDown() override {
        STime::SetNowForTesting(std::nullopt);
        // Pending work has to end while the document and the recording lookup are still in place.
        Finish();
        InstallCoreServices();
        // Finishing may have recorded further lookups, which must not show up in the next test.
        GeocodeRequests::Take();
        BuiltDocument::TearDown();
    }
    // Answers a note that is ready for automatic fetching. Callers pass an empty URL or command to
    // leave that part out.
    Node* Fetching(std::string const& url, std::string const& command = "") {
        Node* note = Make("page", root);
        note->Set("AutoFetch", "true");
        note->Set("URL", url);
        note->Set("AutoFetchCommand", command);
        return note;
    }
    // The order matters: network tasks hand their results to the main queue, so running that one
    // first would miss them.
    void Finish() {
        doc->NetworkQueue()->WaitUntilAllFinished();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // True once a fetch has started; it says nothing about whether the text has arrived.
    static bool Fetched(Node const* note) { return !note->GetDate("LastFetched").IsNever(); }
    void FetchedSecondsAgo(Node* note, double seconds) {
        note->SetTime("LastFetched", STime::Now().AddSeconds(-seconds));
    }

    RecordingActionLanguage language;
    // As a member it lives until after TearDown, where Finish may still wait for an answer from
    // it.
    LoopbackHttp server{{{"/text", LoopbackHttp::Ok("text/plain", "fresh words")}}};
};

TEST_F(NodeNetworkUpdateTest, ADueNoteIsFetchedIntoItsText) {
    Node* note = Fetching(server.Url("/text"));
    NodeNetworkUpdate(note, Timing::kWhenDue).Run();
    // Stamped before Finish, so a second Run would already see the note as fetched.
    EXPECT_TRUE(Fetched(note));
    Finish();
    EXPECT_EQ(NodeText(note).GetText(), "fresh words");
}

TEST_F(NodeNetworkUpdateTest, HiddenNotesAndAliasesAreLeftAlone) {
    Node* hidden = Fetching(server.Url("/text"));
    // With an address too, the note has two reasons to use the network, and both must be passed
    // over.
    hidden->Set("Address", "1 Main Street");
    hidden->Hide();
    NodeNetworkUpdate(hidden, Timing::kNow).Run();

    Node* original = Fetching(server.Url("/text"));
    original->Set("Address", "2 Main Street");
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, root, root->YoungestSon());
    ASSERT_NE(alias, nullptr);
    NodeNetworkUpdate(alias, Timing::kNow).Run();

    Finish();
    EXPECT_FALSE(Fetched(hidden));
    // The alias must not pass the fetch on to its original, which would be due by itself.
    EXPECT_FALSE(Fetched(original));
    EXPECT_TRUE(GeocodeRequests::Take().empty());
}

TEST_F(NodeNetworkUpdateTest, NothingToFetchOrNotAutomaticIsNotFetched) {
    // With neither URL nor command there is nothing to do, and the note is not stamped either.
    Node* empty = Fetching("");
    NodeNetworkUpdate(empty, Timing::kNow).Run();
    EXPECT_FALSE(Fetched(empty));

    Node* off = Fetching(server.Url("/text"));
    // Switching AutoFetch off prevails even over kNow.
    off->Set("AutoFetch", "false");
    NodeNetworkUpdate(off, Timing::kNow).Run();
    EXPECT_FALSE(Fetched(off));
}

struct NodeNetworkWaitCase {
    std::string name;
    double secondsAgo;
    Timing timing;
    bool fetched;
};

class NodeNetworkWaitTest : public NodeNetworkUpdateTest,
                            public ::testing::WithParamInterface<NodeNetworkWaitCase> {};

TEST_P(NodeNetworkWaitTest, FiveMinutesBetweenFetches) {
    // The clock stands still: the seconds since the last fetch are exactly the row's.
    STime::SetNowForTesting(STime::FromUnixEpoch(1.7e9));
    Node* note = Fetching(server.Url("/text"));
    FetchedSecondsAgo(note, GetParam().secondsAgo);
    STime const before = note->GetDate("LastFetched");
    NodeNetworkUpdate(note, GetParam().timing).Run();
    // The note already carries a stamp, so only a changed one shows a fetch; Fetched would be true
    // in every row.
    EXPECT_EQ(note->GetDate("LastFetched") != before, GetParam().fetched);
}

// The limit is inclusive: 299 seconds are too few and 300 are enough. With kNow the wait is not
// asked about, so 299 will do.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeNetworkWaitTest,
    ::testing::Values(NodeNetworkWaitCase{"JustFetched", 0, Timing::kWhenDue, false},
                      NodeNetworkWaitCase{"At299", 299, Timing::kWhenDue, false},
                      NodeNetworkWaitCase{"At299Now", 299, Timing::kNow, true},
                      NodeNetworkWaitCase{"At300", 300, Timing::kWhenDue, true},
                      NodeNetworkWaitCase{"LongAgo", 86400, Timing::kWhenDue, true}),
    test::CaseName());

TEST_F(NodeNetworkUpdateTest, ACommandOnlyNoteRunsItsCommand) {
    Node* note = Fetching("", "fetched");
    NodeNetworkUpdate(note, Timing::kWhenDue).Run();
    EXPECT_TRUE(Fetched(note));
    // A recorded line is the command, an at sign and the note's name. No Finish is needed, as the
    // command runs within Run.
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"fetched@page"});
}

TEST_F(NodeNetworkUpdateTest, TheGateRefusingRunsNoCommandAndReportsIt) {
    test::TempFolder folder;
    TrustGate gate((folder.Root() / "trust").string());
    HypertextError::ReportRefusals(gate);
    // The gate is a local held by reference, so the Finish below runs the work that consults it
    // while it still exists.
    DocumentTrust::Install([&gate](Hypertext const* d) { return gate.Allows(d); });
    Node* note = Fetching(server.Url("/text"), "fetched");
    NodeNetworkUpdate(note, Timing::kNow).Run();
    Finish();
    // The refusal stops only the command; the fetched text still comes in.
    EXPECT_EQ(NodeText(note).GetText(), "fresh words");
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    ASSERT_EQ(doc->ErrorList()->Count(), 1);
    EXPECT_EQ(doc->ErrorList()->Error(0)->GetKind(), PlxError::Kind::kNotAllowed);
}

TEST_F(NodeNetworkUpdateTest, DoingANoteRefreshesIt) {
    Node* note = Fetching(server.Url("/text"));
    note->Do(false);
    EXPECT_TRUE(Fetched(note));
}

struct NodeNetworkGeocodeCase {
    std::string name;
    std::string address;
    // The address that the note's present coordinates were looked up for.
    std::string geocoded;
    std::string latitude;
    bool queued;
};

class NodeNetworkGeocodeTest : public NodeNetworkUpdateTest,
                               public ::testing::WithParamInterface<NodeNetworkGeocodeCase> {};

TEST_P(NodeNetworkGeocodeTest, GeocodesWhenTheAddressIsNew) {
    Node* note = Make("place", root);
    note->Set("Address", GetParam().address);
    note->Set("GeocodedAddress", GetParam().geocoded);
    note->Set("Latitude", GetParam().latitude);
    NodeNetworkUpdate(note, Timing::kWhenDue).Run();
    // The main queue is not run: lookups are recorded by the time the network queue is done.
    doc->NetworkQueue()->WaitUntilAllFinished();
    auto const requests = GeocodeRequests::Take();
    // An assertion that stops the test, because the first request is read next.
    ASSERT_EQ(requests.size(), GetParam().queued ? 1u : 0u);
    if (GetParam().queued) {
        EXPECT_EQ(requests[0].noteID, note->GetQuarnewellID());
        EXPECT_EQ(requests[0].address, GetParam().address);
    }
}

// A request is queued when the address differs from the geocoded one (Moved) or when the latitude
// is still 0 (NoCoordinates). The geocoded value unknown prevents it, although it differs from the
// address.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeNetworkGeocodeTest,
    ::testing::Values(NodeNetworkGeocodeCase{"NoAddress", "", "", "0", false},
                      NodeNetworkGeocodeCase{"Unknown", "Nowhere", "unknown", "0", false},
                      NodeNetworkGeocodeCase{"NoCoordinates", "Main St", "Main St", "0", true},
                      NodeNetworkGeocodeCase{"AlreadyDone", "Main St", "Main St", "51.5", false},
                      NodeNetworkGeocodeCase{"Moved", "High St", "Main St", "51.5", true}),
    test::CaseName());

TEST_F(NodeNetworkUpdateTest, ReferencesAreNotAvailableHere) {
    Node* note = Make("book", root);
    note->Set("URL", "https://example.invalid/reference/12");
    EXPECT_FALSE(NodeNetworkUpdate(note, Timing::kNow).UpdateReferences());
}

}  // namespace
}  // namespace plx
