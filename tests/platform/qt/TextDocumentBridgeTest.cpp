// Styled text through Qt's text document and back: what the model holds comes back as it went
// in, positions match the model's, and display marks never come back.

#include "platform/qt/TextDocumentBridge.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "support/CaseName.h"
#include "support/GuiApplication.h"

namespace plx::platform {
namespace {

using test::operator<<;

TextAttributes Styled() {
    TextAttributes a;
    a.fontName = "Helvetica";
    a.fontSize = 13.5;
    a.bold = true;
    a.italic = true;
    a.underline = UnderlineStyle::Double;
    a.strikethrough = true;
    // Channels that eight bits cannot hold: they must come back exactly.
    a.SetForeground(TextColor{0x1234, 0xABCD, 0x0F0F, 0xFFFF});
    // Alpha is the telling channel here: widening eight bits by repeating the byte gives 0x7F7F or
    // 0x8080, never 0x8000.
    a.SetBackground(TextColor{0x0101, 0x0202, 0x0303, 0x8000});
    a.paragraph.alignment = TextAlignment::Center;
    // The lengths from here to the minimum line height all differ, so two of them swapped on the
    // way would show as a mismatch.
    a.paragraph.headIndent = 18;
    a.paragraph.firstLineHeadIndent = 36;
    a.paragraph.tailIndent = -20;
    a.paragraph.lineSpacing = 6;
    a.paragraph.paragraphSpacing = 4;
    a.paragraph.paragraphSpacingBefore = 2;
    a.paragraph.minimumLineHeight = 15;
    a.paragraph.tabStops = {{36, TabStop::Kind::Left}, {108, TabStop::Kind::Right}};
    return a;
}

// The document is destroyed on return, so what Read gives back has to stand without it.
AttributedString RoundTrip(AttributedString const& text) {
    QTextDocument document;
    TextDocumentBridge::Load(text, document);
    return TextDocumentBridge::Read(document);
}

struct TripCase {
    char const* label;
    AttributedString text;
};

class BridgeRoundTrip : public ::testing::TestWithParam<TripCase> {
protected:
    void SetUp() override { test::GuiApplication(); }
};

TEST_P(BridgeRoundTrip, ComesBackAsItWentIn) {
    AttributedString const& text = GetParam().text;
    AttributedString const back = RoundTrip(text);
    // Text and run count are checked before full equality, so a failure tells lost characters from
    // split or merged runs and from changed attributes.
    EXPECT_EQ(back.Utf16(), text.Utf16());
    EXPECT_EQ(back.Runs().size(), text.Runs().size());
    EXPECT_TRUE(back == text);
}

AttributedString TwoParagraphs() {
    AttributedString text("first line\n", Styled());
    TextAttributes plain;
    plain.paragraph.tailIndent = 250;  // positive: a line length, which Qt has no place for
    plain.paragraph.lineHeightMultiple = 1.5;
    // QTextDocument::toPlainText() turns a no-break space into an ordinary one, so reading the
    // text back that way would fail this row.
    text.Append("second\u00a0line", plain);
    return text;
}

AttributedString Attachment() {
    AttributedString text("before ");
    // The length is given because the bytes contain a zero: without it the string would end after
    // four bytes instead of ten.
    text.Append(AttributedString::WithAttachment({"pic.png", std::string("\x89PNG\0bytes", 10)}));
    text.Append(" after", TextAttributes());
    return text;
}

AttributedString Link() {
    // Units 8 to 11 are "site", which leaves unlinked text on both sides, so a link that spreads
    // either way is caught.
    AttributedString text("see the site here");
    text.SetLink({8, 4}, "https://example.org/a?b=c");
    return text;
}

// These rows are built before main() runs, when no application exists yet, so they hold model text
// only and each document is made inside the test. Break characters must come back as themselves:
// the row with a carriage return, a paragraph separator and a line feed has three different
// breaks, and none may turn into another. "\n\nx\n" also has empty paragraphs at both ends.
TripCase const kTrips[] = {
    {"Empty", AttributedString()},
    {"Plain", AttributedString("just words")},
    {"EveryAttributeKept", AttributedString("styled", Styled())},
    {"ParagraphsAndNoBreakSpace", TwoParagraphs()},
    {"CarriageReturnAndParagraphSeparator", AttributedString("a\rb\u2029c\nd")},
    {"LineSeparatorStaysInItsBlock", AttributedString("a\u2028b")},
    {"EmptyParagraphs", AttributedString("\n\nx\n")},
    {"AttachmentWithItsBytes", Attachment()},
    {"Link", Link()},
};
INSTANTIATE_TEST_SUITE_P(Rows, BridgeRoundTrip, ::testing::ValuesIn(kTrips), test::CaseName());

TEST(TextDocumentBridge, PositionsAreTheModelsUtf16Units) {
    test::GuiApplication();
    // A character outside the basic plane is two units in both.
    AttributedString const text("x\U0001F600y\nz");
    QTextDocument document;
    TextDocumentBridge::Load(text, document);
    // characterCount() includes the paragraph separator Qt puts at the end of every document. The
    // text has 1 + 2 + 1 + 1 + 1 = 6 units, so Qt counts 7.
    EXPECT_EQ(size_t(document.characterCount() - 1), text.Length());
    QTextCursor cursor(&document);
    // Position 5 is 'z' only if the character outside the basic plane took two positions and the
    // break one.
    cursor.setPosition(int(text.Length()) - 1);
    EXPECT_EQ(document.characterAt(cursor.position()), QChar('z'));
}

// Departure: a CR LF pair is one paragraph break in the view, so the pair comes back as its
// carriage return alone and positions after it are one less.
TEST(TextDocumentBridge, ACarriageReturnLineFeedPairIsOneBreak) {
    test::GuiApplication();
    // Four units go in and three come back, which moves 'b' from position 3 to 2.
    AttributedString const back = RoundTrip(AttributedString("a\r\nb"));
    EXPECT_EQ(back.String(), "a\rb");
}

// Qt keeps two noncharacters for its frames: they come in as U+FFFD, in their places.
TEST(TextDocumentBridge, QtsFrameCharactersAreReplaced) {
    test::GuiApplication();
    // Each replacement is one unit for one unit, so 'b' stays at 2 and 'c' at 4.
    AttributedString const back = RoundTrip(AttributedString::FromUtf16(u"a\uFDD0b\uFDD1c"));
    EXPECT_EQ(back.Utf16(), u"a\uFFFDb\uFFFDc");
}

TEST(TextDocumentBridge, DisplayMarksNeverComeBack) {
    test::GuiApplication();
    AttributedString const text("marked words");
    QTextDocument document;
    TextDocumentBridge::Load(text, document);
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    QTextCharFormat mark;
    mark.setProperty(TextDocumentBridge::kLinkSerial, 42);
    mark.setBackground(QColor(255, 255, 0));
    // A background alone could be the text's own colour; this flag is what tells Read that the
    // yellow is only a mark.
    mark.setProperty(TextDocumentBridge::kMarkBackground, true);
    cursor.mergeCharFormat(mark);
    EXPECT_TRUE(TextDocumentBridge::Read(document) == text);
}

TEST(TextDocumentBridge, WhatTheUserChangedInQtWinsOverTheKeptValue) {
    test::GuiApplication();
    QTextDocument document;
    TextDocumentBridge::Load(AttributedString("words", Styled()), document);
    QTextCursor cursor(&document);
    // Starting from the block's current format matters: setBlockFormat() replaces the whole
    // format, so anything Load stored there is still present beside the two edits, and Read has to
    // prefer the edits.
    QTextBlockFormat block = cursor.blockFormat();
    block.setRightMargin(0);
    // AlignAbsolute makes this the physical right; without it Qt swaps left and right in
    // right-to-left paragraphs.
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    cursor.setBlockFormat(block);
    ParagraphStyle const style = TextDocumentBridge::Read(document).AttributesAt(0).paragraph;
    // Load was given a tail indent of -20 and centred text, so either of those here would mean the
    // kept value had won.
    EXPECT_EQ(style.tailIndent, 0);
    EXPECT_EQ(style.alignment, TextAlignment::Right);
}

TEST(TextDocumentBridge, InsertingIntoAParagraphKeepsItsStyle) {
    test::GuiApplication();
    QTextDocument document;
    TextDocumentBridge::Load(AttributedString("ab", Styled()), document);
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    TextDocumentBridge::Insert(AttributedString("XY"), cursor);
    AttributedString const back = TextDocumentBridge::Read(document);
    EXPECT_EQ(back.String(), "aXYb");
    // Position 2 is the inserted 'Y'. It takes the paragraph style of the text around it but keeps
    // its own character attributes, so it is not bold as 'a' and 'b' are.
    EXPECT_EQ(back.AttributesAt(2).paragraph, Styled().paragraph);
    EXPECT_FALSE(back.AttributesAt(2).bold);
}

}  // namespace
}  // namespace plx::platform
