/*
 * Checks what a NodeLinks facade answers for a note, for a whole document and for no note, and how
 * the links it makes behave once their types, ends or text change. Links are made by CreateLink,
 * CreatePrototypeLink or the fixture's Connect and join the order kept by Manager(), which is the
 * order that Get, Insert and PriorityOf work on. Looks come from Types(), where a link finds its
 * type by name whenever it is asked, so a type may be stored after the link. Hiding a note alters
 * which links the plain queries return without deleting them.
 */
#include "model/NodeLinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CLink.h"
#include "model/Content.h"
#include "model/Link.h"
#include "model/LinkFixture.h"
#include "model/LinkRecord.h"
#include "model/LinkTypes.h"

namespace plx {
namespace {

using test::LinkFixture;

class NodeLinksTest : public LinkFixture {};

TEST_F(NodeLinksTest, MakesUntitledTypedAndPrototypeLinks) {
    Link* untitled = NodeLinks(a).CreateLink(a, b);
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->Name(), "");
    EXPECT_EQ(untitled->FullName(), "---");
    Link* typed = NodeLinks(a).CreateLink(a, c, "cites");
    EXPECT_EQ(typed->Name(), "cites");
    EXPECT_EQ(typed->DestNode(), c);
    EXPECT_EQ(NodeLinks(a).All().size(), 2u);
    EXPECT_EQ(NodeLinks(b).InboundLinks().at(0), untitled);
}

// The facade belongs to the inheriting note and the argument is the prototype, so the link runs
// from argument to facade note, the reverse of what the call suggests. Creating it also marks a as
// a prototype and fills b's cached prototype.
TEST_F(NodeLinksTest, PrototypeLinkRunsFromThePrototypeToTheInheritingNote) {
    EXPECT_EQ(NodeLinks(b).CreatePrototypeLink(nullptr), nullptr);
    Link* link = NodeLinks(b).CreatePrototypeLink(a);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsPrototype());
    EXPECT_EQ(link->SourceNode(), a);
    EXPECT_EQ(link->DestNode(), b);
    EXPECT_TRUE(a->GetBoolean("IsPrototype"));
    EXPECT_EQ(b->CachedPrototypeNodeEvenHidden(), a);
    link->Delete();
    // Deleting the link must empty the cache too, or b would still answer with a prototype it is
    // no longer linked to.
    EXPECT_EQ(b->CachedPrototypeNodeEvenHidden(), nullptr);
}

TEST_F(NodeLinksTest, GetAnswersNullOutsideThePriorityOrder) {
    Link* first = Connect(a, b);
    Connect(b, c);
    NodeLinks links(a);
    EXPECT_EQ(links.Get(0), first);
    EXPECT_EQ(links.Get(-1), nullptr);
    EXPECT_EQ(links.Get(2), nullptr);
    // The low 32 bits of this index are zero, so narrowing it to a 32-bit integer would wrongly
    // return the first link.
    EXPECT_EQ(links.Get(1L << 40), nullptr);
    EXPECT_EQ(NodeLinks(static_cast<Node const*>(nullptr)).Get(0), nullptr);
}

TEST_F(NodeLinksTest, InsertRestoresAPriority) {
    Link* one = Connect(a, b, "1");
    Link* two = Connect(a, b, "2");
    Link* three = Connect(a, b, "3");
    NodeLinks links(a);
    // Insert counts positions from 0 but PriorityOf counts from 1. The order goes from 1,2,3 to
    // 3,1,2, and position 2 then restores 1,2,3.
    links.Insert(three, 0);
    EXPECT_EQ(links.PriorityOf(three), 1u);
    links.Insert(three, 2);
    EXPECT_EQ(links.PriorityOf(three), 3u);
    // A position past the end means last: 9 gives the order 2,3,1.
    links.Insert(one, 9);
    EXPECT_EQ(links.PriorityOf(one), 3u);
    EXPECT_EQ(links.PriorityOf(two), 1u);
}

TEST_F(NodeLinksTest, HiddenOutboundLinksAreLeftOutUnlessAsked) {
    Link* link = Connect(a, b);
    // Hiding only the destination is enough to drop the link from the plain queries, although its
    // source a stays visible.
    b->Hide();
    NodeLinks links(a);
    EXPECT_FALSE(links.HasLinks());
    EXPECT_TRUE(links.OutboundLinks().empty());
    EXPECT_TRUE(links.OutboundLinksIncludeHidden().Has(link));
    EXPECT_TRUE(links.AllLinksIncludeHidden().Has(link));
}

TEST_F(NodeLinksTest, KindsOfOutboundLinks) {
    a->GetContent()->SetText("hello world");
    Link* text = Connect(a, b, "text");
    // The first pair is start and length in the source, the second in the destination, where -1
    // and 0 mean no span. Here 6 and 5 pick "world" out of "hello world".
    text->BeTextLink(6, 5, -1, 0);
    Link* basic = Connect(a, c, "basic");
    Link* web = Connect(a, root, "web");
    web->SetURL("https://example.com/");
    NodeLinks links(a);
    EXPECT_TRUE(links.HasTextLinks());
    EXPECT_EQ(links.OutboundTextLinks().size(), 1u);
    // Three links leave a and one is a text link; the web link counts as a basic link as well.
    EXPECT_EQ(links.OutboundBasicLinks().size(), 2u);
    EXPECT_EQ(links.WebLinks().at(0), web);
    EXPECT_EQ(NodeLinks(b).InboundTextLinks().at(0), text);
    EXPECT_EQ(NodeLinks(c).InboundBasicLinks().at(0), basic);
    EXPECT_EQ(text->AnchorText(), "world");
}

TEST_F(NodeLinksTest, FacadeOfNoNoteAnswersNeutrally) {
    Connect(a, b);
    NodeLinks none(static_cast<Node const*>(nullptr));
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.Links(), nullptr);
    EXPECT_TRUE(none.OutboundLinks().empty());
    EXPECT_TRUE(none.All().empty());
    EXPECT_EQ(none.GetLinkTypes(), nullptr);
    EXPECT_FALSE(none.RoadmapHasPrototypeLinks());
    // The setter must also tolerate the missing note; the call passes if it simply returns.
    none.RoadmapHasPrototypeLinks(true);
    EXPECT_EQ(none.CreateLink(a, b), nullptr);
    EXPECT_EQ(NodeLinks::ForHypertext(nullptr).Links(), nullptr);
    EXPECT_EQ(NodeLinks::ForHypertext(doc.get()).GetNode(), root);
    // The facade stands on root, yet All finds the link from a to b: it covers the document's
    // links, not just those of its note.
    EXPECT_EQ(NodeLinks::ForHypertext(doc.get()).All().size(), 1u);
}

TEST_F(NodeLinksTest, CopyOfANoteTakesItsOutboundLinksButNotPrototypeOrInboundOnes) {
    Connect(a, b, "out");
    Connect(a, c, "hidden out");
    Connect(c, a, "in");
    NodeLinks(a).CreatePrototypeLink(b);
    NodeLinks(c).CreatePrototypeLink(a);
    // This makes "out" a hidden link, which the copy must still carry.
    b->Hide();
    std::size_t before = Manager()->size();

    Node* copy = Node::Create(*a, 1).release();
    root->AddFirstSon(copy);
    // Three links leave a, but the one to c that makes a its prototype is not copied, so only two
    // are added.
    EXPECT_EQ(Manager()->size(), before + 2);
    LinkBundle out = NodeLinks(copy).OutboundLinksIncludeHidden();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.at(0)->Name(), "out");
    EXPECT_EQ(out.at(0)->DestNode(), b);
    EXPECT_EQ(out.at(1)->Name(), "hidden out");
    EXPECT_TRUE(NodeLinks(copy).InboundLinks().empty());

    // With 0 instead of 1 as the second argument the copy gets no links.
    std::unique_ptr<Node> bare = Node::Create(*a, 0);
    EXPECT_TRUE(NodeLinks(bare.get()).AllLinksIncludeHidden().empty());
}

TEST_F(NodeLinksTest, TextLinkFromAnAliasRecordStartsAtTheNoteItself) {
    LinkRecord record(a, b);
    // Start 0 is a real text position, so this record yields a text link.
    record.sourceStart = 0;
    record.sourceLength = 2;
    Link* link = NodeLinks(a).CreateLink(record);
    EXPECT_EQ(link->SourceNode(), a);
    EXPECT_TRUE(link->IsTextLink());
}

class CLinkTest : public LinkFixture {};

TEST_F(CLinkTest, LooksComeFromTheTypeUnlessTheLinkHasItsOwn) {
    Types()->Add("cites", "Cites", PColor::BrightRed(), "#ff0000", LinkType::Visibility::kHidden,
                 LinkType::LabelShown::kHidden, LinkStyle(LinkStyle::kBold));
    // Get fills a separate LinkType, so the new arrow reaches the link only after Add stores it
    // again under the same name.
    LinkType type = Types()->Get("cites", false);
    type.ArrowType(3);
    Types()->Add(type);
    Link* link = Connect(a, b, "cites");
    EXPECT_EQ(link->Label(), "Cites");
    EXPECT_EQ(link->GetStyle().AsInt(), LinkStyle::kBold);
    EXPECT_EQ(link->GetStyleImmediate().AsInt(), 0u);
    EXPECT_EQ(link->ArrowType(), 3);
    EXPECT_FALSE(link->Visible());
    EXPECT_FALSE(link->ShowLabel());
    // "normal" means the link has no colour of its own, so both the string and the colour fall
    // back to the type's.
    link->SetColor("normal");
    EXPECT_EQ(link->GetColorString(), "#ff0000");
    EXPECT_EQ(link->GetColor().AsString(), "#ff0000");
    link->SetColor("#0000ff");
    link->SetDashed(true);
    link->ArrowType(1);
    EXPECT_EQ(link->GetColor().AsString(), "#0000ff");
    // The link's own style replaces the type's instead of adding to it: the result is dashed, not
    // bold and dashed.
    EXPECT_EQ(link->GetStyle().AsInt(), LinkStyle::kDashed);
    EXPECT_EQ(link->ArrowType(), 1);
    // An untitled link in a document without an untitled type is labelled by its empty name.
    EXPECT_EQ(Connect(a, c)->Label(), "");
}

// A link whose type is not stored looks as a plain type would; a type stored or changed later
// is what the link shows from then on.
TEST_F(CLinkTest, WithoutAStoredTypeLooksPlainAndFollowsTheTypeOnceStored) {
    Link* link = Connect(a, b, "quotes");
    EXPECT_FALSE(Types()->Has("quotes"));
    EXPECT_EQ(link->Label(), "quotes");
    EXPECT_EQ(link->GetStyle().AsInt(), LinkStyle().AsInt());
    EXPECT_EQ(link->GetColorString(), "normal");
    EXPECT_EQ(link->GetColor().AsString(), PColor::Black().AsString());
    EXPECT_TRUE(link->Visible());
    EXPECT_TRUE(link->ShowLabel());

    Types()->Add("quotes", "Quotes", PColor::BrightRed(), "#ff0000", LinkType::Visibility::kVisible,
                 LinkType::LabelShown::kHidden, LinkStyle(LinkStyle::kDotted));
    EXPECT_EQ(link->Label(), "Quotes");
    EXPECT_EQ(link->GetStyle().AsInt(), LinkStyle::kDotted);
    EXPECT_EQ(link->GetColor().AsString(), "#ff0000");
    EXPECT_FALSE(link->ShowLabel());
    LinkType type = Types()->Get("quotes", false);
    type.SetVisible(false);
    Types()->Add(type);
    EXPECT_FALSE(link->Visible());
    Types()->Delete("quotes");
    EXPECT_TRUE(link->Visible());
    EXPECT_EQ(link->Label(), "quotes");
}

TEST_F(CLinkTest, AnchorTextAndLabelOffset) {
    // The literal is split because the letter e is a hex digit and would otherwise extend the
    // escape before it.
    a->GetContent()->SetText(
        "n\xc3\xa9"
        "e\xf0\x9f\x98\x80x");
    Link* link = Connect(a, b);
    EXPECT_EQ(link->AnchorText(), "");
    // Offsets count UTF-16 units: the accented letter and the e take one each and the emoji two,
    // so length 4 from 1 stops before the x.
    link->BeTextLink(1, 4, -1, 0);
    EXPECT_EQ(link->AnchorText(),
              "\xc3\xa9"
              "e\xf0\x9f\x98\x80");
    // The text is only 6 units long, so a start of 40 has no anchor and the placeholder is
    // returned.
    link->SetSourceStart(40);
    EXPECT_EQ(link->AnchorText(), "(web)");
    // Each coordinate is treated alone: 0.005 becomes 0 while -2.0 is kept, and 0.01 below is
    // already large enough to stay.
    link->SetLabelOffset(SPoint(0.005, -2.0));
    EXPECT_EQ(link->LabelOffset().x, 0);
    EXPECT_EQ(link->LabelOffset().y, -2.0);
    link->SetLabelOffset(SPoint(0.01, 0));
    EXPECT_EQ(link->LabelOffset().x, 0.01);
}

TEST_F(CLinkTest, CopyStartsItsDrawingStateAfreshAndRegisters) {
    Link* link = Connect(a, b, "x");
    link->SetLinkWidth(3);
    link->SetLabelOffset(SPoint(4, 5));
    link->SourcePad(2);
    // Construction alone registers the copy, behind the original. Width and label offset return to
    // their defaults, but the pad is carried over.
    auto* copy = new CLink(link);
    EXPECT_EQ(copy->LinkWidth(), 1.0);
    EXPECT_EQ(copy->LabelOffset().x, 0);
    EXPECT_EQ(copy->SourcePad(), 2);
    EXPECT_EQ(Manager()->PriorityOf(copy), 2u);
}

TEST_F(CLinkTest, HiddenWhenAnEndIsHiddenButAWebLinkOnlyByItsSource) {
    Link* link = Connect(a, b);
    Link* web = Connect(a, root);
    web->SetURL("https://example.com/");
    EXPECT_FALSE(link->IsHidden());
    b->Hide();
    EXPECT_TRUE(link->IsHidden());
    EXPECT_FALSE(web->IsHidden());
    a->Hide();
    EXPECT_TRUE(web->IsHidden());
    // A hidden source no longer counts as a start, even though a is still the link's source.
    EXPECT_FALSE(link->StartsAt(a));
}

TEST_F(CLinkTest, CloneStartsAtTheGivenNoteInItsDocument) {
    Link* link = Connect(a, b, "x");
    // Only the destination has a span here, and the clone must keep it while its source changes to
    // c.
    link->BeTextLink(-1, 0, 2, 3);
    Link* clone = link->Clone(c);
    EXPECT_EQ(clone->SourceNode(), c);
    EXPECT_EQ(clone->DestNode(), b);
    EXPECT_EQ(clone->GetDestStart(), 2);
    EXPECT_TRUE(Manager()->Has(clone));
    EXPECT_TRUE(clone->SourceOrDestinationAreChildrenOf(root));
    EXPECT_TRUE(clone->SourceOrDestinationAreDescendantsOf(root));
    EXPECT_FALSE(clone->SourceOrDestinationAreDescendantsOf(a));
}

}  // namespace
}  // namespace plx
