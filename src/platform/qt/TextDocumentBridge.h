#pragma once

// Styled text between our model (AttributedString) and Qt's text document, both ways, for all
// that the model holds: fonts by the model's own name, sizes, traits, underline and strike,
// colours to the 16-bit channel, paragraph indents, tail indent, spacings and tab stops, links
// and attachments with their bytes.
//
// Positions match: every UTF-16 unit of the model is one position of the document. A paragraph
// break (line feed, carriage return, U+2029) is a block break whose character is kept, U+2028
// stays inside its block and U+00A0 is kept as it is. A CR LF pair is the one exception: it is
// one block break, and positions after it are one less than in the model. U+FDD0 and U+FDD1,
// which Qt keeps for its frames, come in as U+FFFD.
//
// What Qt cannot show as the model says is kept beside it in character and block properties, so
// that text read back is what was put in; what the user changed in Qt wins over the kept value.
// Display marks (a text link's serial) are character properties that never reach the model.
//
// Main thread only (the document is a Qt object).

#include <QTextCharFormat>
#include <QTextFormat>

#include "platform/core/AttributedString.h"

class QTextCursor;
class QTextDocument;

namespace plx::platform {

class TextDocumentBridge {
public:
    // Character properties of our own.
    enum Property {
        kUnderlineKind = QTextFormat::UserProperty + 1,  // thick and double underlines
        kAttachmentName,                                 // an attachment's file name and bytes
        kAttachmentBytes,
        kLinkSerial,      // a text link's serial: a display mark, never stored
        kMarkBackground,  // a search mark's background: display only, never stored
        kBreak,           // block property: the character that ends the block
        kTailIndent,      // block properties Qt has no place for
        kLineHeightMultiple,
        kMinimumLineHeight,
        kAlignment,
    };

    // Replaces the whole document by the text.
    static void Load(AttributedString const& text, QTextDocument& document);
    // Inserts the text at the cursor (replacing its selection).
    static void Insert(AttributedString const& text, QTextCursor& cursor);
    // The document's text, without display marks.
    static AttributedString Read(QTextDocument const& document);
    // The character format for the attributes (display marks none).
    static QTextCharFormat CharFormat(TextAttributes const& attributes, QTextDocument& document);
    static TextAttributes Attributes(QTextCharFormat const& format, QTextDocument const& document);
    // The block format for a paragraph style and the character that ends the paragraph.
    static QTextBlockFormat BlockFormat(ParagraphStyle const& style, char16_t ending);
};

}  // namespace plx::platform
