#include "import/FreemindReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "document/Prefs.h"
#include "document/XMLItem.h"
#include "import/ImportTestSupport.h"
#include "model/NestingLimit.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"

namespace plx {
namespace {

class FreemindReaderTest : public ::testing::Test {
protected:
    bool Read(std::string const& text) {
        FreemindReader reader(doc.target);
        bool const read = reader.Parse(text);
        message = reader.ErrorMessage();
        return read;
    }
    Node* Named(std::string const& name) const { return test::FindNamed(doc.target, name); }
    test::ReaderDocument doc;
    std::string message;
};

TEST_F(FreemindReaderTest, ThreeLevelsWithContainersSizedAndTidied) {
    ASSERT_TRUE(Read("<map version=\"1.0.1\"><node TEXT=\"Centre\" BACKGROUND_COLOR=\"#ff0000\">"
                     "<edge STYLE=\"bezier\"/><node TEXT=\"Left\" COLOR=\"#00ff00\">"
                     "<node TEXT=\"Leaf\"/></node><icon BUILTIN=\"idea\"/><node TEXT=\"Right\"/>"
                     "</node><node TEXT=\"Ignored\"/></map>"));
    EXPECT_EQ(test::Outline(doc.target), "Centre\n  Left\n    Leaf\n  Right\n");
    Node* centre = Named("Centre");
    Node* left = Named("Left");
    EXPECT_EQ(centre->GetDouble("Width"), 6);
    EXPECT_EQ(centre->GetDouble("Height"), 6);
    EXPECT_EQ(left->GetDouble("Width"), 6);
    EXPECT_NE(Named("Right")->GetDouble("Width"), 6);
    EXPECT_EQ(centre->GetString("Color"), "#ff0000");
    EXPECT_EQ(left->GetString("NameColor"), "#00ff00");
    EXPECT_NE(left->GetDouble("Ypos"), Named("Right")->GetDouble("Ypos"));
}

TEST_F(FreemindReaderTest, FontsSetTheNameStyle) {
    int const label = std::max(9, NodeFacade(doc.target).GetPreferences()->GetMapLabelSize());
    std::string const size = std::to_string(label * 3 / 2);
    ASSERT_TRUE(Read("<map><node TEXT=\"c\"><node TEXT=\"bold\"><font NAME=\"x\" FONT=\"Georgia\" "
                     "BOLD=\"false\" SIZE=\"" +
                     size +
                     "\"/></node><node TEXT=\"plain\"><font ITALIC=\"true\"/></node></node></map>"));
    Node* bold = Named("bold");
    EXPECT_EQ(bold->GetString("NameFont"), "Georgia");
    EXPECT_TRUE(bold->GetBoolean("NameBold"));
    EXPECT_NEAR(bold->GetDouble("MapTextSize"), 150, 1);
    EXPECT_EQ(bold->GetDouble("OutlineTextSize"), bold->GetDouble("MapTextSize"));
    Node* plain = Named("plain");
    EXPECT_FALSE(plain->GetBoolean("NameBold"));
    EXPECT_EQ(plain->GetDouble("MapTextSize"), 100);
}

TEST_F(FreemindReaderTest, RichContentBecomesTheText) {
    ASSERT_TRUE(Read("<map><node TEXT=\"Named\"><richcontent TYPE=\"NOTE\"><html><head/><body>"
                     "<p>a &lt; b &amp;amp; <b>bold</b> <a href=\"javascript:x()\">link</a></p>"
                     "</body></html></richcontent></node>"
                     "<node/></map>"));
    Node* note = doc.target->Son();
    EXPECT_EQ(note->Name(), "Named");
    // Character data is encoded again on its way back to HTML, so "<" and "&amp;" survive.
    EXPECT_EQ(NodeText(note).GetText(), "a < b &amp; bold link");
}

TEST_F(FreemindReaderTest, ANodeWithoutTextHasAnEmptyName) {
    ASSERT_TRUE(Read("<map><node><richcontent TYPE=\"NODE\"><html><body>Title</body></html>"
                     "</richcontent></node></map>"));
    EXPECT_EQ(doc.target->Son()->Name(), "");
    EXPECT_EQ(NodeText(doc.target->Son()).GetText(), "Title");
}

TEST_F(FreemindReaderTest, MalformedMapsAndEmptyMaps) {
    EXPECT_FALSE(Read("<map><node TEXT=\"a\"></map>"));
    EXPECT_EQ(message.rfind("XML error:", 0), 0u);
    EXPECT_EQ(doc.target->Son(), nullptr);
    EXPECT_TRUE(Read("<map/>"));
    EXPECT_EQ(doc.target->Son(), nullptr);
}

// A departure: the nodes past the nesting limit are read at it, one after the other (see
// ImportDepthTest).
TEST_F(FreemindReaderTest, DeepMapsDoNotNeedTheCallStack) {
    std::string text = "<map>";
    for (int i = 0; i < 3000; ++i) text += "<node TEXT=\"n\">";
    for (int i = 0; i < 3000; ++i) text += "</node>";
    text += "</map>";
    ASSERT_TRUE(Read(text));
    int depth = 0;
    for (Node* note = doc.target->Son(); note; note = note->Son()) ++depth;
    EXPECT_EQ(depth, NestingLimit::kDeepest - NestingLimit::DepthOf(doc.target));
    int notes = 0;
    for (Node* note = doc.target->Son(); note; note = note->Next()) ++notes;
    EXPECT_EQ(notes, 3000);
}

// The maps that Freeplane 1.7 ships read as Freemind maps; this one is written by hand in their
// manner. Style nodes, hooks, attributes, icons and links are no notes and set nothing; an
// attribute named like one of ours ("Rule") is not a value either.
TEST_F(FreemindReaderTest, AMapAsFreeplaneWritesIt) {
    ASSERT_TRUE(Read(test::ImportFixture("freeplane17.mm"))) << message;
    // The central node's title is a localised key, not a TEXT: it has no name.
    EXPECT_EQ(test::Outline(doc.target), "\n  Tides\nand currents\n    Flood\n    Ebb\n  \n");
    Node* centre = doc.target->Son();
    EXPECT_TRUE(centre->GetBoolean("NameBold"));
    EXPECT_EQ(centre->GetDouble("Width"), 6);
    Node* tides = centre->Son();
    EXPECT_EQ(tides->GetString("Color"), "#ffffcc");
    EXPECT_EQ(tides->GetString("NameColor"), "#cc3300");
    EXPECT_EQ(tides->GetString("Rule"), "");
    EXPECT_EQ(NodeText(tides).GetText(), "Spring\u00a0tides & neap tides");
    Node* ebb = Named("Ebb");
    // The font's name is read from "FONT", as the reader is told to; these maps write it as
    // "NAME", so it stays the document's.
    EXPECT_EQ(ebb->GetString("NameFont"), NodeFacade(doc.target).GetString("NameFont"));
    EXPECT_FALSE(ebb->GetBoolean("NameBold"));
    EXPECT_EQ(ebb->GetString("URL"), "");
    // A rich title and a rich note: the later one is the text.
    EXPECT_EQ(NodeText(tides->Brother()).GetText(), "The note wins, 1 < 2");
}

TEST(FreemindHTMLTest, ToHTMLWritesTagsAndEncodedText) {
    FreemindReader reader(nullptr);
    ASSERT_TRUE(reader.Parse("<r><p class=\"x\">1 &lt; 2<b>&amp;</b>tail</p></r>"));
    std::ostringstream html;
    reader.ToHTML(html, reader.GetRoot()->Son());
    EXPECT_EQ(html.str(), "<p>1 &lt; 2<b>&amp;</b>tail</p>");
}

}  // namespace
}  // namespace plx
