// The pasteboard as the desktop holds it: MIME data read into pasteboard items through the one
// type table, written back, and the general pasteboard kept in step with the clipboard.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/qt/PasteboardMirror.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

using Item = PasteboardItem;

QByteArray Png(int width, int height) {
    return QByteArray::fromStdString(
        Image::EncodePNG(std::string(size_t(4 * width * height), '\x55'), width, height));
}

// What the desktop offers under a MIME type, and the pasteboard type it is read as.
struct ReadCase {
    char const* name;
    char const* mime;
    QByteArray data;
    char const* type;
    std::string expected;
};

class MirrorReadTest : public ::testing::TestWithParam<ReadCase> {
protected:
    void SetUp() override { test::WidgetApplication(); }
};

TEST_P(MirrorReadTest, ReadsTheMimeTypeAsItsPasteboardType) {
    ReadCase const& c = GetParam();
    QMimeData data;
    data.setData(c.mime, c.data);
    Pasteboard pasteboard = PasteboardMirror::FromMimeData(data);
    ASSERT_EQ(pasteboard.Items().size(), 1u);
    EXPECT_EQ(pasteboard.Items()[0].DataForType(c.type), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MirrorReadTest,
    ::testing::Values(
        ReadCase{"PlainText", "text/plain", "caf\xC3\xA9", Item::kStringType, "caf\xC3\xA9"},
        ReadCase{"Rtf", "text/rtf", "{\\rtf1 a}", Item::kRtfType, "{\\rtf1 a}"},
        ReadCase{"ApplicationRtf", "application/rtf", "{\\rtf1 b}", Item::kRtfType, "{\\rtf1 b}"},
        ReadCase{"VCard", "text/vcard", "BEGIN:VCARD", Item::kVCardType, "BEGIN:VCARD"},
        ReadCase{"XVCard", "text/x-vcard", "BEGIN:VCARD", Item::kVCardType, "BEGIN:VCARD"},
        ReadCase{"Png", "image/png", Png(2, 2), Item::kImageType, Png(2, 2).toStdString()},
        ReadCase{"Pdf", "application/pdf", "%PDF-1.4", Item::kPDFType, "%PDF-1.4"},
        ReadCase{"Scrap", Item::kScrapType, "<clip/>", Item::kScrapType, "<clip/>"}),
    [](auto const& info) { return std::string(info.param.name); });

class MirrorTest : public ::testing::Test {
protected:
    void SetUp() override { test::WidgetApplication(); }
};

TEST_F(MirrorTest, AURIListGivesOneItemPerAddressWithFileURLsApart) {
    QMimeData data;
    data.setData("text/uri-list",
                 "# a comment\r\nfile:///tmp/a%20b.txt\r\nhttps://example.com/x\r\n\r\n"
                 "file:///tmp/c.txt\r\n");
    data.setText("a b.txt");
    Pasteboard pasteboard = PasteboardMirror::FromMimeData(data);
    std::vector<Item> const& items = pasteboard.Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].DataForType(Item::kFileURLType), "file:///tmp/a%20b.txt");
    EXPECT_EQ(items[0].DataForType(Item::kStringType), "a b.txt");
    EXPECT_EQ(items[1].DataForType(Item::kURLType), "https://example.com/x");
    EXPECT_FALSE(items[1].HasType(Item::kFileURLType));
    EXPECT_EQ(items[2].DataForType(Item::kFileURLType), "file:///tmp/c.txt");
    EXPECT_FALSE(items[2].HasType(Item::kStringType));
}

TEST_F(MirrorTest, ABrowsersTitleNamesTheFirstAddress) {
    QMimeData data;
    data.setData("text/uri-list", "https://example.com/\r\n");
    QString const moz = "https://example.com/\nAn Example";
    data.setData("text/x-moz-url",
                 QByteArray(reinterpret_cast<char const*>(moz.utf16()), moz.size() * 2));
    Pasteboard pasteboard = PasteboardMirror::FromMimeData(data);
    ASSERT_EQ(pasteboard.Items().size(), 1u);
    EXPECT_EQ(pasteboard.Items()[0].DataForType(Item::kURLNameType), "An Example");
}

TEST_F(MirrorTest, APictureQtReadsButThatIsNoPNGOrJPEGBecomesPNG) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QMimeData data;
    data.setImageData(image);
    Pasteboard pasteboard = PasteboardMirror::FromMimeData(data);
    ASSERT_EQ(pasteboard.Items().size(), 1u);
    Image const read = Image::FromData(pasteboard.Items()[0].DataForType(Item::kImageType));
    EXPECT_EQ(read.GetFormat(), Image::Format::kPNG);
    EXPECT_EQ(read.Width(), 3);
    // Bytes under a picture type that read as no picture are left out.
    QMimeData broken;
    broken.setData("image/png", "not a picture");
    EXPECT_TRUE(PasteboardMirror::FromMimeData(broken).Items().empty());
}

TEST_F(MirrorTest, WritingAndReadingBackKeepsEveryType) {
    Pasteboard pasteboard;
    Item first;
    first.SetString(Item::kScrapType, "<clip/>");
    first.SetString(Item::kStringType, "two notes");
    first.SetString(Item::kRtfType, "{\\rtf1 x}");
    first.SetString(Item::kVCardType, "BEGIN:VCARD");
    first.SetData(Item::kImageType, Png(1, 1).toStdString());
    first.SetString(Item::kFileURLType, "file:///tmp/one");
    Item second;
    second.SetString(Item::kURLType, "https://example.org/");
    pasteboard.WriteItems({first, second});
    std::unique_ptr<QMimeData> data = PasteboardMirror::ToMimeData(pasteboard);
    EXPECT_EQ(data->data("text/uri-list"), "file:///tmp/one\r\nhttps://example.org/\r\n");
    EXPECT_TRUE(data->hasFormat("image/png"));
    Pasteboard back = PasteboardMirror::FromMimeData(*data);
    ASSERT_EQ(back.Items().size(), 2u);
    for (std::string const& type : first.Types())
        EXPECT_EQ(back.Items()[0].DataForType(type), first.DataForType(type)) << type;
    EXPECT_EQ(back.Items()[1].DataForType(Item::kURLType), "https://example.org/");
}

TEST_F(MirrorTest, TheGeneralPasteboardFollowsTheClipboardUnlessItPutItThere) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Item ours;
    ours.SetString(Item::kStringType, "ours");
    ours.SetString("com.morlenby.plenthorn.metadata", "kept inside");
    PasteboardMirror::WriteGeneral({ours});
    EXPECT_EQ(clipboard->text(), "ours");
    // What this program put stays as it put it, types of no row included.
    ASSERT_EQ(PasteboardMirror::General().Items().size(), 1u);
    EXPECT_EQ(PasteboardMirror::General().DataForType("com.morlenby.plenthorn.metadata"),
              "kept inside");
    // Another program's text replaces it.
    clipboard->setText("theirs");
    EXPECT_EQ(PasteboardMirror::General().DataForType(Item::kStringType), "theirs");
    EXPECT_FALSE(PasteboardMirror::General().Items()[0].HasType("com.morlenby.plenthorn.metadata"));
    clipboard->clear();
    EXPECT_TRUE(PasteboardMirror::General().Items().empty());
}

TEST_F(MirrorTest, TheTableOffersEveryMimeTypeOnceForDrops) {
    QStringList const mimes = PasteboardMirror::MimeTypes();
    EXPECT_EQ(mimes.count("text/uri-list"), 1);
    for (char const* mime : {"text/plain", "text/rtf", "text/vcard", "text/x-vcard", "image/png",
                             "application/pdf", Item::kScrapType})
        EXPECT_TRUE(mimes.contains(mime)) << mime;
}

}  // namespace
}  // namespace plx::platform
