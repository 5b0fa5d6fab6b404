#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "action/Agent.h"
#include "attributes/AttributeInfo.h"
#include "drawing/paint/DC.h"
#include "foundation/SFile.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/MapItemPainters.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "mapdraw/NoteBodyLayers.h"
#include "model/Adornment.h"
#include "model/NodeMaker.h"
#include "model/NodeSelection.h"
#include "model/NodeText.h"
#include "platform/core/Image.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

using drawkit::DrawFixture;

// A fixture map painted by the map's policies, compared with pictures checked in under
// tests/fixtures/mapdraw (PLX_UPDATE_PIXELS=1 takes them anew; look at them before committing).
// Top-level titles are the item views' fields, not painted here; titles inside containers are.
class MapPicturesTest : public DrawFixture, public ::testing::WithParamInterface<double> {
protected:
    Node* Placed(std::string const& name, Node* parent, double x, double y, double w, double h) {
        Node* note = Make(name, parent);
        NodeFacade f(note);
        f.SetDouble("Xpos", x);
        f.SetDouble("Ypos", y);
        f.SetDouble("Width", w);
        f.SetDouble("Height", h);
        f.Set("NameFont", "Liberation Sans");
        return note;
    }
    void Look(Node* note, char const* colour, char const* bevel = "raised") {
        Set(note, "Color", colour);
        Set(note, "BorderBevel", bevel);
        Set(note, "Border", "2");
    }

    // A picture in four coloured quarters, as PNG bytes.
    static std::string Quarters() {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(QColor("#2e86c1"));
        QPainter painter(&picture);
        painter.fillRect(0, 0, 20, 15, QColor("#f4d03f"));
        painter.fillRect(20, 15, 20, 15, QColor("#c0392b"));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes.toStdString();
    }

    // A badge picture, a green disc with a dark ring, saved where the user's badges are kept.
    static void WriteBadge(std::string const& name) {
        QImage badge(32, 32, QImage::Format_ARGB32);
        badge.fill(Qt::transparent);
        QPainter painter(&badge);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor("#27ae60"));
        painter.setPen(QPen(QColor("#145a32"), 3));
        painter.drawEllipse(QRectF(2, 2, 28, 28));
        painter.end();
        ASSERT_TRUE(badge.save(
            QString::fromStdString(SFile::UserBadgeFolder().UnixPath() + "/" + name + ".png")));
    }

    Node* BuildMap() {
        Node* shown = Make("map");
        static char const* const kShapes[] = {"rectangle", "oval",     "diamond", "tag",
                                              "right tag", "down tag", "up tag",  "vertical tag",
                                              "bubble",    "hex",      "lozenge", "cloud",
                                              "leaf",      "lotus",    "banner",  "arrow"};
        static char const* const kColours[] = {"#d9534f", "#5bc0de", "#5cb85c", "#f0ad4e"};
        std::vector<Node*> notes;
        for (int i = 0; i < 16; ++i) {
            Node* note = Placed(kShapes[i], shown, (i % 8) * 3.5, (i / 8) * 2.2, 3, 1.6);
            Set(note, "Shape", kShapes[i]);
            Look(note, kColours[i % 4], i % 2 ? "plain" : "raised");
            // Tags both ways.
            if (i == 4) Set(note, "Direction", "true");
            notes.push_back(note);
        }
        Node* tagSet = Placed("tag set", shown, 28, 0, 3, 1.6);
        Set(tagSet, "Shape", "tag");
        Set(tagSet, "Direction", "true");
        Look(tagSet, "#777777");

        // A container and an agent with scrolled interiors at scale 2.
        for (int k = 0; k < 2; ++k) {
            Node* box = k == 0 ? Placed("box", shown, 0, 5, 10, 6)
                               : Agent::Create("agent", shown, shown->YoungestSon(), 0, 0, false);
            if (k == 1) {
                NodeFacade f(box);
                f.SetDouble("Xpos", 12);
                f.SetDouble("Ypos", 5);
                f.SetDouble("Width", 10);
                f.SetDouble("Height", 6);
            }
            Set(box, "InteriorScale", "2");
            Set(box, "MapScrollX", "1");
            Set(box, "MapScrollY", "0.5");
            Set(box, "TitleHeight", "1");
            Set(box, "Subtitle", "with a subtitle");
            Set(box, "Shadow", "true");
            Look(box, "#337ab7", "plain");
            Set(box, "MapBackgroundColor", "#eeeeee");
            Node* inner = Placed("inner box", box, -4, -1, 3, 2);
            Placed("grandchild", inner, 0, 0, 1, 1);
            Look(inner, "#5cb85c", "plain");
            Set(inner, "Subtitle", "sub");
            Node* board = Adornment::Create(box, nullptr, 0, 0, false);
            NodeFacade b(board);
            b.SetDouble("Xpos", 0);
            b.SetDouble("Ypos", -2);
            b.SetDouble("Width", 4);
            b.SetDouble("Height", 3);
            Set(board, "Color", "#f0ad4e");
            NodeMaker(doc.get()).MakeAlias(box, box, nullptr);
            Set(box, "Badge", "B");
        }

        // A picture adornment with a labelled grid, and a selected note with its controls.
        Node* board = Adornment::Create(shown, nullptr, 0, 0, false);
        NodeFacade b(board);
        b.SetDouble("Xpos", 24);
        b.SetDouble("Ypos", 5);
        b.SetDouble("Width", 6);
        b.SetDouble("Height", 4);
        Set(board, "Color", "#9b59b6");
        Set(board, "GridRows", "2");
        Set(board, "GridColumns", "3");
        Set(board, "GridLabels", "one;two;three;four");
        Set(board, "GridLabelFont", "Liberation Sans");
        NodeText(board).SetPicture(platform::Image::FromData(Quarters()));
        // A text badge on a light note, and an image badge from the user's badge folder.
        Set(notes[2], "Badge", "OK");
        WriteBadge("dot");
        Set(notes[1], "Badge", "dot");
        Node* selected = Placed("selected", shown, 24, 10, 4, 1.5);
        Look(selected, "#d9534f");
        NodeText(selected).SetText("text of the selected note, long enough for a body");
        Set(selected, "MapBodyTextSize", "10");
        Set(selected, "Height", "2.5");
        NodeSelection(selected).Select();
        return shown;
    }
};

TEST_P(MapPicturesTest, TheFixtureMapLooksAsItShould) {
    double const scale = GetParam();
    policy.SetPainting(MapItemPainting());
    Node* shown = BuildMap();
    host->scale = scale;
    host->parent = shown;
    MapLayoutPolicy layout;
    layout.Prepare(host.get(), host.get(), shown);
    layout.Layout(host.get(), host.get(), shown);
    int const width = int(31 * scale + 40), height = int(14 * scale + 40);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        std::unique_ptr<DC> dc = DC::For(&image);
        dc->Translate(SPoint(20, 20));
        PaintMap(dc.get());
    }
    test::ExpectLooksLike(image,
                          test::FixturePicture("mapdraw", "map_at_" + std::to_string(int(scale))));
}

TEST_P(MapPicturesTest, KeptNoteBodiesDrawWhatPaintingThemDirectlyDraws) {
    double const scale = GetParam();
    Node* shown = BuildMap();
    host->scale = scale;
    host->parent = shown;
    MapLayoutPolicy layout;
    layout.Prepare(host.get(), host.get(), shown);
    layout.Layout(host.get(), host.get(), shown);
    int const width = int(31 * scale + 40), height = int(14 * scale + 40);
    // On whole pixels and between them: a body's place within its pixel is part of its look.
    for (SPoint const origin : {SPoint(20, 20), SPoint(20.3, 19.6)}) {
        auto painted = [&] {
            QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            std::unique_ptr<DC> dc = DC::For(&image);
            dc->Translate(origin);
            PaintMap(dc.get());
            dc.reset();
            return image;
        };
        NoteBodyLayers& layers = NoteBodyLayers::Shared();
        layers.Clear();
        layers.SetKeeping(false);
        QImage const direct = painted();
        layers.SetKeeping(true);
        QImage const made = painted();
        int const madeLayers = layers.Made();
        QImage const again = painted();
        EXPECT_GT(madeLayers, 4);
        EXPECT_EQ(layers.Made(), madeLayers);  // the second pass makes none
        EXPECT_GE(layers.Reused(), madeLayers);
        EXPECT_EQ(again, made);
        // Blending one layer instead of each of its paintings rounds a few edge pixels
        // differently (and a needle's tip may end a pixel sooner): well within the pictures'
        // tolerance.
        EXPECT_LE(test::DifferingPixels(direct, made), test::kDifferentShare / 10 * width * height)
            << "origin " << origin.x << ", " << origin.y;
    }
}

// What a note is drawn from is read once and kept with its record while the document stays as
// it was: a change to the note, to a declaration's default or to its prototype draws it as it is
// now.
TEST_P(MapPicturesTest, AKeptBodyShowsTheNoteAsItIsNow) {
    double const scale = GetParam();
    policy.SetPainting(MapItemPainting());
    Node* shown = BuildMap();
    Node* coloured = Placed("coloured", shown, 0, 12, 3, 1.6);
    Look(coloured, "#d9534f");
    // Its colour is the declaration's default until it takes its prototype's.
    Node* plain = Placed("plain", shown, 4, 12, 3, 1.6);
    Node* prototype = Placed("prototype", shown, 8, 12, 3, 1.6);
    Look(prototype, "#5bc0de");
    host->scale = scale;
    host->parent = shown;
    MapLayoutPolicy layout;
    layout.Prepare(host.get(), host.get(), shown);
    layout.Layout(host.get(), host.get(), shown);
    int const width = int(31 * scale + 40), height = int(16 * scale + 40);
    NoteBodyLayers& layers = NoteBodyLayers::Shared();
    auto painted = [&](bool keeping) {
        layers.SetKeeping(keeping);
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        std::unique_ptr<DC> dc = DC::For(&image);
        dc->Translate(SPoint(20, 20));
        PaintMap(dc.get());
        dc.reset();
        layers.SetKeeping(true);
        return image;
    };
    struct Step {
        char const* name;
        std::function<void()> change;
    };
    Step const steps[] = {
        {"a note's colour", [&] { Set(coloured, "Color", "#5cb85c"); }},
        {"a note's shape", [&] { Set(coloured, "Shape", "oval"); }},
        {"a declaration's default",
         [&] { AttributeInfo(doc.get()).SetDefault("Color", "#8e44ad"); }},
        {"a prototype given", [&] { Set(plain, "Prototype", "prototype"); }},
        {"the prototype's colour", [&] { Set(prototype, "Color", "#f0ad4e"); }},
        {"a badge given", [&] { Set(coloured, "Badge", "OK"); }},
        {"a note made clear", [&] { Set(plain, "Color", "transparent"); }},
    };
    layers.Clear();
    QImage before = painted(true);
    for (Step const& step : steps) {
        step.change();
        QImage const kept = painted(true);
        EXPECT_NE(kept, before) << step.name;
        EXPECT_LE(test::DifferingPixels(painted(false), kept),
                  test::kDifferentShare / 10 * width * height)
            << step.name;
        before = kept;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, MapPicturesTest, ::testing::Values(32.0, 64.0));

}  // namespace
}  // namespace plx
