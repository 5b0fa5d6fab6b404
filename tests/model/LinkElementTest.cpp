/*
 * Writes links as "link" elements, reads them back into the same document and compares the two.
 * The parameterised cases each build one link, and Fields turns it into a line of text so that two
 * separate links can be compared by value. The form tests pin the exact text, the values used for
 * missing attributes and what happens when a note is not found. The rest cover the numeric codes
 * of LinkStyle, and LinkRecord with its stream form.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "document/XMLWriter.h"
#include "model/CLink.h"
#include "model/LinkFixture.h"
#include "model/LinkRecord.h"
#include "model/LinkStyle.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using test::LinkFixture;

// Every field the "link" element carries, in one line.
std::string Fields(Link const* link) {
    // Style and colour are the link's own, not those it takes from its type, because a type could
    // hide the loss of either. Doubles go through the writer's own text form, so both sides are
    // compared with the same rounding.
    std::ostringstream out;
    out << "name=" << link->Name() << " src=" << link->SourceNode()->Name()
        << " dst=" << (link->DestNode() ? link->DestNode()->Name() : "-") << " s=("
        << link->GetSourceStart() << "," << link->GetSourceLength() << ") d=("
        << link->GetDestStart() << "," << link->GetDestLength() << ")"
        << " style=" << link->GetStyleImmediate().AsInt() << " arrow=" << link->RawArrowType()
        << " label=(" << XMLWriter::DoubleText(link->LabelOffset().x) << ","
        << XMLWriter::DoubleText(link->LabelOffset().y) << ")"
        << " width=" << XMLWriter::DoubleText(link->LinkWidth()) << " pads=" << link->SourcePad()
        << "/" << link->DestPad() << " color=" << link->GetColorStringImmediate()
        << " url=" << link->URL() << " title=" << link->Title() << " class=" << link->GetCSSClass()
        << " target=" << link->Target() << " guard=" << link->Guard()
        << " hidden=" << link->IsHidden();
    return out.str();
}

// Named ahead because ElementCase takes the fixture in its function, while the fixture takes
// ElementCase as its parameter.
class LinkElementTest;

// Holds a function and not a link, because cases are listed before any test has a document. Each
// test builds its link in its own document, which then owns it.
struct ElementCase {
    std::string name;
    std::function<Link*(LinkElementTest&)> make;
};

// Make here joins two notes and hides the inherited one that makes a note. The accessors are
// public because the lambdas below are not members and can't reach the protected notes.
class LinkElementTest : public LinkFixture, public ::testing::WithParamInterface<ElementCase> {
public:
    // The cases reach the fixture through these.
    Link* Make(Node* from, Node* to, std::string const& name) { return Connect(from, to, name); }
    Node* A() const { return a; }
    Node* B() const { return b; }
    Node* Root() const { return root; }
};

TEST_P(LinkElementTest, WrittenAndReadBackKeepsEveryField) {
    Link* link = GetParam().make(*this);
    ASSERT_NE(link, nullptr);
    // Taken before the reading, which adds a second link between the same notes to the document.
    std::string before = Fields(link);
    Link* read = ReadBack(Written(link));
    ASSERT_NE(read, nullptr) << Written(link);
    EXPECT_EQ(Fields(read), before) << Written(link);
    // Writing the copy again must give the same text, which also catches differences that Fields
    // does not show.
    EXPECT_EQ(Written(read), Written(link));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkElementTest,
    ::testing::Values(ElementCase{"Basic",
                                  [](LinkElementTest& t) { return t.Make(t.A(), t.B(), ""); }},
                      ElementCase{"EveryField",
                                  [](LinkElementTest& t) {
                                      Link* link = t.Make(t.A(), t.B(), "see also");
                                      // Source 2 and 3, destination 1 and 4: the four numbers
                                      // differ, so an exchanged start, length or end would show.
                                      // The pads below differ for the same reason.
                                      link->BeTextLink(2, 3, 1, 4);
                                      link->SetStyle(
                                          LinkStyle(LinkStyle::kBold | LinkStyle::kDashed));
                                      link->ArrowType(2);
                                      link->SetLabelOffset(SPoint(1.5, -2));
                                      link->SetLinkWidth(2.5);
                                      link->SourcePad(3);
                                      link->DestPad(4);
                                      link->SetColor("#ff0000");
                                      // Quotes, an ampersand and angle brackets have to be escaped
                                      // in an attribute, and must come back as plain characters.
                                      link->SetTitle("A \"title\" & <more>");
                                      link->SetCSSClass("note");
                                      link->SetTarget("_blank");
                                      link->SetGuard("$Checked");
                                      return link;
                                  }},
                      ElementCase{"WebLink",
                                  [](LinkElementTest& t) {
                                      // A web link has the root as its destination, together with
                                      // a URL. The ampersand in that URL must survive the XML too.
                                      Link* link = t.Make(t.A(), t.Root(), "web");
                                      link->SetURL("https://example.com/a?b=1&c=2");
                                      link->SetTitle("Example");
                                      link->SetTarget("_top");
                                      link->BeTextLink(0, 4, -1, 0);
                                      return link;
                                  }},
                      ElementCase{"TextLinkKeepsTitleAndTarget",
                                  [](LinkElementTest& t) {
                                      Link* link = t.Make(t.A(), t.B(), "");
                                      // The pair -1 and 0 stands for no anchor at the destination,
                                      // so only the source end is anchored.
                                      link->BeTextLink(5, 2, -1, 0);
                                      link->SetTitle("kept");
                                      link->SetTarget("frame");
                                      return link;
                                  }},
                      ElementCase{"DestinationAnchorOnly",
                                  [](LinkElementTest& t) {
                                      Link* link = t.Make(t.A(), t.B(), "");
                                      // The reverse of the case above: no anchor in the source,
                                      // and characters 0 to 6 in the destination.
                                      link->BeTextLink(-1, 0, 0, 7);
                                      return link;
                                  }},
                      ElementCase{"HiddenLink",
                                  [](LinkElementTest& t) {
                                      Link* link = t.Make(t.A(), t.B(), "gone");
                                      // The link becomes hidden with its note. That note is still
                                      // hidden when the element is read, so the new link must come
                                      // out hidden as well.
                                      t.B()->Hide();
                                      return link;
                                  }}),
    test::CaseName());

using LinkElementFormTest = LinkFixture;

TEST_F(LinkElementFormTest, BasicLinkWritesExactlyItsFixedAttributesInOrder) {
    Link* link = Connect(a, b);
    // The whole text is compared, including the order of the attributes and the two spaces before
    // the closing slash. A basic link has no colour, URL, title or pads in it, so an attribute
    // written without need fails here.
    std::string expected = "<link name=\"\" sourceid=\"" + std::to_string(a->GetQuarnewellID()) +
                           "\" sourcecreator=\"" + a->Creator() +
                           "\" sstart=\"-1\" slen=\"0\" style=\"0\" arrowtype=\"-1\" labelx=\"0\" "
                           "labely=\"0\" linkWidth=\"1\" destid=\"" +
                           std::to_string(b->GetQuarnewellID()) + "\" destcreator=\"" +
                           b->Creator() + "\"  />\n";
    EXPECT_EQ(Written(link), expected);
}

TEST_F(LinkElementFormTest, NoteIDsGoThroughTheWritersMap) {
    Link* link = Connect(a, b);
    XMLWriter writer;
    // The map adds 1000 to each number, so an element with the bare number would not contain the
    // text searched for.
    link->ToXML(writer, [](uint32_t id) { return id + 1000; });
    EXPECT_NE(writer.Result().find("sourceid=\"" + std::to_string(a->GetQuarnewellID() + 1000)),
              std::string::npos);
}

TEST_F(LinkElementFormTest, TypedLinkIsWrittenWithItsOwnColourOnlyAndGoesOnFollowingItsType) {
    // The type is red and bold while the link sets neither, so whatever the link shows of the two
    // comes from the type.
    Types()->Add("cites", "cites", PColor::BrightRed(), "#ff0000", LinkType::Visibility::kVisible,
                 LinkType::LabelShown::kShown, LinkStyle(LinkStyle::kBold));
    Link* link = Connect(a, b, "cites");
    EXPECT_EQ(link->GetColorString(), "#ff0000");
    std::string written = Written(link);
    // The type's red must not be written as the link's own, nor its bold as the style. Otherwise
    // the link read back would stay red when the type changes.
    EXPECT_EQ(written.find("color="), std::string::npos);
    EXPECT_NE(written.find("style=\"0\""), std::string::npos);

    Link* read = ReadBack(written);
    ASSERT_NE(read, nullptr);
    // This is a copy, so the new colour counts only once the type is added again under its name.
    LinkType type = Types()->Get("cites", false);
    type.SetColor(PColor::BrightBlue());
    Types()->Add(type);
    EXPECT_EQ(read->GetColorString(), PColor::BrightBlue().AsString());
    // The style in effect is the type's bold, while the link's own style on the next line is still
    // 0.
    EXPECT_EQ(read->GetStyle().AsInt(), LinkStyle::kBold);
    EXPECT_EQ(read->GetStyleImmediate().AsInt(), 0u);
}

TEST_F(LinkElementFormTest, MissingAttributesReadAsTheirNeutralValues) {
    std::string element = "<link name=\"n\" sourceid=\"" + std::to_string(a->GetQuarnewellID()) +
                          "\" sourcecreator=\"" + a->Creator() + "\" destid=\"" +
                          std::to_string(b->GetQuarnewellID()) + "\" destcreator=\"" +
                          b->Creator() + "\" title=\"t\" />";
    Link* read = ReadBack(element);
    ASSERT_NE(read, nullptr);
    // A missing destination anchor reads as -1 and 0, not as 0 and 0, which would name the first
    // character.
    EXPECT_EQ(read->GetDestStart(), -1);
    EXPECT_EQ(read->GetDestLength(), 0);
    EXPECT_EQ(read->LinkWidth(), 1.0);
    // A missing arrow type reads as 0, unlike the -1 that a newly made basic link writes. Width
    // differs the other way: missing, it reads as 1, the same as for a new link.
    EXPECT_EQ(read->RawArrowType(), 0);
    EXPECT_EQ(read->SourcePad(), 0);
    EXPECT_EQ(read->Title(), "t");
    EXPECT_TRUE(read->IsPlainLink());
}

TEST_F(LinkElementFormTest, WebLinkReadsTheRootAsDestinationWhateverDestidSays) {
    // No note has this destination number. The element can still be read because the URL decides
    // the destination before the number matters.
    std::string element = "<link name=\"\" sourceid=\"" + std::to_string(a->GetQuarnewellID()) +
                          "\" sourcecreator=\"" + a->Creator() +
                          "\" destid=\"99999\" destcreator=\"nobody\" URL=\"http://x.test/\" />";
    Link* read = ReadBack(element);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DestNode(), root);
    EXPECT_TRUE(read->IsWebLink());
}

TEST_F(LinkElementFormTest, ElementNamingAMissingNoteMakesNoLink) {
    // The destination exists and only the source is missing, which is enough to refuse the link.
    // Nothing may be left behind in the manager either.
    std::string element = "<link name=\"\" sourceid=\"99999\" sourcecreator=\"nobody\" destid=\"" +
                          std::to_string(b->GetQuarnewellID()) + "\" destcreator=\"" +
                          b->Creator() + "\" />";
    EXPECT_EQ(ReadBack(element), nullptr);
    EXPECT_EQ(Manager()->size(), 0u);
}

TEST(LinkStyleTest, OlderCodesAreTranslatedWhenMadeOrCopiedButNotWhenAssigned) {
    // Codes 1 to 4 are replaced and 5 is the first to stay as it is. Codes 3 and 4 give the same
    // bits as 1 and 2 with 0x80 added: 0x40 becomes 0xC0 and 0x20 becomes 0xA0.
    EXPECT_EQ(LinkStyle(1).AsInt(), 0x40u);
    EXPECT_EQ(LinkStyle(2).AsInt(), 0x20u);
    EXPECT_EQ(LinkStyle(3).AsInt(), 0xC0u);
    EXPECT_EQ(LinkStyle(4).AsInt(), 0xA0u);
    EXPECT_EQ(LinkStyle(5).AsInt(), 5u);
    LinkStyle normal;
    // Set and cleared again, bold must leave no other bit behind, or the style would no longer be
    // normal.
    normal.SetBold(true);
    normal.SetBold(false);
    EXPECT_TRUE(normal.IsNormal());
    EXPECT_TRUE(LinkStyle(0x21).IsCurved());
    EXPECT_FALSE(LinkStyle(0x40).IsCurved());
}

TEST_F(LinkElementFormTest, RecordKindsNeedASourceAndAnAnchoredCharacter) {
    LinkRecord record;
    EXPECT_FALSE(record.IsTextLink());
    EXPECT_FALSE(record.IsWebLink());
    record.SetSourceNode(a);
    // A start of 0 is a valid position, but the length is still 0, so no character is anchored.
    // One character makes it a text link.
    record.sourceStart = 0;
    EXPECT_FALSE(record.IsTextLink());
    record.sourceLength = 1;
    EXPECT_TRUE(record.IsTextLink());
    EXPECT_FALSE(record.IsWebLink());
    // The root as destination is enough to make the record a web link, even without a URL.
    record.SetDestNode(root);
    EXPECT_TRUE(record.IsWebLink());
    EXPECT_EQ(record.GetLinkHolder(), Holder());
}

TEST_F(LinkElementFormTest, RecordTakesTheSourceDocumentsDefaultLinkTypeName) {
    Holder()->SetDefaultPathname("see");
    EXPECT_EQ(LinkRecord(a, b).name, "see");
    // The cast says which kind of null is meant. Without a source there is no document to ask for
    // a default name, so the name stays empty.
    EXPECT_EQ(LinkRecord(static_cast<Node*>(nullptr), b).name, "");
}

TEST_F(LinkElementFormTest, StreamFormReadsBackEndsTextsAnchorsAndRectangle) {
    LinkRecord record(a, b);
    record.name = "n";
    record.guard = "g";
    record.title = "t";
    record.sourceStart = 3;
    record.sourceLength = 2;
    record.graphicRect = SRect(1, 2, 30, 40);
    std::stringstream text;
    // The extra character follows the record directly, so the reader has to find the end of its
    // last value without needing the end of the stream.
    text << record << "x";
    LinkRecord back;
    // The record stores its ends as number and creator, and both must match. The caller supplies
    // the search, since a stream knows no document.
    ASSERT_TRUE(back.FromStream(text, [&](uint32_t id, std::string const& creator) -> Node* {
        for (Node* note : {a, b})
            if (note->GetQuarnewellID() == id && note->Creator() == creator) return note;
        return nullptr;
    }));
    EXPECT_EQ(back.SourceNode(), a);
    EXPECT_EQ(back.DestNode(), b);
    EXPECT_EQ(back.name + back.guard + back.title, "ngt");
    EXPECT_EQ(back.sourceStart, 3);
    EXPECT_EQ(back.sourceLength, 2);
    // The third number of the rectangle is its right edge and not its width, which would have put
    // the edge at 31.
    EXPECT_EQ(back.graphicRect.Right(), 30);
}

}  // namespace
}  // namespace plx
