/*
 * Checks codes that summarise a group of notes: count, sum, min, max, mean, every and any. The
 * fixture declares the user attributes, builds a parent with three children whose values differ in
 * chosen ways, and keeps the notes in a map by name. Table rows export one text for one note and
 * compare the result. A separate test exports a single template for several notes in turn, to show
 * that the number of decimal places is worked out anew for each.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "ExportTestSupport.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "export/ExportTemplate.h"
#include "foundation/DateSettings.h"
#include "foundation/STime.h"
#include "support/CaseName.h"

namespace plx::test::codesb {

struct GroupCase {
    char const* label;
    char const* note;  // "" for no note
    char const* text;
    char const* expected;
};

// Parent holds A, B and C:
//          Score  Balance  Flag   Tag   Due          Places
//   A      1.5    1        true   red   2024-01-02   1
//   B      2      -1       true   red   never        3
//   C      0      0        false  Red   2023-05-06   abc
class CodesGroup : public ExportDocument, public ::testing::WithParamInterface<GroupCase> {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        // The attributes are declared before Member gives the notes values for them.
        AttributeInfo info(doc.get());
        info.CreateBasicAttribute("Score", "User", true, AttributeType::kNumber);
        info.CreateBasicAttribute("Balance", "User", true, AttributeType::kNumber);
        info.CreateBasicAttribute("Flag", "User", true, AttributeType::kBoolean);
        info.CreateBasicAttribute("Tag", "User", true, AttributeType::kString);
        info.CreateBasicAttribute("Due", "User", true, AttributeType::kDate);
        info.CreateBasicAttribute("Places", "User", true, AttributeType::kString);
        Node* parent = Make("Parent");
        Node* a = Member("A", parent, 1.5, 1, true, "red", "1");
        Node* b = Member("B", parent, 2, -1, true, "red", "3");
        Node* c = Member("C", parent, 0, 0, false, "Red", "abc");
        // Month, day, year, at midnight: 2 January 2024 is day 19724, and 19724 * 86400 =
        // 1704153600, the value the max_date row expects. B gets no date, so that min has one to
        // skip.
        a->SetTime("Due", STime(1, 2, 2024));
        c->SetTime("Due", STime(5, 6, 2023));
        notes = {{"Parent", parent}, {"A", a}, {"B", b}, {"C", c}};
    }
    // Places is a string so that C can hold "abc", which is no number. Due is left to the caller
    // because not every member has one.
    Node* Member(std::string const& name, Node* parent, double score, double balance, bool flag,
                 std::string const& tag, std::string const& places) {
        Node* note = Make(name, parent);
        note->SetDouble("Score", score);
        note->SetDouble("Balance", balance);
        note->SetBoolean("Flag", flag);
        note->Set("Tag", tag);
        note->Set("Places", places);
        return note;
    }
    Node const* Note(std::string const& name) const {
        // A name missing from the map makes at() throw, so a mistyped row fails instead of running
        // on another note.
        return name.empty() ? nullptr : notes.at(name);
    }

    DateSettings settings{"UTC", "en_US"};
    std::map<std::string, Node*> notes;
};

TEST_P(CodesGroup, Exports) {
    EXPECT_EQ(Export(GetParam().text, Note(GetParam().note)), GetParam().expected);
}

// With three children, Score adds up to 1.5 + 2 + 0 = 3.5 and its mean is 1.1667, written 1.167 to
// three places. Balance adds up to 1 - 1 + 0 = 0, which ^if^ takes as false. A has no children, so
// sum, min, max and mean fall back on its own Score of 1.5, while count stays 0. Without a note
// there is no own value either: every gives true and any gives false.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodesGroup,
    ::testing::Values(
        GroupCase{"count_two_places_by_default", "Parent", "^count(children)^", "3.00"},
        GroupCase{"count_places_zero", "Parent", "^count(children,x,0)^", "3"},
        // A negative number of places writes none.
        GroupCase{"count_negative_places", "Parent", "^count(children,x,-2)^", "3"},
        GroupCase{"count_places_not_a_number", "Parent", "^count(children,x,many)^", "3"},
        GroupCase{"count_of_a_path", "A", "^count(/Parent/B)^|^count(siblings)^", "1.00|3.00"},
        GroupCase{"sum_one_place", "Parent", "^sum(children,Score,1)^", "3.5"},
        GroupCase{"sum_to_zero_is_false", "Parent",
                  "^if(^sum(children,Balance)^)Y^else^N^endif^|^if(^sum(children,Score)^)Y^endif^",
                  "N|Y"},
        GroupCase{"min_number_keeps_zeros", "Parent", "^min(children,Score)^", "0.00"},
        GroupCase{"min_date_skips_never", "Parent", "^min(children,Due,0)^", "1683331200"},
        GroupCase{"max_date", "Parent", "^max(children,Due,0)^", "1704153600"},
        GroupCase{"max_and_mean", "Parent", "^max(children,Score)^|^mean(children,Score,3)^",
                  "2.00|1.167"},
        GroupCase{"empty_group_uses_own_value", "A",
                  "^sum(children,Score)^|^max(children,Score)^|^mean(children,Score)^|"
                  "^min(children,Score)^|^count(children)^",
                  "1.50|1.50|1.50|1.50|0.00"},
        GroupCase{"every_and_any_boolean", "Parent", "^every(children,Flag)^|^any(children,Flag)^",
                  " false | true "},
        GroupCase{"every_and_any_value_exact_case", "Parent",
                  "^every(children,Tag,red)^|^any(children,Tag,Red)^|^any(children,Tag,RED)^",
                  " false | true | false "},
        GroupCase{"every_empty_group_own_boolean", "A",
                  "^every(children,Flag,zzz)^|^any(children,Flag)^", " true | true "},
        GroupCase{"every_empty_group_own_false", "C",
                  "^every(children,Flag)^|^any(children,Flag,zzz)^", " false | false "},
        GroupCase{"quoted_attribute_kept", "Parent", "^sum(children,\"Score\")^", "0.00"},
        GroupCase{"places_from_a_code", "Parent", "^count(children,x,^value(1+1)^)^", "3.00"},
        GroupCase{"without_a_note", "",
                  "^count(children)^|^sum(children,Score)^|^min(children,Score)^|"
                  "^every(children,Flag)^|^any(children,Flag)^",
                  "0.00|0.00|0.00| true | false "}),
    CaseName());

class CodesGroupPlaces : public CodesGroup {};

// One code exported for one note after another: places that come from each note set that note's
// precision, and places that hold no number write none.
TEST_F(CodesGroupPlaces, PrecisionPerNote) {
    // One template serves all the exports below; building a new one for each note would hide any
    // precision kept from the note before.
    ExportTemplate const exportTemplate(std::string("^sum(children,Score,^value($Places)^)^"),
                                        nullptr, nullptr);
    std::string written;
    // None of these notes has children, so the sum is the note's own Score: 1.5 to one place, 2 to
    // three places, and 0 with none for "abc". A comes round again to show that C's missing places
    // do not stick.
    for (char const* name : {"A", "B", "C", "A"}) {
        // A new stream for each note, since str() returns everything written to it so far.
        std::ostringstream out;
        exportTemplate.Export(out, Note(name), Note(name), nullptr);
        written += out.str() + "|";
    }
    EXPECT_EQ(written, "1.5|2.000|0|1.5|");
}

}  // namespace plx::test::codesb
