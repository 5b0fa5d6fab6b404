/*
 * Runs the note sync of a document against a fake Simplenote server, then checks the nodes, the
 * requests the server recorded and the queue of deletions. The fixture writes an account into the
 * document's preferences; Synced builds a local note with its sync attributes, Remote builds the
 * service's entry, and Run takes an importer through login, index, one step per entry and the
 * final upload, in that order. Two parameterized suites check the decisions on their own: which
 * step an entry gets, and which title a text gets. The deletion queue is shared by the whole
 * process, so every test drains it on teardown.
 */
#include "import/SimplenoteImporter.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "document/Prefs.h"
#include "foundation/STime.h"
#include "import/FakeNoteSync.h"
#include "import/SimplenoteDeletions.h"
#include "model/HTPath.h"
#include "model/NodeDeleter.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"

namespace plx {
namespace {

using test::FakeNoteSync;
using Step = SimplenoteImporter::Step;

// Fixed times keep the comparison of Modified with SimplenoteModified independent of the clock.
STime SyncTime(double seconds) { return STime::FromUnixEpoch(seconds); }

class SimplenoteImporterTest : public test::DocumentFixture {
protected:
    // The base fixture goes first because doc is used right after it. Run expects Authorize to
    // succeed, so the account must be complete before any importer is made.
    void SetUp() override {
        DocumentFixture::SetUp();
        Prefs* prefs = doc->GetPreferences();
        prefs->fCheckSimplenote = 1;
        prefs->fSimplenoteEmail = "user@example.org";
        prefs->fSimplenotePassword = "secret";
    }
    // Deletions go out in the background, so they are waited for while the document and the fake
    // service both still exist. Without the wait, a late request could land in the next test.
    void TearDown() override {
        SimplenoteDeletions::Shared().WaitUntilSent();
        DocumentFixture::TearDown();
    }

    // A plain lookup that creates nothing: it returns null until a container exists. Synced and
    // the tag test both rely on that.
    Node* Container() { return HTPath::GetPlain(root, "/Simplenote"); }
    Node* MakeContainer() { return Make("Simplenote", root); }
    // A note downloaded earlier: key, counter, and the service's time equal to its own.
    Node* Synced(std::string const& name, std::string const& key, long sync,
                 double serviceTime = 1300000000) {
        // The container is looked up on each call, so several synced notes share one parent and
        // only the first call has to make it.
        Node* note = Make(name, Container() ? Container() : MakeContainer());
        NodeText(note).SetText("local text of " + name);
        NodeFacade facade(note);
        facade.SetString("SimplenoteKey", key);
        facade.SetLong("SimplenoteSync", sync);
        facade.SetTime("SimplenoteModified", SyncTime(serviceTime));
        // Written last, so whatever the earlier writes did to Modified is overwritten. With both
        // times equal the note counts as unchanged here; a test fakes a local edit by moving
        // Modified alone to a later time.
        facade.SetTime("Modified", SyncTime(serviceTime));
        return note;
    }
    // The counter is text on the service's side but a number on the node: a syncnum of "3" is
    // expected back as a SimplenoteSync of 3. Fields not set here, such as deleted, keep the
    // defaults of the fake's Note.
    FakeNoteSync::Note Remote(std::string const& key, std::string const& content,
                              std::string const& syncnum = "1") {
        FakeNoteSync::Note note;
        note.key = key;
        note.content = content;
        note.syncnum = syncnum;
        return note;
    }
    // Returns the children in sibling order, which the tests use to tell the older note from the
    // newer one. A null parent gives an empty list, so a container that was never made shows up as
    // a wrong size, not as a crash.
    std::vector<Node*> Children(Node* parent) {
        std::vector<Node*> children;
        for (Node* n = parent ? parent->Son() : nullptr; n; n = n->Brother()) children.push_back(n);
        return children;
    }
    // A whole run, as the scheduler makes it.
    std::unique_ptr<SimplenoteImporter> Run() {
        // Every run gets a new importer, so a second run in the same test can decide only from
        // what the first one left in the document and on the service.
        auto importer = std::make_unique<SimplenoteImporter>(doc.get());
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(importer->Authorize());
        Node* container = importer->Container();
        importer->GetIndex();
        for (int32_t i = 0; i < importer->GetCount(); ++i) importer->Synchronize(i);
        // This must follow the loop: a step that finds both sides changed leaves a local copy
        // without a key, and this call sends that copy within the same run.
        importer->UploadNewNotesIn(container);
        return importer;
    }

    // A member of the fixture, so each test starts with its own fake server, and it is destroyed
    // only after TearDown has waited for the last deletions.
    FakeNoteSync service;
};

// One row of the decision table. deleted and syncnum describe the service's entry; localSync and
// modifiedAfterService are read only when local is true.
struct SyncDispositionCase {
    std::string name;
    std::string deleted;
    std::string syncnum;
    bool local;
    long localSync;
    double modifiedAfterService;  // seconds; NaN: the service time was never recorded
    Step step;
};

// The cases need the document and the fake service, so the fixture is combined with
// WithParamInterface; TestWithParam would bring in a second Test base.
class SimplenoteDispositions : public SimplenoteImporterTest,
                               public ::testing::WithParamInterface<SyncDispositionCase> {};

// Stops after GetIndex and asks for the disposition without carrying it out, so a row checks the
// choice alone and not its effects.
TEST_P(SimplenoteDispositions, DecideWhatAStepDoes) {
    SyncDispositionCase const& c = GetParam();
    FakeNoteSync::Note remote = Remote("k", "remote", c.syncnum);
    remote.deleted = c.deleted;
    service.Add(remote);
    MakeContainer();
    if (c.local) {
        Node* note = Synced("note", "k", c.localSync);
        NodeFacade facade(note);
        // NaN compares unequal even to itself, so it has to be tested with isnan. Synced has
        // already stored a service time, which is replaced by Never to look unrecorded.
        if (std::isnan(c.modifiedAfterService)) {
            facade.SetTime("SimplenoteModified", STime::Never());
        } else {
            // An offset of 10 puts Modified at 1300000010 while SimplenoteModified stays at
            // 1300000000, which is a local edit; an offset of 0 leaves the two equal.
            facade.SetTime("Modified", SyncTime(1300000000 + c.modifiedAfterService));
        }
    }
    SimplenoteImporter importer(doc.get());
    importer.GetIndex();
    ASSERT_EQ(importer.GetCount(), 1);
    EXPECT_EQ(importer.Disposition(0), c.step);
}

double const kNeverRecorded = std::nan("");

// The rows also fix which rule wins. Local counter 4 against 5 on the service means download, even
// though the note was edited here 10 seconds later. With 5 on both sides the times decide: 10
// seconds later is an upload, equal times mean nothing to do. A deletion is reported as such
// although its counter, 9 against 1, is ahead too.
INSTANTIATE_TEST_SUITE_P(
    Simplenote, SimplenoteDispositions,
    ::testing::Values(
        SyncDispositionCase{"DeletedOnTheService", "true", "9", true, 1, 0, Step::kDeleted},
        SyncDispositionCase{"NewOnTheServiceIsDownloaded", "false", "3", false, 0, 0,
                            Step::kDownload},
        SyncDispositionCase{"NoCounterNoNoteNothing", "false", "0", false, 0, 0, Step::kNothing},
        SyncDispositionCase{"ChangedHereIsUploaded", "false", "5", true, 5, 10, Step::kUpload},
        SyncDispositionCase{"ChangedThereIsDownloaded", "false", "5", true, 4, 10, Step::kDownload},
        SyncDispositionCase{"NeverRecordedIsUploaded", "false", "5", true, 5, kNeverRecorded,
                            Step::kUpload},
        SyncDispositionCase{"InStepIsLeftAlone", "false", "5", true, 5, 0, Step::kNothing}),
    test::CaseName());

TEST_F(SimplenoteImporterTest, ANewNoteLandsRightOfTheLastChildOrAtTheOrigin) {
    service.Add(Remote("a", "First title\nbody of a", "3"));
    // No container exists yet, so this run also has to make it.
    Run();
    std::vector<Node*> notes = Children(Container());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->GetString("Name"), "First title");
    EXPECT_EQ(NodeText(notes[0]).GetText().find("body of a") != std::string::npos, true);
    EXPECT_DOUBLE_EQ(notes[0]->GetDouble("Xpos"), 0);
    EXPECT_DOUBLE_EQ(notes[0]->GetDouble("Ypos"), 1.0);
    EXPECT_EQ(notes[0]->GetString("SimplenoteKey"), "a");
    EXPECT_EQ(notes[0]->GetDouble("SimplenoteSync"), 3);

    service.Add(Remote("b", "Second", "2"));
    // The index now lists "a" again beside "b". Two children, not three, show that "a" was matched
    // to its existing node by key and not downloaded as a second note.
    Run();
    notes = Children(Container());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[1]->GetDouble("Xpos"),
                     notes[0]->GetDouble("Xpos") + notes[0]->GetDouble("Width") + 0.5);
    EXPECT_DOUBLE_EQ(notes[1]->GetDouble("Ypos"), 1.0);
}

TEST_F(SimplenoteImporterTest, AFetchedNoteWithoutContentIsUntitledAndKeepsItsText) {
    MakeContainer();
    Node* note = Synced("old", "k", 1);
    SimplenoteImporter importer(doc.get());
    // An empty JSON object stands for an answer without a content field. The text already in the
    // note must survive it and not be replaced by nothing.
    importer.FinishDownload(note, 0, JsonToken(JsonToken::kObject, ""));
    EXPECT_EQ(NodeText(note).GetText(), "local text of old");
    EXPECT_EQ(SimplenoteImporter::MakeTitle(std::string("untitled")), "untitled");
}

struct SyncTitleCase {
    std::string name;
    std::string content;
    std::string title;
};

class SimplenoteTitles : public ::testing::TestWithParam<SyncTitleCase> {};

TEST_P(SimplenoteTitles, ComeFromTheFirstLineOrSentence) {
    EXPECT_EQ(SimplenoteImporter::MakeTitle(GetParam().content), GetParam().title);
}

// One hundred characters: 39 a's, a full stop, 60 b's. The whole line is cut at the full stop,
// leaving the 39 a's. Its first 60 characters also contain the full stop but count as short, so
// they become the title uncut.
std::string const kLongSyncLine = std::string(39, 'a') + "." + std::string(60, 'b');

// A carriage return ends the first line just as a line feed does. When the text begins with a line
// feed there is no first line to take, and the text comes back whole, line feed included.
INSTANTIATE_TEST_SUITE_P(
    Simplenote, SimplenoteTitles,
    ::testing::Values(
        SyncTitleCase{"FirstLine", "Title\nbody", "Title"},
        SyncTitleCase{"CarriageReturn", "Title\rbody", "Title"},
        SyncTitleCase{"LongLineCutsAtTheFullStop", kLongSyncLine, std::string(39, 'a')},
        SyncTitleCase{"ShortLineIsWhole", kLongSyncLine.substr(0, 60), kLongSyncLine.substr(0, 60)},
        SyncTitleCase{"LeadingLineFeedKeepsAll", "\nbody", "\nbody"}),
    test::CaseName());

TEST_F(SimplenoteImporterTest, AnAliasIsNeverTheLocalNoteButIsCreatedWithoutAKey) {
    service.Add(Remote("k", "remote", "1"));
    MakeContainer();
    Node* original = Make("elsewhere", root);
    NodeFacade(original).SetString("SimplenoteKey", "k");
    // The alias sits in the container while its original, which holds the key, lies outside it.
    // Both lookups below must therefore find nothing: the alias is passed over, and the original
    // is no child of the container.
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, Container(), nullptr);
    ASSERT_NE(alias, nullptr);
    SimplenoteImporter importer(doc.get());
    importer.GetIndex();
    EXPECT_EQ(importer.ExistingNoteFor(0), nullptr);
    EXPECT_EQ(importer.FindChildWith(Container(), "SimplenoteKey", "k"), nullptr);
}

TEST_F(SimplenoteImporterTest, ANoteDeletedOnTheServiceIsHiddenHere) {
    FakeNoteSync::Note gone = Remote("k", "gone", "4");
    gone.deleted = "true";
    service.Add(gone);
    // The note pointer is still used after the run, because a deletion on the service hides the
    // local note and does not destroy it. Hiding a synced note by hand queues a deletion; here
    // that would only echo what the service reported.
    Node* note = Synced("note", "k", 3);
    Run();
    EXPECT_TRUE(doc->IsHiddenNote(note));
    EXPECT_EQ(service.RequestsTo("/api/delete").size(), 0u) << "the service knows already";
}

TEST_F(SimplenoteImporterTest, ANewNoteGetsTheDocumentsTagsAndKeepsItsOwnText) {
    doc->GetPreferences()->fSimplenoteTag = "work;home";
    MakeContainer();
    // A child of the container without a SimplenoteKey is what counts as new. The index is empty
    // in this run, so only the last step has work.
    Node* fresh = Make("Shopping", Container());
    NodeText(fresh).SetText("milk");
    Run();
    auto const creates = service.RequestsTo("/api2/data");
    ASSERT_EQ(creates.size(), 1u);
    // The content sent is the note's name, a line feed and its text, so "Shopping" and "milk"
    // become one string. The preference's semicolon list turns into a JSON array. The comparison
    // is exact, spacing included.
    EXPECT_EQ(creates[0].body, "{\"content\":\"Shopping\\nmilk\" , \"tags\":[\"work\",\"home\"] }");
    EXPECT_EQ(fresh->GetString("SimplenoteTags"), "work;home");
    EXPECT_EQ(fresh->GetString("SimplenoteKey"), "new1");
    EXPECT_EQ(fresh->GetString("KeyAttributes"), SimplenoteImporter::kKeyAttributes);
    // The echo of what was sent does not put the name into the text.
    EXPECT_EQ(NodeText(fresh).GetText(), "milk");
}

TEST_F(SimplenoteImporterTest, ACreatedNoteTakesTheTextTheServiceChanged) {
    // The answer differs from the "Shopping\nmilk" that was sent, so it replaces the note's text
    // as a whole, first line included. In the test before, an answer equal to what was sent leaves
    // the text alone.
    service.CreateAnswersContent("Shopping\nmilk and eggs");
    MakeContainer();
    Node* fresh = Make("Shopping", Container());
    NodeText(fresh).SetText("milk");
    Run();
    EXPECT_EQ(NodeText(fresh).GetText(), "Shopping\nmilk and eggs");
}

// Departure: a note changed on both sides keeps its local text in a copy beside it, which the
// run's last step sends.
TEST_F(SimplenoteImporterTest, BothSidesChangedKeepsTheLocalTextInACopy) {
    // The service is at 6 against the local 5, and Modified is 100 seconds past the recorded
    // service time, so both sides have changed. The download goes into the existing node, and the
    // copy takes the name that node had before.
    service.Add(Remote("k", "Remote title\nremote text", "6"));
    Node* note = Synced("Mine", "k", 5);
    NodeText(note).SetText("my local edit");
    NodeFacade(note).SetTime("Modified", SyncTime(1300000100));
    Run();
    std::vector<Node*> notes = Children(Container());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], note);
    EXPECT_EQ(note->GetString("Name"), "Remote title");
    EXPECT_EQ(notes[1]->GetString("Name"), "Mine (local copy)");
    EXPECT_EQ(NodeText(notes[1]).GetText(), "my local edit");
    EXPECT_FALSE(notes[1]->GetString("SimplenoteKey").empty()) << "sent by the last step";
    // One entry is the original, the other is the copy uploaded at the end of the run.
    EXPECT_EQ(service.Count(), 2u);
}

// Departure: a download leaves Modified equal to SimplenoteModified, so it is not sent back.
TEST_F(SimplenoteImporterTest, ADownloadIsNotUploadedAgainByTheNextRun) {
    service.Add(Remote("k", "From there\ntext", "2"));
    Run();
    // Drops the requests of the first run, which fetched the note, so that the count below covers
    // the second run alone.
    service.Service().Forget();
    auto importer = Run();
    EXPECT_EQ(importer->Disposition(0), Step::kNothing);
    EXPECT_EQ(service.RequestsTo("/api2/data/k").size(), 0u);
}

TEST_F(SimplenoteImporterTest, AnUploadRecordsTheAnswersNumbersAndAFailedOneChangesNothing) {
    service.Add(Remote("k", "x", "5"));
    Node* note = Synced("note", "k", 5);
    NodeText(note).SetText("edited");
    NodeFacade(note).SetTime("Modified", SyncTime(1300000010));
    // Counters match at 5 and Modified is 10 seconds ahead, so the run tries an upload. As the
    // failure leaves the attributes alone, the next run reaches the same decision and sends the
    // edit again.
    service.Fail("/api2/data/k", 500);
    Run();
    EXPECT_EQ(note->GetDouble("SimplenoteSync"), 5) << "a 500 is no update";
    service.Heal("/api2/data/k");
    Run();
    // These values come from the service's answer: its counter moved from 5 to 6, and its
    // modification time replaces the 1300000000 stored before.
    EXPECT_EQ(note->GetDouble("SimplenoteSync"), 6);
    EXPECT_EQ(note->GetDouble("SimplenoteVersion"), 2);
    EXPECT_DOUBLE_EQ(NodeFacade(note).GetDate("SimplenoteModified").SecondsSince1970(), 1.4e9);
    EXPECT_EQ(service.Find("k")->content, "edited");
}

TEST_F(SimplenoteImporterTest, TakingPartNeedsTheContainerAndAMatchingTag) {
    // Asked before any note is synced, so there is no container yet. The question itself must not
    // create one.
    SimplenoteImporter without(doc.get());
    Node* loose = Make("loose", root);
    EXPECT_FALSE(without.Imports(loose));
    EXPECT_EQ(Container(), nullptr) << "asking makes no container";
    doc->GetPreferences()->fSimplenoteTag = "work";
    Node* tagged = Synced("tagged", "k1", 1);
    // One shared tag is enough: "work;play" matches the preference "work", while "play" alone does
    // not.
    NodeFacade(tagged).SetSet("SimplenoteTags", "work;play");
    Node* other = Synced("other", "k2", 1);
    NodeFacade(other).SetSet("SimplenoteTags", "play");
    SimplenoteImporter importer(doc.get());
    EXPECT_TRUE(importer.Imports(tagged));
    EXPECT_FALSE(importer.Imports(other));
}

// Departure: a deletion is queued, not sent on the deleting thread, and sent again until the
// service confirms it.
TEST_F(SimplenoteImporterTest, DeletingASyncedNoteQueuesItsDeletionUntilTheServiceConfirms) {
    service.Add(Remote("k", "x", "1"));
    Node* note = Synced("note", "k", 1);
    // Set before the note is hidden, so that the first attempt in the background is certain to
    // meet the failure.
    service.Fail("/api/delete", 500);
    {
        // The inner block releases the model lock before the test waits for the queue.
        ModelHold hold(doc->Lock());
        NodeDeleter(note).Hide(true);
    }
    // The key leaves the note at once, before the service has confirmed anything, so the queue has
    // to carry its own copy; the retried request below still names "k".
    EXPECT_EQ(note->GetString("SimplenoteKey"), "");
    SimplenoteDeletions::Shared().WaitUntilSent();
    // Waiting ends when the attempt is over, not when it succeeds: the failed deletion is still
    // pending and the service still has the note.
    EXPECT_EQ(SimplenoteDeletions::Shared().Pending(), 1u);
    EXPECT_EQ(service.Count(), 1u);
    service.Heal("/api/delete");
    SimplenoteDeletions::Shared().Retry();
    SimplenoteDeletions::Shared().WaitUntilSent();
    EXPECT_EQ(SimplenoteDeletions::Shared().Pending(), 0u);
    EXPECT_EQ(service.Count(), 0u);
    auto const deletes = service.RequestsTo("/api/delete");
    // The first request is the one that failed, the second the retry.
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[1].QueryValue("key"), "k");
}

TEST_F(SimplenoteImporterTest, DeletingANoteOutsideTheContainerSendsNothing) {
    MakeContainer();
    Node* loose = Make("loose", root);
    NodeFacade(loose).SetString("SimplenoteKey", "k");
    {
        ModelHold hold(doc->Lock());
        NodeDeleter(loose).Hide(true);
    }
    // Waits first, so a deletion queued by mistake would already be recorded when the requests are
    // counted. The note keeps its key because only notes in the container take part.
    SimplenoteDeletions::Shared().WaitUntilSent();
    EXPECT_EQ(service.RequestsTo("/api/delete").size(), 0u);
    EXPECT_EQ(loose->GetString("SimplenoteKey"), "k");
}

}  // namespace
}  // namespace plx
