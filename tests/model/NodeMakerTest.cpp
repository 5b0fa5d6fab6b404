/*
 * Checks how a document's notes, adornments, agents, aliases and attributes are made, and how the
 * words of a note reach its index. The tests start from the document, root and attribute store
 * that the fixture provides, act through a NodeMaker or a NodeIndexing, and then ask the made
 * object itself. Where a request cannot be met, the expected answer is a null pointer. The
 * indexing tests read word counts from the note's Lynx after each step, so the order of their
 * steps matters.
 */
#include "model/NodeMaker.h"

#include <gtest/gtest.h>

#include <map>

#include "action/Agent.h"
#include "attributes/Attribute.h"
#include "attributes/BuiltDocument.h"
#include "model/ChangeFacet.h"
#include "model/Lynx.h"
#include "model/NodeText.h"
#include "model/NodeIndexing.h"
#include "model/NodePosition.h"
#include "platform/core/Log.h"

namespace plx {
namespace {

using test::BuiltDocument;

class NodeMakerTest : public BuiltDocument {};

TEST_F(NodeMakerTest, NotesWithoutAPlaceStandInARow) {
    NodeMaker maker(doc.get());
    Node* container = maker.Make("container", root, nullptr);
    Node* first = maker.Make("first", container, nullptr);
    EXPECT_EQ(NodePosition(first).GetPosition(), SPoint(0, 0));
    Node* elder = first;
    // Adds the second to fourth notes, each with the one before as its elder. The fifth then has
    // four elders, and x 12 over four steps means 3 per note.
    for (int i = 0; i < 3; ++i) elder = maker.Make("n", container, elder);
    Node* fifth = maker.Make("fifth", container, elder);
    EXPECT_EQ(NodePosition(fifth).GetPosition(), SPoint(12, 0));
    EXPECT_EQ(fifth->ElderBrother(), elder);
    EXPECT_EQ(maker.Make("none", nullptr, nullptr), nullptr);
}

TEST_F(NodeMakerTest, MakingANoteReportsShapeAndChildrenOnTheParent) {
    Node* container = Make("container", root);
    // Making the container has recorded changes of its own; taking them here leaves only those of
    // the next call.
    TakeChanges();
    NodeMaker(container).Make("new", container, nullptr, 1, 2);
    ChangeFacet facets = kNoChange;
    // One note can have several entries, so their facets are joined before the check.
    for (auto const& entry : TakeChanges())
        if (entry.note == container) facets |= entry.facets;
    // The mask lets the container report further facets without failing the test.
    EXPECT_EQ(facets & (kChangedShape | kChangedChildren), kChangedShape | kChangedChildren);
}

TEST_F(NodeMakerTest, AnAdornmentIsFiveByFive) {
    Node* adornment = NodeMaker(doc.get()).MakeAdornment("frame", root, nullptr);
    ASSERT_NE(adornment, nullptr);
    EXPECT_TRUE(adornment->IsAdornment());
    EXPECT_EQ(adornment->XMLKind(), "adornment");
    EXPECT_EQ(adornment->Name(), "frame");
    NodePosition position(adornment);
    EXPECT_EQ(position.MapRect(), SRect(0, 0, 5, 5));
    EXPECT_FALSE(adornment->CanReceiveChildren());
    EXPECT_FALSE(adornment->CanBeAliased());
}

TEST_F(NodeMakerTest, AnAgentIsMarkedNewlyCreated) {
    Node* agent = NodeMaker(doc.get()).MakeAgent("agent", root, nullptr);
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsAgent());
    EXPECT_EQ(agent->XMLKind(), "agent");
    EXPECT_TRUE(agent->NewlyCreated());
    // An ordinary note is of kind item, so the kind seen above comes from MakeAgent and is no
    // default.
    EXPECT_EQ(Make("plain", root)->XMLKind(), "item");
}

TEST_F(NodeMakerTest, AliasesOfNotesThatCanBeAliased) {
    NodeMaker maker(doc.get());
    Node* original = Make("original", root);
    Node* alias = maker.MakeAlias(original, root, original);
    ASSERT_NE(alias, nullptr);
    EXPECT_TRUE(alias->IsAliasFor(original));
    // An elder is given, yet the alias lies at the origin and is not set in a row as Make does.
    EXPECT_EQ(NodePosition(alias).GetPosition(), SPoint(0, 0));
    EXPECT_EQ(maker.MakeAlias(maker.MakeAdornment("frame", root, nullptr)), nullptr);
    EXPECT_EQ(maker.MakeAlias(root), nullptr);
}

TEST_F(NodeMakerTest, MakeAttributeAnswersAnExistingDeclarationUnderItsCategory) {
    NodeMaker maker(doc.get());
    Attribute* made = maker.MakeAttribute("Mood", "User", true, AttributeType::kString);
    ASSERT_NE(made, nullptr);
    // Counted after the first declaration, so an equal count later proves that the second call
    // added nothing.
    int const count = props->GetCount();
    EXPECT_EQ(maker.MakeAttribute("Mood", "User", true, AttributeType::kString), made);
    EXPECT_EQ(props->GetCount(), count) << "nothing new is declared";
    // Sorting must leave the attribute object itself in place, since the pointer is compared
    // afterwards.
    maker.SortAttributes();
    EXPECT_EQ(doc->GetAttribute("Mood"), made);
}

TEST_F(NodeMakerTest, MakeAttributeRefusesAMisfiledNameAndAnUnknownCategory) {
    NodeMaker maker(doc.get());
    platform::Log::Capture log;
    // Width is already declared outside User. The request is refused and logged; the attribute is
    // not moved.
    EXPECT_EQ(maker.MakeAttribute("Width", "User", true, AttributeType::kNumber), nullptr);
    EXPECT_TRUE(log.Contains("<Width> exists, but isn't descended from <User>"));
    EXPECT_EQ(maker.MakeAttribute("Mood", "NoSuchCategory", true, AttributeType::kString), nullptr);
    // NodeMaker takes a note or a document, so the cast is needed to choose between the two.
    EXPECT_EQ(NodeMaker(static_cast<Hypertext*>(nullptr))
                  .MakeAttribute("Mood", "User", true, AttributeType::kString),
              nullptr);
}

TEST_F(NodeMakerTest, IndexingSkipsAliasesAndWaitsWhileSuspended) {
    Node* note = Make("note", root);
    Lynx* lynx = NodeIndexing(note).GetLynx();
    ASSERT_NE(lynx, nullptr);
    NodeIndexing(note).Index();
    EXPECT_EQ(lynx->Get("note"), 1) << "the name is indexed";
    NodeIndexing(note).Suspend();
    NodeText(note).SetText("quiet words");
    EXPECT_EQ(lynx->Get("quiet"), 0) << "not while suspended";
    // No call to Index follows: Resume alone has to catch up with the text set in the meantime.
    NodeIndexing(note).Resume();
    EXPECT_EQ(lynx->Get("quiet"), 1) << "resuming indexes the note";
    Node* alias = NodeMaker(doc.get()).MakeAlias(note);
    // The word hand is in neither the name nor the text, so only this scan can have put it there.
    // Its count after Index on the alias shows that the call did not clear the original's index.
    lynx->Scan("set by hand");
    NodeIndexing(alias).Index();
    EXPECT_EQ(lynx->Get("hand"), 1) << "an alias is indexed through its original";
}

TEST_F(NodeMakerTest, IndexingTheNullNoteDoesNothing) {
    NodeIndexing none(nullptr);
    EXPECT_EQ(none.GetLynx(), nullptr);
    none.Index();
    none.Suspend();
    none.Resume();
}

TEST_F(NodeMakerTest, AUserStringAttributeReindexesTheNote) {
    NodeMaker maker(doc.get());
    maker.MakeAttribute("Notes", "User", true, AttributeType::kString);
    maker.MakeAttribute("Rank", "User", true, AttributeType::kNumber);
    Node* note = Make("note", root);
    note->Set("Subtitle", "a system attribute");
    EXPECT_EQ(note->GetLynx()->Get("system"), 0);
    note->Set("Rank", "12");
    note->Set("Notes", "words to find");
    Lynx const* lynx = note->GetLynx();
    EXPECT_EQ(lynx->Get("words"), 1);
    EXPECT_EQ(lynx->Get("find"), 1);
    EXPECT_EQ(lynx->Get("to"), 0) << "two bytes are too short";
    // Asked again because setting Notes has indexed the note anew, and Subtitle must stay out then
    // too.
    EXPECT_EQ(lynx->Get("system"), 0) << "system attributes are not indexed";
    EXPECT_EQ(lynx->size(), 3u);  // words, find and the name
}

}  // namespace
}  // namespace plx
