#include "action/TrustGate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/FileText.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "startup/CoreServices.h"
#include "support/Environment.h"
#include "support/Stress.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using Decision = TrustGate::Decision;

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
