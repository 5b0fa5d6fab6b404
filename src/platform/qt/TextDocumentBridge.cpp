/*
 * Turns attributed text into Qt blocks and formats, and rebuilds attributed text from them. Load
 * empties the document and hands over to Insert, which cuts the text at paragraph breaks, puts
 * each stretch in run by run through InsertRange and CharFormat, and styles the blocks with
 * BlockFormat. Read walks the blocks the other way, using Style, Ending and Attributes as the
 * inverses. Nothing is held between calls: all that must survive the trip sits in the document's
 * own formats, so a property written on one side has to be read on the other.
 */
#include "platform/qt/TextDocumentBridge.h"

#include <QBrush>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace plx::platform {

namespace {

bool IsBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2029; }

QColor ToQColor(TextColor const& color) {
    return QColor::fromRgba64(color.red, color.green, color.blue, color.alpha);
}

// Goes through rgba64, which answers for a colour held in another colour model too. A colour set
// in Qt with 8-bit channels arrives widened by 257, so 255 reads as 65535.
TextColor TextColorOf(QColor const& color) {
    QRgba64 const rgba = color.rgba64();
    TextColor out;
    out.red = rgba.red();
    out.green = rgba.green();
    out.blue = rgba.blue();
    out.alpha = rgba.alpha();
    return out;
}

// AlignAbsolute pins Left and Right to the physical side; without it Qt mirrors them in
// right-to-left paragraphs. Natural takes the leading edge, which follows the direction. Style
// calls this again to test a kept alignment, so the five results must stay distinct.
Qt::Alignment ToQtAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Right:
            return Qt::AlignRight | Qt::AlignAbsolute;
        case TextAlignment::Center:
            return Qt::AlignHCenter;
        case TextAlignment::Justified:
            return Qt::AlignJustify;
        case TextAlignment::Left:
            return Qt::AlignLeft | Qt::AlignAbsolute;
        case TextAlignment::Natural:
            break;
    }
    return Qt::AlignLeading;
}

}  // namespace

QTextBlockFormat TextDocumentBridge::BlockFormat(ParagraphStyle const& style, char16_t ending) {
    QTextBlockFormat format;
    format.setProperty(TextDocumentBridge::kAlignment, int(style.alignment));
    format.setAlignment(ToQtAlignment(style.alignment));
    format.setLeftMargin(style.headIndent);
    // Qt measures the first line from the left margin, the model from the edge. A first line at 0
    // with a head indent of 18 gives -18, a hanging indent; Style adds the margin back and gets 0.
    format.setTextIndent(style.firstLineHeadIndent - style.headIndent);
    // Only a tail indent of zero or less can be a right margin: -20 becomes a margin of 20. A
    // positive one, say 300, leaves the margin at 0 and survives only in the property set next.
    format.setRightMargin(style.tailIndent <= 0 ? -style.tailIndent : 0);
    format.setProperty(TextDocumentBridge::kTailIndent, style.tailIndent);
    // A block has one line height slot, so a line spacing takes it ahead of a multiple. A multiple
    // of 1.5 is stored as 150 percent. The multiple is also kept as a property, since with both
    // set the slot holds only the spacing.
    if (style.lineSpacing != 0)
        format.setLineHeight(style.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    else if (style.lineHeightMultiple != 0)
        format.setLineHeight(style.lineHeightMultiple * 100.0,
                             QTextBlockFormat::ProportionalHeight);
    format.setProperty(TextDocumentBridge::kLineHeightMultiple, style.lineHeightMultiple);
    format.setProperty(TextDocumentBridge::kMinimumLineHeight, style.minimumLineHeight);
    format.setBottomMargin(style.paragraphSpacing);
    format.setTopMargin(style.paragraphSpacingBefore);
    QList<QTextOption::Tab> tabs;
    for (TabStop const& stop : style.tabStops) {
        QTextOption::TabType type = QTextOption::LeftTab;
        if (stop.kind == TabStop::Kind::Right) type = QTextOption::RightTab;
        if (stop.kind == TabStop::Kind::Center) type = QTextOption::CenterTab;
        if (stop.kind == TabStop::Kind::Decimal) type = QTextOption::DelimiterTab;
        tabs.append(QTextOption::Tab(stop.location, type,
                                     type == QTextOption::DelimiterTab ? QChar('.') : QChar()));
    }
    format.setTabPositions(tabs);
    // A line feed is the default and leaves no property behind; Ending reads a missing property as
    // a line feed.
    if (ending != u'\n') format.setProperty(TextDocumentBridge::kBreak, int(ending));
    return format;
}

namespace {

ParagraphStyle Style(QTextBlockFormat const& format) {
    ParagraphStyle style;
    Qt::Alignment const qt = format.alignment();
    TextAlignment kept = TextAlignment::Natural;
    if (format.hasProperty(TextDocumentBridge::kAlignment))
        kept = TextAlignment(format.intProperty(TextDocumentBridge::kAlignment));
    // The kept alignment counts only while it still maps to what the block shows. Kept Right on a
    // block since centred fails the test, and Center is read from the flags. With nothing kept,
    // Natural is tried, so a plain leading block reads as Natural, not Left.
    if (ToQtAlignment(kept) == qt)
        style.alignment = kept;
    else if (qt & Qt::AlignHCenter)
        style.alignment = TextAlignment::Center;
    else if (qt & Qt::AlignJustify)
        style.alignment = TextAlignment::Justified;
    else if (qt & Qt::AlignRight)
        style.alignment = TextAlignment::Right;
    else
        style.alignment = TextAlignment::Left;
    style.headIndent = format.leftMargin();
    style.firstLineHeadIndent = format.leftMargin() + format.textIndent();
    double const right = format.rightMargin();
    double const keptTail = format.doubleProperty(TextDocumentBridge::kTailIndent);
    // The kept tail indent holds while the margin is still the one BlockFormat derived from it.
    // Kept 300 with margin 0 reads back as 300; if the margin has since become 15, the result is
    // -15.
    bool const keptHolds = format.hasProperty(TextDocumentBridge::kTailIndent) &&
                           (keptTail <= 0 ? right == -keptTail : right == 0);
    style.tailIndent = keptHolds ? keptTail : (right == 0 ? 0.0 : -right);
    if (format.lineHeightType() == QTextBlockFormat::LineDistanceHeight)
        style.lineSpacing = format.lineHeight();
    // Undoes the percentage, 150 to 1.5. When the slot holds a line distance instead, the multiple
    // comes from its property.
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        style.lineHeightMultiple = format.lineHeight() / 100.0;
    else
        style.lineHeightMultiple = format.doubleProperty(TextDocumentBridge::kLineHeightMultiple);
    style.minimumLineHeight = format.doubleProperty(TextDocumentBridge::kMinimumLineHeight);
    style.paragraphSpacing = format.bottomMargin();
    style.paragraphSpacingBefore = format.topMargin();
    for (QTextOption::Tab const& tab : format.tabPositions()) {
        TabStop stop;
        stop.location = tab.position;
        if (tab.type == QTextOption::RightTab) stop.kind = TabStop::Kind::Right;
        if (tab.type == QTextOption::CenterTab) stop.kind = TabStop::Kind::Center;
        if (tab.type == QTextOption::DelimiterTab) stop.kind = TabStop::Kind::Decimal;
        style.tabStops.push_back(stop);
    }
    return style;
}

// A kept value that is not a paragraph break falls back to a line feed, so Read cannot put an
// ordinary character between two blocks.
char16_t Ending(QTextBlockFormat const& format) {
    if (!format.hasProperty(TextDocumentBridge::kBreak)) return u'\n';
    char16_t const kept = char16_t(format.intProperty(TextDocumentBridge::kBreak));
    return IsBreak(kept) ? kept : u'\n';
}

// Runs within a stretch of the text, as (start, end, attributes) over the model's positions.
void InsertRange(AttributedString const& text, size_t from, size_t to, QTextCursor& cursor,
                 QTextDocument& document) {
    // The range must hold no paragraph break, because insertText would start a block there by
    // itself; Insert cuts the text at breaks first.
    std::u16string const& units = text.Utf16();
    size_t position = from;
    while (position < to) {
        TextRange run;
        TextAttributes const& attributes = text.AttributesAt(position, &run);
        // A run may reach past the stretch, so it is clipped. With runs 0 to 5 and 5 to 12, the
        // stretch 3 to 9 goes in as 3 to 5 and 5 to 9. The loop advances only because the run
        // found ends after the position asked for.
        size_t const end = std::min(to, run.End());
        QTextCharFormat const format = TextDocumentBridge::CharFormat(attributes, document);
        QString piece = QString::fromUtf16(units.data() + position, qsizetype(end - position));
        // Qt keeps these two for the frames of its own structure.
        for (QChar& c : piece)
            if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1) c = QChar::ReplacementCharacter;
        cursor.insertText(piece, format);
        position = end;
    }
}

}  // namespace

// May add a picture to the document as well as building the format. With an attachment the
// properties go on an image format; returning it as a plain character format loses none of them,
// since they live in the common base.
QTextCharFormat TextDocumentBridge::CharFormat(TextAttributes const& attributes,
                                               QTextDocument& document) {
    QTextCharFormat plain;
    QTextCharFormat* format = &plain;
    QTextImageFormat image;
    if (attributes.attachment) {
        QByteArray const bytes(attributes.attachment->contents.data(),
                               qsizetype(attributes.attachment->contents.size()));
        // Naming the picture by a hash of its bytes lets equal attachments share one resource, and
        // the lookup below skips decoding when it is already there. Bytes that are no readable
        // picture add no resource, but still travel in the format.
        QString const name =
            QStringLiteral("plx-attachment:") +
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        QImage picture;
        if (document.resource(QTextDocument::ImageResource, QUrl(name)).isNull() &&
            picture.loadFromData(bytes))
            document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        image.setName(name);
        image.setProperty(kAttachmentName, QString::fromStdString(attributes.attachment->fileName));
        image.setProperty(kAttachmentBytes, bytes);
        format = &image;
    }
    if (!attributes.fontName.empty())
        format->setFontFamilies(QStringList{QString::fromStdString(attributes.fontName)});
    if (attributes.fontSize > 0) format->setFontPointSize(attributes.fontSize);
    if (attributes.bold) format->setFontWeight(QFont::Bold);
    if (attributes.italic) format->setFontItalic(true);
    if (attributes.underline != UnderlineStyle::None) {
        format->setFontUnderline(true);
        // A single underline needs no property: Attributes takes any underline without a known
        // kind as Single.
        if (attributes.underline != UnderlineStyle::Single)
            format->setProperty(kUnderlineKind, int(attributes.underline));
    }
    if (attributes.strikethrough) format->setFontStrikeOut(true);
    if (attributes.hasForeground) format->setForeground(QBrush(ToQColor(attributes.foreground)));
    if (attributes.hasBackground) format->setBackground(QBrush(ToQColor(attributes.background)));
    if (!attributes.link.empty()) {
        format->setAnchor(true);
        format->setAnchorHref(QString::fromStdString(attributes.link));
    }
    return *format;
}

TextAttributes TextDocumentBridge::Attributes(QTextCharFormat const& format,
                                              QTextDocument const& /*document*/) {
    TextAttributes attributes;
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        QStringList const families = format.fontFamilies().toStringList();
        if (!families.isEmpty()) attributes.fontName = families.front().toStdString();
    }
    if (format.hasProperty(QTextFormat::FontPointSize))
        attributes.fontSize = format.fontPointSize();
    // Any weight from DemiBold up counts as bold. The model has only a flag, so such a weight goes
    // back into Qt as Bold.
    attributes.bold =
        format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
    attributes.italic = format.fontItalic();
    if (format.fontUnderline()) {
        attributes.underline = UnderlineStyle::Single;
        // The kept kind is looked at only while the underline is on, so removing the underline in
        // Qt also voids a kept Double.
        if (format.hasProperty(kUnderlineKind)) {
            auto const kept = UnderlineStyle(format.intProperty(kUnderlineKind));
            if (kept == UnderlineStyle::Thick || kept == UnderlineStyle::Double)
                attributes.underline = kept;
        }
    }
    attributes.strikethrough = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        attributes.SetForeground(TextColorOf(format.foreground().color()));
    // A search mark's background is the view's, not the text's.
    if (format.hasProperty(QTextFormat::BackgroundBrush) && !format.hasProperty(kMarkBackground) &&
        format.background().style() != Qt::NoBrush)
        attributes.SetBackground(TextColorOf(format.background().color()));
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        attributes.link = format.anchorHref().toStdString();
    if (format.hasProperty(kAttachmentBytes)) {
        auto attachment = std::make_shared<TextAttachment>();
        attachment->fileName = format.stringProperty(kAttachmentName).toStdString();
        // The contents come from the bytes kept in the format, not from the decoded picture, so
        // the file comes back byte for byte, even one Qt cannot draw.
        QByteArray const bytes = format.property(kAttachmentBytes).toByteArray();
        attachment->contents.assign(bytes.constData(), size_t(bytes.size()));
        attributes.attachment = std::move(attachment);
    }
    return attributes;
}

void TextDocumentBridge::Load(AttributedString const& text, QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    // The edit block makes the whole insertion one undo step. Insert opens none of its own, so
    // another caller wanting that must wrap it likewise.
    cursor.beginEditBlock();
    Insert(text, cursor);
    cursor.endEditBlock();
}

// The cursor must belong to a document. For "ab", CR, LF, "cd", the loop stops at 2, inserts "ab",
// marks the block as ended by CR, skips the LF and opens a block; "cd" then goes in after the loop
// from 4.
void TextDocumentBridge::Insert(AttributedString const& text, QTextCursor& cursor) {
    QTextDocument& document = *cursor.document();
    cursor.removeSelectedText();
    std::u16string const& units = text.Utf16();
    size_t start = 0;
    bool first = true;
    // The block the cursor is in takes the paragraph's style; a paragraph inserted into the
    // middle of an existing block leaves that block's style alone but for its ending.
    auto styleBlock = [&](size_t paragraphStart, char16_t ending, bool whole) {
        if (whole) {
            ParagraphStyle const& style = text.AttributesAt(paragraphStart).paragraph;
            cursor.setBlockFormat(TextDocumentBridge::BlockFormat(style, ending));
            return;
        }
        QTextBlockFormat format = cursor.blockFormat();
        if (ending == u'\n')
            format.clearProperty(kBreak);
        else
            format.setProperty(kBreak, int(ending));
        cursor.setBlockFormat(format);
    };
    for (size_t i = 0; i < units.size(); ++i) {
        if (!IsBreak(units[i])) continue;
        char16_t const ending = units[i];
        // Has to be settled before InsertRange moves the cursor. Only the first paragraph can land
        // in the middle of a block; later ones start in blocks made here.
        bool const whole = !first || cursor.positionInBlock() == 0;
        InsertRange(text, start, i, cursor, document);
        styleBlock(start, ending, whole);
        size_t next = i + 1;
        if (ending == u'\r' && next < units.size() && units[next] == u'\n') ++next;
        // The new block gets the style of the paragraph to come. After a final break there is
        // none, so it takes the style of the paragraph just ended.
        QTextBlockFormat const following =
            next < units.size()
                ? TextDocumentBridge::BlockFormat(text.AttributesAt(next).paragraph, u'\n')
                : TextDocumentBridge::BlockFormat(text.AttributesAt(i).paragraph, u'\n');
        // The break's own character attributes are stored on the block that follows it, which is
        // where Read looks for them.
        cursor.insertBlock(following, CharFormat(text.AttributesAt(i), document));
        first = false;
        start = next;
        i = next - 1;
    }
    if (start < units.size()) {
        bool const atBlockStart = cursor.positionInBlock() == 0;
        InsertRange(text, start, units.size(), cursor, document);
        // Text without a break put into the middle of a block leaves the block's style alone. At a
        // block's start the style is replaced, but Ending carries over the character that already
        // ends that block.
        if (atBlockStart || !first) {
            QTextBlockFormat format = cursor.blockFormat();
            QTextBlockFormat const style =
                TextDocumentBridge::BlockFormat(text.AttributesAt(start).paragraph, Ending(format));
            cursor.setBlockFormat(style);
        }
    }
}

AttributedString TextDocumentBridge::Read(QTextDocument const& document) {
    std::u16string units;
    std::vector<AttributedString::Run> runs;
    auto add = [&](std::u16string_view piece, TextAttributes attributes) {
        if (piece.empty()) return;
        AttributedString::Run run;
        // The range must be taken before the units are appended, as their old length is where the
        // run starts. Runs therefore follow one another without gaps.
        run.range = {units.size(), piece.size()};
        run.attributes = std::move(attributes);
        units.append(piece);
        runs.push_back(std::move(run));
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        ParagraphStyle const style = Style(block.blockFormat());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextFragment const piece = fragment.fragment();
            if (!piece.isValid()) continue;
            QString const chunk = piece.text();
            TextAttributes attributes = Attributes(piece.charFormat(), document);
            attributes.paragraph = style;
            // The view points into chunk, and add copies the units before chunk goes out of scope.
            add(std::u16string_view(reinterpret_cast<char16_t const*>(chunk.utf16()),
                                    size_t(chunk.size())),
                std::move(attributes));
        }
        QTextBlock const next = block.next();
        // The last block has no break after it, so three blocks give two break characters and an
        // empty document gives no units.
        if (!next.isValid()) break;
        // Character attributes of the break come from the next block, where Insert put them, while
        // its paragraph style and its character come from the block it ends.
        TextAttributes ending = Attributes(next.charFormat(), document);
        ending.paragraph = style;
        char16_t const end = Ending(block.blockFormat());
        add(std::u16string_view(&end, 1), std::move(ending));
    }
    return AttributedString::FromRuns(std::move(units), std::move(runs));
}

}  // namespace plx::platform
