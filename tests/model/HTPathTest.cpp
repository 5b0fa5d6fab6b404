/*
 * Resolves path texts to notes in a small fixed tree and checks the answers. Get() finds one note
 * and may evaluate expressions, GetPlain() does the same without evaluating, All() gives a list,
 * Create() makes missing notes, and Reach() tells how far a path already exists. The fixture
 * installs an action language that knows two expressions and one action, so evaluation has known
 * results. Bindings and the current "that" travel in the match list m, which a test's lookups
 * share.
 */
#include "model/HTPath.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/MatchList.h"
#include "model/Adornment.h"
#include "model/NodeMaker.h"
#include "model/NoteFixture.h"

namespace plx {
namespace {

using test::NoteFixture;

// Expressions evaluate through a table; "rename" compiles to an action that renames its note.
class TableValue : public AAValue {
public:
    explicit TableValue(std::string text) : AAValue(std::string("table")), text_(std::move(text)) {}
    // Takes no account of the note or the match list, so the result depends on the expression's
    // text alone.
    std::string Value(Node*, MatchList&) override { return text_; }

private:
    std::string text_;
};

class Renaming : public Action {
public:
    // Adds the suffix whenever it is applied, so a note's name can change in the middle of the
    // call that adds it.
    void Apply(Node* note, MatchList&) override { note->SetName(note->Name() + " (renamed)"); }
};

// One document:
//   Prototypes / Person
//   Projects / Alpha, Budget (2024), Gamma;  ref (an alias of Alpha)
//   agent
class HTPathTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("OnAdd", AttributeType::kAction, false);
        // Just these two texts compile to a value. For any other the language returns null, and
        // the path code has to fall back on names or a default.
        std::map<std::string, std::string> table = {{"1+1", "2"}, {"$Target", "Gamma"}};
        // The language is installed for the whole program and outlives this call, so the table is
        // captured by value.
        Action::InstallLanguage(
            [](std::string const& text) -> std::unique_ptr<Action> {
                return text == "rename" ? std::make_unique<Renaming>() : nullptr;
            },
            [table](std::string const& text) -> std::unique_ptr<AAValue> {
                auto it = table.find(text);
                return it == table.end() ? nullptr : std::make_unique<TableValue>(it->second);
            });
        prototypes = Make("Prototypes", root);
        person = Make("Person", prototypes);
        projects = Make("Projects", root);
        alpha = Make("Alpha", projects);
        budget = Make("Budget (2024)", projects);
        gamma = Make("Gamma", projects);
        agentNote = Make("agent", root);
        // Made last, but it lies under Alpha, so the outline order is Prototypes, Person,
        // Projects, Alpha, Deep, Budget (2024), Gamma, agent.
        deep = Make("Deep", alpha);
    }
    void TearDown() override {
        // Both hooks are static and would carry over into later tests. One export test captures
        // this, which is gone once the test ends.
        Action::InstallLanguage(nullptr, nullptr);
        HTPath::InstallExportTest(nullptr);
    }

    Node* Get(Node const* from, std::string const& text) { return HTPath::Get(from, text, m); }
    std::vector<std::string> Names(NodeVector const& notes) {
        std::vector<std::string> names;
        for (Node* n : notes) names.push_back(n->Name());
        return names;
    }

    MatchList m;
    Node* prototypes = nullptr;
    Node* person = nullptr;
    Node* projects = nullptr;
    Node* alpha = nullptr;
    Node* budget = nullptr;
    Node* gamma = nullptr;
    Node* agentNote = nullptr;
    Node* deep = nullptr;
};

TEST_F(HTPathTest, DesignatorsStepFromTheNote) {
    EXPECT_EQ(Get(budget, "parent"), projects);
    EXPECT_EQ(Get(projects, "parent"), nullptr) << "a top-level note's parent is the root";
    EXPECT_EQ(Get(deep, "grandparent"), projects);
    // Alpha's grandparent would be the root, which is not given out as an answer, just as with
    // "parent" above.
    EXPECT_EQ(Get(alpha, "grandparent"), nullptr);
    EXPECT_EQ(Get(budget, "nextSibling"), gamma);
    EXPECT_EQ(Get(budget, "previousSibling"), alpha);
    EXPECT_EQ(Get(gamma, "firstsibling"), alpha);
    EXPECT_EQ(Get(alpha, "lastSibling"), gamma);
    EXPECT_EQ(Get(projects, "lastchild"), gamma);
    // "next" and "previous" follow the outline, not the siblings: from Alpha the walk goes down to
    // Deep, and back from Budget (2024) it meets Deep before Alpha.
    EXPECT_EQ(Get(alpha, "next"), deep);
    EXPECT_EQ(Get(budget, "previous"), deep);
    EXPECT_EQ(Get(budget, "."), budget);
    EXPECT_EQ(Get(budget, "cover"), prototypes);
    EXPECT_EQ(Get(gamma, "randomChild"), gamma) << "a childless note is its own random child";
    EXPECT_EQ(Get(nullptr, "parent"), nullptr);
}

TEST_F(HTPathTest, ChildIndexesCountFromBothEnds) {
    struct Case {
        char const* path;
        Node* expected;
    };
    // The children are Alpha 0, Budget (2024) 1 and Gamma 2. Negative indexes count from the end,
    // so -1 is Gamma and -2 is Budget (2024), while 5 is out of range and finds nothing. "x" has
    // no value and is taken as 0; "1+1" evaluates to 2.
    for (Case const& c : std::vector<Case>{{"child[0]", alpha},
                                           {"child[-1]", gamma},
                                           {"child[-2]", budget},
                                           {"child[5]", nullptr},
                                           {"child[x]", alpha},
                                           {"child[1+1]", gamma}}) {
        EXPECT_EQ(Get(projects, c.path), c.expected) << c.path;
    }
    EXPECT_EQ(Get(gamma, "child[0]"), nullptr) << "no children";
}

TEST_F(HTPathTest, NamePathsWalkFromTheNoteOrTheRoot) {
    // With a leading slash the walk begins at the root, so it does not matter that Gamma lies
    // elsewhere.
    EXPECT_EQ(Get(gamma, "/Prototypes/Person"), person);
    EXPECT_EQ(Get(root, "Prototypes/Person"), person);
    EXPECT_EQ(Get(projects, "Alpha/Deep"), deep)
        << "a relative path walks its first name too rather than skipping it";
    EXPECT_EQ(Get(gamma, "/Prototypes//Person"), prototypes) << "a doubled slash ends the walk";
    // The text "x" plays no part here, since both calls take the path as an argument.
    // FindChildNamed does step up to the root, but ParsePath turns a walk that ends there into
    // null.
    EXPECT_EQ(HTPath("x").ParsePath(projects, ".."), nullptr) << "walking back to the root";
    EXPECT_EQ(HTPath("x").FindChildNamed(projects, ".."), root);
    EXPECT_EQ(Get(gamma, "/Nowhere/Person"), nullptr);
}

TEST_F(HTPathTest, NamesAreCaseSensitiveOnTheWalkButFoundByTheDocumentLookUp) {
    HTPath const path("x");
    // Differs from the real path in its capitals alone.
    EXPECT_EQ(path.ParsePath(root, "/projects/alpha"), nullptr);
    EXPECT_EQ(path.FindChildNamed(projects, "alpha"), nullptr);
    // Alpha is not a child of the root, so a walk by child names could not find it; the
    // document-wide look-up does.
    EXPECT_EQ(Get(root, "Alpha"), alpha) << "a bare name anywhere in the document";
}

TEST_F(HTPathTest, ANameWithParenthesesIsANameNotADesignator) {
    HTPath const path("Budget (2024)");
    EXPECT_EQ(path.Path(), "Budget (2024)");
    EXPECT_EQ(path.Prefix(), "");
    EXPECT_EQ(Get(root, "Budget (2024)"), budget);

    // What stands in the outer parentheses is the note to start from, and it keeps parentheses of
    // its own. The path therefore means the sibling after Budget (2024), which is Gamma.
    HTPath const designated("nextSibling(/Projects/Budget (2024))");
    EXPECT_EQ(designated.Path(), "nextSibling");
    EXPECT_EQ(designated.Prefix(), "/Projects/Budget (2024)");
    EXPECT_EQ(Get(root, "nextSibling(/Projects/Budget (2024))"), gamma);
    // The start note in parentheses replaces the root passed in, and child 1 of Projects, counted
    // from 0, is Budget (2024).
    EXPECT_EQ(Get(root, "child[1](/Projects)"), budget);
    EXPECT_EQ(HTPath("/A(b)").Path(), "/A(b)") << "a path from the root is never split";
}

TEST_F(HTPathTest, ExpressionsAndBindingsAreEvaluated) {
    // "find(" is recognised behind leading blanks, but a dollar sign has to be the very first
    // character.
    EXPECT_TRUE(HTPath("x").IsExpression("$Target"));
    EXPECT_TRUE(HTPath("x").IsExpression("  find(x)"));
    EXPECT_FALSE(HTPath("x").IsExpression(" $Target")) << "only the first character counts";
    // Evaluates through the table to "Gamma", which is then looked up as a name.
    EXPECT_EQ(Get(root, "$Target"), gamma);
    EXPECT_EQ(Get(root, "\"Alpha\""), alpha) << "a quoted name is looked up by name first";
    // The bound value is itself a path and is resolved in turn, so "where" leads to Person.
    m.Bind("where", "/Prototypes/Person", 0);
    EXPECT_EQ(Get(root, "where"), person);
}

TEST_F(HTPathTest, ThePlainFormNeverEvaluates) {
    // These notes are named like expressions, so finding them proves that the text was taken as a
    // name. Get() resolves the same "$Target" to Gamma.
    Node* dollar = Make("$Target", root);
    Node* find = Make("find(Alpha)", root);
    EXPECT_EQ(HTPath::GetPlain(root, "$Target"), dollar);
    EXPECT_EQ(HTPath::GetPlain(root, "find(Alpha)"), find);
    // Unevaluated, "1+1" is no number and falls back to 0, where Get() would reach Gamma.
    EXPECT_EQ(HTPath::GetPlain(projects, "child[1+1]"), alpha) << "an index must be a number";
    EXPECT_EQ(HTPath::GetPlain(projects, "child[2]"), gamma);
    m.Bind("where", "/Prototypes/Person", 0);
    EXPECT_EQ(HTPath::GetPlain(root, "where"), nullptr) << "bindings are not read";
    EXPECT_EQ(HTPath::GetPlain(root, "Budget (2024)"), budget);
}

TEST_F(HTPathTest, ContextDesignatorsFallBackToNames) {
    EXPECT_EQ(Get(root, "agent"), agentNote) << "outside an agent's evaluation";
    // No note is called "that" and none is current yet, so neither reading finds anything.
    EXPECT_EQ(Get(root, "that"), nullptr);
    m.CurrentThat(budget);
    EXPECT_EQ(Get(root, "that"), budget);
    // Alpha is not an alias, so it is its own original.
    EXPECT_EQ(Get(alpha, "original"), alpha);
}

TEST_F(HTPathTest, AllKnowsTheListDesignators) {
    // The alias goes in after Gamma and bears Alpha's name, which is why "Alpha" appears twice
    // among the siblings below.
    Node* ref = NodeMaker(doc.get()).MakeAlias(alpha, projects, gamma);
    ASSERT_NE(ref, nullptr);
    // The parts separated by a semicolon are added in the order written: first Alpha's children,
    // then its ancestors, without the root.
    EXPECT_EQ(Names(HTPath::All(alpha, "children;ancestors", m)),
              (std::vector<std::string>{"Deep", "Projects"}));
    EXPECT_EQ(Names(HTPath::All(projects, "descendants", m)),
              (std::vector<std::string>{"Alpha", "Deep", "Budget (2024)", "Gamma"}))
        << "an alias of a listed note is left out, and its original's children are not entered";
    // Siblings include the note itself, and here the alias stays in beside its original, unlike in
    // the descendants.
    EXPECT_EQ(Names(HTPath::All(budget, "siblings", m)),
              (std::vector<std::string>{"Alpha", "Budget (2024)", "Gamma", "Alpha"}));
    EXPECT_EQ(HTPath::All(root, "siblings", m).size(), 0u);
    // The fixture's eight notes and the alias make nine; the root is not counted.
    EXPECT_EQ(HTPath::All(root, "all", m).size(), 9u);
    EXPECT_EQ(Names(HTPath::All(root, "children(/Prototypes)", m)),
              (std::vector<std::string>{"Person"}));
    EXPECT_EQ(Names(HTPath::All(root, "/Projects/Gamma", m)), (std::vector<std::string>{"Gamma"}));
    NodeVector none;
    EXPECT_FALSE(HTPath("Nowhere").Choose(root, none, m));
}

TEST_F(HTPathTest, DescendantsListAnAliasWithoutEnteringIt) {
    Node* other = Make("Other", root);
    Node* ref = NodeMaker(doc.get()).MakeAlias(alpha, other, nullptr);
    ASSERT_NE(ref, nullptr);
    // Alpha itself is not under Other, so here the alias is listed. A single entry shows that
    // Deep, the original's child, was not entered.
    NodeVector const listed = HTPath::All(other, "descendants", m);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], ref);
}

TEST_F(HTPathTest, CreateMakesTheMissingNotesOnce) {
    HTPath path("/Templates/Letter");
    Node* letter = path.Create(gamma);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->Name(), "Letter");
    EXPECT_EQ(letter->Father()->Name(), "Templates");
    EXPECT_EQ(letter->Father()->Father(), root);
    // The second run finds both steps in place and returns the same note.
    EXPECT_EQ(path.Create(gamma), letter) << "run again it makes nothing";
    // Prototypes, Projects, agent and the new Templates.
    EXPECT_EQ(root->ChildCount(), 4u);
}

TEST_F(HTPathTest, ReachStopsWhereCreateWouldBeginMaking) {
    // Counted before Templates is made, so the total may grow by that one note and no more.
    std::size_t const notes = doc->NodeCount();
    Node* templates = HTPath("/Templates").Create(root);
    // Letter does not exist, so the answer is the deepest note on the path that does. With no step
    // in place, as for /Nowhere below, it is the root.
    EXPECT_EQ(HTPath("/Templates/Letter/Draft").Reach(gamma), templates);
    EXPECT_EQ(HTPath("/Templates").Reach(gamma), templates);
    EXPECT_EQ(HTPath("/Nowhere/Letter").Reach(gamma), root);
    EXPECT_EQ(doc->NodeCount(), notes + 1) << "reaching makes nothing";
}

TEST_F(HTPathTest, CreatePassesOverAnAdornmentOfThePathsName) {
    Node* adornment = Adornment::Create(root, nullptr, 0, 0, false);
    adornment->SetName("Shelf");
    // The adornment has the right name but cannot serve as a step, so an ordinary note called
    // Shelf is made and Book goes under it.
    Node* made = HTPath("/Shelf/Book").Create(root);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->Father()->IsAdornment());
    EXPECT_FALSE(adornment->HasChildren());
}

TEST_F(HTPathTest, CreateGivesARenamedStepItsNameBackAndGoesOn) {
    Node* shelf = Make("Shelf", root);
    // The action runs on notes added to Shelf, so the new Box turns into "Box (renamed)" while
    // Create is still walking the path.
    shelf->Set("OnAdd", "rename");
    Node* made = HTPath("/Shelf/Box/Book").Create(root);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Book") << "the walk goes on past the renamed step";
    EXPECT_EQ(made->Father()->Name(), "Box") << "the step the action renamed has its name back";
    EXPECT_EQ(made->Father()->Father(), shelf);
}

TEST_F(HTPathTest, AnExportPathStepsPastNotesThatAreNotExported) {
    HTPath::InstallExportTest([this](Node const* n) { return n != budget && n != deep; });
    // Budget (2024) is not exported and is stepped over; the plain path on the next line stops at
    // it.
    EXPECT_EQ(HTExportPath("nextSibling").Get(alpha), gamma);
    EXPECT_EQ(HTPath("nextSibling").Get(alpha), budget);
    // The walk passes Deep, which is not exported but lies under Alpha, and then ends at Budget
    // (2024), which lies outside.
    EXPECT_EQ(HTExportPath("next").Get(alpha), nullptr)
        << "a note not exported outside the start note's subtree ends the walk";
    EXPECT_EQ(HTExportPath("previous").Get(gamma), nullptr);
    // Children that are not exported are not counted, so Gamma moves up from index 2 to 1.
    EXPECT_EQ(HTExportPath("child[1]").Get(projects), gamma);
}

}  // namespace
}  // namespace plx
