// The book Get Info panel on a fake host: the reply read into `Authors` and `Publisher` (a table
// of replies), the number's two forms, and look-ups against a fake book-data and image server on
// loopback: what is asked, what is never asked (a second refresh, a 979 number, no key, an
// address in the clear), failures that change nothing, late replies, covers too large to decode,
// the book-site links and the undoable number change.

#include "inspectors/PlxBookInfoController.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Workspace.h"
#include "support/CaseName.h"
#include "support/FakeInfoHost.h"
#include "support/LoopbackService.h"

namespace plx {
namespace {

using test::LoopbackService;

constexpr char kKey[] = "TESTKEY1";

std::string Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The pixels of a new QImage are uninitialised; filling them makes the bytes the same on every
    // run.
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::uint32_t Crc32(std::string_view bytes) {
    // The CRC-32 that PNG chunks use, worked out bit by bit: it starts from all ones and is
    // inverted at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header claims the size given, with a correct checksum: decoding it would ask
// for that many pixels.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    // Starting from a real picture keeps everything but the header as an encoder wrote it.
    std::string png = Png(1, 1);
    // Signature (8), length (4), "IHDR" (4), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
        // The highest byte comes first: 60000 is 0x0000EA60, so bytes 16 to 19 become 00, 00, EA,
        // 60.
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The checksum covers the four letters of the chunk type and its thirteen data bytes, 17 from
    // offset 12, and is stored right behind them at 29. With a wrong one the picture could be
    // refused as damaged, and its claimed size would not be put to the test.
    std::uint32_t const crc = Crc32(std::string_view(png).substr(12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// Author and publisher go into the XML as they are, so callers must pass text without markup
// characters.
std::string BookReply(std::string const& author, std::string const& publisher) {
    return "<?xml version=\"1.0\"?><isbndb><data isbn=\"0306406152\"><title>Signals</title>"
           "<author_data><name>" +
           author + "</name></author_data><publisher_name>" + publisher +
           "</publisher_name></data></isbndb>";
}

void LetFetchesAnswer() {
    // Replies are handled on the main queue, so a look-up has no visible effect until this has
    // run. The time limit makes a fetch that hangs end in a failed check instead of a stuck test.
    platform::MainQueue::Get().RunUntil([] { return InfoPaneFetch::InFlight() == 0; },
                                        std::chrono::seconds(20));
    platform::MainQueue::Get().RunUntilIdle();
}

class BookInfoTest : public test::InfoPaneFixture {
protected:
    void TearDown() override {
        // Fetches still under way have to end before the fixture takes down what they refer to,
        // and before the next test counts its own.
        LetFetchesAnswer();
        InfoPaneFixture::TearDown();
    }
    std::string Attribute(char const* name) const { return NodeFacade(note).GetString(name); }
    // Both services on one fake server.
    PlxBookInfoController::ServiceSource On(LoopbackService const& server, std::string key = kKey) {
        BookServices services;
        services.isbnServer = server.Base();
        services.coverServer = server.Base();
        services.isbnKey = std::move(key);
        // The services are captured by value, so the source stays usable after this function has
        // returned.
        return [services] { return services; };
    }
};

// A server that answers book data and covers as a book service would.
LoopbackService::Reply BookServer(LoopbackService::Request const& request) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for a prefix.
    if (request.Path().rfind("/images/P/", 0) == 0) return {200, Png(30, 40), "image/png"};
    return {200, BookReply("Ada Lovelace", "Analytical"), "text/xml"};
}

// ---- the reply ---------------------------------------------------------------------------------

struct ReplyCase {
    char const* label;
    // What the note holds before the reply comes in. An attribute that is not empty here has to
    // come out unchanged.
    char const* authorsBefore;
    char const* publisherBefore;
    std::string reply;
    char const* authorsAfter;
    char const* publisherAfter;
};

class BookReplies : public BookInfoTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(BookReplies, FillOnlyEmptyAttributesFromTheFirstData) {
    ReplyCase const& c = GetParam();
    note->Set("ISBN", "0306406152");
    note->Set("Authors", c.authorsBefore);
    note->Set("Publisher", c.publisherBefore);
    // There is no service to ask here; the reply is handed to ShowISBNInfo directly.
    PlxBookInfoController panel(&host, nullptr, {});
    panel.ShowISBNInfo(c.reply);
    EXPECT_EQ(Attribute("Authors"), c.authorsAfter);
    EXPECT_EQ(Attribute("Publisher"), c.publisherAfter);
    // The field on the panel must show what the note ends up with, a kept value included.
    EXPECT_EQ(panel.AuthorField().text().toStdString(), c.authorsAfter);
}

// The data has to be the first child of the root: in wrong_first_child an error element stands
// before it, and nothing is read. A missing part leaves its own attribute empty and does not stop
// the other. In first_of_each_taken, A and P are used while B, C, Q and the R of the second data
// are passed over.
ReplyCase const kReplies[] = {
    {"both_filled", "", "", BookReply("Ada", "Pub"), "Ada", "Pub"},
    {"authors_kept", "Kept", "", BookReply("Ada", "Pub"), "Kept", "Pub"},
    {"publisher_kept", "", "Kept", BookReply("Ada", "Pub"), "Ada", "Kept"},
    {"wrong_first_child", "", "",
     "<r><error>none</error><data><author_data><name>A</name></author_data>"
     "<publisher_name>P</publisher_name></data></r>",
     "", ""},
    {"not_xml", "", "", "Service unavailable", "", ""},
    {"empty", "", "", "", "", ""},
    {"no_author_data", "", "", "<r><data><publisher_name>Pub</publisher_name></data></r>", "",
     "Pub"},
    {"author_data_without_name", "", "",
     "<r><data><author_data><id>7</id></author_data><publisher_name>P</publisher_name></data></r>",
     "", "P"},
    {"first_of_each_taken", "", "",
     "<r><data><author_data><name>A</name><name>B</name></author_data><author_data><name>C</name>"
     "</author_data><publisher_name>P</publisher_name><publisher_name>Q</publisher_name></data>"
     "<data><publisher_name>R</publisher_name></data></r>",
     "A", "P"},
    // What was read before the XML broke off is still used.
    {"cut_short", "", "", "<r><data><publisher_name>P</publisher_name><author_data><na", "", "P"},
};

INSTANTIATE_TEST_SUITE_P(Replies, BookReplies, ::testing::ValuesIn(kReplies), test::CaseName());

TEST_F(BookInfoTest, AReplyThatIsNotXmlIsLoggedAsSuch) {
    note->Set("ISBN", "0306406152");
    PlxBookInfoController panel(&host, nullptr, {});
    // Must exist before the reply is shown, or the message would not be captured.
    platform::Log::Capture capture;
    panel.ShowISBNInfo("<<<");
    EXPECT_TRUE(capture.Contains("huh?"));
    EXPECT_EQ(Attribute("Authors"), "");
}

// ---- the number's forms ------------------------------------------------------------------------

struct FormCase {
    char const* label;
    char const* typed;
    // Empty when the typed text is no number, in which case the panel is expected to be inactive
    // too.
    char const* isbn10;
    char const* isbn13;
};

class BookForms : public BookInfoTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(BookForms, ShowTheNumberAsTypedAndBothForms) {
    FormCase const& c = GetParam();
    note->Set("ISBN", c.typed);
    PlxBookInfoController panel(&host, nullptr, {});
    panel.Update();
    EXPECT_EQ(panel.IsbnField().text().toStdString(), c.typed);
    EXPECT_EQ(panel.Isbn10Field().text().toStdString(), c.isbn10);
    EXPECT_EQ(panel.Isbn13Field().text().toStdString(), c.isbn13);
    EXPECT_EQ(panel.IsActive(), *c.isbn10 != '\0');
}

// The last character has to be worked out again for each form, since the two use different check
// sums. For 080442957 the ten-character sum is 199, which leaves 1 after division by 11, so the
// check value is 10, written X. With 978 in front the weights are 1 and 3 in turn, the sum is 117,
// and the check digit is 3.
FormCase const kForms[] = {
    {"ten_hyphenated", "0-306-40615-2", "0306406152", "9780306406157"},
    {"thirteen_hyphenated", "978-0-306-40615-7", "0306406152", "9780306406157"},
    {"ten_ending_in_x", "0-8044-2957-X", "080442957X", "9780804429573"},
    {"thirteen_giving_x", "978-0-8044-2957-3", "080442957X", "9780804429573"},
    {"not_a_number", "twelve", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Forms, BookForms, ::testing::ValuesIn(kForms), test::CaseName());

// ---- look-ups ----------------------------------------------------------------------------------

TEST_F(BookInfoTest, ALookUpAsksForTheTenCharacterFormAndFillsTheNote) {
    LoopbackService server(BookServer);
    note->Set("ISBN", "0-306-40615-2");
    PlxBookInfoController panel(&host, nullptr, On(server));
    panel.Update();
    LetFetchesAnswer();
    // The hyphens are gone from the number in the address, while the note keeps them, as the check
    // of its ISBN below shows.
    ASSERT_EQ(server.RequestsTo("/api/v2/xml/TESTKEY1/book/0306406152").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/images/P/0306406152.01.LZZZZZZZ.jpg").size(), 1u);
    EXPECT_EQ(Attribute("Authors"), "Ada Lovelace");
    EXPECT_EQ(Attribute("Publisher"), "Analytical");
    EXPECT_EQ(Attribute("ISBN"), "0-306-40615-2");
    EXPECT_EQ(panel.PublisherField().text().toStdString(), "Analytical");
    // The size of the picture BookServer draws, so this is the served cover.
    EXPECT_EQ(panel.CoverView().pixmap().size(), QSize(30, 40));
    // Refreshing again asks nothing more of either service.
    panel.Update();
    LetFetchesAnswer();
    // One request for the book data and one for the cover, both from the first Update.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(panel.BookDataRequests(), 1);
    EXPECT_EQ(panel.CoverRequests(), 1);
}

TEST_F(BookInfoTest, ABookWithAuthorsAndPublisherOnlyAsksForItsCover) {
    LoopbackService server(BookServer);
    note->Set("ISBN", "0306406152");
    // With both attributes filled, a reply could add nothing. A key is set, so a missing key is
    // not what keeps the book-data service from being asked.
    note->Set("Authors", "Known");
    note->Set("Publisher", "Known too");
    PlxBookInfoController panel(&host, nullptr, On(server));
    panel.Update();
    LetFetchesAnswer();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Path(), "/images/P/0306406152.01.LZZZZZZZ.jpg");
    EXPECT_FALSE(panel.CoverView().pixmap().isNull());
}

struct SilentCase {
    char const* label;
    char const* isbn;
    char const* key;
    // The number of requests expected for the book data, and below it for the cover; the two are
    // decided separately.
    int bookData;
    int covers;
};

class BookSilences : public BookInfoTest, public ::testing::WithParamInterface<SilentCase> {};

// No key is built in: without the user's, the book-data service is not asked.
TEST_P(BookSilences, SendOnlyWhatMayBeAsked) {
    SilentCase const& c = GetParam();
    LoopbackService server(BookServer);
    note->Set("ISBN", c.isbn);
    PlxBookInfoController panel(&host, nullptr, On(server, c.key));
    panel.Update();
    LetFetchesAnswer();
    EXPECT_EQ(panel.BookDataRequests(), c.bookData);
    EXPECT_EQ(panel.CoverRequests(), c.covers);
    // The counts above are the panel's own; the server's list confirms that nothing else was sent.
    EXPECT_EQ(int(server.Requests().size()), c.bookData + c.covers);
}

// Both addresses are built from the ten-character form. A 979 number has no such form and 12345 is
// no valid number, so neither service is asked even with a key. The cover needs no key.
SilentCase const kSilences[] = {
    {"with_key", "0306406152", kKey, 1, 1},
    {"without_key", "0306406152", "", 0, 1},
    {"range_979", "979-10-90636-07-1", kKey, 0, 0},
    {"invalid_number", "12345", kKey, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Numbers, BookSilences, ::testing::ValuesIn(kSilences), test::CaseName());

struct FailureCase {
    char const* label;
    int status;
    std::size_t padding;  // bytes added to both replies
    bool unreachable;
};

class BookFailures : public BookInfoTest, public ::testing::WithParamInterface<FailureCase> {};

// Only a whole success reply counts; anything else leaves the panel and the note as they were.
TEST_P(BookFailures, ChangeNothing) {
    FailureCase const& c = GetParam();
    LoopbackService server([&c](LoopbackService::Request const& request) {
        // Starts from the good reply and changes only its status or length. A panel that
        // overlooked either would fill the note and fail the checks below.
        LoopbackService::Reply reply = BookServer(request);
        reply.status = c.status;
        reply.body += std::string(c.padding, ' ');
        return reply;
    });
    note->Set("ISBN", "0306406152");
    BookServices services;
    // Still plain http on this machine, which the panel accepts, so the request is really made and
    // fails at connecting.
    services.isbnServer = c.unreachable ? "http://127.0.0.1:1" : server.Base();
    services.coverServer = services.isbnServer;
    services.isbnKey = kKey;
    PlxBookInfoController panel(&host, nullptr, [services] { return services; });
    panel.Update();
    LetFetchesAnswer();
    // Counted when the request is made and not when it succeeds, so even the unreachable host
    // gives one.
    EXPECT_EQ(panel.BookDataRequests(), 1);
    EXPECT_EQ(Attribute("Authors"), "");
    EXPECT_EQ(Attribute("Publisher"), "");
    EXPECT_TRUE(panel.CoverView().pixmap().isNull());
}

// The padding for over_five_mebibytes is 5242881 spaces, enough to pass five mebibytes whatever
// the length of the reply itself. With the unreachable host the status plays no part, since the
// server is not asked.
FailureCase const kFailures[] = {
    {"server_error", 500, 0, false},    {"not_found", 404, 0, false},
    {"redirect", 302, 0, false},        {"over_five_mebibytes", 200, (5u << 20) + 1, false},
    {"unreachable_host", 200, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Replies, BookFailures, ::testing::ValuesIn(kFailures), test::CaseName());

TEST_F(BookInfoTest, ABookDataReplyOverOneMebibyteIsDropped) {
    LoopbackService server([](LoopbackService::Request const& request) {
        LoopbackService::Reply reply = BookServer(request);
        // The 1048576 spaces go between two elements, where XML allows them. The reply stays well
        // formed, and only its length can be the reason for dropping it. The cover is left
        // unpadded and must still appear.
        if (request.Path().rfind("/api/", 0) == 0)
            reply.body.insert(reply.body.find("<data"), std::string(1u << 20, ' '));
        return reply;
    });
    note->Set("ISBN", "0306406152");
    PlxBookInfoController panel(&host, nullptr, On(server));
    panel.Update();
    LetFetchesAnswer();
    EXPECT_EQ(Attribute("Authors"), "");
    EXPECT_FALSE(panel.CoverView().pixmap().isNull());
}

// Departure: service addresses are https, or plain http on this machine only.
TEST_F(BookInfoTest, NothingGoesOutInTheClear) {
    note->Set("ISBN", "0306406152");
    BookServices services;
    services.isbnServer = "http://books.example";
    services.coverServer = "http://images.example";
    // Number and key are both good, so the addresses alone stand in the way.
    services.isbnKey = kKey;
    PlxBookInfoController panel(&host, nullptr, [services] { return services; });
    panel.Update();
    // Checked without waiting for fetches: the address is turned down before a request is counted
    // or started.
    EXPECT_EQ(panel.BookDataRequests(), 0);
    EXPECT_EQ(panel.CoverRequests(), 0);
    EXPECT_EQ(InfoPaneFetch::InFlight(), 0);
}

TEST_F(BookInfoTest, RepliesAfterThePanelIsRemovedChangeNothing) {
    LoopbackService server(BookServer);
    note->Set("ISBN", "0306406152");
    PlxBookInfoController panel(&host, nullptr, On(server));
    panel.Update();
    // The replies can only be handled on the main queue, which has not run yet.
    panel.WillBeRemoved();
    EXPECT_EQ(panel.IsbnDelegate(), nullptr);
    LetFetchesAnswer();
    // Both requests did reach the server, so what is shown here is that their answers were
    // dropped, not that they were never asked for.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(Attribute("Authors"), "");
    EXPECT_TRUE(panel.CoverView().pixmap().isNull());
    // Shown again, the panel has receivers again but asks nothing twice.
    panel.Update();
    EXPECT_NE(panel.IsbnDelegate(), nullptr);
    LetFetchesAnswer();
    EXPECT_EQ(server.Requests().size(), 2u);
}

// ---- a reply racing the panel's removal --------------------------------------------------------

// Holds the server's replies until the main thread lets them go.
class ReplyGate {
public:
    // On the server's thread: tells of the request, then waits for the gate to open.
    void Pass() {
        // Guards the count and the flag, which the server's thread and the main thread both use.
        std::unique_lock<std::mutex> hold(mutex_);
        ++arrived_;
        // Wakes all, because the main thread and held requests wait on the same condition
        // variable; waking just one could pick the wrong one.
        changed_.notify_all();
        // The condition is checked before sleeping, so an open gate lets the request straight
        // through. While it sleeps the mutex is free, so that Open can take it.
        changed_.wait(hold, [this] { return open_; });
    }
    bool WaitForARequest() {
        std::unique_lock<std::mutex> hold(mutex_);
        // Goes by the count since the last Close, so a request that arrived before this call is
        // not missed. After twenty seconds it gives false, and the test fails instead of hanging.
        return changed_.wait_for(hold, std::chrono::seconds(20), [this] { return arrived_ > 0; });
    }
    void Open() {
        std::lock_guard<std::mutex> hold(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Close() {
        std::lock_guard<std::mutex> hold(mutex_);
        open_ = false;
        // Starting again from zero makes the next wait answer to a new request. Requests of the
        // round before must all have passed by now, or a late one would be counted here.
        arrived_ = 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    // Open to begin with, so nothing is held until the first Close.
    bool open_ = true;
};

// With kDestroyed the panel is not told of its removal, so its destructor alone has to cut it off
// from the fetches.
enum class Removal { kWillBeRemoved, kDestroyed, kWillBeRemovedThenDestroyed };

struct RaceCase {
    char const* label;
    Removal removal;
    // Whether the replies are let go before the panel goes, or just after.
    bool releasedFirst;
};

class BookRemovalRace : public BookInfoTest, public ::testing::WithParamInterface<RaceCase> {};

// The server answers on its thread and the fetch posts its answer from a worker while the main
// thread removes or destroys the panel, many rounds. Under ThreadSanitizer (scripts/test-tsan)
// this finds panel state the fetch touches off the main thread; under AddressSanitizer, an answer
// that reaches a panel or receiver already gone. Nothing of the panel or the note changes.
TEST_P(BookRemovalRace, ARepliedLookUpChangesNothingOnceThePanelIsRemoved) {
    constexpr int kRounds = 40;
    RaceCase const& c = GetParam();
    // Declared before the server whose handler uses it, and so destroyed after it.
    ReplyGate gate;
    LoopbackService server([&gate](LoopbackService::Request const& request) {
        gate.Pass();
        return BookServer(request);
    });
    note->Set("ISBN", "0306406152");
    for (int round = 0; round < kRounds; ++round) {
        // Closed before the panel exists, so that no reply gets out earlier than the case wants.
        gate.Close();
        // A panel does not ask twice for the same number, so each round takes a new one to get new
        // requests.
        auto panel = std::make_unique<PlxBookInfoController>(&host, nullptr, On(server));
        panel->Update();
        // Makes sure that a request is in the server's hands before the panel goes; otherwise
        // there might be nothing to race against.
        ASSERT_TRUE(gate.WaitForARequest()) << "round " << round;
        if (c.releasedFirst) gate.Open();
        // Together the two conditions cover the three values: kWillBeRemoved passes only this one,
        // kDestroyed only the next, and the last value both, in this order.
        if (c.removal != Removal::kDestroyed) panel->WillBeRemoved();
        if (c.removal != Removal::kWillBeRemoved) panel.reset();
        // For the cases released first the gate is open already and this changes nothing; for the
        // others it is the moment the replies are let go.
        gate.Open();
        // Also clears the way for the next round, which closes the gate and starts counting
        // afresh.
        LetFetchesAnswer();
        EXPECT_EQ(Attribute("Authors"), "") << "round " << round;
        EXPECT_EQ(Attribute("Publisher"), "") << "round " << round;
        // The panel is still there only in the cases that remove it without destroying it.
        if (panel) {
            EXPECT_EQ(panel->AuthorField().text().toStdString(), "");
            EXPECT_TRUE(panel->CoverView().pixmap().isNull());
        }
    }
    // Every round's two requests were answered.
    EXPECT_EQ(server.Requests().size(), std::size_t(2 * kRounds));
    // Shows that the dropped replies left no undo step behind either.
    EXPECT_EQ(undo.UndoCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, BookRemovalRace,
    ::testing::Values(RaceCase{"removed_then_released", Removal::kWillBeRemoved, false},
                      RaceCase{"released_then_removed", Removal::kWillBeRemoved, true},
                      RaceCase{"released_then_destroyed", Removal::kDestroyed, true},
                      RaceCase{"removed_and_destroyed_then_released",
                               Removal::kWillBeRemovedThenDestroyed, false}),
    test::CaseName());

TEST_F(BookInfoTest, AReplyForANumberNoLongerShownChangesNothing) {
    LoopbackService server(BookServer);
    note->Set("ISBN", "0306406152");
    PlxBookInfoController panel(&host, nullptr, On(server));
    panel.Update();
    // The number changes between question and answer, with no Update to tell the panel. The
    // replies belong to the old number and must be held against the one the note has now.
    note->Set("ISBN", "080442957X");
    LetFetchesAnswer();
    EXPECT_EQ(Attribute("Authors"), "");
    EXPECT_TRUE(panel.CoverView().pixmap().isNull());
}

TEST_F(BookInfoTest, ACoverIsShownOnlyForItsOwnBook) {
    LoopbackService server(BookServer);
    Node* other = Make("other");
    other->Set("ISBN", "080442957X");
    // Authors and publisher are filled in, so this note asks for its cover and nothing else; that
    // is the single request counted at the end.
    other->Set("Authors", "A");
    other->Set("Publisher", "P");
    note->Set("ISBN", "0306406152");
    PlxBookInfoController panel(&host, nullptr, On(server));
    panel.Update();
    LetFetchesAnswer();
    ASSERT_FALSE(panel.CoverView().pixmap().isNull());
    host.note = other;
    // Empties the server's list, so that the last count starts from the switch to the other note.
    server.Forget();
    panel.Update();
    // Cleared by Update itself, before the new cover can arrive, so the first book's picture never
    // stands beside the second note.
    EXPECT_TRUE(panel.CoverView().pixmap().isNull());
    LetFetchesAnswer();
    EXPECT_FALSE(panel.CoverView().pixmap().isNull());
    EXPECT_EQ(server.Requests().size(), 1u);
}

struct CoverCase {
    char const* label;
    std::string bytes;
    bool shown;
};

class BookCovers : public BookInfoTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(BookCovers, ShowOnlyPicturesOfASensibleSize) {
    note->Set("ISBN", "0306406152");
    PlxBookInfoController panel(&host, nullptr, {});
    panel.Update();
    // A good cover goes in first. A refused one must leave it in place, so 3 by 2 afterwards means
    // kept, and an empty view would fail.
    panel.ShowBookCover(Png(3, 2));
    panel.ShowBookCover(GetParam().bytes);
    EXPECT_EQ(panel.CoverView().pixmap().size(), GetParam().shown ? QSize(5, 7) : QSize(3, 2));
}

// The giant header claims 3.6 billion pixels in a file that holds one, so it has to be judged by
// its claimed size before decoding. In cut_short the first 40 bytes hold the complete header,
// which ends at 33, but not the picture's data.
CoverCase const kCovers[] = {
    {"picture", Png(5, 7), true},
    {"not_a_picture", "GIF? no, text", false},
    {"empty", "", false},
    {"header_claiming_giant_size", PngClaiming(60000, 60000), false},
    {"cut_short", Png(5, 7).substr(0, 40), false},
};

INSTANTIATE_TEST_SUITE_P(Bytes, BookCovers, ::testing::ValuesIn(kCovers), test::CaseName());

// ---- links and the number ----------------------------------------------------------------------

TEST_F(BookInfoTest, TheBookSitesOpenWithTheTenCharacterForm) {
    note->Set("ISBN", "0-8044-2957-X");
    BookServices services;
    services.amazonServer = "https://shop.test";
    services.goodreadsServer = "https://reviews.test";
    services.libraryThingServer = "https://catalogue.test";
    services.worldCatServer = "https://libraries.test";
    // The space and the ampersand must come out as %20 and %26; a bare ampersand would end the
    // value and begin another parameter.
    services.amazonTag = "my tag&x";
    PlxBookInfoController panel(&host, nullptr, [services] { return services; });
    std::vector<std::string> opened;
    // The opener is shared by the whole process. Replacing it keeps a browser from opening, and it
    // must be taken back before the list it writes to goes out of scope.
    platform::Workspace::SetOpener([&opened](QUrl const& url) {
        // The fully encoded form keeps the percent escapes, which are part of what is compared.
        opened.push_back(url.toString(QUrl::FullyEncoded).toStdString());
        return true;
    });
    panel.VisitAmazon();
    panel.VisitGoodreads();
    panel.VisitLibraryThing();
    panel.VisitWorldCat();
    platform::Workspace::SetOpener({});
    std::vector<std::string> const expected = {
        "https://shop.test/gp/product/080442957X/ref=as_li_qf_sp_asin_il_tl?ie=UTF8&camp=1789"
        "&creative=9325&creativeASIN=080442957X&linkCode=as2&tag=my%20tag%26x",
        "https://reviews.test/book/isbn/080442957X",
        "https://catalogue.test/isbn/080442957X",
        "https://libraries.test/isbn/080442957X",
    };
    EXPECT_EQ(opened, expected);
}

TEST_F(BookInfoTest, TheSettingsNameHttpsHostsAndNoBookDataService) {
    BookServices const services = BookServices::FromSettings();
    // With neither a server nor a key, the book data are not looked up until the user has set
    // them.
    EXPECT_EQ(services.isbnServer, "");
    EXPECT_EQ(services.isbnKey, "");
    EXPECT_EQ(services.amazonTag, "");
    for (std::string const& address :
         {services.coverServer, services.amazonServer, services.goodreadsServer,
          services.libraryThingServer, services.worldCatServer})
        EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
}

TEST_F(BookInfoTest, ChangingTheNumberIsOneUndoStepAndLooksTheNewNumberUp) {
    LoopbackService server(BookServer);
    note->Set("ISBN", "0306406152");
    // Both filled in, so the look-ups in this test are for covers only.
    note->Set("Authors", "A");
    note->Set("Publisher", "P");
    PlxBookInfoController panel(&host, nullptr, On(server));
    panel.Update();
    LetFetchesAnswer();
    // Filling the field does not touch the note; ChangedISBN is the step that takes the text over.
    panel.IsbnField().setText("0 8044 2957 X");
    panel.ChangedISBN();
    // The note keeps the spaces as typed, while the forms and the cover's address use the bare
    // 080442957X.
    EXPECT_EQ(Attribute("ISBN"), "0 8044 2957 X");
    EXPECT_EQ(panel.Isbn13Field().text().toStdString(), "9780804429573");
    EXPECT_EQ(undo.UndoActionName(), "Change ISBN");
    LetFetchesAnswer();
    EXPECT_EQ(server.RequestsTo("/images/P/080442957X.01.LZZZZZZZ.jpg").size(), 1u);
    // The same text again is no edit.
    std::size_t const steps = undo.UndoCount();
    panel.ChangedISBN();
    EXPECT_EQ(undo.UndoCount(), steps);
    // One step has to bring the old number back, which shows that the whole edit was a single
    // entry.
    undo.Undo();
    EXPECT_EQ(Attribute("ISBN"), "0306406152");
}

}  // namespace
}  // namespace plx
