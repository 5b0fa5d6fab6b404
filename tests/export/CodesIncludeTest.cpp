#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "CodesPathFixture.h"
#include "foundation/ThreadRandom.h"
#include "model/NodeMaker.h"

namespace plx::test::codesc {

// A row of the stretchtext table: the code, the note, the phrase shown and its link's value.
struct StretchCase {
    char const* label;
    char const* templateText;
    char const* note;
    char const* text;
    char const* link;
};

}  // namespace plx::test::codesc

namespace plx {
namespace {

using test::codesc::PageCase;
using test::codesc::Repeated;
using test::codesc::StretchCase;

// Templates (not exported): "item" writes [name], "plain" writes (name), "notatemplate" is an
// ordinary note. P has children C1 … C5 through "item"; C2 is not exported but its child C2a is.
// Q's children: Q1 with "item", Q2 without a template, Q3 naming a note that is no template, Q4
// with "item". R has no children; H is hidden; an alias stands for P.
class CodesIncludeBase : public test::codesc::CodesDocument {
protected:
    void SetUp() override {
        CodesDocument::SetUp();
        Node* templates = Make("Templates");
        templates->SetBoolean("HTMLDontExport", true);
        templates->SetBoolean("HTMLExportChildren", false);
        MakeTemplate("item", templates, "[^title^]");
        MakeTemplate("plain", templates, "(^title^)");
        Make("notatemplate", templates, "x");
        Node* p = Make("P");
        for (char const* name : {"C1", "C2", "C3", "C4", "C5"}) Item(Make(name, p));
        At("/P/C2")->SetBoolean("HTMLDontExport", true);
        Item(Make("C2a", At("/P/C2")));
        Node* q = Make("Q");
        Item(Make("Q1", q));
        Make("Q2", q);
        Make("Q3", q)->Set("HTMLExportTemplate", std::string("/Templates/notatemplate"));
        Item(Make("Q4", q));
        Item(Make("R"));
        Item(Make("H"))->Hide();
        alias = NodeMaker(doc.get()).MakeAlias(p, root, root->YoungestSon());
        Node* s = Make("S");
        for (char const* name : {"S1", "S2", "S3"}) Item(Make(name, s));
    }
    // The page of a row: a path, or "alias".
    Node* PageNote(std::string const& page) { return page == "alias" ? alias : At(page); }
    static Node* Item(Node* note) {
        note->Set("HTMLExportTemplate", std::string("/Templates/item"));
        return note;
    }

    Node* alias = nullptr;
};

class CodesIncludeTest : public CodesIncludeBase, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CodesIncludeTest, WritesThePage) {
    EXPECT_EQ(Page(GetParam().templateText, PageNote(GetParam().page)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodesIncludeTest,
    ::testing::Values(
        PageCase{"ChildrenThroughTheirOwnTemplates", "^children^", "/Q", "[Q1][Q4]"},
        PageCase{"ChildrenThroughATemplate", "^justchildren(/Templates/plain)^", "/P",
                 "(C1)(C3)(C4)(C5)"},
        PageCase{"LimitThree", "^children(/Templates/plain,3)^", "/P", "(C1)(C3)(C4)"},
        PageCase{"LimitZeroWritesOne", "^children(/Templates/plain,0)^", "/P", "(C1)"},
        PageCase{"NegativeLimitWritesOne", "^children(/Templates/plain, -5)^", "/P", "(C1)"},
        PageCase{"NoLimit", "^children(/Templates/plain,-1)^", "/P", "(C1)(C3)(C4)(C5)"},
        PageCase{"LimitThatIsNoNumberActsAsZero", "^children(/Templates/plain,x)^", "/P",
                 "(C1)"},
        PageCase{"DescendantsBelowASkippedNote", "^descendants(/Templates/plain)^", "/P",
                 "(C1)(C2a)(C3)(C4)(C5)"},
        PageCase{"DescendentsWithLimit", "^descendents(/Templates/plain,2)^", "/P",
                 "(C1)(C2a)"},
        PageCase{"AnAliasWalksItsOriginal", "^children(/Templates/plain,2)^", "alias",
                 "(C1)(C3)"},
        PageCase{"ChildrenTruthValue", "^if(^children^)^y^else^n^endif^", "/R", "n"},
        PageCase{"IncludeTwoInOrder", "^include(/R;/Q/Q1;/R)^", "/P", "[R][Q1][R]"},
        PageCase{"IncludeThroughATemplate", "^include(/R,/Templates/plain)^", "/P", "(R)"},
        PageCase{"IncludeOfAHiddenNoteWritesNothing", "[^include(/H;/R)^]", "/P", "[[R]]"},
        PageCase{"IncludeOfANoteNotExported", "[^include(/P/C2)^]", "/P", "[]"},
        PageCase{"IncludeOfNothingWritesNothing", "[^include(/Nobody)^]", "/P", "[]"},
        PageCase{"IncludeThroughANoteThatIsNoTemplate",
                 "^include(/R,/Templates/notatemplate)^", "/P",
                 "^include(/R,/Templates/notatemplate)::<template not found, or template "
                 "includes itself>"},
        PageCase{"RandomChildOfANoteWithoutChildren", "^randomchildof(R)^", "/P", "[R]"},
        PageCase{"RandomChildOfNoNote", "[^randomchildof(Nobody)^]", "/P", "[]"},
        PageCase{"StretchWithOneArgument", "[^stretch(more)^]", "/P", "[]"},
        PageCase{"StretchWritesItsText", "[^stretch(more, /R)^]", "/P", "[more]"}),
    test::codesc::PageCaseName);

// The outermost template counts inclusions for the whole page: the 91st of one note stops it.
TEST_F(CodesIncludeBase, TheNinetyFirstIncludeIsCircular) {
    EXPECT_EQ(Page(Repeated("^include(/R)^", 91), At("/P")),
              Repeated("[R]", 90) + "<^include(/R,page):: circular include>");
    // In place of all the children's text.
    EXPECT_EQ(Page(Repeated("^include(/P/C3)^", 90) + "|^children(/Templates/plain)^", At("/P")),
              Repeated("[C3]", 90) + "|<^include(C3,page):: circular include>");
}

TEST_F(CodesIncludeBase, ATemplateIncludingItselfEnds) {
    MakeTemplate("self", At("/Templates"), "<^include(/R,/Templates/self)^>");
    std::string const page = Page("^include(/R,/Templates/self)^", At("/P"));
    EXPECT_EQ(page, Repeated("<", 90) + "<^include(/R,self):: circular include>" +
                        Repeated(">", 90));
}

TEST_F(CodesIncludeBase, RandomChildDrawsEachChildFromTheThreadsGenerator) {
    ThreadRandom::Seed(25);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(Page("^randomchildof(S)^", At("/P")));
    EXPECT_EQ(seen, (std::set<std::string>{"[S1]", "[S2]", "[S3]"}));
}

// The text pane's form of "stretch": the phrase, linked to the first path whose note meets its
// requirements (R requires $Checked, which is false); nothing when no other note is designated.
class CodesIncludeStretch : public CodesIncludeBase,
                            public ::testing::WithParamInterface<StretchCase> {};

TEST_P(CodesIncludeStretch, InTheTextPane) {
    At("/R")->Set("Requirements", std::string("$Checked"));
    std::lock_guard<Node::ModelLock> hold(root->Lock());
    std::unique_ptr<ExportElement> const code = ExportElement::FromString(GetParam().templateText);
    platform::AttributedString const shown = code->NSExportValue(At(GetParam().note), nullptr);
    EXPECT_EQ(shown.String(), GetParam().text);
    EXPECT_EQ(shown.Empty() ? std::string() : shown.AttributesAt(0).link, GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodesIncludeStretch,
    ::testing::Values(StretchCase{"OneArgument", "^stretch(more)^", "/P", "", ""},
                      StretchCase{"NoNoteDesignated", "^stretch(more, /Nobody)^", "/P", "", ""},
                      StretchCase{"OnlyTheNoteItself", "^stretch(more, /P)^", "/P", "", ""},
                      StretchCase{"FirstPathThatMeetsItsRequirements",
                                  "^stretch(more, /R;/S, /R, /S)^", "/P", "more", "/S"},
                      StretchCase{"NoPathMeetsItsRequirements", "^stretch(more, /R, /R)^", "/P",
                                  "more", ""}),
    [](::testing::TestParamInfo<StretchCase> const& info) { return info.param.label; });

}  // namespace
}  // namespace plx
