#include "action/TrustGate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/FileText.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"
#include "support/Environment.h"
#include "support/Stress.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using Decision = TrustGate::Decision;
using test::operator<<;

void WriteFileText(std::string const& path, std::string const& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A gate with its answers in a fresh folder, a question that counts how often it is put (and
// from which thread), and a sink that keeps the refusals.
class TrustGateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gate_ = std::make_unique<TrustGate>(folder_.Path("config/trust"));
        gate_->SetRefusalSink([this](Hypertext const* document, std::string const& message) {
            std::lock_guard<std::mutex> hold(refusalMutex_);
            refusals_.push_back({document, message});
        });
        std::filesystem::create_directories(folder_.Path("config"));
    }
    void TearDown() override {
        platform::MainQueue::Get().RunUntilIdle();
        gate_.reset();
    }

    void Answer(Decision decision) {
        gate_->SetQuestion([this, decision](std::string const& path) {
            asked_.push_back(path);
            offMain_ = offMain_ || !platform::IsMainThread();
            return decision;
        });
    }
    std::string File(std::string const& name) { return folder_.Make("docs/" + name, "<plx/>"); }
    size_t Refusals() {
        std::lock_guard<std::mutex> hold(refusalMutex_);
        return refusals_.size();
    }

    test::TempFolder folder_{"plx-trust"};
    std::unique_ptr<TrustGate> gate_;
    std::vector<std::string> asked_;
    bool offMain_ = false;
    std::mutex refusalMutex_;
    std::vector<std::pair<Hypertext const*, std::string>> refusals_;
    // Only their addresses matter to the gate.
    Hypertext const* const documentA_ = reinterpret_cast<Hypertext const*>(&folder_);
    Hypertext const* const documentB_ = reinterpret_cast<Hypertext const*>(&gate_);
};

TEST_F(TrustGateFixture, ANewDocumentPassesAndItsFileIsAllowedWhenSaved) {
    Answer(Decision::kRefuse);
    gate_->DocumentCreated(documentA_);
    EXPECT_TRUE(gate_->Allows(documentA_));
    std::string const file = File("new.plx");
    gate_->DocumentSaved(documentA_, "", file);
    EXPECT_TRUE(gate_->Allows(documentA_));
    EXPECT_TRUE(asked_.empty());

    // Another session, opening the saved file: still allowed, from the settings file.
    TrustGate later(gate_->StorePath());
    later.DocumentOpened(documentB_, file);
    EXPECT_TRUE(later.Allows(documentB_));
    EXPECT_EQ(later.StoredDecision(file), Decision::kAllow);
}

TEST_F(TrustGateFixture, AFileFromElsewhereIsAskedAboutOnceOnTheMainThread) {
    Answer(Decision::kAllow);
    std::string const file = File("allowed.plx");
    gate_->DocumentOpened(documentA_, file);
    EXPECT_TRUE(gate_->Allows(documentA_));
    EXPECT_TRUE(gate_->Allows(documentA_));
    EXPECT_EQ(asked_, std::vector<std::string>{TrustGate::CanonicalPath(file)});
    EXPECT_FALSE(offMain_);
}

TEST_F(TrustGateFixture, ARefusalIsKeptLoggedAndReported) {
    Answer(Decision::kRefuse);
    std::string const file = File("refused.plx");
    gate_->DocumentOpened(documentA_, file);
    platform::Log::Capture log;
    EXPECT_FALSE(gate_->Allows(documentA_));
    EXPECT_FALSE(gate_->Allows(documentA_));
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_EQ(gate_->StoredDecision(file), Decision::kRefuse);
    ASSERT_EQ(Refusals(), 2u);
    EXPECT_EQ(refusals_[0].first, documentA_);
    EXPECT_EQ(refusals_[0].second, TrustGate::kRefusalMessage);
    EXPECT_TRUE(log.Contains("Trust gate: refused (refused by the user): "));
}

TEST_F(TrustGateFixture, WithoutAQuestionTheAnswerIsNoAndNotKept) {
    std::string const file = File("unasked.plx");
    gate_->DocumentOpened(documentA_, file);
    EXPECT_FALSE(gate_->Allows(documentA_));
    EXPECT_FALSE(gate_->StoredDecision(file).has_value());
    Answer(Decision::kAllow);
    EXPECT_TRUE(gate_->Allows(documentA_));
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(TrustGateFixture, FromAWorkerTheQuestionIsPostedAndCallsMeanwhileRefused) {
    Answer(Decision::kAllow);
    std::string const file = File("worker.plx");
    gate_->DocumentOpened(documentA_, file);
    std::atomic<int> allowed{0};
    test::OnThreads(4, [&](int) {
        for (int i = 0; i < 5; ++i) allowed += gate_->Allows(documentA_) ? 1 : 0;
    });
    EXPECT_EQ(allowed.load(), 0);
    EXPECT_TRUE(asked_.empty());  // nothing waited for the main thread
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(asked_.size(), 1u);  // one question, however many calls
    EXPECT_FALSE(offMain_);
    test::OnThreads(2, [&](int) { allowed += gate_->Allows(documentA_) ? 1 : 0; });
    EXPECT_EQ(allowed.load(), 2);
}

TEST_F(TrustGateFixture, WhilePaintingTheMainThreadAsksNothingAndIsRefused) {
    Answer(Decision::kAllow);
    std::string const file = File("painted.plx");
    gate_->DocumentOpened(documentA_, file);
    {
        TrustGate::StWithoutQuestions painting;
        {
            TrustGate::StWithoutQuestions nested;
            EXPECT_FALSE(gate_->Allows(documentA_));
        }
        EXPECT_FALSE(gate_->Allows(documentA_));
        EXPECT_TRUE(asked_.empty());
        EXPECT_FALSE(TrustGate::MayAsk());
    }
    EXPECT_EQ(Refusals(), 2u);
    EXPECT_TRUE(TrustGate::MayAsk());
    // The question was posted: it is put once the main queue turns.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(gate_->Allows(documentA_));
}

TEST_F(TrustGateFixture, AQuestionForADocumentClosedMeanwhileIsNotPut) {
    Answer(Decision::kAllow);
    gate_->DocumentOpened(documentA_, File("closed.plx"));
    test::OnThreads(1, [&](int) { gate_->Allows(documentA_); });
    gate_->DocumentClosed(documentA_);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(asked_.empty());
}

TEST_F(TrustGateFixture, UnknownAndMissingDocumentsAreRefused) {
    Answer(Decision::kAllow);
    EXPECT_FALSE(gate_->Allows(documentA_));
    EXPECT_FALSE(gate_->Allows(nullptr));
    gate_->DocumentCreated(documentA_);
    gate_->DocumentClosed(documentA_);
    EXPECT_FALSE(gate_->Allows(documentA_));
    EXPECT_TRUE(asked_.empty());
}

TEST_F(TrustGateFixture, SaveAsCarriesAnAllowanceButNothingElse) {
    Answer(Decision::kAllow);
    std::string const allowed = File("allowed.plx");
    gate_->DocumentOpened(documentA_, allowed);
    ASSERT_TRUE(gate_->Allows(documentA_));
    std::string const copy = File("copy.plx");
    gate_->DocumentSaved(documentA_, allowed, copy);
    EXPECT_EQ(gate_->StoredDecision(copy), Decision::kAllow);

    std::string const unasked = File("unasked.plx");
    std::string const unaskedCopy = File("unasked copy.plx");
    gate_->DocumentOpened(documentB_, unasked);
    gate_->DocumentSaved(documentB_, unasked, unaskedCopy);
    EXPECT_FALSE(gate_->StoredDecision(unaskedCopy).has_value());
    EXPECT_EQ(asked_.size(), 1u);
}

// Copied notes carry the trust of their document to wherever they are pasted; nothing here
// asks the user or reports a refusal (the paste says what it left out).
struct ClippingCase {
    enum class Source { kMadeHere, kOpened, kUntold, kAnotherProgram };
    char const* label;
    Source source;
    std::optional<Decision> answer;  // kept for the source's file when it is copied
    std::optional<Decision> later;   // kept for it by the time it is pasted
    bool intoItself;                 // pasted back into the document it was copied from
    bool allowed;
};

class TrustGateClippings : public TrustGateFixture,
                           public ::testing::WithParamInterface<ClippingCase> {};

TEST_P(TrustGateClippings, CarryTheTrustOfTheirDocument) {
    using Source = ClippingCase::Source;
    ClippingCase const& row = GetParam();
    Answer(Decision::kAllow);
    std::string const file = File("source.plx");
    if (row.answer) {
        ASSERT_TRUE(gate_->SetDecision(file, *row.answer));
    }
    if (row.source == Source::kMadeHere) gate_->DocumentCreated(documentA_);
    if (row.source == Source::kOpened) gate_->DocumentOpened(documentA_, file);
    gate_->DocumentCreated(documentB_);
    std::string const source =
        row.source == Source::kAnotherProgram ? std::string() : gate_->ClippingSource(documentA_);
    EXPECT_EQ(source.empty(),
              row.source == Source::kUntold || row.source == Source::kAnotherProgram);
    if (row.later) {
        ASSERT_TRUE(gate_->SetDecision(file, *row.later));
    }
    EXPECT_EQ(gate_->AllowsClipping(source, row.intoItself ? documentA_ : documentB_), row.allowed);
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(Refusals(), 0u);
}

using ClippingSource = ClippingCase::Source;
ClippingCase const kClippingCases[] = {
    {"MadeHere", ClippingSource::kMadeHere, std::nullopt, std::nullopt, false, true},
    {"AllowedFile", ClippingSource::kOpened, Decision::kAllow, std::nullopt, false, true},
    {"RefusedFile", ClippingSource::kOpened, Decision::kRefuse, std::nullopt, false, false},
    {"NeverAskedFile", ClippingSource::kOpened, std::nullopt, std::nullopt, false, false},
    {"AllowedAfterTheCopy", ClippingSource::kOpened, std::nullopt, Decision::kAllow, false, true},
    {"RefusedAfterTheCopy", ClippingSource::kOpened, Decision::kAllow, Decision::kRefuse, false,
     false},
    {"RefusedFileIntoItself", ClippingSource::kOpened, Decision::kRefuse, std::nullopt, true, true},
    {"UntoldDocument", ClippingSource::kUntold, std::nullopt, std::nullopt, false, false},
    {"AnotherProgram", ClippingSource::kAnotherProgram, std::nullopt, std::nullopt, false, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, TrustGateClippings, ::testing::ValuesIn(kClippingCases),
                         test::CaseName());

// A source another program could make up is no source: only the two forms the gate writes pass.
TEST_F(TrustGateFixture, AClippingSourceOfNoKnownFormIsRefused) {
    std::string const file = File("allowed.plx");
    ASSERT_TRUE(gate_->SetDecision(file, Decision::kAllow));
    EXPECT_TRUE(gate_->AllowsClipping("file:" + TrustGate::CanonicalPath(file), nullptr));
    for (std::string const& source : {std::string("file:"), std::string("here"),
                                     TrustGate::CanonicalPath(file), std::string("x:here:")})
        EXPECT_FALSE(gate_->AllowsClipping(source, nullptr)) << source;
}

// Save As: the answer belongs to the document, and the new file takes the document's own answer
// in place of whatever was kept for the file saved over.
struct SaveAsCase {
    enum class Source { kCreated, kOpened, kUntold };
    char const* label;
    Source source;
    std::optional<Decision> sourceAnswer;  // kept for the file it came from
    std::optional<Decision> targetBefore;  // kept for the file saved over
    std::optional<Decision> targetAfter;
};

class TrustGateSaveAs : public TrustGateFixture,
                        public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(TrustGateSaveAs, KeepsTheDocumentsOwnAnswer) {
    SaveAsCase const& row = GetParam();
    std::string const from = File("from.plx");
    std::string const to = File("to.plx");
    if (row.sourceAnswer) {
        ASSERT_TRUE(gate_->SetDecision(from, *row.sourceAnswer));
    }
    if (row.targetBefore) {
        ASSERT_TRUE(gate_->SetDecision(to, *row.targetBefore));
    }
    if (row.source == SaveAsCase::Source::kCreated) gate_->DocumentCreated(documentA_);
    if (row.source == SaveAsCase::Source::kOpened) gate_->DocumentOpened(documentA_, from);
    gate_->DocumentSaved(documentA_, row.source == SaveAsCase::Source::kCreated ? "" : from, to);

    EXPECT_EQ(gate_->StoredDecision(to), row.targetAfter);
    EXPECT_EQ(TrustGate(gate_->StorePath()).StoredDecision(to), row.targetAfter);
    // No question is installed: only an allowed document passes.
    EXPECT_EQ(gate_->Allows(documentA_), row.targetAfter == Decision::kAllow);
    EXPECT_EQ(gate_->StoredDecision(from), row.sourceAnswer);
}

using SaveAsSource = SaveAsCase::Source;
SaveAsCase const kSaveAsCases[] = {
    {"NewOntoNothing", SaveAsSource::kCreated, std::nullopt, std::nullopt, Decision::kAllow},
    {"NewOntoARefusedFile", SaveAsSource::kCreated, std::nullopt, Decision::kRefuse,
     Decision::kAllow},
    {"AllowedOntoNothing", SaveAsSource::kOpened, Decision::kAllow, std::nullopt, Decision::kAllow},
    {"RefusedOntoAnAllowedFile", SaveAsSource::kOpened, Decision::kRefuse, Decision::kAllow,
     Decision::kRefuse},
    {"NeverAskedOntoAnAllowedFile", SaveAsSource::kOpened, std::nullopt, Decision::kAllow,
     std::nullopt},
    {"NeverAskedOntoARefusedFile", SaveAsSource::kOpened, std::nullopt, Decision::kRefuse,
     std::nullopt},
    {"UntoldFromAnAllowedFile", SaveAsSource::kUntold, Decision::kAllow, std::nullopt,
     Decision::kAllow},
    {"UntoldFromANeverAskedFileOntoAnAllowedOne", SaveAsSource::kUntold, std::nullopt,
     Decision::kAllow, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rows, TrustGateSaveAs, ::testing::ValuesIn(kSaveAsCases),
                         test::CaseName());

// An answer stays with its file's name byte for byte after a restart, whatever bytes the name
// holds; names that need no escaping are kept as they always were.
struct KeyCase {
    char const* label;
    std::string name;
};

class TrustGateKeys : public TrustGateFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TrustGateKeys, ReadBackUnchangedAfterARestart) {
    std::string const path = folder_.Path("docs/" + GetParam().name);
    ASSERT_TRUE(gate_->SetDecision(path, Decision::kAllow));
    ASSERT_TRUE(gate_->SetDecision(folder_.Path("docs/other.plx"), Decision::kRefuse));
    TrustGate later(gate_->StorePath());
    EXPECT_EQ(later.StoredDecision(path), Decision::kAllow);
    EXPECT_EQ(later.StoredDecision(folder_.Path("docs/other.plx")), Decision::kRefuse);
    later.DocumentOpened(documentB_, path);
    EXPECT_TRUE(later.Allows(documentB_));
}

KeyCase const kKeyCases[] = {
    {"Plain", "plain.plx"},
    {"Percent", "100%41 done.plx"},
    {"NonAscii", "caf\xc3\xa9 \xf0\x9f\x98\x80.plx"},
    {"TabLineFeedAndReturn", "a\tb\nc\rd.plx"},
    {"ControlBytes", "bell\x07 escape\x1b.plx"},
    {"Delete", "del\x7f.plx"},
    {"NotUtf8", "latin \xe9t\xe9 \xff.plx"},
    {"EncodedSurrogate", "half \xed\xa0\x80.plx"},
    {"NotACharacterInXml", "\xef\xbf\xbe and \xef\xbf\xbf.plx"},
    {"PercentBesideAControlByte", "%41\x01%2.plx"},
};
INSTANTIATE_TEST_SUITE_P(Rows, TrustGateKeys, ::testing::ValuesIn(kKeyCases), test::CaseName());

// Settings written before names were escaped read back as they were written, "%" included.
TEST_F(TrustGateFixture, OlderSettingsReadBackUnchanged) {
    std::string const path = TrustGate::CanonicalPath(folder_.Path("docs/100%41.plx"));
    WriteFileText(gate_->StorePath(),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<trust>\n"
                  "<document decision=\"allow\">" +
                      path + "</document>\n</trust>\n");
    EXPECT_EQ(TrustGate(gate_->StorePath()).StoredDecision(path), Decision::kAllow);
}

TEST_F(TrustGateFixture, AnswersChangeAndAreForgottenByFile) {
    std::string const file = File("changed.plx");
    ASSERT_TRUE(gate_->SetDecision(file, Decision::kAllow));
    gate_->DocumentOpened(documentA_, folder_.Path("docs/../docs/./changed.plx"));
    EXPECT_TRUE(gate_->Allows(documentA_));
    ASSERT_TRUE(gate_->SetDecision(file, Decision::kRefuse));
    EXPECT_FALSE(gate_->Allows(documentA_));
    ASSERT_TRUE(gate_->ForgetDecision(file));
    EXPECT_FALSE(gate_->StoredDecision(file).has_value());
    Answer(Decision::kAllow);
    EXPECT_TRUE(gate_->Allows(documentA_));
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(TrustGateFixture, TheSettingsFileIsTheOwnersAlone) {
    std::string const file = File("odd \"name\" & <more>.plx");
    ASSERT_TRUE(gate_->SetDecision(file, Decision::kAllow));
    struct stat info {};
    ASSERT_EQ(::stat(gate_->StorePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(TrustGate(gate_->StorePath()).StoredDecision(file), Decision::kAllow);
}

TEST_F(TrustGateFixture, AnswersTheDocumentTrustSeam) {
    test::Environment environment;
    environment.Set("PLENTHORN_CONFIG_DIR", folder_.Path("config").c_str());
    Hypertext document;
    TrustGate& shared = TrustGate::Shared();
    TrustGate::InstallShared();
    EXPECT_FALSE(DocumentTrust::Allows(&document));
    shared.DocumentCreated(&document);
    EXPECT_TRUE(DocumentTrust::Allows(&document));
    shared.DocumentClosed(&document);
    InstallCoreServices();
}

}  // namespace
}  // namespace plx
