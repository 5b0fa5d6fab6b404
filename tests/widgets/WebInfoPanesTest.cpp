// The url and map Get Info panes on a fake host, against servers on loopback: the map request
// and its parts, no request without the user's service and key, previews read as styled text
// with nothing run or loaded, files read only when regular, late answers dropped, resizes made
// into one request, and an answer arriving after its pane is gone.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QUrl>

#include <chrono>
#include <memory>
#include <string>

#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/FakeInfoHost.h"
#include "support/LoopbackHttp.h"
#include "support/TempFolder.h"
#include "support/WidgetApplication.h"
#include "widgets/PlxMapInfoController.h"
#include "widgets/PlxURLInfoController.h"

namespace plx {
namespace {

using test::LoopbackHttp;

std::string Png(QColor color) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Runs the main queue until every pane's fetch has answered and its answer was handled.
void LetFetchesAnswer() {
    platform::MainQueue::Get().RunUntil([] { return InfoPaneFetch::InFlight() == 0; },
                                        std::chrono::seconds(20));
    platform::MainQueue::Get().RunUntilIdle();
}

class WebInfoPanesTest : public test::InfoPaneFixture {
protected:
    void TearDown() override {
        LetFetchesAnswer();
        InfoPaneFixture::TearDown();
    }
    // The request's target on the server: what follows the server's address.
    static std::string Target(std::string const& url, LoopbackHttp const& server) {
        std::string const origin = server.Url("");
        return url.rfind(origin, 0) == 0 ? url.substr(origin.size()) : url;
    }
};

// ---- map ---------------------------------------------------------------------------------------

struct EscapeRow {
    char const* label;
    char const* value;
    char const* escaped;
};

class AddressEscape : public ::testing::TestWithParam<EscapeRow> {};

// Departure: the address is escaped as a query component, so "&", "#", "+" and "=" cannot end
// it or start another parameter.
TEST_P(AddressEscape, IsAQueryComponent) {
    EXPECT_EQ(PlxMapInfoController::EscapeQueryValue(GetParam().value), GetParam().escaped);
}

EscapeRow const kEscapeRows[] = {
    {"space", "10 Downing St", "10%20Downing%20St"},
    {"ampersand", "A&B", "A%26B"},
    {"hash", "Flat #3", "Flat%20%233"},
    {"plus_and_equals", "1+1=2", "1%2B1%3D2"},
    {"unreserved_kept", "a-b.c_d~e", "a-b.c_d~e"},
    {"utf8_bytes", "caf\xC3\xA9", "caf%C3%A9"},
    {"slash_question_percent", "/?%", "%2F%3F%25"},
    {"empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, AddressEscape, ::testing::ValuesIn(kEscapeRows), test::CaseName());

TEST_F(WebInfoPanesTest, TheMapRequestNamesAddressZoomSizeKeyAndMarkers) {
    note->Set("Address", "1 Main St & Co");
    MapImageService const service{"http://maps.test/staticmap", "k+y"};
    PlxMapInfoController pane(&host, nullptr, [service] { return service; });
    pane.ImageView().resize(300, 150);
    Node* paris = Make("paris", note);
    paris->Set("Latitude", "48.8566");
    paris->Set("Longitude", "2.3522");
    Make("nowhere", note);
    Node* london = Make("london", note);
    london->Set("Latitude", "51.5");
    london->Set("Longitude", "-0.12");
    // Departure: the service's address is the user's setting and its key is a named parameter,
    // because no key is built in and a bare value names nothing a service reads.
    EXPECT_EQ(pane.GetURL(),
              "http://maps.test/staticmap?center=1%20Main%20St%20%26%20Co&sensor=false&zoom=12"
              "&size=300x150&key=k%2By&markers=color:blue%7c0.0000000,0.0000000"
              "&markers=color:red%7c48.8566000,2.352200%7c51.5000000,-0.120000");
    EXPECT_EQ(pane.BuildMarkers(),
              "markers=color:red%7c48.8566000,2.352200%7c51.5000000,-0.120000");
    pane.ScaleControl().setValue(3);
    EXPECT_EQ(pane.ScaleString(), "zoom=3");
    pane.ImageView().resize(0, 0);
    EXPECT_EQ(pane.SizeString(), "size=128x64");
    // An address that already carries a query gets the parameters after it.
    PlxMapInfoController queried(&host, nullptr, [] {
        return MapImageService{"https://maps.test/api?v=2", "key"};
    });
    EXPECT_EQ(queried.GetURL().rfind("https://maps.test/api?v=2&center=1%20Main", 0), 0u);
}

struct ActiveRow {
    char const* label;
    char const* address;
    char const* latitude;
    char const* longitude;
    bool active;
};

class MapPaneActive : public WebInfoPanesTest, public ::testing::WithParamInterface<ActiveRow> {};

TEST_P(MapPaneActive, FollowsAddressThenCoordinates) {
    ActiveRow const& row = GetParam();
    note->Set("Address", row.address);
    note->Set("Latitude", row.latitude);
    note->Set("Longitude", row.longitude);
    PlxMapInfoController pane(&host, nullptr, [] { return MapImageService(); });
    EXPECT_EQ(pane.IsActive(), row.active);
}

ActiveRow const kActiveRows[] = {
    {"nothing", "", "0", "0", false},
    {"address", "Rome", "0", "0", true},
    {"latitude_only", "", "41.9", "0", true},
    {"longitude_only", "", "0", "12.5", true},
};

INSTANTIATE_TEST_SUITE_P(Rows, MapPaneActive, ::testing::ValuesIn(kActiveRows), test::CaseName());

// Departure: no service or key is built in; without the user's own nothing is asked.
TEST_F(WebInfoPanesTest, WithoutAServiceOrAKeyNothingIsAskedAndThePaneSaysSo) {
    LoopbackHttp server({{"/map", LoopbackHttp::Ok("image/png", Png(Qt::red))}});
    note->Set("Address", "Rome");
    PlxMapInfoController noService(&host, nullptr, [] { return MapImageService(); });
    noService.Update();
    PlxMapInfoController noKey(&host, nullptr, [&server] {
        return MapImageService{server.Url("/map"), ""};
    });
    noKey.Update();
    LetFetchesAnswer();
    for (PlxMapInfoController* pane : {&noService, &noKey}) {
        EXPECT_EQ(pane->Requests(), 0);
        EXPECT_EQ(pane->GetURL(), "");
        EXPECT_FALSE(pane->ShowsMap());
        EXPECT_NE(pane->Notice(), "");
    }
    EXPECT_NE(noKey.Notice().find("key"), std::string::npos);
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(WebInfoPanesTest, WithAKeyTheMapIsFetchedOffTheMainThreadAndShown) {
    LoopbackHttp server({{"/map", LoopbackHttp::Ok("image/png", Png(Qt::red))}});
    note->Set("Address", "Via del Corso 1, Roma");
    PlxMapInfoController pane(&host, nullptr, [&server] {
        return MapImageService{server.Url("/map"), "s3cret"};
    });
    pane.Update();
    EXPECT_TRUE(pane.ShowsMap());
    EXPECT_FALSE(pane.HasImage());  // nothing waits for the answer
    LetFetchesAnswer();
    EXPECT_TRUE(pane.HasImage());
    EXPECT_EQ(pane.Notice(), "");
    ASSERT_EQ(server.Targets().size(), 1u);
    EXPECT_EQ(server.Targets()[0], Target(pane.LastRequest(), server));
    EXPECT_NE(server.Targets()[0].find("center=Via%20del%20Corso%201%2C%20Roma&"),
              std::string::npos);
    EXPECT_NE(server.Targets()[0].find("&key=s3cret&"), std::string::npos);
}

// Departure: the pane says why no map came (no web view shows the service's answer), and a
// cleared address hides the map at once, without a fade.
TEST_F(WebInfoPanesTest, AFailedMapSaysWhyAndAClearedAddressHidesTheMap) {
    LoopbackHttp server({{"/map", LoopbackHttp::Ok("text/html", "<p>no</p>")}});
    note->Set("Address", "Rome");
    PlxMapInfoController pane(&host, nullptr, [&server] {
        return MapImageService{server.Url("/map"), "k"};
    });
    pane.Update();
    LetFetchesAnswer();
    EXPECT_FALSE(pane.HasImage());
    EXPECT_NE(pane.Notice(), "");
    pane.AddressField().setText("");
    pane.ChangeAddress();
    EXPECT_EQ(NodeFacade(note).GetString("Address"), "");
    EXPECT_FALSE(pane.ShowsMap());
    EXPECT_FALSE(undo.CanUndo());
    pane.AddressField().setText("Milan");
    pane.ChangeAddress();
    EXPECT_EQ(NodeFacade(note).GetString("Address"), "Milan");
    EXPECT_TRUE(pane.ShowsMap());
}

// Departure: an answer that comes after the pane asked for another note's map is dropped, so a
// slow answer never shows over the note now shown.
TEST_F(WebInfoPanesTest, AnAnswerForAnotherNoteIsDropped) {
    Node* other = Make("other");
    note->Set("Address", "Rome");
    other->Set("Address", "Oslo");
    std::string const address = "/map";
    PlxMapInfoController probe(&host, nullptr, [&] { return MapImageService{address, "k"}; });
    std::string const romeTarget = probe.GetURL();
    host.note = other;
    std::string const osloTarget = probe.GetURL();
    host.note = note;
    // The server answers one request at a time, so Rome's slow answer arrives first.
    LoopbackHttp server(
        {{romeTarget,
          {LoopbackHttp::Ok("image/png", Png(Qt::red)).bytes, std::chrono::milliseconds(300)}},
         {osloTarget, LoopbackHttp::Ok("image/png", Png(Qt::blue))}});
    PlxMapInfoController pane(&host, nullptr, [&server] {
        return MapImageService{server.Url("/map"), "k"};
    });
    pane.ImageView().resize(probe.ImageView().size());
    pane.Update();
    host.note = other;
    pane.Update();
    LetFetchesAnswer();
    ASSERT_EQ(server.Targets().size(), 2u);
    ASSERT_TRUE(pane.HasImage());
    EXPECT_EQ(pane.ImageView().pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
}

// Departure: resizes make one request at the size they end on, not one each.
TEST_F(WebInfoPanesTest, ABurstOfResizesMakesOneRequest) {
    LoopbackHttp server({{"/map", LoopbackHttp::Ok("image/png", Png(Qt::red))}});
    note->Set("Address", "Rome");
    PlxMapInfoController pane(&host, nullptr, [&server] {
        return MapImageService{server.Url("/map"), "k"};
    });
    for (int width : {200, 210, 220, 230}) {
        pane.ImageView().resize(width, 100);
        pane.Resized();
    }
    EXPECT_EQ(pane.Requests(), 0);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(pane.Requests(), 1);
    EXPECT_NE(pane.LastRequest().find("size=230x100"), std::string::npos);
    pane.ScaleControl().setValue(5);
    EXPECT_EQ(pane.Requests(), 2);
    EXPECT_NE(pane.LastRequest().find("zoom=5"), std::string::npos);
}

TEST_F(WebInfoPanesTest, AFetchAnsweringAfterItsPaneWentChangesNothing) {
    LoopbackHttp server(
        {{"/map",
          {LoopbackHttp::Ok("image/png", Png(Qt::red)).bytes, std::chrono::milliseconds(200)}},
         {"/page",
          {LoopbackHttp::Ok("text/html", "<p>late</p>").bytes, std::chrono::milliseconds(200)}}});
    note->Set("Address", "Rome");
    note->Set("URL", server.Url("/page"));
    auto map = std::make_unique<PlxMapInfoController>(&host, nullptr, [&server] {
        return MapImageService{server.Url("/map"), "k"};
    });
    auto url = std::make_unique<PlxURLInfoController>(&host);
    map->Update();
    url->Update();
    map->Resized();  // its update is still waiting on the main queue
    map->WillBeRemoved();
    url->WillBeRemoved();
    map.reset();
    url.reset();
    LetFetchesAnswer();
    EXPECT_GE(server.Targets().size(), 1u);
}

// ---- url ---------------------------------------------------------------------------------------

struct SchemeRow {
    char const* label;
    char const* url;
    bool active;
};

class URLPaneActive : public WebInfoPanesTest, public ::testing::WithParamInterface<SchemeRow> {};

TEST_P(URLPaneActive, OnlyWebPagesAndFilesArePreviewed) {
    note->Set("URL", GetParam().url);
    PlxURLInfoController pane(&host);
    EXPECT_EQ(pane.IsActive(), GetParam().active);
    EXPECT_EQ(PlxURLInfoController::CanPreview(PlxURLInfoController::SchemeOf(GetParam().url)),
              GetParam().active);
}

SchemeRow const kSchemeRows[] = {
    {"http", "http://example.com/", true},     {"https", "https://example.com/a?b=c", true},
    {"file", "file:///tmp/a.txt", true},       {"ftp", "ftp://example.com/", false},
    {"mailto", "mailto:a@example.com", false}, {"capitals", "HTTPS://example.com/", false},
    {"no_scheme", "example.com/page", false},  {"empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(Rows, URLPaneActive, ::testing::ValuesIn(kSchemeRows), test::CaseName());

// Departure: the preview is the page read as styled text, not a web view: no script runs and
// nothing the page refers to is asked for.
TEST_F(WebInfoPanesTest, APageIsShownAsStyledTextWithNothingRunOrLoaded) {
    std::string const page =
        "<html><head><script src='/code.js'></script><link rel=stylesheet href='/s.css'></head>"
        "<body><h1>Heading</h1><p>Hello <b>there</b><script>document.write('ran')</script>"
        "<img src='/picture.png'></p><iframe src='/frame'></iframe></body></html>";
    LoopbackHttp server({{"/page", LoopbackHttp::Ok("text/html; charset=utf-8", page)}});
    note->Set("URL", server.Url("/page"));
    PlxURLInfoController pane(&host);
    pane.Update();
    EXPECT_EQ(pane.URLField().text().toStdString(), server.Url("/page"));
    LetFetchesAnswer();
    EXPECT_NE(pane.PreviewText().find("Heading"), std::string::npos);
    EXPECT_NE(pane.PreviewText().find("Hello there"), std::string::npos);
    EXPECT_EQ(pane.PreviewText().find("ran"), std::string::npos);
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/page"});
}

// Departure: a late answer for a URL no longer shown is dropped, and an update that finds the URL
// already previewed asks nothing again.
TEST_F(WebInfoPanesTest, AnAnswerForAnotherURLIsDroppedAndAnUnpreviewableOneLeavesThePreview) {
    LoopbackHttp server(
        {{"/slow",
          {LoopbackHttp::Ok("text/plain", "slow page").bytes, std::chrono::milliseconds(300)}},
         {"/fast", LoopbackHttp::Ok("text/plain", "fast page")}});
    note->Set("URL", server.Url("/slow"));
    PlxURLInfoController pane(&host);
    pane.Update();
    pane.URLField().setText(QString::fromStdString(server.Url("/fast")));
    pane.SetURL();
    EXPECT_EQ(NodeFacade(note).GetString("URL"), server.Url("/fast"));
    EXPECT_FALSE(undo.CanUndo());
    LetFetchesAnswer();
    EXPECT_EQ(server.Targets().size(), 2u);
    EXPECT_EQ(pane.PreviewText(), "fast page");
    pane.Update();
    EXPECT_EQ(pane.Requests(), 2);
    note->Set("URL", "mailto:a@example.com");
    pane.Update();
    EXPECT_EQ(pane.URLField().text().toStdString(), "mailto:a@example.com");
    EXPECT_EQ(pane.PreviewText(), "fast page");
    EXPECT_EQ(pane.Requests(), 2);
}

TEST_F(WebInfoPanesTest, ARegularFileIsReadAndShownNeverRun) {
    test::TempFolder folder("plx-url-pane");
    std::string const path =
        folder.Make("page one.html", "<p>From <i>disk</i></p><script>x()</script>");
    note->Set("URL", QUrl::fromLocalFile(QString::fromStdString(path))
                         .toString(QUrl::FullyEncoded)
                         .toStdString());
    PlxURLInfoController pane(&host);
    pane.Update();
    LetFetchesAnswer();
    EXPECT_EQ(pane.PreviewText(), "From disk");
}

struct FileRow {
    char const* label;
    char const* url;
};

// Departure: a file URL is read only when it names a regular file on this computer; devices,
// folders and other hosts are refused.
class URLPaneRefusedFile : public ::testing::TestWithParam<FileRow> {};

TEST_P(URLPaneRefusedFile, IsNotRead) {
    FetchOutcome const outcome = PlxURLInfoController::Read(GetParam().url);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.body, "");
    EXPECT_NE(outcome.error, "");
}

FileRow const kRefusedFiles[] = {
    {"device", "file:///dev/zero"},
    {"folder", "file:///tmp/"},
    {"missing", "file:///no/such/file.txt"},
    {"other_host", "file://example.com/etc/hostname"},
    {"other_scheme", "ftp://example.com/a.txt"},
};

INSTANTIATE_TEST_SUITE_P(Rows, URLPaneRefusedFile, ::testing::ValuesIn(kRefusedFiles),
                         test::CaseName());

}  // namespace
}  // namespace plx
