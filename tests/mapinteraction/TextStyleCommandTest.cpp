// The text style, cleanup and row commands: Change Font scales the view's text-size percentage
// by the size picked over the size drawn (and leaves it alone for a note drawn at no size), the
// standard size and font resets differ in what they keep, Expand only opens and Collapse only
// closes (departure: both toggled, so Collapse opened a closed row), and the row commands and
// cleanups are offered only where they act.

#include <gtest/gtest.h>

#include <QObject>

#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/FontConverter.h"
#include "mapinteraction/PlxMapViewControllerTextActions.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using commandkit::SizedDrawingPolicy;

// The font panel: the user picked 18 points of a bold face.
class PickedFont : public QObject, public FontConverter {
public:
    QFont ConvertFont(QFont const& font) const override {
        QFont picked(font);
        picked.setFamily("DejaVu Serif");
        picked.setPointSizeF(18);
        picked.setBold(true);
        return picked;
    }
    int TraitsOfFont(QFont const& font) const override {
        return font.bold() ? FontConverter::kBoldTrait : 0;
    }
};

class TextStyleTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
        note = Note("note", 1, 1, 4, 2);
    }
    void ChangeFont() {
        ours->Dispatch("changeFont:", &panel);
        undo.CloseGroup();
    }
    Node* note = nullptr;
    PickedFont panel;
};

struct FontCase {
    char const* name;
    bool outline;
    double drawnAt;  // 0: the policy draws the note at no size
    char const* changed;
    double after;
};

class ChangeFontEachView : public TextStyleTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(ChangeFontEachView, ScalesTheViewsTextSize) {
    FontCase const& c = GetParam();
    SizedDrawingPolicy::points = c.drawnAt;
    // Switching remakes the policies, at the size drawn.
    map->BeOutline();
    if (!c.outline) map->BeMap();
    Record(note, true);
    NodeFacade facade(note);
    facade.SetDouble("MapTextSize", 100);
    facade.SetDouble("OutlineTextSize", 100);
    char const* untouched = c.outline ? "MapTextSize" : "OutlineTextSize";
    SelectInOrder({note});
    ASSERT_TRUE(Enabled("changeFont:"));
    ChangeFont();
    EXPECT_DOUBLE_EQ(Get(note, c.changed), c.after);
    EXPECT_DOUBLE_EQ(Get(note, untouched), 100);
    EXPECT_EQ(facade.GetString("NameFont"), "DejaVu Serif");
    EXPECT_TRUE(facade.GetBoolean("NameBold"));
    EXPECT_EQ(undo.UndoActionName(), "Change Font");
    undo.Undo();
    EXPECT_DOUBLE_EQ(Get(note, c.changed), 100);
    EXPECT_FALSE(facade.GetBoolean("NameBold"));
}

INSTANTIATE_TEST_SUITE_P(Views, ChangeFontEachView,
                         ::testing::Values(FontCase{"Map", false, 12, "MapTextSize", 150},
                                           FontCase{"Outline", true, 12, "OutlineTextSize", 150},
                                           FontCase{"Smaller", false, 24, "MapTextSize", 75},
                                           // Departure: a note drawn at no size keeps its
                                           // percentage rather than take an infinite one.
                                           FontCase{"DrawnAtNoSize", false, 0, "MapTextSize", 100}),
                         [](auto const& info) { return std::string(info.param.name); });

// A font sized in pixels has no point size to scale by.
class PixelFont : public PickedFont {
public:
    QFont ConvertFont(QFont const& font) const override {
        QFont picked = PickedFont::ConvertFont(font);
        picked.setPixelSize(20);
        return picked;
    }
};

TEST_F(TextStyleTest, AFontWithoutAPointSizeKeepsThePercentage) {
    Record(note, true);
    NodeFacade(note).SetDouble("MapTextSize", 100);
    SelectInOrder({note});
    PixelFont pixels;
    ours->Dispatch("changeFont:", &pixels);
    EXPECT_DOUBLE_EQ(Get(note, "MapTextSize"), 100);
    EXPECT_EQ(NodeFacade(note).GetString("NameFont"), "DejaVu Serif");
}

TEST_F(TextStyleTest, ChangeFontNeedsTheFontPanelAndASelection) {
    EXPECT_FALSE(Enabled("changeFont:"));
    SelectInOrder({note});
    EXPECT_TRUE(Enabled("changeFont:"));
    QObject stranger;
    ours->Dispatch("changeFont:", &stranger);
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_NE(NodeFacade(note).GetString("NameFont"), "DejaVu Serif");
}

class StandardTextTest : public TextStyleTest {
protected:
    // A large bold coloured centred run, then a run without a font.
    void SetUp() override {
        TextStyleTest::SetUp();
        platform::TextAttributes styled;
        styled.fontName = "Times";
        styled.fontSize = 24;
        styled.bold = true;
        styled.SetForeground(platform::TextColor::FromRgb8(200, 0, 0));
        styled.paragraph.alignment = platform::TextAlignment::Center;
        platform::AttributedString text("Big", styled);
        text.Append(" plain", platform::TextAttributes{});
        NodeText(note).SetRTFD(&text);
        SelectInOrder({note});
    }
    platform::AttributedString Text() const { return NodeText(note).CreateAttributedString(); }
};

TEST_F(StandardTextTest, StandardSizeKeepsFaceColourAndParagraph) {
    double const standard = double(NodeText(note).TextFontSize());
    Run("standardSize:");
    platform::TextAttributes const first = Text().AttributesAt(0);
    EXPECT_DOUBLE_EQ(first.fontSize, standard);
    EXPECT_EQ(first.fontName, "Times");
    EXPECT_TRUE(first.bold);
    EXPECT_TRUE(first.hasForeground);
    EXPECT_EQ(first.paragraph.alignment, platform::TextAlignment::Center);
    EXPECT_DOUBLE_EQ(Text().AttributesAt(5).fontSize, 0);  // a run without a font stays so
    EXPECT_EQ(undo.UndoActionName(), "Standard Size Text");
    undo.Undo();
    EXPECT_DOUBLE_EQ(Text().AttributesAt(0).fontSize, 24);
}

TEST_F(StandardTextTest, StandardFontTakesTheTextFontAndDropsColourAndParagraph) {
    NodeText const text(note);
    Run("standardFont:");
    platform::TextAttributes const first = Text().AttributesAt(0);
    EXPECT_EQ(first.fontName, text.TextFont());
    EXPECT_DOUBLE_EQ(first.fontSize, double(text.TextFontSize()));
    EXPECT_FALSE(first.hasForeground);
    EXPECT_EQ(first.paragraph.alignment, platform::TextAlignment::Natural);
    EXPECT_TRUE(Text().AttributesAt(5).fontName.empty());
    EXPECT_EQ(undo.UndoActionName(), "Standard Font Text");
    undo.Undo();
    EXPECT_EQ(Text().AttributesAt(0).fontName, "Times");
    EXPECT_TRUE(Text().AttributesAt(0).hasForeground);
}

TEST_F(StandardTextTest, TheResetsWantExactlyOneNote) {
    EXPECT_TRUE(Enabled("standardSize:"));
    EXPECT_TRUE(Enabled("standardFont:"));
    SelectInOrder({note, child});
    EXPECT_FALSE(Enabled("standardSize:"));
    EXPECT_FALSE(Enabled("standardFont:"));
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("standardFont:"));
}

class RowTest : public TextStyleTest {
protected:
    void SetUp() override {
        TextStyleTest::SetUp();
        map->BeOutline();
        closed = Note("closed", 0, 0, 1, 1);
        inside = Make("inside closed", closed);
        open = Note("open", 0, 0, 1, 1);
        Make("inside open", open);
        leaf = Note("leaf", 0, 0, 1, 1);
        Record(closed, true)->SetExpanded(false);
        Record(open, true)->SetExpanded(true);
        Record(leaf, true);
    }
    bool Expanded(Node* row) { return map->InfoFor(row)->Expanded(); }
    Node *closed = nullptr, *open = nullptr, *leaf = nullptr, *inside = nullptr;
};

// Departure: both commands toggled; a row already as asked stays out of the change and its undo.
TEST_F(RowTest, ExpandOnlyOpensAndCollapseOnlyCloses) {
    SelectInOrder({closed, open});
    Run("expand:");
    EXPECT_TRUE(Expanded(closed));
    EXPECT_TRUE(Expanded(open));
    undo.Undo();
    EXPECT_FALSE(Expanded(closed));
    EXPECT_TRUE(Expanded(open));
    Run("collapse:");
    EXPECT_FALSE(Expanded(closed));
    EXPECT_FALSE(Expanded(open));
    EXPECT_EQ(undo.UndoActionName(), "Collapse");
    undo.Undo();
    EXPECT_FALSE(Expanded(closed));
    EXPECT_TRUE(Expanded(open));
    // Nothing to change: no undo step.
    std::size_t const steps = undo.UndoCount();
    SelectInOrder({open});
    Run("expand:");
    EXPECT_EQ(undo.UndoCount(), steps);
}

// Departure: Expand acts only where the view has rows. On the map a container's record is never
// opened: a new child of it (which asks to expand its father) files no Expand step there.
TEST_F(RowTest, ExpandDoesNothingOnTheMap) {
    map->BeMap();
    Record(closed, true)->SetExpanded(false);
    SelectInOrder({closed});
    std::size_t const steps = undo.UndoCount();
    Run("expand:");
    EXPECT_FALSE(Expanded(closed));
    EXPECT_EQ(undo.UndoCount(), steps);
}

TEST_F(RowTest, ExpandIsOfferedForAClosedRowWithChildrenInAnOutline) {
    SelectInOrder({closed});
    EXPECT_TRUE(Enabled("expand:"));
    EXPECT_TRUE(Enabled("collapse:"));
    SelectInOrder({open});
    EXPECT_FALSE(Enabled("expand:"));
    SelectInOrder({leaf});
    EXPECT_FALSE(Enabled("expand:"));
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("collapse:"));
    EXPECT_FALSE(Enabled("expandAll:"));
    SelectInOrder({closed});
    map->BeMap();
    EXPECT_FALSE(Enabled("expand:"));
    EXPECT_FALSE(Enabled("collapse:"));
    EXPECT_FALSE(Enabled("collapseAll:"));
}

// Selected rows that the collapse hides leave the selection.
TEST_F(RowTest, ExpandAllAndCollapseAllFileNoUndo) {
    SelectInOrder({closed, inside});
    ASSERT_TRUE(Enabled("expandAll:"));
    Run("expandAll:");
    Run("collapseAll:");
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector{closed});
}

TEST_F(TextStyleTest, CleanupsActOnTheMapOnlyWithOneUndo) {
    Note("second", 9, 9, 1, 1);
    EXPECT_TRUE(Enabled("cleanupToRow:"));
    Run("cleanupToRow:");
    EXPECT_EQ(undo.UndoActionName(), "Cleanup");
    map->BeOutline();
    for (char const* action : {"cleanup:", "cleanupToRow:", "cleanupToColumn:", "cleanupToBox:"})
        EXPECT_FALSE(Enabled(action)) << action;
}

TEST_F(TextStyleTest, HoistShowsTheSelectedNote) {
    EXPECT_FALSE(Enabled("hoist:"));
    SelectInOrder({child});
    ASSERT_TRUE(Enabled("hoist:"));
    Run("hoist:");
    EXPECT_EQ(map->Parent(), child);
}

TEST_F(TextStyleTest, StrikeThroughClearsMixedNamesThenStrikesAllAndUndoesEach) {
    NodeFacade(child).SetBoolean("NameStrike", true);
    EXPECT_FALSE(Enabled("strikeThrough:"));
    SelectInOrder({note, child});
    ASSERT_TRUE(Enabled("strikeThrough:"));
    Run("strikeThrough:");
    EXPECT_FALSE(NodeFacade(note).GetBoolean("NameStrike"));
    EXPECT_FALSE(NodeFacade(child).GetBoolean("NameStrike"));
    EXPECT_EQ(undo.UndoActionName(), "Strike Through");
    Run("strikeThrough:");
    EXPECT_TRUE(NodeFacade(note).GetBoolean("NameStrike"));
    EXPECT_TRUE(NodeFacade(child).GetBoolean("NameStrike"));
    undo.Undo();
    undo.Undo();
    EXPECT_FALSE(NodeFacade(note).GetBoolean("NameStrike"));
    EXPECT_TRUE(NodeFacade(child).GetBoolean("NameStrike"));
}

}  // namespace
}  // namespace plx
