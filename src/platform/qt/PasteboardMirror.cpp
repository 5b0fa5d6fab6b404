/*
 * Translates between the program's pasteboard items and Qt MIME data, and keeps the general
 * pasteboard in step with the desktop's clipboard. Reading gathers the non-URL types into one
 * item, then merges that into the first URL item; writing flattens the items into one MIME set.
 * One shared ClipboardWatch decides whether General must read the clipboard again: the change
 * signal marks it stale, WriteGeneral marks it as ours. Clipboard() must run before the flags are
 * used, since it resets them when it meets a new clipboard.
 */
#include "platform/qt/PasteboardMirror.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <string>
#include <utility>

#include "platform/core/Image.h"
#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {

using Item = PasteboardItem;

constexpr char const* kUriList = "text/uri-list";
// Browsers' drags: the address and its title on two lines, UTF-16.
constexpr char const* kMozUrl = "text/x-moz-url";
constexpr char const* kQtImage = "application/x-qt-image";

// Whether the clipboard holds what this program last put on it, and whether it changed since
// the general pasteboard last read it: menu validation asks often, and reading another
// program's clipboard is a round trip to it.
struct ClipboardWatch {
    // While true, General answers from the program's own items, whatever stale says; a change
    // signal outside WriteGeneral clears it.
    bool ours = false;
    bool stale = true;
    // True just around our own setMimeData, so that the change it signals is not taken for another
    // program's.
    bool writing = false;
    // The clipboard watched: each application has its own, and a new one has not been read.
    QPointer<QClipboard> connected;
};

ClipboardWatch& Watch() {
    static ClipboardWatch watch;
    return watch;
}

QClipboard* Clipboard() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    ClipboardWatch& watch = Watch();
    // The QPointer turns null when its clipboard is destroyed, so a new one is noticed even at the
    // same address, and the signal is connected once for each.
    if (clipboard && watch.connected != clipboard) {
        watch.connected = clipboard;
        watch.ours = false;
        watch.stale = true;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] {
            if (Watch().writing) return;
            Watch().ours = false;
            Watch().stale = true;
        });
    }
    return clipboard;
}

std::string Bytes(QByteArray const& data) {
    // The explicit length keeps zero bytes inside pictures and PDFs, where a C string would stop
    // at the first.
    return std::string(data.constData(), size_t(data.size()));
}

// These types are kept out of the table-driven loops: addresses travel in the URI list, and the
// title is read by MozTitle.
bool IsURIType(std::string const& type) {
    return type == Item::kURLType || type == Item::kFileURLType || type == Item::kURLNameType;
}

// One item per address of the list, in its order; comments and blank lines are passed over.
std::vector<Item> URLItems(QMimeData const& data) {
    std::vector<Item> items;
    if (!data.hasFormat(kUriList)) return items;
    for (QByteArray line : data.data(kUriList).split('\n')) {
        // The list's lines end in CRLF, so splitting at LF leaves a CR that trimming removes.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        QUrl const url = QUrl::fromEncoded(line);
        if (!url.isValid()) continue;
        Item item;
        // The line's bytes are stored as they came, still percent-encoded; the parsed URL serves
        // to check them and to choose the type.
        item.SetString(url.isLocalFile() ? Item::kFileURLType : Item::kURLType, Bytes(line));
        items.push_back(std::move(item));
    }
    return items;
}

// The title a browser gives its address, when it gives one.
std::optional<std::string> MozTitle(QMimeData const& data) {
    if (!data.hasFormat(kMozUrl)) return std::nullopt;
    QByteArray const bytes = data.data(kMozUrl);
    QString const text =
        QString::fromUtf16(reinterpret_cast<char16_t const*>(bytes.constData()), bytes.size() / 2);
    qsizetype const end = text.indexOf('\n');
    if (end < 0) return std::nullopt;
    QString const title = text.mid(end + 1).section('\n', 0, 0).trimmed();
    if (title.isEmpty()) return std::nullopt;
    return title.toStdString();
}

std::string PNGOf(QImage const& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return Bytes(bytes);
}

}  // namespace

std::vector<PasteboardMime> const& PasteboardMirror::Table() {
    // Row order matters both ways: reading prefers a type's earlier rows, and writing, pictures
    // apart, uses its first, so text/rtf goes before application/rtf.
    static std::vector<PasteboardMime> const table{
        {Item::kScrapType, Item::kScrapType}, {Item::kRtfType, "text/rtf"},
        {Item::kRtfType, "application/rtf"},  {Item::kStringType, "text/plain"},
        {Item::kVCardType, "text/vcard"},     {Item::kVCardType, "text/x-vcard"},
        {Item::kImageType, "image/png"},      {Item::kImageType, "image/jpeg"},
        {Item::kImageType, kQtImage},         {Item::kPDFType, "application/pdf"},
        {Item::kFileURLType, kUriList},       {Item::kURLType, kUriList},
        {Item::kURLNameType, kMozUrl},
    };
    return table;
}

QStringList PasteboardMirror::MimeTypes() {
    QStringList mimes;
    for (PasteboardMime const& row : Table())
        if (!mimes.contains(row.mime)) mimes.append(row.mime);
    return mimes;
}

Pasteboard PasteboardMirror::FromMimeData(QMimeData const& data) {
    Item first;
    for (PasteboardMime const& row : Table()) {
        std::string const type = row.type;
        // A type already set is passed over, so application/rtf is a fallback for text/rtf.
        if (IsURIType(type) || first.HasType(type) || !data.hasFormat(row.mime)) continue;
        if (type == Item::kStringType) {
            first.SetString(type, data.text().toStdString());
        } else if (type == Item::kImageType) {
            // Bytes that are no PNG or JPEG: Qt's own decoders may still read them.
            std::string bytes = Bytes(data.data(row.mime));
            if (Image::FromData(bytes).IsEmpty()) {
                QImage const image = qvariant_cast<QImage>(data.imageData());
                bytes = image.isNull() ? std::string() : PNGOf(image);
            }
            // Leaving the type unset when nothing decodes lets the next image row try.
            if (!bytes.empty()) first.SetData(type, std::move(bytes));
        } else {
            first.SetData(type, Bytes(data.data(row.mime)));
        }
    }
    if (!first.HasType(Item::kImageType) && data.hasImage()) {
        std::string png = PNGOf(qvariant_cast<QImage>(data.imageData()));
        if (!png.empty()) first.SetData(Item::kImageType, std::move(png));
    }
    std::vector<Item> items = URLItems(data);
    // Three addresses and a plain text give three items, the text joining the first; with no
    // address, the gathered types form a single item, or none. A browser's title counts only
    // beside an address from the URI list.
    if (!items.empty()) {
        if (std::optional<std::string> title = MozTitle(data))
            items.front().SetString(Item::kURLNameType, *title);
        for (std::string const& type : first.Types())
            items.front().SetData(type, first.DataForType(type));
    } else if (!first.IsEmpty()) {
        items.push_back(std::move(first));
    }
    Pasteboard pasteboard;
    pasteboard.WriteItems(std::move(items));
    return pasteboard;
}

std::unique_ptr<QMimeData> PasteboardMirror::ToMimeData(Pasteboard const& pasteboard) {
    auto data = std::make_unique<QMimeData>();
    std::vector<Item> const& items = pasteboard.Items();
    if (!items.empty()) {
        Item const& first = items.front();
        for (std::string const& type : first.Types()) {
            if (IsURIType(type) || type == Item::kScrapSourceType) continue;
            std::string const bytes = first.DataForType(type);
            if (type == Item::kStringType) {
                data->setText(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
                continue;
            }
            char const* mime = nullptr;
            if (type == Item::kImageType) {
                mime = Image::FromData(bytes).GetFormat() == Image::Format::kJPEG ? "image/jpeg"
                                                                                  : "image/png";
            } else {
                for (PasteboardMime const& row : Table())
                    if (type == row.type) {
                        mime = row.mime;
                        break;
                    }
            }
            // Types of no row stay inside the program under their own names.
            data->setData(mime ? mime : type.c_str(),
                          QByteArray(bytes.data(), qsizetype(bytes.size())));
        }
    }
    QByteArray list;
    // An item holding both kinds of address writes two lines, file first, which FromMimeData reads
    // back as two items.
    for (Item const& item : items)
        for (char const* type : {Item::kFileURLType, Item::kURLType})
            if (item.HasType(type))
                list += QByteArray::fromStdString(item.DataForType(type)) + "\r\n";
    if (!list.isEmpty()) data->setData(kUriList, list);
    return data;
}

Pasteboard& PasteboardMirror::General() {
    AssertMainThread();
    Pasteboard& general = Pasteboard::General();
    QClipboard* clipboard = Clipboard();
    ClipboardWatch& watch = Watch();
    if (!clipboard || watch.ours || !watch.stale) return general;
    // Cleared before the read, so a change signalled while reading marks it stale again rather
    // than being lost.
    watch.stale = false;
    QMimeData const* data = clipboard->mimeData();
    // Cleared even when the clipboard yields no data, so old items do not outlive what they
    // mirrored.
    general.ClearContents();
    if (data) general.WriteItems(FromMimeData(*data).Items());
    return general;
}

void PasteboardMirror::WriteGeneral(std::vector<PasteboardItem> items) {
    AssertMainThread();
    Pasteboard& general = Pasteboard::General();
    // The program's pasteboard is filled first, so it holds the items even without a clipboard;
    // the MIME data is built from it, as the items have been moved away.
    general.ClearContents();
    general.WriteItems(std::move(items));
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return;
    ClipboardWatch& watch = Watch();
    watch.writing = true;
    clipboard->setMimeData(ToMimeData(general).release());  // the clipboard takes it
    watch.writing = false;
    watch.ours = true;
}

}  // namespace plx::platform
