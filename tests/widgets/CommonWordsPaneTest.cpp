// The "words" Get Info pane on a fake host: the four scopes, stop words from the configuration
// file and from the document's "stoplist" note, the hundred-word cap, the largest size and the
// face given to the cloud, and the cloud copied as a PDF that a PDF checker accepts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inspectors/PlxCommonWordsView.h"
#include "model/AliasNode.h"
#include "model/Lynx.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/Pasteboard.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/Environment.h"
#include "support/FakeInfoHost.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"
#include "support/WidgetApplication.h"
#include "widgets/PlxCommonWordsInfoController.h"

namespace plx {
namespace {

using Scope = PlxCommonWordsInfoController::Scope;

std::vector<std::string> WordsOf(CommonWordsCloud& cloud) {
    std::vector<std::string> words;
    for (WordRecord const& record : dynamic_cast<PlxCommonWordsView&>(cloud).Words())
        words.push_back(record.word + ":" + std::to_string(record.count));
    return words;
}

// The notes' names are two letters long, too short to be counted: only their texts' words are.
// root
//   top         alpha 3
//     note      beta 2, alpha 1
//       below   delta 1
//         (an alias of side, which counts nothing: side's words are counted at side)
//   side        gamma 1
class CommonWordsPaneTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        environment_.Set("PLENTHORN_SUPPORT_DIR", folder_.Path("support").c_str());
        environment_.Set("PLENTHORN_RESOURCES_DIR", folder_.MakeFolder("resources").c_str());
        top = Make("tp");
        note = Make("nt", top);
        below = Make("bl", note);
        side = Make("sd");
        AliasNode::CreateFor(side, below, below->YoungestSon(), 0, 0, false);
        Count(top, "alpha", 3);
        Count(note, "beta", 2);
        Count(note, "alpha", 1);
        Count(below, "delta", 1);
        Count(side, "gamma", 1);
        host.note = note;
        host.document = doc.get();
    }
    // The word added to the note's text that many times; the text is indexed again.
    static void Count(Node* n, std::string const& word, int count) {
        std::string text = NodeText(n).GetText();
        for (int i = 0; i < count; ++i) text += " " + word;
        NodeText(n).SetText(text);
    }
    std::vector<std::string> Shown(PlxCommonWordsInfoController& pane, Scope scope) {
        pane.ScopeButton().setCurrentIndex(static_cast<int>(scope));
        pane.ChangedScope();
        return WordsOf(pane.Cloud());
    }

    test::TempFolder folder_{"plx-words-pane"};
    test::Environment environment_;
    Node* top = nullptr;
    Node* note = nullptr;
    Node* below = nullptr;
    Node* side = nullptr;
    test::FakeInfoHost host;
};

struct ScopeRow {
    char const* label;
    Scope scope;
    std::vector<std::string> words;
};

class CommonWordsScope : public CommonWordsPaneTest,
                         public ::testing::WithParamInterface<ScopeRow> {};

TEST_P(CommonWordsScope, CountsItsStretchOfTheDocument) {
    PlxCommonWordsInfoController pane(&host, nullptr, PlxCommonWordsView::Maker());
    EXPECT_EQ(Shown(pane, GetParam().scope), GetParam().words);
}

ScopeRow const kScopeRows[] = {
    {"document", Scope::kDocument, {"alpha:4", "beta:2", "delta:1", "gamma:1"}},
    {"parent_section", Scope::kParentSection, {"alpha:4", "beta:2", "delta:1"}},
    {"note_section", Scope::kNoteSection, {"beta:2", "alpha:1", "delta:1"}},
    {"note_alone", Scope::kNote, {"beta:2", "alpha:1"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CommonWordsScope, ::testing::ValuesIn(kScopeRows), test::CaseName());

TEST_F(CommonWordsPaneTest, TheRootsParentSectionIsTheWholeDocumentAndAnEmptyNoteShowsNothing) {
    // The root is no note of the document's: its own words are not counted.
    Count(root, "omega", 5);
    host.note = root;
    PlxCommonWordsInfoController pane(&host, nullptr, PlxCommonWordsView::Maker());
    EXPECT_EQ(Shown(pane, Scope::kParentSection),
              (std::vector<std::string>{"alpha:4", "beta:2", "delta:1", "gamma:1"}));
    host.note = Make("em");
    EXPECT_EQ(Shown(pane, Scope::kNote), std::vector<std::string>{});
}

TEST_F(CommonWordsPaneTest, StopWordsComeFromTheConfigurationFileAndTheStoplistNote) {
    folder_.Make("support/config/stoplist.txt", "ALPHA\n  The\tand\n");
    PlxCommonWordsInfoController pane(&host, nullptr, PlxCommonWordsView::Maker());
    EXPECT_TRUE(pane.StopList().Has("alpha"));
    EXPECT_TRUE(pane.StopList().Has("the"));
    EXPECT_FALSE(pane.StopList().Has("ALPHA"));
    EXPECT_EQ(Shown(pane, Scope::kNoteSection), (std::vector<std::string>{"beta:2", "delta:1"}));
    Node* stoplist = Make("stoplist");
    stoplist->Set("Text", "Delta");
    EXPECT_EQ(Shown(pane, Scope::kNoteSection), (std::vector<std::string>{"beta:2"}));
    // The note's words stay in the pane's list once read.
    stoplist->Set("Text", "");
    EXPECT_EQ(Shown(pane, Scope::kNoteSection), (std::vector<std::string>{"beta:2"}));
}

TEST_F(CommonWordsPaneTest, AtMostAHundredWordsAreShownTheMostFrequentFirst) {
    // Words without digits, which are never counted: "w" and the number's digits as letters.
    auto const word = [](int number) {
        std::string text = "w";
        for (char digit : std::to_string(number)) text += static_cast<char>('a' + (digit - '0'));
        return text;
    };
    std::string text;
    for (int i = 0; i < 150; ++i)
        for (int k = 0; k <= i; ++k) text += word(1000 + i) + " ";
    NodeText(below).SetText(text);
    PlxCommonWordsInfoController pane(&host, nullptr, PlxCommonWordsView::Maker());
    std::vector<std::string> const words = Shown(pane, Scope::kNoteSection);
    ASSERT_EQ(words.size(), 100u);
    EXPECT_EQ(words.front(), word(1149) + ":150");
    EXPECT_EQ(words.back(), word(1050) + ":51");
}

TEST_F(CommonWordsPaneTest, TheSliderSetsTheLargestSizeAndTheFaceIsTheNameFont) {
    note->Set("NameFont", "Georgia");
    top->Set("NameFont", "Courier");
    PlxCommonWordsInfoController pane(&host, nullptr, PlxCommonWordsView::Maker());
    auto& cloud = dynamic_cast<PlxCommonWordsView&>(pane.Cloud());
    EXPECT_EQ(pane.MaxSizeSlider().value(), 64);
    EXPECT_EQ(cloud.MaxSize(), 64.0);
    Count(note, "beta", 9);
    pane.MaxSizeSlider().setValue(40);
    EXPECT_EQ(cloud.MaxSize(), 40.0);
    EXPECT_EQ(WordsOf(cloud).front(), "beta:11");  // counted again
    EXPECT_EQ(cloud.FontName(), "Georgia");
    Shown(pane, Scope::kParentSection);
    EXPECT_EQ(cloud.FontName(), "Courier");
}

TEST_F(CommonWordsPaneTest, CopyPutsTheCloudOnThePasteboardAsAValidPdf) {
    PlxCommonWordsInfoController pane(&host, nullptr, PlxCommonWordsView::Maker());
    pane.resize(320, 240);
    pane.Cloud().View().resize(300, 200);
    Shown(pane, Scope::kDocument);
    pane.Copy();
    std::string const pdf =
        platform::Pasteboard::General().DataForType(platform::PasteboardItem::kPDFType);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::string const path = folder_.Make("cloud.pdf", pdf);
    test::ToolRun const check = test::RunTool({"qpdf", "--check", path});
    if (!check.ran) GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace plx
