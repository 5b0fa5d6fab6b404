/*
 * Checks the reading of vCard text and the filling of a note from it. A VCard is built from the
 * text and its getters answer from the first card; For then writes the fields into a note's
 * attributes and keeps the source text in RawData. The table drives the getters alone, while the
 * fixture tests call For on the target of a fresh document. Two of those take their cards from
 * fixture files.
 */
#include "import/VCard.h"

#include <gtest/gtest.h>

#include <string>

#include "attributes/BuiltInPrototypes.h"
#include "import/ImportTestSupport.h"
#include "model/NodeText.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

struct CardFieldCase {
    std::string name;
    std::string card;
    // The getters are compared even when this is false: an invalid card has to answer with empty
    // strings.
    bool valid;
    std::string fullName;
    std::string telephone;
    std::string email;
};

class VCardFieldTest : public ::testing::TestWithParam<CardFieldCase> {};

TEST_P(VCardFieldTest, ReadsTheFirstCard) {
    CardFieldCase const& c = GetParam();
    VCard card(c.card);
    EXPECT_EQ(card.IsValid(), c.valid);
    EXPECT_EQ(card.FullName(), c.fullName);
    EXPECT_EQ(card.Telephone(), c.telephone);
    EXPECT_EQ(card.EMail(), c.email);
}

// A phone marked type=pref wins wherever it stands. With none marked, "TEL;type=CELL" sorts before
// "TEL;type=WORK", so 1 is taken although it comes second in the card. Backslashes and double
// quotes are dropped and what follows them stays, which turns a backslash and n into a plain n.
// Unfolding removes one white-space character: of the two spaces before Lee one remains, and the
// tab before @x goes.
INSTANTIATE_TEST_SUITE_P(
    Cards, VCardFieldTest,
    ::testing::Values(
        CardFieldCase{"TwoCardsTheFirstCounts",
                      "BEGIN:VCARD\nFN:Ann\nEMAIL:a@x\nEND:VCARD\nBEGIN:VCARD\nFN:Bob\nEND:VCARD\n",
                      true, "Ann", "", "a@x"},
        CardFieldCase{"PreferredPhoneLast",
                      "BEGIN:VCARD\r\nTEL;type=CELL:1\r\nTEL;type=WORK;type=pref:2\r\nEND:VCARD",
                      true, "", "2", ""},
        CardFieldCase{"PreferredPhoneFirst",
                      "BEGIN:VCARD\r\nTEL;type=pref;type=CELL:2\r\nTEL;type=HOME:1\r\nEND:VCARD",
                      true, "", "2", ""},
        CardFieldCase{"NoPreferredPhoneFirstInByteOrder",
                      "BEGIN:VCARD\nTEL;type=WORK:2\nTEL;type=CELL:1\nEND:VCARD", true, "", "1",
                      ""},
        CardFieldCase{"LowerCaseIsNoCard", "begin:vcard\nfn:Ann\nend:vcard", false, "", "", ""},
        CardFieldCase{"BackslashesAndQuotes",
                      "BEGIN:VCARD\nFN:Smith\\, \"Jo\" \\n\nEND:VCARD", true, "Smith, Jo n", "",
                      ""},
        // Departure: an apostrophe is an ordinary character, not the start of a quotation that
        // would swallow the lines after it.
        CardFieldCase{"Apostrophe",
                      "BEGIN:VCARD\nFN:Pat O'Brien\nEMAIL:pat@x\nORG:Pat's\nEND:VCARD", true,
                      "Pat O'Brien", "", "pat@x"},
        // Departure: folded lines are joined first.
        CardFieldCase{"FoldedLines", "BEGIN:VCARD\r\nFN:Ann\r\n  Lee\r\nEMAIL:ann\r\n\t@x\r\nEND:VCARD",
                      true, "Ann Lee", "", "ann@x"},
        CardFieldCase{"NoEndReadsToTheEnd", "BEGIN:VCARD\nFN:Ann", true, "Ann", "", ""}),
    test::CaseName());

class VCardNoteTest : public ::testing::Test {
protected:
    test::ReaderDocument doc;
};

TEST_F(VCardNoteTest, FillsTheNote) {
    std::string const text =
        "BEGIN:VCARD\r\nFN:Ann Lee\r\nORG:Acme\r\nEMAIL;type=WORK:ann@x\r\nTEL;type=CELL:1\r\n"
        "ADR;type=HOME:;;1 Road;Town\r\nX-AIM;type=HOME:ann\r\nX-ABUID:AB\\\\C\r\nEND:VCARD\r\n";
    VCard(text).For(doc.target);
    Node* note = doc.target;
    EXPECT_EQ(note->Name(), "Ann Lee");
    EXPECT_EQ(note->GetString("FullName"), "Ann Lee");
    EXPECT_EQ(note->GetString("Organization"), "Acme");
    EXPECT_EQ(note->GetString("Email"), "ann@x");
    EXPECT_EQ(note->GetString("Telephone"), "1");
    // The address stays one string with its semicolons, so the empty leading parts keep their
    // places.
    EXPECT_EQ(note->GetString("Address"), ";;1 Road;Town");
    EXPECT_EQ(note->GetString("AIM"), "ann");
    // The card's text has two backslashes between AB and C, and neither reaches the link.
    EXPECT_EQ(note->GetString("URL"), "addressbook://ABC");
    // RawData is the card byte for byte, carriage returns included, whereas the note's own text
    // must have none.
    EXPECT_EQ(note->GetString("RawData"), text);
    EXPECT_EQ(NodeText(note).GetText().find('\r'), std::string::npos);
    // The list attribute keeps no empty last item.
    EXPECT_EQ(note->GetString("KeyAttributes"), "FullName;Organization;Address;Telephone;Email;URL");
    // Nobody has asked for the person prototype in this document, and For leaves the note without
    // one; the next test asks for it first.
    EXPECT_EQ(note->GetPrototype(), nullptr);
}

TEST_F(VCardNoteTest, KeepsTextTakesThePersonPrototypeAndRenamesEvenToNothing) {
    Node* person = BuiltInPrototypes(doc.document.get()).ForPerson();
    // For fills in text only where there is none, so this has to be set before the call to show
    // that it survives.
    NodeText(doc.target).SetText("mine");
    VCard("BEGIN:VCARD\nEMAIL:x@y\nEND:VCARD").For(doc.target);
    EXPECT_EQ(NodeText(doc.target).GetText(), "mine");
    // The card has no FN line. Unlike the text, the name is replaced even when the new one is
    // empty.
    EXPECT_EQ(doc.target->Name(), "");
    EXPECT_EQ(doc.target->GetString("FullName"), "");
    EXPECT_EQ(doc.target->GetPrototype(), person);
}

TEST_F(VCardNoteTest, AnInvalidCardChangesNothing) {
    VCard("begin:vcard\nFN:Ann\nend:vcard").For(doc.target);
    // "Target" is the name the note had before the call. The lower-case markers make the card
    // invalid, and For then has to leave everything alone.
    EXPECT_EQ(doc.target->Name(), "Target");
    EXPECT_EQ(doc.target->GetString("RawData"), "");
}

// RFC 6350, section 8: the standard's own card. Its upper-case property names read; its
// preference parameter ("PREF=1") is not the "type=pref" this reader knows.
TEST_F(VCardNoteTest, TheCardOfRfc6350) {
    VCard card(test::ImportFixture("rfc6350.vcf"));
    ASSERT_TRUE(card.IsValid());
    EXPECT_EQ(card.FullName(), "Simon Perreault");
    EXPECT_EQ(card.EMail(), "simon.perreault@viagenie.ca");
    EXPECT_EQ(card.Address(), ";Suite D2-630;2875 Laurier;Quebec;QC;G1V 2M2;Canada");
    EXPECT_EQ(card.Org(), "");
    // The value is returned whole, with its "tel:" in front.
    EXPECT_EQ(card.Telephone(), "tel:+1-418-262-6501");
    card.For(doc.target);
    EXPECT_EQ(doc.target->Name(), "Simon Perreault");
}

// A vCard 3.0 card as address books write it: CR LF line ends, "type=pref", grouped properties,
// escaped commas and a folded note.
TEST_F(VCardNoteTest, AVersion3CardAsAddressBooksWriteIt) {
    VCard card(test::ImportFixture("vcard30.vcf"));
    ASSERT_TRUE(card.IsValid());
    EXPECT_EQ(card.FullName(), "Pat O'Brien");
    // The semicolon at the end belongs to the value and is not trimmed.
    EXPECT_EQ(card.Org(), "Harbour Books;");
    EXPECT_EQ(card.Telephone(), "+44 20 7946 0199");
    EXPECT_EQ(card.EMail(), "pat@example.com");
    EXPECT_EQ(card.Address(), ";;12 Harbour Street;Portsmouth;;PO1 2AB;United Kingdom");
    EXPECT_EQ(card.AIM(), "patob");
    card.For(doc.target);
    // The identifier goes into the link complete, with the ":ABPerson" at its end.
    EXPECT_EQ(doc.target->GetString("URL"),
              "addressbook://5C3E2F6A-1B2C-4D5E-8F90-123456789ABC:ABPerson");
}

}  // namespace
}  // namespace plx
