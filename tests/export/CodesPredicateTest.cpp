/*
 * Checks the codes that answer a question about text, position in the outline or the presence of
 * something. Each table row exports one template text for a named note, or for none, and compares
 * the output exactly, spaces included. The last test parses and exports a text nested hundreds of
 * levels deep and then walks the parsed tree, to show that nesting is bounded while the answer
 * stays right.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ExportTestSupport.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "export/ExportElementParser.h"
#include "export/LiteralElement.h"
#include "export/MarkupPredicate.h"
#include "model/AliasNode.h"
#include "model/NodeLinks.h"
#include "support/CaseName.h"

namespace plx::test::codesb {

// The note is given by its key in the fixture's map and not by a path, since the alias and the
// absent note need to be reachable too.
struct PredicateCase {
    char const* label;
    char const* note;  // "" for no note
    char const* text;
    char const* expected;
};

// Box holds Kid (which holds Grand) and an alias of Other; Kid links to Other; Other has the
// boolean attribute Flag set.
class CodesPredicate : public ExportDocument, public ::testing::WithParamInterface<PredicateCase> {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        // Flag is an attribute of this document alone, so it is defined before Other sets it.
        AttributeInfo(doc.get()).CreateBasicAttribute("Flag", "User", true,
                                                      AttributeType::kBoolean);
        Node* box = Make("Box");
        Node* kid = Make("Kid", box);
        Node* grand = Make("Grand", kid);
        Node* other = Make("Other");
        other->SetBoolean("Flag", true);
        // The alias makes Other count as inside Box although Other itself stands at the top level.
        // A failed assertion here also keeps the test body from running, so no row sees a null
        // alias.
        Node* alias = AliasNode::CreateFor(other, box, kid, 0, 0, true);
        ASSERT_TRUE(alias);
        NodeLinks(kid).CreateLink(kid, other, "ref");
        notes = {{"Box", box}, {"Kid", kid}, {"Grand", grand}, {"Other", other}, {"Alias", alias}};
    }
    // An unknown name throws from at() instead of quietly exporting without a note.
    Node const* Note(std::string const& name) const {
        return name.empty() ? nullptr : notes.at(name);
    }
    std::map<std::string, Node*> notes;
};

TEST_P(CodesPredicate, Exports) {
    EXPECT_EQ(Export(GetParam().text, Note(GetParam().note)), GetParam().expected);
}

// The predicates write " true " or " false " with a space on both sides, whereas exists writes
// "true" or nothing. The equal code drops quotes around its arguments; beginswith and endswith
// compare them as text. The second argument of contains is a pattern, in which a doubled caret
// yields one, so (hello,^^h) asks whether the text starts with h. For position, isinside looks one
// level up: Grand, two levels below Box, gives false, while isdescendedfrom gives true and also
// accepts the note itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodesPredicate,
    ::testing::Values(
        PredicateCase{"not_without_test_is_false", "Kid", "^not()^", " false "},
        PredicateCase{"not_of_a_code", "Kid", "^not(^equal(a,b)^)^|^not(^equal(a,a)^)^",
                      " true | false "},
        PredicateCase{"not_of_an_attribute", "Other", "^not(Flag)^|^not(^not(Flag)^)^",
                      " false | true "},
        PredicateCase{"equal_trims_quotes", "Kid", "^equal(\"word\",word)^|^equal('w',w)^",
                      " true | true "},
        PredicateCase{"equal_is_case_sensitive", "Kid", "^equal(Word,word)^", " false "},
        PredicateCase{"equal_needs_two", "Kid", "^equal(a)^|^equal()^", " false | false "},
        PredicateCase{"equal_of_codes", "Kid", "^equal(^title^,Kid)^", " true "},
        PredicateCase{"beginswith", "Kid",
                      "^beginswith(abcab,ab)^|^beginswith(ab,abc)^|^beginswith(abc,)^",
                      " true | false | true "},
        PredicateCase{"beginswith_compares_quotes", "Kid", "^beginswith(\"abc\",abc)^", " false "},
        PredicateCase{"endswith", "Kid",
                      "^endswith(abcbc,bc)^|^endswith(abc,xabc)^|^endswith(abc,)^",
                      " true | false | true "},
        PredicateCase{"endswith_compares_quotes", "Kid", "^endswith(\"abc\",c)^", " false "},
        PredicateCase{"contains_pattern", "Kid",
                      "^contains(hello,h.llo)^|^contains(hello,^^h)^|^contains(abc,x)^",
                      " true | true | false "},
        PredicateCase{"contains_is_case_sensitive", "Kid", "^contains(Hello,hello)^", " false "},
        // A pattern that does not compile is false, and the export goes on.
        PredicateCase{"contains_bad_pattern_is_false", "Kid",
                      "X^contains(abc,a[)^Y^if(^contains(abc,*)^)T^else^F^endif^Z", "X false YFZ"},
        // Matching past the library's limits is false too.
        PredicateCase{"contains_too_complex_is_false", "Kid",
                      "^contains(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac,"
                      "(a*)*b)^",
                      " false "},
        PredicateCase{"contains_of_codes", "Kid", "^if(^contains(^title^,K.d)^)yes^endif^", "yes"},
        PredicateCase{"isinside", "Kid", "^isinside(/Box)^|^isinside(/nowhere)^", " true | false "},
        PredicateCase{"isinside_not_for_a_grandchild", "Grand", "^isinside(/Box)^", " false "},
        PredicateCase{"isinside_through_an_alias", "Other", "^isinside(/Box)^", " true "},
        PredicateCase{"isdescendedfrom", "Grand",
                      "^isdescendedfrom(/Box)^|^isdescendedfrom(/Other)^", " true | false "},
        PredicateCase{"isdescendedfrom_itself", "Kid", "^isdescendedfrom(/Box/Kid)^", " true "},
        PredicateCase{"isdescendedfrom_alias_below", "Alias", "^isdescendedfrom(/Box)^", " true "},
        PredicateCase{"exists_children_any_case", "Box",
                      "[^exists(ChildLinks)^][^exists(childlinks)^]", "[true][true]"},
        PredicateCase{"exists_no_children", "Grand", "[^exists(childlinks)^]", "[]"},
        PredicateCase{"exists_links", "Kid", "[^exists(basiclinks)^][^exists(inboundlinks)^]",
                      "[true][]"},
        PredicateCase{"exists_inbound", "Other", "[^exists(inboundlinks)^][^exists(basiclinks)^]",
                      "[true][]"},
        PredicateCase{"exists_designator", "Kid", "[^exists(/Other)^][^exists(Grand)^]",
                      "[true][true]"},
        PredicateCase{"exists_attribute", "Other", "[^exists(Flag)^]", "[true]"},
        PredicateCase{"exists_neither", "Kid",
                      "[^exists(Flag)^][^exists(NoSuchThing)^][^exists()^]", "[][][]"},
        PredicateCase{"without_a_note", "",
                      "^equal(a,a)^|^isinside(/Box)^|^isdescendedfrom(/Box)^|[^exists(childlinks)^]"
                      "|^not()^",
                      " true | false | false |[]| false "}),
    CaseName());

class CodesPredicateNesting : public ExportDocument {};

// Argument fragments nested far past the parser's bound still export, without exhausting the
// stack: the deepest ones stay literal text.
TEST_F(CodesPredicateNesting, DeeplyNestedArgumentsStillExport) {
    // The text opens 600 beginswith codes around a single "x" and gives each an empty prefix.
    // Since any text begins with an empty prefix, the outermost answer is true no matter where the
    // parser stops building codes.
    Node* note = Make("N");
    std::string text;
    for (int i = 0; i < 600; ++i) text += "^beginswith(";
    text += "x";
    for (int i = 0; i < 600; ++i) text += ",)";
    EXPECT_EQ(Export(text, note), " true ");

    // The exported text cannot show how deep the parse went, so the same text is parsed again and
    // its tree inspected.
    std::unique_ptr<ExportElement> root = ExportElement::FromString(text);
    int codes = 0;
    ExportElement const* each = root.get();
    // Follows the first child down to a leaf. Elements of other types on the way are passed
    // without being counted, and the tree stays owned by root while the plain pointer moves.
    while (each->Count() > 0) {
        each = each->at(0);
        if (dynamic_cast<MarkupBeginsWith const*>(each)) ++codes;
    }
    // The bound is the parser's own constant, so a change to the limit needs no change here.
    EXPECT_LE(codes, ExportElementParser::kMaxNesting + 1);
    // The walk ends at an element without children; it must be literal text, which is where the
    // unparsed remainder went.
    EXPECT_NE(dynamic_cast<LiteralElement const*>(each), nullptr);
}

}  // namespace plx::test::codesb
