#include "attributes/CachedAttribute.h"

#include <gtest/gtest.h>

#include <string>

#include "attributes/BuiltDocument.h"
#include "attributes/Value.h"
#include "model/Content.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/NodeLinks.h"

namespace plx {
namespace {

using test::BuiltDocument;

class ComputedAttributeTest : public BuiltDocument {
protected:
    long Count(Node const* note, char const* name) { return note->GetLong(name); }
};

TEST_F(ComputedAttributeTest, CountsFollowTheTree) {
    Node* a = Make("A", root);
    Node* b = Make("B", a);
    Node* c = Make("C", a);
    Node* d = Make("D", b);
    EXPECT_EQ(Count(a, "ChildCount"), 2);
    EXPECT_EQ(Count(a, "DescendantCount"), 3);
    EXPECT_EQ(Count(root, "DescendantCount"), 4);
    EXPECT_EQ(Count(a, "AdornmentCount"), 0);
    EXPECT_EQ(Count(a, "OutlineDepth"), 1);
    EXPECT_EQ(Count(d, "OutlineDepth"), 3);
    EXPECT_EQ(Count(root, "OutlineDepth"), 0);
    EXPECT_EQ(Count(b, "SiblingOrder"), 1);
    EXPECT_EQ(Count(c, "SiblingOrder"), 2);
    EXPECT_EQ(Count(d, "InboundLinkCount"), 0);

    Make("E", a);
    EXPECT_EQ(Count(a, "ChildCount"), 3);
    EXPECT_EQ(Count(a, "DescendantCount"), 4);
    d->Set("Container", "/A/C");
    EXPECT_EQ(Count(b, "ChildCount"), 0);
    EXPECT_EQ(Count(c, "ChildCount"), 1);
    EXPECT_EQ(Count(d, "OutlineDepth"), 3);
}

TEST_F(ComputedAttributeTest, LinkCountsFollowTheLinks) {
    Node* a = Make("A", root);
    Node* b = Make("B", root);
    Node* c = Make("C", root);
    NodeLinks(a).CreateLink(a, b);
    NodeLinks(a).CreateLink(a, c, "cites");
    LinkRecord text(a, c);
    text.sourceStart = 0;
    text.sourceLength = 2;
    NodeLinks(a).CreateLink(text);
    LinkRecord web(a, root);
    web.url = "https://example.org/";
    NodeLinks(a).CreateLink(web);
    NodeLinks(b).CreatePrototypeLink(a);  // a prototype link from a to b
    Node* gone = Make("D", root);
    NodeLinks(gone).CreateLink(gone, b);
    gone->Hide();

    // Prototype and web links are not counted as outbound links; the others are.
    EXPECT_EQ(Count(a, "OutboundLinkCount"), 3);
    EXPECT_EQ(Count(a, "PlainLinkCount"), 4);  // all but the text link
    EXPECT_EQ(Count(a, "TextLinkCount"), 1);
    EXPECT_EQ(Count(a, "WebLinkCount"), 1);
    // b: the plain link from a; the prototype link and the link from a hidden note are left out.
    EXPECT_EQ(Count(b, "InboundLinkCount"), 1);
    EXPECT_EQ(Count(c, "InboundLinkCount"), 2);
    EXPECT_EQ(Count(c, "OutboundLinkCount"), 0);
}

TEST_F(ComputedAttributeTest, TextCountsFollowTheText) {
    Node* note = Make("A", root);
    note->Set("Text", "it's a dog-eat-dog world");
    EXPECT_EQ(Count(note, "WordCount"), 6);
    EXPECT_EQ(Count(note, "Wordcount"), 6);
    EXPECT_EQ(Count(note, "TextLength"), 24);
    note->Set("Text", "caf\xc3\xa9");
    EXPECT_EQ(Count(note, "TextLength"), 5);
    EXPECT_EQ(Count(note, "WordCount"), 1);
    EXPECT_EQ(Count(note, "ImageCount"), 0);
}

TEST_F(ComputedAttributeTest, PathAndDisplayNameFollowNames) {
    Node* a = Make("A", root);
    Node* b = Make("B", a);
    EXPECT_EQ(b->GetString("Path"), "/A/B");
    EXPECT_EQ(a->GetString("Path"), "/A");
    EXPECT_EQ(root->GetString("Path"), "");
    a->SetName("X/Y");
    EXPECT_EQ(b->GetString("Path"), "/X/Y/B");
    EXPECT_EQ(b->GetString("DisplayName"), "B");
    b->SetName("C");
    EXPECT_EQ(b->GetString("DisplayName"), "C");
    // The export path is made of file names: the "/" of a name is no folder there.
    EXPECT_EQ(b->GetString("HTMLExportPath"), "/X_Y/C.html");
}

TEST_F(ComputedAttributeTest, PathAnswersTheSameValueWhileThePathStays) {
    Node* a = Make("A", root);
    Attribute const* path = A("Path");
    std::lock_guard<Node::ModelLock> hold(a->Lock());
    Value const* first = a->Get(path);
    EXPECT_EQ(a->Get(path), first);
    a->SetName("B");
    EXPECT_NE(a->Get(path), first);
}

TEST_F(ComputedAttributeTest, KindTestsAndTheTimelineColour) {
    Node* a = Make("A", root);
    EXPECT_FALSE(a->GetBoolean("IsAlias"));
    EXPECT_FALSE(a->GetBoolean("IsAdornment"));
    a->SetBoolean("IsAlias", true);  // stored, never read back
    EXPECT_FALSE(a->GetBoolean("IsAlias"));

    a->SetColor("MapBackgroundColor", "#112233");
    EXPECT_EQ(a->GetString("TimelineScaleColor2"), a->GetString("MapBackgroundColor"));
    a->SetColor("TimelineScaleColor2", "#445566");
    EXPECT_EQ(a->GetString("TimelineScaleColor2"), "#445566");
    EXPECT_EQ(A("TimelineScaleColor2")->ValueFor(nullptr)->AsString(), "#000000");
}

// One declaration serves every note: a changed number retires the cached value, and retired
// values are reclaimed 50 at a time once more than 100 have piled up.
TEST_F(ComputedAttributeTest, RetiredCountsAreReclaimedInFifties) {
    Node* a = Make("A", root);
    auto const* count = dynamic_cast<CachedAttribute const*>(A("SiblingOrder"));
    ASSERT_NE(count, nullptr);
    for (int i = 0; i < 102; ++i) Make("n" + std::to_string(i), a);
    std::lock_guard<Node::ModelLock> hold(a->Lock());
    ValueRef first;
    int i = 0;
    for (Node* n = a->Son(); n; n = n->Brother(), ++i) {
        Value const* value = n->Get(count);
        if (i == 0) first = ValueRef::Share(value);
        EXPECT_EQ(value->AsLong(), i + 1);
        EXPECT_EQ(count->RetiredCount(), i == 101 ? 51u : static_cast<size_t>(i));
    }
    // A reader that retained a value keeps it, reclaimed or not.
    EXPECT_EQ(first->AsLong(), 1);
    // The same number answers the same object.
    Node* last = a->YoungestSon();
    EXPECT_EQ(last->Get(count), last->Get(count));
}

}  // namespace
}  // namespace plx
