/*
 * Checks the manager that keeps a document's links in one order and answers which links a note
 * has. That order gives each link its priority, and the lists per note have to follow it through
 * adding, reordering, hiding and deleting. The lists are built when first asked for, so several
 * tests ask once before the change and again after it. Changes to links are also reported on the
 * notes at both ends, which the tests read from the fixture's recorder.
 */
#include "model/LinkManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/ChangeFacet.h"
#include "model/Link.h"
#include "model/LinkFixture.h"
#include "model/LinkType.h"
#include "model/Path.h"

namespace plx {
namespace {

using test::LinkFixture;

// Names of the links in order, for readable comparisons.
std::string LinkNames(LinkBundle const& links) {
    // Each name is followed by a space, so an untitled link adds only a space. Expected strings
    // end in one.
    std::string out;
    for (Link* link : links) out += link->Name() + " ";
    return out;
}

class LinkManagerTest : public LinkFixture {};

TEST_F(LinkManagerTest, PriorityIsThePositionInTheDocumentsOrder) {
    Link* first = Connect(a, b, "1");
    Link* second = Connect(a, c, "2");
    // Priorities count from 1 while Get counts from 0, so the second link has priority 2 and is
    // Get(1). Priority 0 means that the link is not in the list.
    EXPECT_EQ(Manager()->PriorityOf(first), 1u);
    EXPECT_EQ(Manager()->PriorityOf(second), 2u);
    EXPECT_EQ(Manager()->PriorityOf(nullptr), 0u);
    EXPECT_EQ(Manager()->Get(1), second);
    EXPECT_THROW(Manager()->Get(2), std::out_of_range);
    second->Delete();
    EXPECT_EQ(Manager()->PriorityOf(second), 0u);
    EXPECT_EQ(Manager()->size(), 1u);
}

TEST_F(LinkManagerTest, AddingAndRemovingReportALinkChangeOnBothEnds) {
    Link* link = Connect(a, b);
    // The fixture's set-up has already taken the changes from making the notes, so these come from
    // the new link alone.
    auto changes = TakeChanges();
    int reported = 0;
    for (auto const& change : changes)
        if ((change.note == a || change.note == b) && Has(change.facets, kChangedLink)) ++reported;
    // Exactly one report for a and one for b. A second report on either end would make three.
    EXPECT_EQ(reported, 2);
    link->Delete();
    reported = 0;
    // Taking the changes empties the record, so this count holds only what the deletion reported.
    for (auto const& change : TakeChanges())
        if ((change.note == a || change.note == b) && Has(change.facets, kChangedLink)) ++reported;
    EXPECT_EQ(reported, 2);
}

TEST_F(LinkManagerTest, BothEndsOfALinkAreReportedInOneDispatch) {
    recorder->CountDispatches();
    Link* link = Connect(a, b);
    EXPECT_EQ(recorder->Dispatches(), 1);
    link->Delete();
    EXPECT_EQ(recorder->Dispatches(), 2);
    Link* other = Connect(a, c);
    Manager()->Insert(other, 0u, 0);
    // Two so far, one for the new link and one for the move. Each tells two notes, yet counts as a
    // single dispatch.
    EXPECT_EQ(recorder->Dispatches(), 4);
}

TEST_F(LinkManagerTest, ExchangeAndInsertReorderThePerNoteLists) {
    Link* one = Connect(a, b, "1");
    Connect(a, c, "2");
    Link* three = Connect(a, root, "3");
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(a, false)), "1 2 3 ");
    // Swaps the first and third, which turns 1 2 3 into 3 2 1.
    Manager()->Exchange(one, three);
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(a, false)), "3 2 1 ");
    // Moving link 1 before position 0 gives 1 3 2, and the new link then joins at the end as 4.
    Manager()->Insert(one, 0u, false);
    Connect(a, b, "4");
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(a, false)), "1 3 2 4 ");
    // Puts 3 directly before 1. All the links leave a, so its list must equal the full one.
    Manager()->InsertBefore(three, one);
    EXPECT_EQ(LinkNames(Manager()->All()), "3 1 2 4 ");
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(a, false)), "3 1 2 4 ");
}

TEST_F(LinkManagerTest, LinkToAHiddenNoteIsKeptButNotListed) {
    // Hidden before the link is made, so the link is hidden from the start and never passes
    // through a visible state.
    c->Hide();
    Link* link = Connect(a, c, "x");
    EXPECT_TRUE(Manager()->All().Has(link));
    EXPECT_TRUE(Manager()->HiddenLinks().Has(link));
    EXPECT_TRUE(Manager()->ListLinksFrom(a, false).empty());
    EXPECT_TRUE(Manager()->ListLinksFrom(c, false).empty());
    // The same question with hidden links allowed finds it, so the link was kept and only left out
    // of the answers.
    EXPECT_TRUE(Manager()->ListLinksFrom(a, true).Has(link));
}

TEST_F(LinkManagerTest, HidingAndShowingANoteRefreshesTheListsOfBothEnds) {
    Link* ab = Connect(a, b, "ab");
    Link* ba = Connect(b, a, "ba");
    // The lists are built, then the far end goes.
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(a, false)), "ab ");
    EXPECT_EQ(LinkNames(Manager()->ListLinksTo(a, false)), "ba ");
    // The lists of a were built just above, so hiding b has to refresh lists that belong to
    // another note.
    b->Hide();
    EXPECT_TRUE(Manager()->ListLinksFrom(a, false).empty());
    EXPECT_TRUE(Manager()->ListLinksTo(a, false).empty());
    EXPECT_TRUE(Manager()->ListLinksFrom(b, false).empty());
    // Hiding took the note out of the tree, so it gets a place again before it is shown.
    root->AddFirstSon(b);
    b->Show();
    // The very same link objects return. Hiding must not delete links and make them anew.
    EXPECT_EQ(Manager()->ListLinksFrom(a, false).at(0), ab);
    EXPECT_EQ(Manager()->ListLinksTo(a, false).at(0), ba);
    // A note shown again lists the links it has.
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(b, false)), "ba ");
}

TEST_F(LinkManagerTest, HidingAContainerRefreshesTheListsOfLinksIntoItsSubtree) {
    Node* inner = Make("inner", c);
    // The link leads to a note inside c and not to c itself, so hiding c must reach the links of
    // everything below it.
    Connect(a, inner, "in");
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(a, false)), "in ");
    c->Hide();
    EXPECT_TRUE(Manager()->ListLinksFrom(a, false).empty());
}

TEST_F(LinkManagerTest, HiddenNotesAnswerEmptyUnlessHiddenLinksAreAsked) {
    Link* link = Connect(a, b);
    a->Hide();
    EXPECT_TRUE(Manager()->ListLinksFrom(a, false).empty());
    EXPECT_TRUE(Manager()->ListLinks(a, false).empty());
    EXPECT_TRUE(Manager()->ListLinksFrom(a, true).Has(link));
    // b is visible, but its link comes from a hidden note, so it appears only when hidden links
    // are asked for.
    EXPECT_TRUE(Manager()->ListLinks(b, true).Has(link));
}

// Every note's lists, asked in turn, are the full list's answers in priority order: the first
// question builds them all, and what happens between questions keeps them right. So are the
// lists that count hidden links, which a deleted or copied note asks for.
class LinkListsTest : public LinkFixture {
protected:
    // Compares each answer of the manager with a plain search through the full list, which serves
    // as the reference. The step's name goes into the trace, so a failure tells after which change
    // the lists went wrong.
    void ExpectListsOfEveryNote(char const* step) {
        LinkBundle const all = Manager()->All();
        // A note with links first: one without would have every list built afresh.
        for (Node* note : {a, b, c, d, root}) {
            // d is null before a test makes it and after it is deleted.
            if (!note) continue;
            SCOPED_TRACE(std::string(step) + ": " + note->Name());
            bool const hidden = note->IsHidden();
            // A hidden note must get an empty answer unless hidden links are asked for, so the
            // reference for it is an empty bundle and not a search.
            LinkBundle const from = hidden ? LinkBundle() : all.ListLinksFrom(note, false);
            LinkBundle const to = hidden ? LinkBundle() : all.ListLinksTo(note, false);
            EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(note, false)), LinkNames(from));
            EXPECT_EQ(LinkNames(Manager()->ListLinksTo(note, false)), LinkNames(to));
            using Question = LinkBundle (LinkBundle::*)(Linked const*, bool) const;
            using Answer = LinkBundle (LinkManager::*)(Linked const*, unsigned char);
            // Pairs a question to the manager with the same one to the bundle. They need separate
            // pointer types because the manager takes its flag as an unsigned char and the bundle
            // as a bool.
            struct Pair {
                char const* name;
                Answer manager;
                Question full;
            };
            for (Pair const& pair : {
                     Pair{"links", &LinkManager::ListLinks, &LinkBundle::ListLinks},
                     Pair{"from", &LinkManager::ListLinksFrom, &LinkBundle::ListLinksFrom},
                     Pair{"to", &LinkManager::ListLinksTo, &LinkBundle::ListLinksTo},
                     Pair{"basic from", &LinkManager::ListBasicLinksFrom,
                          &LinkBundle::ListBasicLinksFrom},
                     Pair{"basic to", &LinkManager::ListBasicLinksTo,
                          &LinkBundle::ListBasicLinksTo},
                     Pair{"text from", &LinkManager::ListTextLinksFrom,
                          &LinkBundle::ListTextLinksFrom},
                     Pair{"text to", &LinkManager::ListTextLinksTo, &LinkBundle::ListTextLinksTo},
                     Pair{"web", &LinkManager::ListWebLinksFrom, &LinkBundle::ListWebLinksFrom},
                 }) {
                for (bool withHidden : {false, true}) {
                    SCOPED_TRACE(std::string(pair.name) + (withHidden ? ", hidden too" : ""));
                    LinkBundle const want =
                        hidden && !withHidden ? LinkBundle() : (all.*pair.full)(note, withHidden);
                    EXPECT_EQ(LinkNames((Manager()->*pair.manager)(note, withHidden)),
                              LinkNames(want));
                }
            }
        }
    }
    // Made only by tests that need a note which had no links when the lists were built.
    Node* d = nullptr;
};

TEST_F(LinkListsTest, EveryNotesListsFollowAddsReordersAndVisibility) {
    d = Make("d", root);
    Connect(a, b, "ab");
    Link* ac = Connect(a, c, "ac");
    Connect(b, a, "ba");
    Connect(c, a, "ca");
    // This first check also builds the lists, so the steps below test how they are kept up to date
    // and not how they are built.
    ExpectListsOfEveryNote("built");
    // d had no list when they were built: its first link still reaches it.
    Connect(d, a, "da");
    Connect(a, d, "ad");
    ExpectListsOfEveryNote("added");
    // The note is both source and destination, so the link belongs in both of its lists.
    Link* aa = Connect(a, a, "aa");
    ExpectListsOfEveryNote("to itself");
    Manager()->Insert(ac, 0u, false);
    ExpectListsOfEveryNote("reordered");
    Manager()->Exchange(aa, ac);
    ExpectListsOfEveryNote("exchanged");
    b->Hide();
    ExpectListsOfEveryNote("hidden");
    // The new link is hidden from birth: it may appear only in the answers that include hidden
    // links.
    Connect(c, b, "cb");
    ExpectListsOfEveryNote("added to a hidden note");
    ac->Delete();
    aa->Delete();
    ExpectListsOfEveryNote("removed");
    // Takes the links da and ad with it, so a's lists have to lose one link in each direction.
    delete d;
    d = nullptr;
    ExpectListsOfEveryNote("a note deleted");
}

TEST_F(LinkListsTest, ANoteShownAgainListsItsLinksWhenNoOtherLinkWasShown) {
    // Every link leads to the hidden note, so the lists built hold none.
    c->Hide();
    Connect(a, c, "ac");
    Connect(b, c, "bc");
    // Builds the lists while no visible link exists. Showing c must then fill lists that have
    // nothing in them for either end.
    EXPECT_TRUE(Manager()->ListLinksFrom(a, false).empty());
    root->AddFirstSon(c);
    c->Show();
    EXPECT_EQ(LinkNames(Manager()->ListLinksFrom(a, false)), "ac ");
    EXPECT_EQ(LinkNames(Manager()->ListLinksTo(c, false)), "ac bc ");
}

TEST_F(LinkManagerTest, LinkTypeInUseCountsHiddenLinks) {
    Connect(a, b, "cites");
    // The only link of this type is hidden now, and it must still count as a use.
    b->Hide();
    // These types are local objects that were not added to the document, so a match can't depend
    // on being the same object as the link's type.
    LinkType cites("cites", "cites", PColor::Black(), "normal", LinkType::Visibility::kVisible,
                   LinkType::LabelShown::kShown, LinkStyle());
    LinkType other("other", "other", PColor::Black(), "normal", LinkType::Visibility::kVisible,
                   LinkType::LabelShown::kShown, LinkStyle());
    EXPECT_TRUE(Manager()->UsesLinkType(&cites));
    EXPECT_FALSE(Manager()->UsesLinkType(&other));
    EXPECT_TRUE(cites.InUse(doc.get()));
}

TEST_F(LinkManagerTest, LinksOnPathChoosesByExactName) {
    Connect(a, b, "see");
    Connect(b, c, "");
    Connect(c, a, "See");
    Path see("see");
    Path untitled("");
    // Unlike a name pattern, the path takes the whole name and minds the case, so "See" is left
    // out.
    EXPECT_EQ(LinkNames(Manager()->LinksOnPath(&see, false)), "see ");
    // Counted instead of named, because the one link found has no name to show.
    EXPECT_EQ(Manager()->LinksOnPath(&untitled, false).size(), 1u);
    EXPECT_TRUE(Manager()->LinksOnPath(nullptr, false).empty());
}

TEST_F(LinkManagerTest, DeletingANoteDeletesEveryLinkThatTouchesIt) {
    // The count is not tied to one document, so it is compared with its value before the test's
    // own links.
    long before = Link::Count();
    Connect(a, b);
    Connect(c, b);
    Link* kept = Connect(a, c);
    delete b;
    b = nullptr;
    // Three links were made and the two that lead to b are gone, which leaves one more than
    // before.
    EXPECT_EQ(Link::Count(), before + 1);
    EXPECT_EQ(Manager()->size(), 1u);
    EXPECT_EQ(Manager()->Get(0), kept);
}

TEST_F(LinkManagerTest, ClosingTheDocumentDeletesEveryLink) {
    long before = Link::Count();
    Connect(a, b);
    // Together with the steps around it this leaves three different links to clean up: two hidden
    // with b, one of them renamed after it was made, and a visible one from c to a.
    Connect(b, c)->SetName("prototype");
    b->Hide();
    Connect(c, a);
    // Closed here and not in the tear-down, so that the count can still be checked.
    doc.reset();
    EXPECT_EQ(Link::Count(), before);
}

}  // namespace
}  // namespace plx
