#pragma once

// The pasteboard as the desktop holds it: one table of pasteboard types and the MIME types they
// travel under, used both ways for the clipboard and for drops.
//
// Reading MIME data gives one pasteboard item per URL of a "text/uri-list" (file URLs under
// "public.file-url", others under "public.url"); the other types (plain text, RTF, vCard,
// pictures, PDF, the clipping of copied notes) go to the first item. A picture Qt can decode but
// that is no PNG or JPEG is converted to PNG. Writing gives one MIME set: the first item's
// types and one URI list of every item's URLs. A clipping's source stays inside the program
// (PasteboardItem::kScrapSourceType): it is neither written nor read.
//
// Main thread only (the clipboard is the interface's).

#include <QStringList>

#include <memory>

#include "platform/core/Pasteboard.h"

class QMimeData;

namespace plx::platform {

struct PasteboardMime {
    char const* type;  // the pasteboard's name
    char const* mime;  // a MIME type it travels under; the first row of a type is what is written
};

class PasteboardMirror {
public:
    // The table, in order of preference when reading.
    static std::vector<PasteboardMime> const& Table();
    // Every MIME type of the table, once: what a view that accepts drops registers.
    static QStringList MimeTypes();

    static Pasteboard FromMimeData(QMimeData const& data);
    static std::unique_ptr<QMimeData> ToMimeData(Pasteboard const& pasteboard);

    // The general pasteboard, first brought up to date from the desktop's clipboard when that
    // changed since the last read and this program did not put what it holds. Without an
    // interface application, as it is.
    static Pasteboard& General();
    // Replaces the general pasteboard's items and puts them on the desktop's clipboard.
    static void WriteGeneral(std::vector<PasteboardItem> items);
};

}  // namespace plx::platform
