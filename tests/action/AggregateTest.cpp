// Aggregates over the notes a designator names.

#include <gtest/gtest.h>

#include <string>

#include "ExpressionTestSupport.h"
#include "foundation/STimeInterval.h"
#include "model/Adornment.h"
#include "model/Link.h"
#include "model/NodeLinks.h"

namespace plx {
namespace {

// A container with three children, and a note without children.
class AggregateTest : public test::BoxDocument {
protected:
    // The base set-up has to come first: it provides the document, box and its children a, b and
    // c, which the tests use without making them.
    void SetUp() override {
        BoxDocument::SetUp();
        empty = Make("empty");
    }
    // Evaluates for box, so "children" means a, b and c unless the designator has a path.
    std::string Of(std::string const& text) { return Evaluate(text, box); }

    Node* empty = nullptr;
};

TEST_F(AggregateTest, CollectGathersEachItemOfEachValue) {
    a->Set("Badge", "a");
    b->Set("Badge", "b;c");
    // The value of b is a list and adds two items, while c has no badge and adds none, not even an
    // empty item.
    EXPECT_EQ(Of("collect(children, $Badge)"), "a;b;c");
    EXPECT_EQ(Of("collect(children, $Name)"), "a;b;c");
    b->Set("Badge", "a");
    EXPECT_EQ(Of("collect(children, $Badge)"), "a;a");   // repeats stay
    EXPECT_EQ(Of("values(children, \"Badge\")"), "a;");  // values keeps one of each
    EXPECT_EQ(Evaluate("collect(children, $Name)", empty), "");
}

TEST_F(AggregateTest, ValuesAreDistinctInByteOrderEachFollowedByASemicolon) {
    a->Set("Badge", "b");
    b->Set("Badge", "a");
    c->Set("Badge", "b");
    EXPECT_EQ(Of("values(children, \"$Badge\")"), "a;b;");
    // An empty attribute name gives an empty result, not an error.
    EXPECT_EQ(Of("values(children, \"\")"), "");
    // The path decides whose children are read; the note evaluated for has none of its own.
    EXPECT_EQ(Evaluate("values(children(/box), \"Badge\")", empty), "a;b;");
}

TEST_F(AggregateTest, SumAndAverageReadNumbers) {
    a->Set("Badge", "1");
    b->Set("Badge", "2");
    c->Set("Badge", "x");
    EXPECT_EQ(Of("sum(children, $Badge)"), "3");
    // The text "x" counts as zero but still as a value: (1 + 2 + 0) / 3 = 1.
    EXPECT_EQ(Of("avg(children, $Badge)"), "1");
    // The thirds are added as fractions; rounding each to a whole number first would give 0.
    EXPECT_EQ(Of("sum(children, 1/3)"), "1");
    // The result is written with six significant digits, so 1234567 loses its last one.
    EXPECT_EQ(Of("avg(children, 1234567)"), "1.23457e+06");
    // An average over no notes is 0, whether the group is empty or, as in the next line, the
    // condition rejects every note.
    EXPECT_EQ(Evaluate("avg(children, $Badge)", empty), "0");
    EXPECT_EQ(Of("avg_if(children, $Badge == \"nothing\", $Badge)"), "0");
    // A rejected note leaves the divisor as well as the sum: 3 / 2 = 1.5.
    EXPECT_EQ(Of("avg_if(children, $Badge != \"x\", $Badge)"), "1.5");
    EXPECT_EQ(Of("sum_if(children, $Badge != \"x\", $Badge)"), "3");
}

TEST_F(AggregateTest, SumOfIntervalsIsAnInterval) {
    a->Set("MyInterval", "1:00:00");
    b->Set("MyInterval", "0:30:00");
    EXPECT_EQ(Of("sum(children, $MyInterval)"), STimeInterval(5400).ToString());
    // The child without an interval still counts: 5400 seconds over three children is 1800.
    EXPECT_EQ(Of("avg(children, $MyInterval)"), STimeInterval(1800).ToString());
}

TEST_F(AggregateTest, EveryAndAny) {
    a->SetBoolean("Checked", true);
    EXPECT_EQ(Of("every(children, $Checked)"), "");
    EXPECT_EQ(Of("any(children, $Checked)"), "true");
    b->SetBoolean("Checked", true);
    c->SetBoolean("Checked", true);
    EXPECT_EQ(Of("every(children, $Checked)"), "true");
    // With no children nothing fails the condition, so "every" holds, while "any" finds no note to
    // satisfy it.
    EXPECT_EQ(Evaluate("every(children, $Checked)", empty), "true");
    EXPECT_EQ(Evaluate("any(children, $Checked)", empty), "");
}

TEST_F(AggregateTest, ConditionalCollectSkipsAdornmentsButConditionalSumCountsThem) {
    Node* adornment = Adornment::Create(box, box->YoungestSon(), 0, 0, false);
    ASSERT_TRUE(adornment->IsAdornment());
    // Only a and the adornment hold 2, so each result below shows whether the adornment was taken.
    for (Node* note : {a, adornment}) note->Set("Badge", "2");
    // "children" passes over adornments; "all" includes them.
    EXPECT_EQ(Of("collect_if(all, $Badge == 2, $Badge)"), "2");
    // Both notes are added, 2 + 2, where collect_if with the same designator and condition listed
    // a single 2.
    EXPECT_EQ(Of("sum_if(all, $Badge == 2, $Badge)"), "4");
}

TEST_F(AggregateTest, DesignatorsNameTheGroupFromTheRightNote) {
    a->Set("Badge", "1");
    b->Set("Badge", "2");
    EXPECT_EQ(Evaluate("sum(children(/box), $Badge)", empty), "3");
    // A path that leads to no note gives an empty group and no error text.
    EXPECT_EQ(Evaluate("collect(children(/nosuch), $Name)", empty), "");
    // The siblings of a include a itself.
    EXPECT_EQ(Evaluate("collect(siblings, $Name)", a), "a;b;c");
    EXPECT_EQ(Of("collect(find($Badge == 2), $Name)"), "b");
}

TEST_F(AggregateTest, MissingArgumentsAreSyntaxErrors) {
    // The working form has a link type and an attribute after the direction, as in the next test;
    // this text has only one of the two.
    EXPECT_EQ(Of("links.outbound.Name"), "links: syntax error");
    EXPECT_EQ(Of("links(/box).outbound.*"), "links: syntax error");
}

TEST_F(AggregateTest, LinksListTheFarNotesAttribute) {
    // Two links leave a and one arrives, with the type "cites" used in both directions, so mixing
    // up direction or type would change the lists below.
    NodeLinks(a).CreateLink(a, b, "cites");
    NodeLinks(a).CreateLink(a, c, "other");
    NodeLinks(c).CreateLink(c, a, "cites");
    EXPECT_EQ(Evaluate("links.outbound.\"*\".Name", a), "b;c");
    EXPECT_EQ(Evaluate("links.outbound.cites.Name", a), "b");
    EXPECT_EQ(Evaluate("links.inbound.\"*\".Name", a), "c");
    // The path makes a the note whose links are read, though the expression is evaluated for box.
    EXPECT_EQ(Evaluate("links(/box/a).outbound.\"*\".Name", box), "b;c");
}

TEST_F(AggregateTest, WebLinksAreThoseOfThePathNote) {
    // A departure: the web links kept are those whose source is the path note, not the note
    // the expression is evaluated for.
    Link* web = NodeLinks(a).CreateLink(a, root, "web");
    web->SetURL("https://example.com/");
    // The link's own name differs from the expected answer, so the test would notice if Name were
    // read from the link.
    web->SetName("web");
    // Evaluating for box with a path to a, or for a itself, has to give the same answer.
    EXPECT_EQ(Evaluate("links(/box/a).web.\"*\".Name", box), "untitled");
    EXPECT_EQ(Evaluate("links.web.\"*\".Name", a), "untitled");
}

}  // namespace
}  // namespace plx
