/*
 * Checks how a RIS record is read from text, how its fields are written to a note, and how a note
 * with a bookends URL is filled from a reference source. The parsing tests need only a string,
 * while the note tests work on a fresh test::ReaderDocument. Import tests first put a FakeSource
 * in place with Ref::InstallSource and then call Ref::Import. That source is held outside the test
 * objects, so the fixtures using it take it out again in TearDown. The last test imports on a
 * worker queue while the main thread changes the same note.
 */
#include "import/Ref.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "attributes/BuiltInPrototypes.h"
#include "import/ImportTestSupport.h"
#include "model/NodeText.h"
#include "platform/core/DispatchGroup.h"
#include "platform/core/DispatchQueue.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// The oddities are deliberate: an author given twice, "two" both inside a list and alone, a title
// wrapped over two lines, and a TI line after ER that must not reach the title.
std::string const kArticle =
    "TY  - JOUR\nAU  - Smith, J.\nAU  - Doe, A.\nAU  - Smith, J.\nTI  - Title of the\n"
    "  article\nKW  - one;two\nKW  - two\nN1  - ignored\nER  - \nTI  - after the end\n";

TEST(RefRecordTest, TheArticleExample) {
    Ref record(kArticle);
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.Type(), "JOUR");
    // Three AU lines give two names, kept in the order they first appear.
    EXPECT_EQ(record.Authors(), "Smith, J.;Doe, A.");
    // The continuation loses its first blank and is appended directly.
    EXPECT_EQ(record.ArticleTitle(), "Title of the article");
    // The repeated "two" is dropped although the first KW line reads "one;two", so duplicates are
    // judged by single keyword, not by whole line.
    EXPECT_EQ(record.Keywords(), "one;two");
    EXPECT_EQ(record.BookTitle(), "");
    EXPECT_EQ(record.Lookup("N1"), "ignored");
}

struct RisValidityCase {
    std::string name;
    std::string text;
    bool valid;
};

class RefValidityTest : public ::testing::TestWithParam<RisValidityCase> {};

TEST_P(RefValidityTest, TextBeforeTheFirstTagMakesNoRecord) {
    EXPECT_EQ(Ref(GetParam().text).IsValid(), GetParam().valid);
}

// BlankFirstLine fails although a full record follows, so the very start of the text decides.
// OnlyEnd fails because ER closes the record before the TY line is reached.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefValidityTest,
    ::testing::Values(RisValidityCase{"BlankFirstLine", "\nTY  - JOUR\nER  - ", false},
                      RisValidityCase{"ProseFirst", "Hello\nTY  - JOUR", false},
                      RisValidityCase{"CarriageReturns", "TY  - BOOK\r\nT1  - x\r\nER  - ", true},
                      RisValidityCase{"OnlyEnd", "ER  - \nTY  - JOUR", false},
                      RisValidityCase{"Empty", "", false}),
    test::CaseName());

TEST(RefRecordTest, LowerCaseTagsAreContinuations) {
    // The second line has the shape of a tag, but its letters are lower case. It is joined to the
    // open TY value with nothing between: "JOUR" and "ab  - x".
    Ref record("TY  - JOUR\nab  - x\nT1  - Book\n");
    EXPECT_EQ(record.Type(), "JOURab  - x");
    EXPECT_EQ(record.BookTitle(), "Book");
}

class RefNoteTest : public ::testing::Test {
protected:
    // The source is static state; left in place it would still answer in the next test.
    void TearDown() override { Ref::InstallSource(nullptr); }
    test::ReaderDocument doc;
};

TEST_F(RefNoteTest, SetWritesTheAttributesAndNamesAnUntitledNote) {
    Node* untitled = NodeMaker(doc.document.get()).Make("", doc.target, nullptr);
    // The note gets a value of its own first, so that the null found below proves Set removed it.
    untitled->SetBoolean("ViewInBrowser", true);
    Ref record(kArticle);
    record.Set(untitled);
    EXPECT_EQ(untitled->Name(), "Title of the article");
    EXPECT_EQ(untitled->GetString("RefType"), "JOUR");
    EXPECT_EQ(untitled->GetString("Authors"), "Smith, J.;Doe, A.");
    EXPECT_EQ(untitled->GetString("RefKeywords"), "one;two");
    // The whole text is kept, including the lines after ER that the parsed fields leave out.
    EXPECT_EQ(untitled->GetString("ReferenceRIS"), kArticle);
    {
        std::lock_guard<Node::ModelLock> hold(untitled->Lock());
        EXPECT_EQ(untitled->DoGetImmediate(doc.document->GetAttribute("ViewInBrowser")), nullptr);
    }
    // A named note keeps its name.
    record.Set(doc.target);
    EXPECT_EQ(doc.target->Name(), "Target");
    EXPECT_EQ(doc.target->GetString("RefType"), "JOUR");
}

// A reference manager that answers from a table, and counts the questions.
class FakeSource : public Ref::Source {
public:
    std::string Reference(std::string const& identifier, bool rtfWanted,
                          std::string const& format) override {
        // Import may call from a worker thread, so the list grows under the lock. An entry reads
        // identifier, kind, format, as in "123|rtf|APA".
        std::lock_guard<std::mutex> hold(mutex);
        asked.push_back(identifier + "|" + (rtfWanted ? "rtf" : "text") + "|" + format);
        // The format is tested before the flag, so a RIS request gets the record whichever kind
        // was wanted.
        if (format == "RIS") return ris;
        return rtfWanted ? rtf : text;
    }
    // Guards asked. The three answers are read by Reference, so tests change them only before
    // installing the source.
    std::mutex mutex;
    std::vector<std::string> asked;
    std::string text = "Smith, J. (2020). Title.";
    std::string rtf = "{\\rtf1\\ansi Smith, J. (2020). {\\i Title.}}";
    std::string ris = kArticle;
};

TEST_F(RefNoteTest, WithoutASourceImportChangesNothing) {
    // The URL is one that Import accepts elsewhere, so only the lack of a source can explain the
    // refusal.
    doc.target->Set("URL", "bookends://sonnysoftware.com/123");
    NodeText(doc.target).SetText("kept");
    EXPECT_FALSE(Ref::Import(doc.target));
    EXPECT_EQ(doc.target->GetPrototype(), nullptr);
    EXPECT_EQ(NodeText(doc.target).GetText(), "kept");
}

TEST_F(RefNoteTest, ImportAsksTheSourceAndFillsTheNote) {
    auto source = std::make_shared<FakeSource>();
    Ref::InstallSource(source);
    doc.target->Set("URL", "bookends://sonnysoftware.com/123");
    doc.target->Set("RefFormat", "APA");
    EXPECT_TRUE(Ref::Import(doc.target));
    // The identifier is what follows the last slash. The reference is asked for as text and then
    // as RTF in the note's RefFormat, and the record comes last.
    EXPECT_EQ(source->asked, (std::vector<std::string>{"123|text|APA", "123|rtf|APA",
                                                       "123|text|RIS"}));
    EXPECT_EQ(doc.target->GetPrototype(), BuiltInPrototypes(doc.document.get()).ForReference());
    EXPECT_TRUE(NodeText(doc.target).HasRTF());
    EXPECT_EQ(doc.target->GetString("RefType"), "JOUR");
    // Once the record has arrived the note is not asked for again.
    EXPECT_FALSE(Ref::Import(doc.target));
    // Still three questions: the second Import returned false without reaching the source.
    EXPECT_EQ(source->asked.size(), 3u);
}

struct ImportRefusalCase {
    std::string name;
    std::string url;
};

class RefImportRefusalTest : public ::testing::TestWithParam<ImportRefusalCase> {
protected:
    void TearDown() override { Ref::InstallSource(nullptr); }
};

// The identifier reaches the source only when it is letters and digits.
TEST_P(RefImportRefusalTest, NoQuestionForOtherNotes) {
    test::ReaderDocument doc;
    auto source = std::make_shared<FakeSource>();
    Ref::InstallSource(source);
    doc.target->Set("URL", GetParam().url);
    EXPECT_FALSE(Ref::Import(doc.target));
    EXPECT_TRUE(source->asked.empty());
    EXPECT_EQ(doc.target->GetPrototype(), nullptr);
}

// The first case has another scheme. The others keep the scheme and fail on the identifier: none
// at all, a quote, blanks, or nothing after the slash.
INSTANTIATE_TEST_SUITE_P(
    URLs, RefImportRefusalTest,
    ::testing::Values(ImportRefusalCase{"NotBookends", "http://example.com/123"},
                      ImportRefusalCase{"NoIdentifier", "bookends:"},
                      ImportRefusalCase{"QuoteInIdentifier", "bookends://x/12\"3"},
                      ImportRefusalCase{"ScriptInIdentifier", "bookends://x/1 end tell"},
                      ImportRefusalCase{"EmptyAfterSlash", "bookends://x/"}),
    test::CaseName());

// Departure: an empty answer never empties the note's text.
TEST_F(RefNoteTest, AnEmptyAnswerKeepsTheText) {
    auto source = std::make_shared<FakeSource>();
    // Only the formatted answers are emptied; ris still holds the article. The empty RefType below
    // therefore shows that the record is not applied when the reference itself comes back empty.
    source->text.clear();
    source->rtf.clear();
    Ref::InstallSource(source);
    doc.target->Set("URL", "bookends://x/7");
    NodeText(doc.target).SetText("my own words");
    EXPECT_TRUE(Ref::Import(doc.target));
    EXPECT_EQ(NodeText(doc.target).GetText(), "my own words");
    EXPECT_EQ(doc.target->GetString("RefType"), "");
}

// Import off the main thread while the main thread edits the same note: every change goes
// under the document's lock (run under ThreadSanitizer by scripts/test-tsan).
TEST_F(RefNoteTest, ImportOffTheMainThreadWhileTheNoteIsEdited) {
    auto source = std::make_shared<FakeSource>();
    Ref::InstallSource(source);
    doc.target->Set("URL", "bookends://x/42");
    auto worker = platform::DispatchQueue::CreateSerial("ref import");
    std::atomic<bool> answered{false};
    std::atomic<bool> imported{false};
    Node* note = doc.target;
    worker->Async([&] {
        imported = Ref::Import(note);
        // Set after imported, so the loop below cannot end before the result is stored.
        answered = true;
    });
    for (int i = 0; !answered; ++i) {
        // One hold covers the change and the read, so the import cannot alter the note between
        // them.
        std::lock_guard<Node::ModelLock> hold(note->Lock());
        note->Set("Subtitle", "edit " + std::to_string(i));
        (void)NodeText(note).GetText();
    }
    // On a serial queue this returns only after the earlier block has finished, so the locals it
    // captured by reference outlive it.
    worker->Sync([] {});
    EXPECT_TRUE(imported);
    EXPECT_EQ(note->GetString("RefType"), "JOUR");
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
