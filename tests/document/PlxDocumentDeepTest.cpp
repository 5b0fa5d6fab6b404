// Outlines of any depth, from an import or from edits, save, autosave, open again and close: no
// walk over the depth of the outline uses the call stack, and notes past the nesting limit open
// at the limit, in their order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "model/NestingLimit.h"
#include "model/NodeMaker.h"

namespace plx {
namespace {

struct DeepDocumentCase {
    std::string name;
    int imported;  // levels of the OPML file opened
    int edited;    // notes then made each inside the one before, below the last note
};

// The names of the notes in outline order, and how deep the deepest lies.
struct OutlineShape {
    std::vector<std::string> names;
    int deepest = 0;
};

OutlineShape ShapeOf(Hypertext const* document) {
    OutlineShape shape;
    std::lock_guard<Node::ModelLock> hold(document->Lock());
    // Depths counted along the walk: looking each up would cost the square of the depth.
    int depth = 0;
    Node* previous = document->Root();
    for (Node* n = document->Root()->Son(); n; previous = n, n = n->Next()) {
        if (n->Father() == previous) {
            ++depth;
        } else {
            for (Node* up = previous; up->Father() != n->Father(); up = up->Father()) --depth;
        }
        shape.names.push_back(n->Name());
        shape.deepest = std::max(shape.deepest, depth);
    }
    return shape;
}

class PlxDocumentDeepTest : public test::PlxDocumentFixture,
                            public ::testing::WithParamInterface<DeepDocumentCase> {};

TEST_P(PlxDocumentDeepTest, ImportsSavesReopensAndCloses) {
    DeepDocumentCase const& c = GetParam();
    std::string opml = "<opml version=\"2.0\"><head/><body>";
    for (int i = 1; i <= c.imported; ++i) opml += "<outline text=\"o" + std::to_string(i) + "\">";
    for (int i = 1; i <= c.imported; ++i) opml += "</outline>";
    opml += "</body></opml>";
    std::string error;
    auto document = Open(Make("deep.opml", opml), PlxDocument::kOPMLType, &error);
    ASSERT_TRUE(document) << error;
    Hypertext* const made = document->GetHypertext();
    EXPECT_LE(ShapeOf(made).deepest, NestingLimit::kDeepest);
    {
        std::lock_guard<Node::ModelLock> hold(made->Lock());
        Node* last = made->Root();
        for (Node* n = last; n; n = n->Next()) last = n;
        for (int i = 1; i <= c.edited; ++i)
            last = NodeMaker(made).Make("e" + std::to_string(i), last, nullptr, 0, 0);
    }
    OutlineShape const saved = ShapeOf(made);
    ASSERT_EQ(saved.names.size(), size_t(c.imported + c.edited));
    document->UpdateChangeCount(platform::ChangeKind::Done);
    ASSERT_TRUE(document->SaveAs(Path("deep.plx"), PlxDocument::kDocumentType, &error)) << error;
    document->UpdateChangeCount(platform::ChangeKind::Done);
    ASSERT_TRUE(document->Autosave(&error)) << error;

    auto reopened = Open(Path("deep.plx"), PlxDocument::kDocumentType, &error);
    ASSERT_TRUE(reopened) << error;
    OutlineShape const read = ShapeOf(reopened->GetHypertext());
    EXPECT_TRUE(read.names == saved.names) << "the notes in another order, or some missing";
    EXPECT_EQ(read.deepest, std::min(saved.deepest, NestingLimit::kDeepest));
    // Both documents, one deeper than the limit, close when the test ends.
}

INSTANTIATE_TEST_SUITE_P(
    Depths, PlxDocumentDeepTest,
    ::testing::Values(DeepDocumentCase{"Shallow", 3, 3},
                      DeepDocumentCase{"ImportedPastTheLimit", NestingLimit::kDeepest + 200, 0},
                      // Deeper than every walk over the depth could go on the call stack.
                      DeepDocumentCase{"EditedFarPastTheLimit", 10, 15000}),
    [](auto const& info) { return info.param.name; });

}  // namespace
}  // namespace plx
