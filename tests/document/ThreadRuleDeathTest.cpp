// The thread and lock rules that debug builds check by aborting: each row breaks one rule and
// names what the abort logs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "document/AbstractPrefs.h"
#include "document/Prefs.h"
#include "import/FreemindReader.h"
#include "import/ImportTextReaders.h"
#include "import/OPMLReader.h"
#include "import/TabbedTextReader.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/NodeBunch.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/Sanitizers.h"

namespace plx {
namespace {

// Joins before it returns, so what a step captured by pointer or reference stays alive while the
// step runs. An abort on that thread ends the whole process, which is what the death test looks
// for.
void OffTheMainThread(std::function<void()> const& step) { std::thread(step).join(); }

// An XML outline read into the document's root by another thread.
template <class Reader>
void ReadOffTheMainThread(Hypertext& document, std::string const& text) {
    // Fetched on the calling thread, so that building the reader and parsing are all that happens
    // off the main one.
    Node* root = document.GetRoot();
    OffTheMainThread([root, text] {
        Reader reader(root);
        reader.Parse(text);
    });
}

// A row's lambda captures nothing and so converts to a plain function pointer; what it works on
// comes in through the two arguments.
struct ThreadRuleCase {
    char const* name;
    // Breaks the rule on a document; `other` is a second document.
    void (*breakRule)(Hypertext& document, Hypertext& other);
    // A regular expression searched for in what the dying process wrote to stderr, so a part of
    // the message is enough and literal parentheses need escaping.
    char const* logged;
};
using test::operator<<;

ThreadRuleCase const kThreadRuleCases[] = {
    {"ASecondDocumentsModelLock",
     [](Hypertext& document, Hypertext& other) {
         // Both holds are named variables and last until the lambda ends, so the first lock is
         // still held when the second is asked for.
         ModelHold first(document.Lock());
         ModelHold second(other.Lock());
     },
     "another document's model lock \\(model\\) taken while holding a document's model lock"},
    {"ADocumentsModelLockUnderTheDetachedOne",
     [](Hypertext& document, Hypertext&) {
         // The null note's lock is every detached note's.
         ModelHold detached(Node().Lock());
         // The detached lock is already held at this point, which makes this the acquisition that
         // has to abort.
         ModelHold hold(document.Lock());
     },
     "model lock \\(model\\) taken while holding detached model lock"},
    {"PreferencesReadOffTheMainThread",
     [](Hypertext& document, Hypertext&) {
         AbstractPrefs* prefs = document.GetPreferences();
         OffTheMainThread(
             [prefs] { prefs->FromXML(std::string("<preferences >\n</preferences>")); });
     },
     "called off the main thread"},
    {"PreferencesWrittenOffTheMainThread",
     [](Hypertext& document, Hypertext&) {
         AbstractPrefs* prefs = document.GetPreferences();
         OffTheMainThread([prefs] { prefs->ToXMLText(); });
     },
     "called off the main thread"},
    {"BunchOffTheMainThread",
     [](Hypertext& document, Hypertext&) {
         Node* root = document.GetRoot();
         OffTheMainThread([root] { NodeBunch bunch(root); });
     },
     "called off the main thread"},
    {"OPMLReadOffTheMainThread",
     [](Hypertext& document, Hypertext&) {
         ReadOffTheMainThread<OPMLReader>(document,
                                          "<opml><body><outline text=\"a\"/></body></opml>");
     },
     "called off the main thread"},
    {"FreemindReadOffTheMainThread",
     [](Hypertext& document, Hypertext&) {
         ReadOffTheMainThread<FreemindReader>(document, "<map><node TEXT=\"a\"/></map>");
     },
     "called off the main thread"},
    {"TabIndentedTextReadOffTheMainThread",
     [](Hypertext& document, Hypertext&) {
         // ReadOffTheMainThread builds its reader from the root alone; this one takes a second
         // argument, so the row spells the steps out.
         Node* root = document.GetRoot();
         OffTheMainThread([root] {
             TabbedTextReader reader(root, nullptr);
             reader.Parse("a\n\tb\n");
         });
     },
     "called off the main thread"},
    {"TextReadersAskedForOffTheMainThread",
     [](Hypertext&, Hypertext&) { OffTheMainThread([] { ImportTextReaders::Get(); }); },
     "called off the main thread"},
};

class ThreadRuleDeathTest : public test::DocumentFixture,
                            public ::testing::WithParamInterface<ThreadRuleCase> {
protected:
    void SetUp() override {
#ifdef NDEBUG
        // The skip returns from SetUp, so no document is made. TearDown still runs then, and
        // resetting a null other_ does nothing.
        GTEST_SKIP() << "the rules abort in debug builds only";
#endif
#if defined(PLX_TEST_UNDER_TSAN)
        // The sanitizer build without ThreadSanitizer runs them: the child it forks would be
        // reported for the threads it starts.
        GTEST_SKIP() << "not under ThreadSanitizer";
#endif
        DocumentFixture::SetUp();
        other_ = std::make_unique<Hypertext>();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the second document goes before the fixture takes down the
        // first.
        other_.reset();
        DocumentFixture::TearDown();
    }

    std::unique_ptr<Hypertext> other_;
};

TEST_P(ThreadRuleDeathTest, BreakingTheRuleAborts) {
    // In this style the child process starts the test binary afresh and runs this one test up to
    // the death statement, rather than carrying on from a bare fork. That matters because rows
    // start threads of their own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The rule is broken in the child, so the documents and locks of the parent process stay as
    // SetUp left them.
    EXPECT_DEATH(GetParam().breakRule(*doc, *other_), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Rules, ThreadRuleDeathTest, ::testing::ValuesIn(kThreadRuleCases),
                         test::CaseName());

}  // namespace
}  // namespace plx
