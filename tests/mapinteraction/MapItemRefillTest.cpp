// A refill of an item view (UpdateValues) reads the values its formatters and its adjuster share
// once for all of them: the fields it leaves, on a map's own policy, are those that each helper
// reading the note afresh makes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "action/Agent.h"
#include "attributes/AttributeInfo.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapItemFormatter.h"
#include "mapinteraction/MapItemAdjuster.h"
#include "mapview/ItemTestKit.h"
#include "mapview/MapItemCaptionFormatter.h"
#include "mapview/MapItemShadow.h"
#include "mapview/MapTestKit.h"
#include "model/Adornment.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "support/PlxMapTestApi.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

// Selects how MakeKind builds the note under test, since containers, agents and adornments are
// each made in their own way.
enum class Kind { kNote, kContainer, kAgent, kAdornment };

// One note for the refill tests: what kind it is and the attribute values set on it, in the order
// listed, once it exists. An empty list leaves the kind with its defaults.
struct RefillCase {
    char const* name;
    Kind kind;
    std::vector<std::pair<char const*, char const*>> values;
};

// The suite is instantiated without a name generator, so its tests are numbered and names with
// spaces are allowed. This operator puts the readable name in googletest's output in place of the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, RefillCase const& c) { return out << c.name; }

// An item view that can also be refilled one helper after the other, outside a refill.
class RefillView : public itemkit::TestItemView {
public:
    // Runs the helpers directly instead of through UpdateValues, so no refill is under way and
    // there are no shared values to lean on: each helper reads the note for itself. A view may
    // have no caption formatter, and then that step is skipped.
    void RefillPiecemeal() {
        FormatTexts();
        if (MapItemCaptionFormatter* caption = CaptionFormatter()) caption->Update();
        Adjust();
    }
};

// What a field shows, and where.
struct FieldLook {
    // The defaults of family, bold and size stand for a field without a font, as LookOf leaves
    // them untouched in that case.
    QRectF frame;
    bool shown = false;
    std::string text;
    std::string family;
    bool bold = false;
    double size = 0;
    PColor colour;
    TextAlignment alignment = TextAlignment::kLeft;

    // Sizes and frames are compared exactly, with no tolerance: both sides should come from the
    // same arithmetic on the same note, so even a tiny difference means that the two ways of
    // filling have parted.
    bool operator==(FieldLook const& o) const {
        return frame == o.frame && shown == o.shown && text == o.text && family == o.family &&
               bold == o.bold && size == o.size && colour == o.colour && alignment == o.alignment;
    }
};

// Used by googletest when two looks differ, so a failed EXPECT_EQ shows position, text, font and
// colour of both. Bold is compared but not printed: two looks that print alike differ in that, or
// in digits lost to rounding.
std::ostream& operator<<(std::ostream& out, FieldLook const& f) {
    return out << "(" << f.frame.x() << ", " << f.frame.y() << ", " << f.frame.width() << ", "
               << f.frame.height() << ") " << (f.shown ? "shown" : "hidden") << " \"" << f.text
               << "\" " << f.family << " " << f.size << " " << f.colour.ToRGBAString() << " "
               << int(f.alignment);
}

// Copies everything out of the field, so the look stays as it was even if the field is filled
// again later.
FieldLook LookOf(PlxTextField const& field) {
    FieldLook look;
    look.frame = field.Frame();
    look.shown = field.IsShown();
    look.text = field.Text();
    if (field.Font()) {
        look.family = field.Font()->face.family;
        look.bold = field.Font()->face.bold;
        look.size = field.Font()->font.pointSizeF();
    }
    look.colour = field.Color();
    look.alignment = field.Alignment();
    return look;
}

// A map with the program's formatter and adjuster, which counts the fills that place fields.
class RefillFixture : public mapkit::MapFixture {
protected:
    // The services are set before a test adds its first view, so that the views are made with the
    // real formatter and adjuster.
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        Show(container);
        MapServices& services = test::PlxMapTestApi(*map).Services();
        services.formatter = [](MapItemView* item) {
            return std::make_unique<MapItemFormatter>(item);
        };
        MapItemAdjuster::Provide(services);
        // Provide has to come first, as it sets the adjuster that is wrapped here. The capture
        // copies that adjuster before the assignment replaces it, so the wrapper calls the real
        // one and not itself.
        services.fieldAdjuster = [this, adjust = services.fieldAdjuster](MapItemView& view) {
            ++placings;
            adjust(view);
        };
        policy = std::make_unique<MapDrawingPolicy>();
        noController = std::make_unique<itemkit::NoController>();
        policy->SetTextSize(12);
    }
    // The views go first: they hold plain pointers to the policy and the controller, and they are
    // subviews of the map, which the base fixture takes down last.
    void TearDown() override {
        views.clear();
        noController.reset();
        policy.reset();
        mapkit::MapFixture::TearDown();
    }

    // Makes the note as a child of the container shown. The container kind gets a child of its
    // own. The null at the end is for a value outside the enum; the tests assert that they got a
    // note.
    Node* MakeKind(Kind kind) {
        switch (kind) {
            case Kind::kNote:
                return Make("A note with a name long enough to take two lines", container);
            case Kind::kContainer: {
                Node* box = Make("Box", container);
                Make("inside", box);
                return box;
            }
            case Kind::kAgent:
                return Agent::Create("Agent", container, container->YoungestSon(), 0, 0, false);
            case Kind::kAdornment: {
                Node* a = Adornment::Create(container, container->YoungestSon(), 0, 0, false);
                a->SetName("Backdrop");
                return a;
            }
        }
        return nullptr;
    }

    // Installed in the map, and so refilled, or installed before it is put in the map, and so
    // left for the test to fill.
    enum class Filled { kYes, kNo };
    // The fixture keeps the view and the map gets a reference. The returned reference outlives
    // later calls, because the vector holds pointers: when it grows, the views themselves stay
    // where they are.
    RefillView& AddView(LayoutInfo* info, Filled filled) {
        auto view = std::make_unique<RefillView>();
        view->policy = policy.get();
        view->SetController(noController.get());
        if (filled == Filled::kNo) view->WillInstall(info);
        map->AddSubview(*view);
        if (filled == Filled::kYes) view->WillInstall(info);
        views.push_back(std::move(view));
        return *views.back();
    }

    // Shows the record without filling the fields: it is installed outside the map.
    void InstallUnfilled(RefillView& view, LayoutInfo* info) {
        (void)map->RemoveSubview(view).release();
        // The view is out of the map at this point. Releasing the pointer that removal returned
        // keeps the view alive, since the fixture's list still owns it. Installing here, before it
        // is added again, is what leaves its fields as the previous note left them.
        view.WillInstall(info);
        map->AddSubview(view);
    }

    // The note's record, in use at the frame.
    LayoutInfo* Placed(Node* note, SRect const& frame) {
        // Creates the record if the note has none yet, so a test need not lay out the map first.
        LayoutInfo* info = map->InfoFor(note, CanCreate::kYes);
        info->SetMapView(map);
        info->SetInUse(true);
        info->SetFrame(frame);
        return info;
    }

    // One policy serves all the views of a test, so differences between their fields cannot come
    // from different drawing settings.
    std::unique_ptr<MapDrawingPolicy> policy;
    // Made once the application is: it holds a view of its own.
    std::unique_ptr<itemkit::NoController> noController;
    // Owns the views; TearDown empties it before the things they point to are gone.
    std::vector<std::unique_ptr<RefillView>> views;
    // Counts every placing by any view, the ones AddView causes included. The tests therefore take
    // the count just before the fill they are about and compare the difference.
    int placings = 0;
};

class MapItemRefillTest : public RefillFixture, public ::testing::WithParamInterface<RefillCase> {};

// Two views show the same two notes in the same order. One is filled helper by helper, the other
// by an ordinary refill, and then their fields are compared along with what each fill wrote on the
// shared record.
TEST_P(MapItemRefillTest, TheFieldsAreThoseEachHelperMakesAlone) {
    RefillCase const& c = GetParam();
    // The refilled view shows another note first, as a pooled view does.
    Node* before = Make("Before", container);
    // The earlier note has a subtitle, an unusual subtitle size and a caption, so that anything a
    // fill fails to replace shows up. In the plain case, for instance, the old subtitle and
    // caption must be gone.
    NodeFacade(before).Set("Subtitle", "another subtitle");
    NodeFacade(before).Set("SubtitleSize", "60");
    NodeFacade(before).Set("Caption", "another caption");
    Node* note = MakeKind(c.kind);
    ASSERT_NE(note, nullptr);
    NodeFacade facade(note);
    // 6.25 by 3.125 is 200 by 100 divided by 32, which matches the rectangle below before it is
    // inflated.
    facade.Set("Width", "6.25");
    facade.Set("Height", "3.125");
    for (auto const& [name, value] : c.values) facade.Set(name, value);
    LayoutInfo* info = map->InfoFor(note, CanCreate::kYes);
    info->SetMapView(map);
    info->SetInUse(true);
    SRect frame(0, 0, 200, 100);
    frame.Inflate(64, 64);
    info->SetFrame(frame);
    LayoutInfo* shown = map->InfoFor(before, CanCreate::kYes);
    shown->SetMapView(map);
    shown->SetInUse(true);
    shown->SetFrame(frame);

    // Both showed the other note first, and start from the same empty caches: the title's
    // height is measured by each.
    RefillView& piecemeal = AddView(shown, Filled::kNo);
    // Fills the view with the earlier note first; after the switch to the tested note its fields
    // still hold those texts, as the other view's do before its refill.
    piecemeal.RefillPiecemeal();
    InstallUnfilled(piecemeal, info);
    RefillView& refilled = AddView(shown, Filled::kYes);
    // Filling the second view with the earlier note is already done, so from here on the record of
    // the tested note is written by one fill at a time.
    info->ResetTitleCache();
    piecemeal.RefillPiecemeal();
    // Both views write to the same record, so the first fill's results are copied out before the
    // second overwrites them.
    double const titleHeight = info->TitleHeight();
    double const subtitleHeight = info->SubtitleHeight();
    SRect const titleRect = info->TitleRect();
    // Without this the refill could find the height that the piecemeal fill had measured, and the
    // comparison would hold without the refill having measured anything.
    info->ResetTitleCache();
    // The view is already in the map, so installing the record also refills the fields.
    refilled.WillInstall(info);
    // A view that cannot update its values would leave the old note in its fields, and the
    // comparisons below would fail for a misleading reason.
    ASSERT_TRUE(refilled.CanUpdateValues());

    EXPECT_EQ(info->TitleHeight(), titleHeight);
    EXPECT_EQ(info->SubtitleHeight(), subtitleHeight);
    EXPECT_EQ(info->TitleRect(), titleRect);
    EXPECT_EQ(LookOf(*refilled.NameField()), LookOf(*piecemeal.NameField()));
    EXPECT_EQ(LookOf(*refilled.SubtitleField()), LookOf(*piecemeal.SubtitleField()));
    EXPECT_EQ(LookOf(*refilled.CaptionField()), LookOf(*piecemeal.CaptionField()));
    // Outside a refill nothing is kept.
    EXPECT_EQ(refilled.Refill(), nullptr);
}

// A view that shows a note again takes the look its map kept from the note's last fill: the
// fields, and what placing them wrote on the record, are those the fresh fill made.
TEST_P(MapItemRefillTest, AKeptLookShowsWhatTheFreshFillShowed) {
    RefillCase const& c = GetParam();
    Node* before = Make("Before", container);
    NodeFacade(before).Set("Subtitle", "another subtitle");
    NodeFacade(before).Set("Caption", "another caption");
    Node* note = MakeKind(c.kind);
    ASSERT_NE(note, nullptr);
    NodeFacade facade(note);
    for (auto const& [name, value] : c.values) facade.Set(name, value);
    SRect frame(0, 0, 200, 100);
    frame.Inflate(64, 64);
    LayoutInfo* info = Placed(note, frame);
    LayoutInfo* shown = Placed(before, frame);

    // This fill leaves the look that the second view is to take, and its fields are the expected
    // result.
    RefillView& fresh = AddView(info, Filled::kYes);
    // Copied now, because the record is deliberately cleared before the kept look is used.
    double const titleHeight = info->TitleHeight();
    double const subtitleHeight = info->SubtitleHeight();
    SRect const titleRect = info->TitleRect();
    SRect const bodyRect = info->BodyRect();
    // A pooled view, which showed the other note last.
    RefillView& again = AddView(shown, Filled::kYes);
    // The record is switched without a fill, so the fields still show the earlier note until
    // UpdateValues is called below.
    InstallUnfilled(again, info);
    // Wipes what the fresh fill wrote on the record. Otherwise the checks on the heights and
    // rectangles would pass on leftovers, even if the kept look restored none of them.
    info->ResetTitleCache();
    info->TitleRect(SRect());
    info->BodyRect(SRect());
    // Taken after both AddView calls, each of which fills a view and may add to the count.
    int const placed = placings;
    // Unlike the fills that installing causes in these tests, this one says outright that a kept
    // look will do.
    again.UpdateValues(MapItemView::Fill::kKeptServes);

    // An unchanged count shows that the adjuster did not run, so the matching fields below come
    // from the kept look and not from a second reading that happened to agree.
    EXPECT_EQ(placings, placed) << "the note was not read again";
    EXPECT_EQ(info->TitleHeight(), titleHeight);
    EXPECT_EQ(info->SubtitleHeight(), subtitleHeight);
    EXPECT_EQ(info->TitleRect(), titleRect);
    EXPECT_EQ(info->BodyRect(), bodyRect);
    EXPECT_EQ(LookOf(*again.NameField()), LookOf(*fresh.NameField()));
    EXPECT_EQ(LookOf(*again.SubtitleField()), LookOf(*fresh.SubtitleField()));
    EXPECT_EQ(LookOf(*again.CaptionField()), LookOf(*fresh.CaptionField()));
}

INSTANTIATE_TEST_SUITE_P(
    Notes, MapItemRefillTest,
    ::testing::Values(
        RefillCase{"plain", Kind::kNote, {}},
        RefillCase{"subtitle", Kind::kNote, {{"Subtitle", "below the name"}}},
        RefillCase{"large coloured subtitle",
                   Kind::kNote,
                   {{"Subtitle", "below the name"},
                    {"SubtitleSize", "150"},
                    {"SubtitleColor", "#c04020"},
                    {"SubtitleOpacity", "50"}}},
        RefillCase{"caption", Kind::kNote, {{"Caption", "under the note"}}},
        RefillCase{"caption and subtitle",
                   Kind::kNote,
                   {{"Caption", "under the note"},
                    {"CaptionSize", "140"},
                    {"CaptionAlignment", "right"},
                    {"Subtitle", "below"}}},
        RefillCase{"badge", Kind::kNote, {{"Badge", "star"}, {"Subtitle", "below"}}},
        RefillCase{"centred bold font",
                   Kind::kNote,
                   {{"NameFont", "Georgia"}, {"NameBold", "true"}, {"NameAlignment", "center"}}},
        RefillCase{"right aligned with leading",
                   Kind::kNote,
                   {{"NameAlignment", "right"}, {"NameLeading", "-2"}, {"Subtitle", "s"}}},
        RefillCase{"large text", Kind::kNote, {{"MapTextSize", "250"}, {"Subtitle", "below"}}},
        RefillCase{"oval", Kind::kNote, {{"Shape", "oval"}, {"Border", "3"}}},
        RefillCase{"container", Kind::kContainer, {{"Subtitle", "below"}}},
        RefillCase{"agent", Kind::kAgent, {{"Subtitle", "below"}, {"Badge", "star"}}},
        RefillCase{"adornment", Kind::kAdornment, {{"Caption", "under"}}},
        RefillCase{"separator", Kind::kNote, {{"Separator", "true"}, {"Subtitle", "below"}}}));

// What may change a kept look between two fills of a note, and whether the second reads the
// note afresh.
struct KeptLookCase {
    char const* name;
    // Runs between the two fills. It gets the base fixture, as the test class is declared further
    // down; a case that needs the document, the map or another note casts to KeptLookTest.
    std::function<void(RefillFixture& fixture, Node* note, LayoutInfo* info)> change;
    // True expects exactly one placing in the second fill, false expects none.
    bool afresh;
};

std::ostream& operator<<(std::ostream& out, KeptLookCase const& c) { return out << c.name; }

// The cases are lambdas outside the class, so the inherited members they and the test need are
// made public here.
class KeptLookTest : public RefillFixture, public ::testing::WithParamInterface<KeptLookCase> {
public:
    using RefillFixture::container;
    using RefillFixture::doc;
    using RefillFixture::Make;
    using RefillFixture::map;
    using RefillFixture::other;
};

// The first view's fill leaves a kept look, the case makes its change, and a second view then
// shows the note with kept looks allowed. Whether the look was still good is read from the number
// of placings.
TEST_P(KeptLookTest, AKeptLookHoldsUntilWhatItWasWorkedOutFromChanges) {
    KeptLookCase const& c = GetParam();
    Node* note = Make("Kept", container);
    NodeFacade(note).Set("Subtitle", "below");
    Node* before = Make("Before", container);
    LayoutInfo* info = Placed(note, SRect(0, 0, 200, 100));
    LayoutInfo* shown = Placed(before, SRect(0, 0, 200, 100));
    RefillView& fresh = AddView(info, Filled::kYes);
    // Makes sure that the first fill really took place; without it there would be no look to keep
    // and the "nothing" case would fail for another reason.
    ASSERT_EQ(fresh.NameField()->Text(), "Kept");
    c.change(*this, note, info);
    // As the layout a change asks for leaves them.
    for (LayoutInfo* record : {info, shown}) record->SetInUse(true);
    RefillView& again = AddView(shown, Filled::kYes);
    InstallUnfilled(again, info);
    ASSERT_TRUE(again.CanUpdateValues());
    // Filling the second view with the other note has been counted by now, so the difference below
    // belongs to the one fill that follows.
    int const placed = placings;
    again.UpdateValues(MapItemView::Fill::kKeptServes);
    EXPECT_EQ(placings - placed, c.afresh ? 1 : 0);
    // Checked whether or not the note was read afresh: after the rename a stale look would still
    // say "Kept" here, while the note answers "Renamed".
    EXPECT_EQ(again.NameField()->Text(), NodeFacade(note).DisplayName());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptLookTest,
    ::testing::Values(
        KeptLookCase{"nothing", [](RefillFixture&, Node*, LayoutInfo*) {}, false},
        KeptLookCase{"the note renamed",
                     [](RefillFixture&, Node* note, LayoutInfo*) { note->SetName("Renamed"); },
                     true},
        // A display expression may read any note.
        KeptLookCase{"another note's value",
                     [](RefillFixture& f, Node*, LayoutInfo*) {
                         // The cast holds because the test passes itself as the fixture. The value
                         // is set on a note that the view does not show, yet the look must go.
                         NodeFacade(static_cast<KeptLookTest&>(f).other).Set("Color", "#123456");
                     },
                     true},
        KeptLookCase{"a declaration's default",
                     [](RefillFixture& f, Node*, LayoutInfo*) {
                         // Nothing is set on the note itself; what changes is the value it falls
                         // back on for an attribute it does not set.
                         AttributeInfo(static_cast<KeptLookTest&>(f).doc.get())
                             .SetDefault("SubtitleColor", "#c04020");
                     },
                     true},
        KeptLookCase{"the map laid out",
                     [](RefillFixture& f, Node*, LayoutInfo*) {
                         // No value changes here at all: the layout notice alone must end the kept
                         // look.
                         static_cast<KeptLookTest&>(f).map->LayoutHasChanged();
                     },
                     true},
        KeptLookCase{"the note selected",
                     [](RefillFixture&, Node* note, LayoutInfo*) { NodeSelection(note).Select(); },
                     true},
        KeptLookCase{
            "the note resized",
            [](RefillFixture&, Node*, LayoutInfo* info) { info->SetFrame(SRect(0, 0, 240, 100)); },
            true}));

// A display expression may read what no change follows (the clock, say): its note is read
// afresh at every fill.
TEST_F(KeptLookTest, ANoteWithADisplayExpressionIsReadAfreshEachTime) {
    // Nothing is changed between the two fills, which in the "nothing" case above lets the kept
    // look serve. Here the expression by itself must force the reading.
    Node* note = Make("Computed", container);
    NodeFacade(note).Set("DisplayExpression", "$Name+\" shown\"");
    Node* before = Make("Before", container);
    LayoutInfo* info = Placed(note, SRect(0, 0, 200, 100));
    LayoutInfo* shown = Placed(before, SRect(0, 0, 200, 100));
    AddView(info, Filled::kYes);
    RefillView& again = AddView(shown, Filled::kYes);
    InstallUnfilled(again, info);
    ASSERT_TRUE(again.CanUpdateValues());
    int const placed = placings;
    again.UpdateValues(MapItemView::Fill::kKeptServes);
    // The note's name followed by the literal gives "Computed shown", so the expression was worked
    // out and not just the plain name shown.
    EXPECT_EQ(placings - placed, 1);
    EXPECT_EQ(again.NameField()->Text(), "Computed shown");
}

// The values a shadow is drawn from are kept with the note's record between paintings, until
// one of them changes.
TEST_F(KeptLookTest, AShadowShowsTheNoteAsItIsNow) {
    Node* note = Make("Shadowed", container);
    NodeFacade facade(note);
    facade.Set("Shadow", "true");
    facade.Set("ShadowColor", "#000000");
    facade.Set("ShadowDistance", "4");
    LayoutInfo* info = Placed(note, SRect(0, 0, 200, 100));
    // The helper is reached through its view, which the fixture owns, so the reference stays good
    // to the end of the test.
    MapItemShadow& shadow = *AddView(info, Filled::kYes).ShadowHelper();
    // Brings the look up to date with the note; it is called again after each change below, before
    // Look is read.
    shadow.WithShadow();
    ASSERT_TRUE(shadow.Look());
    EXPECT_EQ(shadow.Look()->colour.AsString(), "#000000");
    // Kept as a yardstick, so the test need not know how a distance is scaled into an offset.
    double const offset = shadow.Look()->offset;
    EXPECT_GT(offset, 0);

    facade.Set("ShadowColor", "#203040");
    facade.Set("ShadowDistance", "2");
    shadow.WithShadow();
    ASSERT_TRUE(shadow.Look());
    EXPECT_EQ(shadow.Look()->colour.AsString(), "#203040");
    // The distance went from 4 to 2, so the offset must be half the first one, whatever the scale.
    EXPECT_DOUBLE_EQ(shadow.Look()->offset, offset / 2);

    // Colour and distance are still set; switching the shadow off is enough to leave no look.
    facade.Set("Shadow", "false");
    shadow.WithShadow();
    EXPECT_FALSE(shadow.Look());
}

}  // namespace
}  // namespace plx
