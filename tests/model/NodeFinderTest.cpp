/*
 * Exercises the small helpers built around the note model: look-up by ID and name, deletion, lists
 * of used values, stored searches, template notes and boxed notes. Each test makes its notes in
 * the fixture's document, hands a note or the document to one helper and compares the answer. The
 * tests share no state beyond the attributes declared in the set-up.
 */
#include "model/NodeFinder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

#include "attributes/AttributeInfo.h"
#include "document/XMLItem.h"
#include "model/HypertextSearch.h"
#include "model/NodeDefaults.h"
#include "model/NodeDeleter.h"
#include "model/NodeMaker.h"
#include "model/NoteFixture.h"
#include "model/PlxNode.h"
#include "model/PlxTemplateNotes.h"
#include "model/ValueList.h"

namespace plx {
namespace {

using testing::NoteFixture;

class NodeFinderTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("IsPrototype", AttributeType::kBoolean, false);
        Declare("Tags", AttributeType::kSet, false);
    }
};

TEST_F(NodeFinderTest, FindsByIDNameAndPrototype) {
    Node* note = Make("Person", root);
    note->SetBoolean("IsPrototype", true);
    NodeFinder const finder(doc.get());
    EXPECT_EQ(finder.Find(note->GetQuarnewellID()), note);
    EXPECT_EQ(finder.FindNodeNamed("Person"), note);
    EXPECT_EQ(finder.FindPrototypeNamed("Person"), note);
    EXPECT_TRUE(finder.HasNode(note));
    // The cast chooses the constructor that takes a note. A finder without one has no document to
    // search and answers null.
    EXPECT_EQ(NodeFinder(static_cast<Node const*>(nullptr)).FindNodeNamed("Person"), nullptr);
}

TEST_F(NodeFinderTest, ADeleterIsInvalidAfterDeleting) {
    Node* note = Make("gone", root);
    NodeDeleter deleter(note);
    deleter.Delete();
    EXPECT_TRUE(deleter.Invalid());
    // The note is gone by now, so both calls must do nothing; reaching for it would use freed
    // memory.
    deleter.Hide(true);
    deleter.Delete();
    EXPECT_EQ(NodeFinder(doc.get()).FindNodeNamed("gone"), nullptr);
}

TEST_F(NodeFinderTest, ValueListJoinsSetItemsAndSuggestions) {
    // Set values are split into their items: "a;b" and "b;c" give a, b and c, with b taken once,
    // and the suggestion x joins them though no note uses it.
    AttributeInfo(doc.get()).SetSuggestedValues("Tags", "x");
    Make("one", root)->Set("Tags", "a;b");
    Make("two", root)->Set("Tags", "b;c");
    EXPECT_EQ(ValueList(root, "Tags").Values(), (std::set<std::string>{"a", "b", "c", "x"}));
}

TEST_F(NodeFinderTest, ValueListStopsReadingNotesPastTheLimit) {
    std::size_t const limit = static_cast<std::size_t>(NodeDefaults(root).UniqueValueLimit());
    // Five more distinct values than the limit are on offer, so a list that ignored the limit
    // would be larger than the expected limit + 1.
    for (std::size_t i = 0; i < limit + 5; ++i) {
        std::string const value = "v" + std::to_string(i);
        Make(value, root)->Set("Subtitle", value);
    }
    EXPECT_EQ(ValueList(root, "Subtitle").Values().size(), limit + 1)
        << "the limit is checked before each note, so one value more than it is taken";
}

TEST_F(NodeFinderTest, RecentSearchesWithMarkupAreEscapedNotDropped) {
    HypertextSearch search(doc.get());
    search.RecentSearches({"plain", "a<b"});
    std::ostringstream out;
    search.ToXML(out);
    EXPECT_EQ(out.str(), "<search>plain</search>\n<search>a&lt;b</search>\n")
        << "keeps a search holding markup, escaped, rather than leaving it out";

    XMLItem list("searches", nullptr);
    (new XMLItem("search", &list))->AddText("a<b");
    // An element of another name must be passed over when the searches are read.
    new XMLItem("other", &list);
    search.FromXML(&list);
    EXPECT_EQ(search.RecentSearches(), std::vector<std::string>{"a<b"});
    // Reading replaces the searches held before, so an empty list leaves none.
    XMLItem empty("searches", nullptr);
    search.FromXML(&empty);
    EXPECT_TRUE(search.RecentSearches().empty());
}

TEST_F(NodeFinderTest, TemplateNotesLeaveOutPrototypes) {
    Declare("IsTemplate", AttributeType::kBoolean, false);
    Node* box = Make("Templates", root);
    Node* page = Make("Page", box);
    Node* both = Make("Both", box);
    page->SetBoolean("IsTemplate", true);
    both->SetBoolean("IsTemplate", true);
    // This note is both a template and a prototype, and being a prototype decides: only page is
    // listed.
    both->SetBoolean("IsPrototype", true);
    PlxTemplateNotes const templates(root);
    EXPECT_EQ(templates.Get(), NodeVector{page});
    EXPECT_TRUE(templates.TemplateNoteExists("/Templates/Page"));
    // The path leads to a note that exists but isn't marked as a template.
    EXPECT_FALSE(templates.TemplateNoteExists("/Templates"));
}

TEST_F(NodeFinderTest, BoxedNotesAreEqualAndHashedByNote) {
    Node* a = Make("a", root);
    Node* b = Make("b", root);
    // The set merges the two boxes of a only if equal boxes also hash alike, which is why equality
    // and hash must both go by the note.
    std::unordered_set<PlxNode> boxes = {PlxNode(a), PlxNode(a), PlxNode(b)};
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(PlxNode(a), PlxNode(a));
    EXPECT_FALSE(PlxNode(a) == PlxNode(b));
}

}  // namespace
}  // namespace plx
