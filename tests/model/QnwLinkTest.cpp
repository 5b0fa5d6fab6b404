/*
 * Builds links from notes, from a LinkRecord, by Clone and by copy, and checks which kinds a link
 * reports and whether its source note lists it. The kinds are not exclusive: one link can be text
 * and graphic at once. The fixture supplies the notes a, b and c. Links built with a as source are
 * left undeleted here, while clones and the link without a source are held in a unique_ptr.
 */
#include "model/QnwLink.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/LinkFixture.h"
#include "model/NotANode.h"

namespace plx {
namespace {

using test::LinkFixture;

class QnwLinkTest : public LinkFixture {};

TEST(QnwLinkKindTest, AnEmptyLinkIsTextPlainAndGraphic) {
    QnwLink link;
    EXPECT_TRUE(link.IsTextLink());
    EXPECT_TRUE(link.IsPlainLink());
    EXPECT_TRUE(link.IsGraphicLink());
    EXPECT_EQ(link.GetStyle(), LinkStyle());
    EXPECT_EQ(link.GetColorString(), "normal");
    EXPECT_EQ(link.GetCSSClass(), "");
    // The color does not stick on an empty link: red is set and black is read back.
    link.SetColor("red");
    EXPECT_EQ(link.GetColor(), PColor::Black());
}

TEST_F(QnwLinkTest, ALinkBetweenTwoNotesIsPlainOnlyAndRegistered) {
    auto* link = new QnwLink(Holder(), "next", "", a, b);
    EXPECT_FALSE(link->IsTextLink());
    EXPECT_FALSE(link->IsGraphicLink());
    EXPECT_TRUE(link->IsPlainLink());
    EXPECT_TRUE(NodeLinks(a).Has(link));
    EXPECT_EQ(link->DestNode(), b);
}

TEST_F(QnwLinkTest, ARecordWithAnchorAndRectangle) {
    LinkRecord record(a, 4, 3, SRect(2, 2, 10, 8));
    record.destination = b;
    record.name = "see";
    record.guard = "guarded";
    record.url = "https://example.invalid/";
    auto* link = new QnwLink(record);
    EXPECT_TRUE(link->IsTextLink());
    EXPECT_TRUE(link->IsGraphicLink());
    EXPECT_TRUE(link->IsGraphicLinkFor(4));
    // The end is start plus length: 4 + 3 = 7.
    EXPECT_EQ(link->GetSourceEnd(), 7);
    EXPECT_EQ(link->URL(), "");  // the record's URL is not taken
    EXPECT_TRUE(NodeLinks(a).Has(link));

    // URL and title are set first so that their absence from the clone shows Clone dropping them,
    // while name, guard, anchor and rectangle carry over.
    link->SetURL("https://example.invalid/");
    link->SetTitle("title");
    std::unique_ptr<Link> clone(link->Clone(c));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->SourceNode(), c);
    EXPECT_EQ(clone->Name(), "see");
    EXPECT_EQ(clone->Guard(), "guarded");
    EXPECT_EQ(clone->GetSourceStart(), 4);
    EXPECT_EQ(clone->GetSourceLength(), 3);
    EXPECT_EQ(clone->GetGraphicRect().Right(), 10);
    EXPECT_EQ(clone->URL(), "");
    EXPECT_EQ(clone->Title(), "");
}

TEST_F(QnwLinkTest, ACloneForNoNoteIsMadeButNotRegistered) {
    auto* link = new QnwLink(Holder(), "next", "", a, b);
    // Counted before cloning, so an unwanted registration with a would show as a longer list.
    std::size_t const count = NodeLinks(a).All().size();
    std::unique_ptr<Link> orphan(link->Clone(nullptr));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->SourceNode(), nullptr);
    // NotANode is handled like a null pointer: the clone exists, but a gains no link.
    std::unique_ptr<Link> nullNote(link->Clone(NotANode::Get()));
    ASSERT_NE(nullNote, nullptr);
    EXPECT_EQ(NodeLinks(a).All().size(), count);

    LinkRecord sourceless;
    sourceless.destination = b;
    std::unique_ptr<Link> unregistered(new QnwLink(sourceless));
    EXPECT_EQ(NodeLinks(a).All().size(), count);
}

TEST_F(QnwLinkTest, ACopyKeepsAnchorsAndRectangle) {
    auto* original = new QnwLink(Holder(), "next", "", a, b);
    original->BeGraphicLink(1, 2, 3, 4, SRect(0, 0, 5, 5));
    auto* copy = new QnwLink(original);
    EXPECT_EQ(copy->GetSourceStart(), 1);
    EXPECT_EQ(copy->GetSourceLength(), 2);
    EXPECT_EQ(copy->GetDestStart(), 3);
    EXPECT_EQ(copy->GetDestLength(), 4);
    EXPECT_EQ(copy->GetGraphicRect().Right(), 5);
    EXPECT_TRUE(NodeLinks(a).Has(copy));
    // Moving an end keeps the start and changes the length: 9 - 1 = 8 here, and 10 - 3 = 7 for the
    // destination.
    copy->SetSourceEnd(9);
    EXPECT_EQ(copy->GetSourceLength(), 8);
    copy->SetDestEnd(10);
    EXPECT_EQ(copy->GetDestLength(), 7);
}

}  // namespace
}  // namespace plx
