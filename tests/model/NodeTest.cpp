/*
 * Exercises notes as tree members, as holders of attribute values and as sources of change
 * reports. The tree tests cover outline order, creation, hiding, deletion, copying and identity.
 * The value tests read through a note's own value, then its prototypes, then the default, and
 * check what is stored, pooled and reported when a value is replaced. Fixtures discard the reports
 * made while building their notes, so that a later TakeChanges shows the effect of the step under
 * test. Reference counts and pool sizes are compared with a reading taken beforehand where other
 * notes share them.
 */
#include "model/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "attributes/Value.h"
#include "graphics/PColor.h"
#include "foundation/DateTranslator.h"
#include "foundation/STime.h"
#include "model/ChangeFacet.h"
#include "model/Content.h"
#include "model/Hypertext.h"
#include "model/NodeLinks.h"
#include "model/NodeVector.h"
#include "model/NoteFixture.h"
#include "model/PropertyList.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using test::NoteFixture;

// Follows Next through the outline and stops before the given note, or at the end when it is null.
// Every name is followed by a space, so expected strings end in one.
std::string Names(Node* from, Node* until) {
    std::string out;
    for (Node* n = from; n && n != until; n = n->Next()) out += n->Name() + " ";
    return out;
}

// Goes from the first son along its brothers, so grandchildren are left out.
std::string SonNames(Node* father) {
    std::string out;
    for (Node* n = father->Son(); n; n = n->Brother()) out += n->Name() + " ";
    return out;
}

// Colours compared as "#rrggbb", the precision colour values keep.
std::string Hex(PColor const& color) {
    return PColor::ToString({color.Red(), color.Green(), color.Blue()});
}

// Unites the facets of all records for the note. Two reports of one change look like one here;
// CountFor tells them apart.
ChangeFacet FacetsFor(std::vector<test::ChangeRecorder::Entry> const& changes, Node const* note) {
    ChangeFacet facets = kNoChange;
    for (auto const& change : changes)
        if (change.note == note) facets |= change.facets;
    return facets;
}

// Each comparison adds 0 or 1, giving the number of records for the note whatever their facets.
int CountFor(std::vector<test::ChangeRecorder::Entry> const& changes, Node const* note) {
    int count = 0;
    for (auto const& change : changes) count += change.note == note;
    return count;
}

// root
//   a
//     a1
//     a2
//       a2x
//   b
//   c
//     c1
class NodeTreeTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        root->SetName("root");
        a = Make("a", root);
        a1 = Make("a1", a);
        a2 = Make("a2", a);
        a2x = Make("a2x", a2);
        b = Make("b", root);
        c = Make("c", root);
        c1 = Make("c1", c);
        // Making the notes reports changes as well; they are dropped here so that tests start with
        // an empty record.
        TakeChanges();
    }
    Node *a, *a1, *a2, *a2x, *b, *c, *c1;
};

TEST_F(NodeTreeTest, WalksInOutlineOrder) {
    EXPECT_EQ(Names(root, nullptr), "root a a1 a2 a2x b c c1 ");
    // The sentinel is the first note after the whole subtree in outline order. It is null when the
    // subtree ends the outline, as for c.
    EXPECT_EQ(a->Sentinel(), b);
    EXPECT_EQ(Names(a, a->Sentinel()), "a a1 a2 a2x ");
    EXPECT_EQ(c->Sentinel(), nullptr);
    EXPECT_EQ(b->Previous(), a2x);
    EXPECT_EQ(a1->Previous(), a);
    EXPECT_EQ(root->Previous(), nullptr);
    EXPECT_EQ(a2x->Father(), a2);
    // The seven notes below the root are counted, not the root itself.
    EXPECT_EQ(root->Descendants(), 7u);
}

// A strict comparison: two equal widths are less in neither direction, which leaves their order to
// the sort. The casts need every compared tree to be a note.
struct ByWidth : TreeComparison {
    bool operator()(Tree const* x, Tree const* y) const override {
        return static_cast<Node const*>(x)->GetDouble("Width") <
               static_cast<Node const*>(y)->GetDouble("Width");
    }
};

// A note made to be read holds the name its file gave it, or, once stamped, a blank name of its
// own, as a note named when made does: reading and saving again writes the same name.
TEST_F(NodeTreeTest, ANoteMadeToBeReadIsNamedOnceByTheFileOrBlankWhenStamped) {
    // With the stamping left to the maker, the new note holds no name of its own until it is
    // stamped.
    Node* unnamed = Node::Create("", root, nullptr, 0, 0, false, Node::Stamping::kByMaker);
    EXPECT_EQ(unnamed->Properties()->Get(A("Name")), nullptr);
    unnamed->StampIfUnstamped();
    Value const* blank = unnamed->Properties()->Get(A("Name"));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->AsString(), "");

    Node* named = Node::Create("", root, unnamed, 0, 0, false, Node::Stamping::kByMaker);
    named->Set("Name", std::string("from the file"));
    Value const* read = named->Properties()->Get(A("Name"));
    named->StampIfUnstamped();
    // Comparing the pointers shows that stamping left the value object from the file in place, not
    // merely a value with the same text.
    EXPECT_EQ(named->Properties()->Get(A("Name")), read);
    EXPECT_EQ(named->Name(), "from the file");
}

TEST_F(NodeTreeTest, ChildSortIsStable) {
    Node* d = Make("d", root);
    a->SetDouble("Width", 5);
    b->SetDouble("Width", 1);
    c->SetDouble("Width", 5);
    d->SetDouble("Width", 1);
    root->SortChildren(TreeComparator(new ByWidth));
    // b and d tie at 1, a and c at 5, and each pair keeps its earlier order. The outline below
    // shows that sons travel with their father.
    EXPECT_EQ(SonNames(root), "b d a c ");
    EXPECT_EQ(Names(root, nullptr), "root b d a a1 a2 a2x c c1 ");
}

TEST_F(NodeTreeTest, NewNoteGoesAfterTheElderOrFirst) {
    STime moment = STime::FromUnixEpoch(1700000000);
    // Fixes the clock so that the creation and modification times can be compared exactly. It is
    // static state, so it is released again before the checks.
    STime::SetNowForTesting(moment);
    Node* first = Node::Create("first", root, nullptr, 12, 34, false);
    Node* after = Node::Create("after", root, a, 0, 0, false);
    Node* stranger = Node::Create("stranger", root, a1, 0, 0, false);  // a1 is no son of root
    STime::SetNowForTesting(std::nullopt);
    // The sons start as a b c. "first" has no elder and goes in front, "after" follows a, and
    // "stranger" goes in front too because its elder is a1, a son of a.
    EXPECT_EQ(SonNames(root), "stranger first a after b c ");
    EXPECT_DOUBLE_EQ(first->GetDouble("Xpos"), 12);
    EXPECT_DOUBLE_EQ(first->GetDouble("Ypos"), 34);
    EXPECT_EQ(first->GetDate("Created").SecondsSince1970(), 1700000000);
    EXPECT_EQ(first->GetDate("Modified").SecondsSince1970(), 1700000000);
    EXPECT_TRUE(doc->HasNode(after));
    EXPECT_EQ(first->GetUnsignedLong("ID"), first->GetID().GetID());
    EXPECT_EQ(first->GetString("Creator"), first->Creator());
    EXPECT_EQ(stranger->Root(), root);
}

TEST_F(NodeTreeTest, OnlyTheRootIsTheDestinationOfWebLinks) {
    EXPECT_TRUE(root->IsDestinationOfWebLink());
    EXPECT_FALSE(a->IsDestinationOfWebLink());
    EXPECT_FALSE(root->CanBeDeleted());
    EXPECT_TRUE(a->CanBeDeleted());
    EXPECT_TRUE(a->IsContainer());
    EXPECT_FALSE(b->IsContainer());
}

TEST_F(NodeTreeTest, HidingTakesTheSubtreeOutAndShowingReportsIt) {
    a->Hide();
    auto changes = TakeChanges();
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(a2x->IsHidden());
    EXPECT_EQ(a->Father(), nullptr);
    EXPECT_EQ(SonNames(root), "b c ");
    EXPECT_FALSE(doc->HasNode(a));
    EXPECT_FALSE(doc->HasNode(a2x));
    EXPECT_TRUE(doc->IsHiddenNote(a));
    // The top of the hidden subtree reports the deletion, and its former father reports changed
    // children.
    EXPECT_EQ(FacetsFor(changes, a), kDeletedNode | kChangedSelection);
    EXPECT_EQ(FacetsFor(changes, root), kChangedChildren);

    // The undo of a deletion links the note back first, then shows it.
    root->AddFirstSon(a);
    a->Show();
    changes = TakeChanges();
    EXPECT_FALSE(a->IsHidden());
    EXPECT_FALSE(a2x->IsHidden());
    EXPECT_TRUE(doc->HasNode(a2x));
    EXPECT_FALSE(doc->IsHiddenNote(a));
    EXPECT_EQ(FacetsFor(changes, a), kChangedNode | kChangedChildren);  // its sons came back
    EXPECT_EQ(FacetsFor(changes, root), kChangedChildren);
}

// Four notes go, counting a itself. Dispatches are counted rather than records, so an observer is
// called once for the whole subtree.
TEST_F(NodeTreeTest, HidingASubtreeIsReportedInOneDispatch) {
    recorder->CountDispatches();
    a->Hide();
    EXPECT_EQ(recorder->Dispatches(), 1);
}

TEST_F(NodeTreeTest, ShowingASubtreeIsReportedInOneDispatch) {
    a->Hide();
    TakeChanges();
    // Hiding took the note from its father, so it is linked back before it is shown; the recorder
    // starts counting after that.
    root->AddFirstSon(a);
    recorder->CountDispatches();
    a->Show();
    EXPECT_EQ(recorder->Dispatches(), 1);
}

TEST_F(NodeTreeTest, HideDoesNothingWhereEditingIsNotAllowed) {
    doc->SetCanEdit(false);
    b->Hide(true);
    EXPECT_FALSE(b->IsHidden());
    EXPECT_EQ(b->Father(), root);
    // The note reads as read-only because its document cannot be edited, without holding such a
    // value itself.
    EXPECT_TRUE(b->ReadOnly());
    doc->SetCanEdit(true);
}

TEST_F(NodeTreeTest, DeletingANoteDeletesItsSubtreeAndForgetsIt) {
    // Gives a note outside the subtree a prototype inside it, so that the deletion has a link to
    // clear.
    c1->SetPrototype(a2x, false);
    std::size_t before = doc->NodeCount();
    delete a;
    // Four notes leave the register: a, a1, a2 and a2x.
    EXPECT_EQ(doc->NodeCount(), before - 4);
    EXPECT_EQ(SonNames(root), "b c ");
    EXPECT_EQ(c1->GetPrototype(), nullptr);  // no dangling prototype record
    // Deleted where hiding is refused, the note still leaves its father.
    doc->SetCanEdit(false);
    delete b;
    doc->SetCanEdit(true);
    EXPECT_EQ(SonNames(root), "c ");
}

// A subtree deeper than a walk on the call stack could go: hiding it, showing it again, moving it
// into another document and deleting it go note by note with a stack of their own.
TEST_F(NodeTreeTest, DeepSubtreesHideShowMoveAndDelete) {
    constexpr int kLevels = 15000;
    Node* deepest = b;
    for (int i = 0; i < kLevels; ++i) deepest = Node::Create("d", deepest, nullptr, 0, 0, false);
    std::size_t const before = doc->NodeCount();
    b->Hide();
    EXPECT_TRUE(deepest->IsHidden());
    // The register loses the 15000 nested notes and b itself, 15001 in all.
    EXPECT_EQ(doc->NodeCount(), before - kLevels - 1);
    root->AddFirstSon(b);
    b->Show();
    EXPECT_FALSE(deepest->IsHidden());
    EXPECT_EQ(doc->NodeCount(), before);
    Hypertext other;
    b->Unhook();
    // Moving the top moves its descendants too: the deepest note reports the other document, and
    // the first one no longer counts any of them.
    b->SetHypertext(&other);
    EXPECT_EQ(deepest->GetHypertext(), &other);
    EXPECT_EQ(doc->NodeCount(), before - kLevels - 1);
    // The moved subtree is deleted while the local document it now belongs to still exists.
    delete b;
    EXPECT_EQ(SonNames(root), "a c ");
}

TEST_F(NodeTreeTest, ChangesAreNotReportedForNothingOrHiddenNotes) {
    b->Changed(kNoChange);
    EXPECT_TRUE(TakeChanges().empty());
    b->Hide();
    // Drops the report of the hiding itself, so that what follows comes from the calls on the
    // hidden note.
    TakeChanges();
    b->Changed(kChangedNode);
    EXPECT_TRUE(TakeChanges().empty());
    // AddChange, unlike Changed, still records a change for a hidden note.
    b->AddChange(kChangedContent);
    EXPECT_EQ(TakeChanges().size(), 1u);
}

TEST_F(NodeTreeTest, ACopyHasItsOwnIdentityAndCopiesOfTheValues) {
    b->SetDouble("Width", 9);
    b->Set("Subtitle", "sub");
    b->GetContent()->SetText("body");
    b->RequestPrototype("Proto");
    // The test owns the copy. It has no father, yet it is registered with the document until it
    // goes out of scope.
    std::unique_ptr<Node> copy = b->Clone(0);
    EXPECT_NE(copy->GetID().GetID(), b->GetID().GetID());
    EXPECT_EQ(copy->GetUnsignedLong("ID"), copy->GetID().GetID());
    // Giving the copy a new identity must not write through to the original's stored ID.
    EXPECT_EQ(b->GetUnsignedLong("ID"), b->GetID().GetID());
    EXPECT_EQ(copy->Name(), "b copy");
    EXPECT_DOUBLE_EQ(copy->GetDouble("Width"), 9);
    EXPECT_EQ(copy->GetString("Subtitle"), "sub");
    EXPECT_EQ(copy->GetText(), "body");
    EXPECT_EQ(copy->GetPrototypeRequest(), "Proto");
    EXPECT_EQ(copy->Father(), nullptr);
    EXPECT_TRUE(doc->HasNode(copy.get()));
    // Changing the copy leaves the original at 9, so the two do not share the property.
    copy->SetDouble("Width", 1);
    EXPECT_DOUBLE_EQ(b->GetDouble("Width"), 9);
}

TEST_F(NodeTreeTest, SetIDStoresTheIdentityAndReRegisters) {
    // Setting the identity a note already has is allowed and keeps the stored ID in step.
    b->SetID(b->GetID());
    EXPECT_EQ(b->GetUnsignedLong("ID"), b->GetID().GetID());
    // The identity lives in two places, the note's own ID and creator and the attributes of the
    // same names; both must follow.
    b->SetID(77, "me");
    EXPECT_EQ(b->GetID().GetID(), 77u);
    EXPECT_EQ(b->Creator(), "me");
    EXPECT_EQ(b->GetUnsignedLong("ID"), 77u);
    EXPECT_EQ(b->GetString("Creator"), "me");
    EXPECT_TRUE(doc->HasNode(b));
}

TEST_F(NodeTreeTest, AcceptsDropOfEveryNote) {
    // Even an empty drop is accepted.
    EXPECT_TRUE(a->AcceptsDrop(NodeVector()));
    EXPECT_TRUE(a->AcceptsDrop(NodeVector{b, c}));
}

// --- Effective values ---

// n -> p1 -> p2 -> p3 (each the prototype of the one before).
class EffectiveValueTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        p3 = Make("p3", root);
        p2 = Make("p2", root);
        p1 = Make("p1", root);
        n = Make("n", root);
        p2->SetPrototype(p3, false);
        p1->SetPrototype(p2, false);
        n->SetPrototype(p1, false);
        // The order fixes the indexes used by the table: 0 is the note that is read, and 1 to 3
        // are its prototypes from near to far.
        chain = {n, p1, p2, p3};
        TakeChanges();
    }
    Node *n, *p1, *p2, *p3;
    std::vector<Node*> chain;
};

struct EffectiveCase {
    std::string name;
    std::string attribute;
    int holder;  // index in the chain of the note that holds "held"; -1: none
    int nearer;  // index of a note that holds "nearer"; -1: none
    // What the note at index 0 reads, whoever holds the value.
    std::string expected;
};

class EffectiveValueTable : public EffectiveValueTest,
                            public ::testing::WithParamInterface<EffectiveCase> {};

// Each attribute is read with and without a leading dollar sign, and both forms must find the same
// value.
TEST_P(EffectiveValueTable, ReadsOwnThenPrototypesThenDefault) {
    EffectiveCase const& c = GetParam();
    if (c.holder >= 0) chain[c.holder]->Set(c.attribute, "held");
    if (c.nearer >= 0) chain[c.nearer]->Set(c.attribute, "nearer");
    EXPECT_EQ(n->GetString(c.attribute), c.expected);
    EXPECT_EQ(n->GetString("$" + c.attribute), c.expected);
}

// In "Own" the note's value wins although p2 also holds one. In "NearestPrototypeWins" p2 hides
// the value of p3. "Count" is not inherited, so p2's value is passed over and n reads 7.
INSTANTIATE_TEST_SUITE_P(
    Chain, EffectiveValueTable,
    ::testing::Values(EffectiveCase{"Own", "Subtitle", 0, 2, "held"},
                      EffectiveCase{"FirstPrototype", "Subtitle", 1, -1, "held"},
                      EffectiveCase{"ThirdPrototype", "Subtitle", 3, -1, "held"},
                      EffectiveCase{"NearestPrototypeWins", "Subtitle", 3, 2, "nearer"},
                      EffectiveCase{"Default", "Subtitle", -1, -1, "none"},
                      EffectiveCase{"NotInheritedOwn", "Creator", 0, -1, "held"},
                      EffectiveCase{"NotInheritedSkipsPrototypes", "Count", 2, -1, "7"}),
    test::CaseName());

TEST_F(EffectiveValueTest, ACycleOrASelfPrototypeEndsTheSearch) {
    NodeLinks(p3).CreatePrototypeLink(p1);  // p1 -> p2 -> p3 -> p1, unchecked as a file may hold it
    // n is not part of the circle but leads into it, so the search must notice a repeated note
    // other than its starting one.
    EXPECT_EQ(n->GetString("Subtitle"), "none");
    EXPECT_EQ(p2->GetString("Subtitle"), "none");
    p3->Set("Subtitle", "deep");
    EXPECT_EQ(p1->GetString("Subtitle"), "deep");
    // "normal" sends a colour read on to the prototype. With it on all three notes of the circle
    // no real colour is ever met, and the default has to end the search.
    p2->Set("Color", "normal");
    p1->Set("Color", "normal");
    p3->Set("Color", "normal");
    EXPECT_EQ(Hex(p1->GetColor("Color")), "#00ff00");  // the default

    Node* self = Make("self", root);
    // The shortest circle: the note is its own prototype.
    NodeLinks(self).CreatePrototypeLink(self);
    EXPECT_EQ(self->GetString("Subtitle"), "none");
    self->Set("Color", "normal");
    EXPECT_EQ(Hex(self->GetColor("Color")), "#00ff00");
}

TEST_F(EffectiveValueTest, LongChainsAndLongCirclesEndLikeShortOnes) {
    // Twenty prototypes above p3: longer than a walk that keeps no record of the notes it passed.
    std::vector<Node*> above;
    // Each round hangs a new prototype above the last, so above[0] is the prototype of p3 and
    // above[19] ends the chain.
    Node* below = p3;
    for (int i = 0; i < 20; ++i) {
        Node* prototype = Make("above" + std::to_string(i), root);
        below->SetPrototype(prototype, false);
        above.push_back(prototype);
        below = prototype;
    }
    EXPECT_EQ(n->GetString("Subtitle"), "none");
    above.back()->Set("Subtitle", "far");
    EXPECT_EQ(n->GetString("Subtitle"), "far");
    // above[10] is met before above[19], so its value hides the farther one.
    above[10]->Set("Subtitle", "middle");
    EXPECT_EQ(n->GetString("Subtitle"), "middle");

    // The top one closes a circle of twenty-three notes through p1.
    above[10]->Remove("Subtitle");
    above.back()->Remove("Subtitle");
    // The circle holds p1, p2, p3 and the twenty above, with n outside it.
    NodeLinks(above.back()).CreatePrototypeLink(p1);
    EXPECT_EQ(n->GetString("Subtitle"), "none");
    above[5]->Set("Subtitle", "inside");
    EXPECT_EQ(n->GetString("Subtitle"), "inside");
    // From above[6] the value lies 22 steps on: up to above[19], through p1, p2 and p3, then on to
    // above[5]. The search must not give up before it has passed the whole circle.
    EXPECT_EQ(above[6]->GetString("Subtitle"), "inside");
}

TEST_F(EffectiveValueTest, SetPrototypeRefusesCircles) {
    // This would close n, p1, p2, p3 into a circle. The call changes nothing, so p3 stays without
    // a prototype.
    p3->SetPrototype(n, false);
    EXPECT_EQ(p3->GetPrototype(), nullptr);
    // A refused prototype leaves the present one in place, whereas a null one, further down,
    // clears it.
    n->SetPrototype(n, false);
    EXPECT_EQ(n->GetPrototype(), p1);
    TakeChanges();
    n->SetPrototype(nullptr, false);
    EXPECT_EQ(n->GetPrototype(), nullptr);
    EXPECT_EQ(n->GetString("Width"), "3");
}

TEST_F(EffectiveValueTest, AHiddenPrototypeReadsAsNone) {
    p1->Set("Subtitle", "from p1");
    // Hiding p1 cuts the chain at n, so the value p1 still holds is out of reach and the default
    // is read.
    p1->Hide();
    EXPECT_EQ(n->GetPrototype(), nullptr);
    EXPECT_EQ(n->GetString("Subtitle"), "none");
}

TEST_F(EffectiveValueTest, NormalColourIsThePrototypesColour) {
    p2->Set("Color", "#ff0000");
    p1->Set("Color", "normal");
    n->Set("Color", "normal");
    // n and p1 both pass the question on, and p2 answers with red. A note without a prototype
    // falls back to the default colour.
    EXPECT_EQ(Hex(n->GetColor("Color")), "#ff0000");
    Node* lone = Make("lone", root);
    lone->Set("Color", "normal");
    EXPECT_EQ(Hex(lone->GetColor("Color")), "#00ff00");
}

TEST_F(EffectiveValueTest, SettingAnEqualValueReportsNoChange) {
    n->SetDouble("Width", 4);
    auto changes = TakeChanges();
    EXPECT_EQ(CountFor(changes, n), 1);
    EXPECT_EQ(FacetsFor(changes, n), kChangedShape);
    // The same number again is no change, so nothing is reported.
    n->SetDouble("Width", 4);
    EXPECT_TRUE(TakeChanges().empty());
    n->SetDouble("Width", 5);
    EXPECT_EQ(CountFor(TakeChanges(), n), 1);
}

TEST_F(EffectiveValueTest, RemovingReportsOnlyAHeldValue) {
    // n only inherits a width here, so there is nothing to remove and nothing to report.
    n->Remove("Width");
    EXPECT_TRUE(TakeChanges().empty());
    p2->SetDouble("Width", 8);
    n->SetDouble("Width", 4);
    TakeChanges();
    n->Remove("Width");
    EXPECT_EQ(FacetsFor(TakeChanges(), n), kChangedShape);
    // With its own 4 gone, n reads the 8 held by p2, two steps up the chain.
    EXPECT_DOUBLE_EQ(n->GetDouble("Width"), 8);
    EXPECT_EQ(n->Properties()->Get(A("Width")), nullptr);
}

TEST_F(EffectiveValueTest, ReplacedValuesWaitInThePool) {
    n->SetDouble("Width", 4);
    Value const* borrowed = n->Get("Width");
    std::size_t pooled = doc->GetValuePool().PoolSize();
    n->SetDouble("Width", 6);
    EXPECT_EQ(doc->GetValuePool().PoolSize(), pooled + 1);
    // The borrowed pointer owns nothing; the pool alone keeps the old value readable, so such a
    // pointer must not be used after a drain.
    EXPECT_DOUBLE_EQ(borrowed->AsDouble(), 4);  // still readable until the pool is drained
}

TEST_F(EffectiveValueTest, HandingTheHeldValueAgainKeepsOneReference) {
    // Shared and counted values come back as the same object with a reference more: the note
    // keeps one, whatever the number of settings.
    auto settle = [this] {
        doc->GetValuePool().Drain();
        platform::MainQueue::Get().RunUntilIdle();
    };
    settle();
    // The true value is shared across notes, so its count is measured against this reading rather
    // than an absolute number.
    int const before = Value::True()->RefCount();
    n->SetBoolean("Checked", true);
    n->SetBoolean("Checked", true);
    n->SetBoolean("Checked", true);
    EXPECT_EQ(Value::True()->RefCount(), before + 1);
    n->SetBoolean("Checked", false);
    settle();
    EXPECT_EQ(Value::True()->RefCount(), before);

    n->Set("Due", "2024-03-05");
    Value const* due = n->Get("Due");
    // The clone of a date is the held object itself, so the note is handed what it already has and
    // must end with one reference, not two.
    n->Set("Due", n->CreateClonedValue("Due"));
    EXPECT_EQ(n->Get("Due"), due);
    EXPECT_EQ(due->RefCount(), 1);
}

// The values come from functions, so both are made while the test runs and their counts start
// fresh. Keeping and reporting are separate answers: a value may be replaced without a report.
struct SameValueCase {
    std::string name;
    std::string attribute;
    std::function<ValueRef()> first;
    std::function<ValueRef()> second;
    bool kept;      // the note still holds the first value object
    bool reported;  // the second setting reports a change
};

class SameValueTable : public EffectiveValueTest,
                       public ::testing::WithParamInterface<SameValueCase> {};

// A value the same as the held one (Value::SameAs) leaves the held object in place: nothing
// reaches the pool, nothing is reported, and the note keeps no reference to the one handed over.
// Any other value replaces the held one, even when it compares equal.
TEST_P(SameValueTable, ASameValueLeavesTheHeldOneInPlace) {
    SameValueCase const& c = GetParam();
    n->Set(c.attribute, c.first());
    Value const* held = Own(n, c.attribute);
    ASSERT_NE(held, nullptr);
    TakeChanges();
    std::size_t const pooled = doc->GetValuePool().PoolSize();
    // This handle accounts for one reference. The count below is therefore 1 if the note kept its
    // old value and 2 if it took the new one.
    ValueRef const second = c.second();  // the test's own look at it
    n->Set(c.attribute, second);
    EXPECT_EQ(Own(n, c.attribute) == held, c.kept);
    EXPECT_EQ(Own(n, c.attribute) == second, !c.kept);
    EXPECT_EQ(second->RefCount(), c.kept ? 1 : 2);
    // A replaced value adds one entry to the pool, a kept one adds none.
    EXPECT_EQ(doc->GetValuePool().PoolSize(), pooled + (c.kept ? 0 : 1));
    EXPECT_EQ(CountFor(TakeChanges(), n), c.reported ? 1 : 0);
}

// Minus zero equals zero, and dates a second apart count as no change, yet both replace the held
// object silently. Two colours made from the same text do so as well.
INSTANTIATE_TEST_SUITE_P(
    Values, SameValueTable,
    ::testing::Values(
        SameValueCase{"SameText", "Subtitle", [] { return Value::ForString("x"); },
                      [] { return Value::ForString("x"); }, true, false},
        SameValueCase{"OtherText", "Subtitle", [] { return Value::ForString("x"); },
                      [] { return Value::ForString("y"); }, false, true},
        SameValueCase{"SameNumber", "Width", [] { return Value::ForDouble(2.5); },
                      [] { return Value::ForDouble(2.5); }, true, false},
        SameValueCase{"MinusZeroAfterZero", "Width", [] { return Value::ForDouble(0.0); },
                      [] { return Value::ForDouble(-0.0); }, false, false},
        SameValueCase{"SameTime", "Due", [] { return Value::ForDate(86400u); },
                      [] { return Value::ForDate(86400u); }, true, false},
        SameValueCase{"TimesASecondApart", "Due", [] { return Value::ForDate(86400u); },
                      [] { return Value::ForDate(86401u); }, false, false},
        SameValueCase{"SameColour", "Color", [] { return Value::ForColor("#ff8000"); },
                      [] { return Value::ForColor("#ff8000"); }, false, false}),
    test::CaseName());

TEST_F(EffectiveValueTest, UnknownAttributesStoreNothingAndReadNeutrally) {
    std::size_t own = n->Properties()->size();
    n->Set("NoSuchThing", Value::ForString("lost"));
    n->Set("NoSuchThing", "lost");
    n->SetDouble("NoSuchThing", 3);
    n->SetBoolean("NoSuchThing", true);
    // None of the four setters may leave a property behind for an unknown name.
    EXPECT_EQ(n->Properties()->size(), own);
    EXPECT_EQ(n->GetString("NoSuchThing"), "");
    EXPECT_DOUBLE_EQ(n->GetDouble("NoSuchThing"), 0);
    EXPECT_FALSE(n->GetBoolean("NoSuchThing"));
    // An unknown name gives an attribute object marked invalid, not null, so it can be asked
    // directly.
    EXPECT_FALSE(n->GetAttribute("NoSuchThing")->IsValid());
}

// A note made without a document has no attributes to look up, so reads give neutral values and
// setters have no effect.
TEST(NodeWithoutDocument, HasNoAttributes) {
    Node note;
    EXPECT_EQ(note.GetHypertext(), nullptr);
    EXPECT_EQ(note.Creator(), "system");
    EXPECT_EQ(note.Get("Name"), nullptr);
    EXPECT_EQ(note.GetString("Name"), "");
    // Unlike Get, which returns null here, a cloned value is never null: it is an empty one.
    ValueRef empty = note.CreateClonedValue("Name");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->AsString(), "");
    note.Set("Name", Value::ForString("given up, not leaked"));
    note.SetDouble("Width", 1);
    EXPECT_EQ(note.GetContent(), nullptr);
    EXPECT_EQ(note.GetPreferences(), nullptr);
}

// --- Typed getters and setters ---

class TypedValueTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        n = Make("n", root);
    }
    Node* n;
};

TEST_F(TypedValueTest, SettersAndGettersAgree) {
    n->SetDouble("Width", 2.5);
    EXPECT_DOUBLE_EQ(n->GetDouble("Width"), 2.5);
    n->SetLong("$Width", -7);
    EXPECT_EQ(n->GetLong("Width"), -7);
    // Four thousand million does not fit a signed 32-bit number, so a signed path on the way would
    // spoil it.
    n->SetUnsigned("ID", 4000000000u);
    EXPECT_EQ(n->GetUnsignedLong("ID"), 4000000000ul);
    n->SetBoolean("Checked", true);
    EXPECT_TRUE(n->GetBoolean("Checked"));
    n->ToggleBoolean("Checked");
    EXPECT_FALSE(n->GetBoolean("Checked"));
    n->ToggleBoolean("$Checked");
    EXPECT_TRUE(n->GetBoolean(A("Checked")));
    // Colour channels have 16 bits; 0xFFFF comes back as ff in the two-digit form.
    n->SetColor("Color", PColor(0, 0, 0xFFFF));
    EXPECT_EQ(Hex(n->GetColor("Color")), "#0000ff");
    n->SetColor("Color", std::string("#ff0000"));
    EXPECT_EQ(Hex(n->GetColor("Color")), "#ff0000");
    STime due = STime::FromUnixEpoch(1800000000);
    n->SetTime("Due", due);
    EXPECT_EQ(n->GetDate("Due").SecondsSince1970(), 1800000000);
    n->Set("Subtitle", std::string("text"));
    EXPECT_EQ(n->GetString("Subtitle"), "text");
    EXPECT_EQ(n->GetShortString("Subtitle"), "text");
    n->SetSet("Subtitle", "a;b");
    EXPECT_EQ(n->GetString(A("Subtitle")), "a;b");
}

TEST_F(TypedValueTest, ClonedValuesOutliveReplacement) {
    n->Set("Subtitle", "first");
    ValueRef kept = n->CreateClonedValue("Subtitle");
    // The replaced value goes to the pool, and the two calls below empty it, so the clone's own
    // reference is what keeps the text alive.
    n->Set("Subtitle", "second");
    doc->GetValuePool().Drain();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(kept->AsString(), "first");
}

// A setter keeps the value it is handed: the note's reference keeps it alive once the caller's
// handle is gone, whether the caller gave a copy of its handle or the handle itself.
TEST_F(TypedValueTest, TheNoteKeepsAValueAfterTheCallersHandleIsGone) {
    ValueRef width = Value::ForDouble(7.5);
    Value const* const handed = width.Get();
    n->Set("Width", width);
    // One reference is the caller's and one the note's.
    EXPECT_EQ(handed->RefCount(), 2);
    width.Reset();
    EXPECT_EQ(n->Get("Width"), handed);
    EXPECT_EQ(handed->RefCount(), 1);

    ValueRef subtitle = Value::ForString("moved in");
    Value const* const moved = subtitle.Get();
    // Moving hands over the caller's reference, so the count stays at 1.
    n->Set("Subtitle", std::move(subtitle));
    EXPECT_EQ(n->Get("Subtitle"), moved);
    EXPECT_EQ(moved->RefCount(), 1);

    // Replaced, the old value waits in the pool while a borrowed read may still use it.
    n->SetDouble("Width", 8);
    EXPECT_DOUBLE_EQ(handed->AsDouble(), 7.5);
}

TEST_F(TypedValueTest, CloneValueCopiesTheEffectiveValue) {
    Node* other = Make("other", root);
    other->Set("Subtitle", "copied");
    n->CloneValue("Subtitle", other);
    EXPECT_EQ(n->GetString("Subtitle"), "copied");
    // The other note holds no width, so its default is copied and becomes n's own value, which
    // from then on comes before any prototype.
    n->CloneValue("Width", other);  // the default, now held
    EXPECT_NE(n->Properties()->Get(A("Width")), nullptr);
}

TEST_F(TypedValueTest, FlagsComeFromValues) {
    EXPECT_FALSE(n->IsLocked());
    n->SetBoolean("Lock", true);
    EXPECT_TRUE(n->IsLocked());
    // A lock alone does not make a note read-only; that is a separate value.
    EXPECT_FALSE(n->ReadOnly());
    n->SetBoolean("ReadOnly", true);
    EXPECT_TRUE(n->ReadOnly());
    n->SetBoolean("Separator", true);
    EXPECT_TRUE(n->IsSeparator());
    Make("son", n);
    EXPECT_FALSE(n->CanHaveSummaryTable());
}

TEST_F(TypedValueTest, DatesReadTheNotesAttributes) {
    n->SetTime("Due", STime::FromUnixEpoch(1800000000));
    // The note is passed along so that the dollar name is looked up among its attributes.
    std::optional<STime> read = DateTranslator::Read("$Due", n);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->SecondsSince1970(), 1800000000);
}

// --- Names ---

TEST_F(TypedValueTest, NamesAndDisplayNames) {
    EXPECT_EQ(n->Name(), "n");
    n->SetName("renamed");
    EXPECT_EQ(n->Name(), "renamed");
    EXPECT_EQ(n->GetString("Name"), "renamed");
    // The text ends in the first byte of a two-byte UTF-8 character with no second byte. Such a
    // name reads as empty rather than being handed on broken.
    n->DoSet(A("Name"), Value::ForString("bad \xC3"));
    EXPECT_EQ(n->Name(), "");
    n->SetName("shown");
    EXPECT_EQ(n->DisplayName(), "shown");
    n->Set("DisplayExpression", "$Subtitle");
    // Disabling the expression leaves it stored but shows the plain name.
    n->SetBoolean("DisplayExpressionDisabled", true);
    EXPECT_EQ(n->DisplayName(), "shown");
    n->SetBoolean("Separator", true);
    n->SetName("");
    // A separator without a name shows nothing, with no placeholder in its stead.
    EXPECT_EQ(n->DisplayName(), "");
    EXPECT_EQ(n->DefaultName(), "");
}

}  // namespace
}  // namespace plx
