/*
 * Checks how NodeLook turns a note's string attributes into the colours, sizes, codes, fonts and
 * styles used to draw it. Most tests set attributes on the shared note and then build a NodeLook,
 * which reads through to the note and falls back to defaults, to the prototype or, for an alias,
 * to the original. Reading is meant to leave the note unchanged: an "inherited" bevel is answered
 * at once, but its removal is queued, so those tests must run the main queue before they look at
 * the stored value. Tables of named cases cover the numeric and code mappings.
 */
#include "model/NodeLook.h"

#include <gtest/gtest.h>

#include <string>

#include "attributes/BuiltDocument.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

class NodeLookTest : public test::BuiltDocument {
protected:
    void SetUp() override {
        // The base set-up comes first because Make needs the document and root it builds.
        BuiltDocument::SetUp();
        note = Make("Note", root);
    }
    Node* note = nullptr;
};

// With a raised bevel the border takes the note colour as it is. With a plain one that would be
// invisible, so white is mixed with black and black with white.
TEST_F(NodeLookTest, AutomaticBorderIsTheNoteColourUnlessTheBevelIsPlain) {
    note->Set("Color", "#336699");
    note->Set("BorderBevel", "raised");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor::FromRGB(0x33, 0x66, 0x99));

    note->Set("Color", "#ffffff");
    note->Set("BorderBevel", "plain");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor::White().Mix(PColor::Black(), 0.75));

    note->Set("Color", "#000000");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor::Black().Mix(PColor::White(), 0.75));

    // An explicit border colour wins even though the bevel is still plain and the note black.
    note->Set("BorderColor", "#ff0000");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor::FromRGB(255, 0, 0));
}

// A bodySize of "0" asks for an automatic size worked out from fontSize and scale; other values
// are fixed sizes or switch the text off.
struct NodeLookBodySizeCase {
    std::string name;
    std::string bodySize;
    std::string fontSize;
    double scale;
    double expected;
};

class NodeLookBodySizeTest : public NodeLookTest,
                             public ::testing::WithParamInterface<NodeLookBodySizeCase> {};

TEST_P(NodeLookBodySizeTest, MapBodyFontSize) {
    note->Set("MapBodyTextSize", GetParam().bodySize);
    note->Set("TextFontSize", GetParam().fontSize);
    EXPECT_DOUBLE_EQ(NodeLook(note).MapBodyFontSize(GetParam().scale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeLookBodySizeTest,
    ::testing::Values(NodeLookBodySizeCase{"AutomaticDropsTheHalf", "0", "12", 32, 10},
                      NodeLookBodySizeCase{"AutomaticGrowsAtScale44", "0", "12", 44, 12},
                      NodeLookBodySizeCase{"AutomaticThirteen", "0", "13", 32, 11},
                      NodeLookBodySizeCase{"AutomaticSmallScaleAddsNothing", "0", "12", 16, 10},
                      NodeLookBodySizeCase{"OneIsNone", "1", "12", 32, 0},
                      NodeLookBodySizeCase{"NegativeIsNone", "-3", "12", 32, 0},
                      NodeLookBodySizeCase{"Fixed", "14", "12", 44, 14}),
    test::CaseName());

struct NodeLookPercentCase {
    std::string name;
    std::string percent;
    double base;
    double expected;
};

class NodeLookOutlineSizeTest : public NodeLookTest,
                                public ::testing::WithParamInterface<NodeLookPercentCase> {};

// The attribute is a percentage of the base with a floor of 6: 10 percent of 12 is 1.2 and is
// raised to 6, and 200 percent gives 24. Zero means the whole base, not nothing.
TEST_P(NodeLookOutlineSizeTest, NeverBelowSix) {
    note->Set("OutlineTextSize", GetParam().percent);
    EXPECT_DOUBLE_EQ(NodeLook(note).OutlineTextSize(GetParam().base), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeLookOutlineSizeTest,
                         ::testing::Values(NodeLookPercentCase{"Ten", "10", 12, 6},
                                           NodeLookPercentCase{"Fifty", "50", 12, 6},
                                           NodeLookPercentCase{"Double", "200", 12, 24},
                                           NodeLookPercentCase{"ZeroIsWhole", "0", 12, 12}),
                         test::CaseName());

TEST_F(NodeLookTest, TitleSizeDoublesForAnAdornment) {
    note->Set("MapTextSize", "0");
    EXPECT_DOUBLE_EQ(NodeLook(note).MapTextSize(16), 16);
    // 150 percent of 16 is 24; "0" again means the unscaled size.
    note->Set("MapTextSize", "150");
    EXPECT_DOUBLE_EQ(NodeLook(note).MapTextSize(16), 24);
    Node* adornment = NodeMaker(doc.get()).MakeAdornment("Band", root, root->YoungestSon());
    ASSERT_NE(adornment, nullptr);
    adornment->Set("MapTextSize", "0");
    // The same base and setting gave 16 for a note, so the doubling comes from being an adornment.
    EXPECT_DOUBLE_EQ(NodeLook(adornment).MapTextSize(16), 32);
}

struct NodeLookAlignmentCase {
    std::string name;
    std::string alignment;
    int expected;
};

class NodeLookAlignmentTest : public NodeLookTest,
                              public ::testing::WithParamInterface<NodeLookAlignmentCase> {};

// The codes are compared as bare numbers: -2 left, -1 right, 1 centre. Everything else, including
// an empty or unknown word, gives 0 like "normal".
TEST_P(NodeLookAlignmentTest, CaseIsIgnored) {
    note->Set("NameAlignment", GetParam().alignment);
    EXPECT_EQ(NodeLook(note).GetNameAlignment(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeLookAlignmentTest,
                         ::testing::Values(NodeLookAlignmentCase{"Left", "Left", -2},
                                           NodeLookAlignmentCase{"Right", "right", -1},
                                           NodeLookAlignmentCase{"Center", "CENTER", 1},
                                           NodeLookAlignmentCase{"Normal", "normal", 0},
                                           NodeLookAlignmentCase{"Empty", "", 0},
                                           NodeLookAlignmentCase{"Other", "middle", 0}),
                         test::CaseName());

struct NodeLookBevelCase {
    std::string name;
    std::string bevel;
    bool container;
    int expected;
};

class NodeLookBevelTest : public NodeLookTest,
                          public ::testing::WithParamInterface<NodeLookBevelCase> {};

TEST_P(NodeLookBevelTest, BevelCodes) {
    // One child is what makes the note a container, and it must exist before the bevel is read.
    if (GetParam().container) Make("Child", note);
    note->Set("BorderBevel", GetParam().bevel);
    EXPECT_EQ(NodeLook(note).BevelType(), GetParam().expected);
}

// Being a container matters only for "normal" and "automatic", which give plain for a container
// and raised for a simple note. An unknown word falls back to plain.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeLookBevelTest,
    ::testing::Values(
        NodeLookBevelCase{"None", "none", false, NodeLook::kBevelNone},
        NodeLookBevelCase{"Raised", "raised", false, NodeLook::kBevelRaised},
        NodeLookBevelCase{"Plain", "plain", false, NodeLook::kBevelPlain},
        NodeLookBevelCase{"Unknown", "wavy", false, NodeLook::kBevelPlain},
        NodeLookBevelCase{"NormalNote", "normal", false, NodeLook::kBevelRaised},
        NodeLookBevelCase{"AutomaticNote", "automatic", false, NodeLook::kBevelRaised},
        NodeLookBevelCase{"NormalContainer", "normal", true, NodeLook::kBevelPlain},
        NodeLookBevelCase{"AutomaticContainer", "automatic", true, NodeLook::kBevelPlain}),
    test::CaseName());

TEST_F(NodeLookTest, InheritedBevelAnswersThePrototypeAndIsRemovedOnTheMainQueue) {
    Node* prototype = Make("Prototype", root);
    prototype->Set("BorderBevel", "raised");
    note->SetPrototype(prototype, false);
    note->Set("BorderBevel", "inherited");

    EXPECT_EQ(NodeLook(note).BevelType(), NodeLook::kBevelRaised);
    // Answering wrote nothing: the removal waits for the main queue.
    EXPECT_EQ(note->GetString("BorderBevel"), "inherited");

    // The queued task removes the note's own value instead of writing "raised" over it. That is
    // why the prototype's later change to "none" shows through the note.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(note->GetString("BorderBevel"), "raised");
    prototype->Set("BorderBevel", "none");
    EXPECT_EQ(NodeLook(note).BevelType(), NodeLook::kBevelNone);
}

TEST_F(NodeLookTest, InheritedBevelWithoutPrototypeTakesTheDefault) {
    note->Set("BorderBevel", "inherited");
    // The default is "automatic": a plain note is raised.
    EXPECT_EQ(NodeLook(note).BevelType(), NodeLook::kBevelRaised);
}

TEST_F(NodeLookTest, InheritedBevelOfANoteGoneMeanwhileIsLeftAlone) {
    Node* gone = Make("Gone", root);
    gone->Set("BorderBevel", "inherited");
    // The answer is not needed; asking is what queues the removal, which then runs after the note
    // has been hidden.
    NodeLook(gone).BevelType();
    gone->Hide();
    platform::MainQueue::Get().RunUntilIdle();
    // Reaching this point is the whole check: the queued task has to cope with a note that went
    // away in between.
    SUCCEED();
}

TEST_F(NodeLookTest, GridLabelsBelowFourPointsAreNotDrawn) {
    SRect const cell(0, 0, 100, 100);
    note->Set("GridLabelSize", "3");
    // The result is empty below 4, so callers must test it before using style or strip.
    EXPECT_FALSE(NodeLook(note).GridLabelFor(cell, 32));
    note->Set("GridLabelSize", "4");
    auto const label = NodeLook(note).GridLabelFor(cell, 32);
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->style->Size(), 4);
    EXPECT_EQ(label->style->GetAlignment(), Alignment::Center);
    EXPECT_DOUBLE_EQ(label->strip.Bottom(), 100);
    // The strip sits on the cell's bottom edge and is 1.3 times the size high: for size 4 that is
    // 5.2, so it runs from 94.8 to 100.
    EXPECT_DOUBLE_EQ(label->strip.Top(), 100 - 1.3 * 4);
    EXPECT_DOUBLE_EQ(label->style->Color().Alpha(), 0.75);
}

TEST_F(NodeLookTest, AContainerIsAContainerWhateverItsShape) {
    note->Set("Shape", "oval");
    EXPECT_EQ(NodeLook(note).GetShape(), "oval");
    // Gaining a child overrides the stored "oval" shape.
    Make("Child", note);
    EXPECT_EQ(NodeLook(note).GetShape(), "container");
    Node* alias = NodeMaker(doc.get()).MakeAlias(note, root, root->YoungestSon());
    ASSERT_NE(alias, nullptr);
    // The child was given to the original, not to the alias, so the alias must take its answer
    // from the original.
    EXPECT_EQ(NodeLook(alias).GetShape(), "container");
    EXPECT_EQ(NodeLook::FromOriginal(alias).GetNode(), note);
}

TEST_F(NodeLookTest, StylesCarryTheNoteTraits) {
    note->Set("NameFont", "Lucida Grande");
    note->Set("NameBold", "true");
    note->Set("NameStrike", "true");
    auto const style = NodeLook(note).CreateOutlineStyle(14, 2);
    EXPECT_EQ(style->FontName(), "Lucida Grande");
    EXPECT_TRUE(style->Bold());
    EXPECT_TRUE(style->Strike());
    EXPECT_FALSE(style->Italic());
    EXPECT_DOUBLE_EQ(style->Spacing(), 2);

    Node* alias = NodeMaker(doc.get()).MakeAlias(note, root, root->YoungestSon());
    ASSERT_NE(alias, nullptr);
    // No italic was set on the note, as the check above shows; an alias's outline style is italic
    // because it is an alias.
    EXPECT_TRUE(NodeLook(alias).CreateOutlineStyle(14, 0)->Italic());

    SFont const font = NodeLook(note).GetNameFont();
    EXPECT_EQ(font.Name(), "Lucida Grande");
    EXPECT_EQ(font.GetSize(), 13);
    EXPECT_TRUE(font.IsBold());
}

TEST_F(NodeLookTest, BodyTextStyleSpacesLinesByTheNoteLineSpacing) {
    note->Set("LineSpacing", "150");
    note->Set("TextFont", "Andale Mono");
    note->Set("TextAlign", "right");
    // LineSpacing is the part above 100 percent, so 150 gives 0.5. The style turns it into points:
    // 0.5 times the size 12 is the 6 expected below.
    EXPECT_DOUBLE_EQ(NodeLook(note).LineSpacing(), 0.5);
    auto const style = NodeLook(note).CreateBodyTextStyle(NodeText(note), 12, PColor::Black());
    EXPECT_EQ(style->FontName(), "Andale Mono");
    EXPECT_DOUBLE_EQ(style->Spacing(), 6);
    EXPECT_EQ(style->GetAlignment(), Alignment::Right);
}

TEST_F(NodeLookTest, PlainReads) {
    note->Set("Opacity", "50");
    EXPECT_DOUBLE_EQ(NodeLook(note).Opacity(), 0.5);
    note->Set("Color", "transparent");
    EXPECT_TRUE(NodeLook(note).IsTransparent());
    note->Set("OutlineBackgroundColor", "automatic");
    EXPECT_EQ(NodeLook(note).GetOutlineBackgroundColor(), PColor::ClearColor());
    // Fonts fall back in steps: an empty key attribute font takes the name font, and an empty name
    // font takes a built-in one.
    note->Set("NameFont", "");
    EXPECT_EQ(NodeLook(note).NameFont(), "HelveticaNeue");
    note->Set("KeyAttributeFont", "");
    note->Set("NameFont", "Cochin");
    EXPECT_EQ(NodeLook(note).KeyAttributeFont(), "Cochin");
    // Colour components run to 65535 here, not 255 as in FromRGB, so this is full green and blue.
    EXPECT_EQ(NodeLook(note).GuideColor(), PColor(0, 65535, 65535));
}

// Needs no document, hence a plain TEST. The bevel is none here, although a real note with the
// default setting is raised, and guides count as in use.
TEST(NodeLookNullTest, TheNullNoteAnswersNeutrally) {
    NodeLook look(nullptr);
    EXPECT_TRUE(look.UsingGuides());
    EXPECT_EQ(look.GetBorderColor(), PColor::Black());
    EXPECT_EQ(look.GetFormattedString("Name", "l"), "");
    EXPECT_FALSE(look.CanHaveSummaryTable());
    EXPECT_EQ(look.BevelType(), NodeLook::kBevelNone);
}

}  // namespace
}  // namespace plx
