/*
 * Tests the preferences object, from its list of named items up to the shared global instance.
 * Each case makes a document's preferences with Create(nullptr), then sets fields or feeds in XML
 * and reads the result through a getter, an item's text or the written element. Several fields
 * hold a stored choice or an older form of a value, so the cases check both what is stored and
 * what a getter makes of it. The fixture drops the global preferences before and after each test,
 * so values set through Prefs::Get() don't reach the next one.
 */
#include "document/Prefs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "PrefsTestFolders.h"
#include "document/PreferenceItem.h"
#include "document/XMLWriter.h"
#include "foundation/SFile.h"
#include "foundation/STime.h"

namespace plx {
namespace {

using PrefsTest = testing::PrefsFolders;

std::vector<std::string> KeyNames(const Prefs& prefs) {
    std::vector<std::string> names;
    for (const auto& item : prefs.Items()) names.push_back(item->Name());
    return names;
}

// The size check is an ASSERT because the indexed lines below would read past the end of a shorter
// list. The fixed positions catch a key that was inserted, dropped or moved, even when the total
// is still 144.
TEST_F(PrefsTest, RegistersEveryKeyOnceInOrder) {
    auto prefs = Prefs::Create(nullptr);
    std::vector<std::string> names = KeyNames(*prefs);
    ASSERT_EQ(names.size(), 144u);
    EXPECT_EQ(names.front(), "Creator");
    EXPECT_EQ(names[13], "TextFont");
    EXPECT_EQ(names[47], "InteriorScaleNew");
    EXPECT_EQ(names[77], "ExportFolder");
    EXPECT_EQ(names[92], "WeblogPassword");
    EXPECT_EQ(names[126], "MapBackgroundColor");
    EXPECT_EQ(names[140], "MapPrototypeColor");
    EXPECT_EQ(names.back(), "ExplodeDelimiter");
    // Sorting a copy puts equal names side by side, so adjacent_find returns the end exactly when
    // no key is registered twice.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// dynamic_cast gives null both for an item of another kind and for a null pointer, so a missing
// key fails here just as one of the wrong kind does.
TEST_F(PrefsTest, KindsOfSpotCheckedKeys) {
    auto prefs = Prefs::Create(nullptr);
    EXPECT_NE(dynamic_cast<PreferenceEditStringItem*>(prefs->FindItemNamed("Creator")), nullptr);
    EXPECT_NE(dynamic_cast<PreferenceFontItem*>(prefs->FindItemNamed("MapFont")), nullptr);
    EXPECT_NE(dynamic_cast<PreferencePopupItem*>(prefs->FindItemNamed("TextSize")), nullptr);
    EXPECT_NE(dynamic_cast<PreferenceFloatSliderItem*>(prefs->FindItemNamed("InteriorScaleNew")),
              nullptr);
    EXPECT_NE(
        dynamic_cast<PreferenceTextTemplateItem*>(prefs->FindItemNamed("ExportTextTemplatePath")),
        nullptr);
    EXPECT_NE(dynamic_cast<PreferenceFolderItem*>(prefs->FindItemNamed("ExportFolder")), nullptr);
    EXPECT_NE(dynamic_cast<PreferencePColorItem*>(prefs->FindItemNamed("TextLinkColor")), nullptr);
    for (const char* secret : {"WeblogPassword", "MailPassword", "SimplenotePassword"})
        EXPECT_NE(dynamic_cast<PreferenceSecretItem*>(prefs->FindItemNamed(secret)), nullptr)
            << secret;
}

struct DefaultCase {
    std::string key;
    std::string value;  // as the key's item writes it
};

// GoogleTest prints a parameter with its operator<<, so a failing case is shown by its key.
std::ostream& operator<<(std::ostream& out, const DefaultCase& c) { return out << c.key; }

class PrefsDefaults : public testing::PrefsFolders,
                      public ::testing::WithParamInterface<DefaultCase> {};

// The default is compared as text, through the item, so this covers the link from key to field as
// well as the value. ASSERT_NE ends the test before a missing key's null pointer is used.
TEST_P(PrefsDefaults, NewPreferencesHoldTheDefault) {
    auto prefs = Prefs::Create(nullptr);
    PreferenceItem* item = prefs->FindItemNamed(GetParam().key);
    ASSERT_NE(item, nullptr);
    std::string value;
    item->PutValue(value);
    EXPECT_EQ(value, GetParam().value);
}

// Sizes and spacings are stored as choices, not points: TextSize 5 reads back as 16 points and
// ParagraphSpacing 4 as 8. Colour keys are three 16-bit channels, and two scales occur: 52428
// 61166 52428 is #cceecc with each byte times 257 (204 * 257 = 52428), while 26112 and 52224 are
// 0x66 and 0xcc times 256. Don't expect one formula to turn each colour text into its colour key.
INSTANTIATE_TEST_SUITE_P(
    Keys, PrefsDefaults,
    ::testing::Values(
        DefaultCase{"ToolbarVisible", "1"}, DefaultCase{"RightMargin", "-2"},
        DefaultCase{"ParagraphSpacing", "4"}, DefaultCase{"TextFont", "HoeflerText-Regular"},
        DefaultCase{"TextSize", "5"}, DefaultCase{"TextLinkColorString", "#0066cc"},
        DefaultCase{"TextBackgroundColorString", "white"},
        DefaultCase{"TitleFont", "HelveticaNeue"},
        DefaultCase{"MapBackgroundColorString", "#f2f2ed"},
        DefaultCase{"PrototypeHighlightColorString", "#cceecc"},
        DefaultCase{"InteriorScaleNew", "1.5"}, DefaultCase{"ExportURL", "http://"},
        DefaultCase{"ExportTemplatePath", "plain"},
        DefaultCase{"ExportTextTemplatePath", "outline"},
        DefaultCase{"ExportTextHelper", "TextEdit"}, DefaultCase{"TipWindowX", "300"},
        DefaultCase{"ExportFolder", "~/Desktop"}, DefaultCase{"PingMethod", "weblogUpdates.ping"},
        DefaultCase{"PingTitle", "your weblog name"}, DefaultCase{"PingFeedURL", ""},
        DefaultCase{"WeblogServer", "http://www.example.com/cgi-bin/mt/mt-xmlrpc.cgi"},
        DefaultCase{"WeblogID", "1"}, DefaultCase{"ToolbarKind", "1"},
        DefaultCase{"RenameWindowX", "-1"}, DefaultCase{"TimelineScale", "1000"},
        DefaultCase{"LastLinkName", "*untitled"}, DefaultCase{"MapBackgroundColor", "0 0 0"},
        DefaultCase{"TextBackgroundColor", "65535 65535 65535"},
        DefaultCase{"VisitedLinkColor", "26112 0 52224"},
        DefaultCase{"MapPrototypeColor", "52428 61166 52428"},
        DefaultCase{"TextLinkColor", "0 26112 52224"}, DefaultCase{"LastVersionString", ""},
        DefaultCase{"ExplodeDelimiter", ""}));

// Creator and version are compared with the functions that supply them, not with fixed text. The
// separate empty check matters because two empty versions would compare equal.
TEST_F(PrefsTest, ComputedDefaults) {
    auto prefs = Prefs::Create(nullptr);
    EXPECT_EQ(prefs->fCreator, Prefs::LoginName());
    EXPECT_EQ(prefs->fVersion, Prefs::ApplicationVersion());
    EXPECT_FALSE(prefs->fVersion.empty());
    EXPECT_EQ(prefs->fTextColorString, "black");
    EXPECT_FALSE(prefs->GetExportFolder().IsValid());
    EXPECT_FALSE(prefs->HasChanged());
}

// Global values are no template for a new document: with 3 and Courier set globally, the new
// object still holds 0 and the built-in font. The export folder differs, as its getter does look
// at the global object.
TEST_F(PrefsTest, NewDocumentIgnoresGlobalValues) {
    Prefs::Get()->fTextJust = 3;
    Prefs::Get()->fTextFont = "Courier";
    auto prefs = Prefs::Create(nullptr);
    EXPECT_EQ(prefs->fTextJust, 0);
    EXPECT_EQ(prefs->fTextFont, "HoeflerText-Regular");
}

// The values are picked to strain the text form: an ampersand, which XML must escape, a line break
// inside a value, a fraction and three different colour channels. Writing the copy again and
// comparing the whole text also covers the keys that aren't checked one by one.
TEST_F(PrefsTest, ElementWriteThenReadGivesSameValues) {
    auto source = Prefs::Create(nullptr);
    source->fTextFont = "Gentium Plus";
    source->fTextJust = 3;
    source->fInteriorScaleNew = 2.75;
    source->fMapPrototypeColor = PColor(1, 2, 3);
    source->fExportFolder = SFile("/home/me/Sites & more");
    source->fRecentFiles = "a.plx\nb.plx";
    source->fLastVersionString = "7.1";
    source->fTextColor = PColor(10, 20, 30);
    std::string xml = source->ToXMLText();
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(xml.rfind("<preferences >\n<Creator > ", 0), 0u);

    auto copy = Prefs::Create(nullptr);
    ASSERT_TRUE(copy->FromXML(xml));
    EXPECT_EQ(copy->ToXMLText(), xml);
    EXPECT_EQ(copy->fTextFont, "Gentium Plus");
    EXPECT_EQ(copy->fExportFolder.UnixPath(), "/home/me/Sites & more");
    EXPECT_EQ(copy->fRecentFiles, "a.plx\nb.plx");
    EXPECT_EQ(copy->fInteriorScaleNew, 2.75);
    EXPECT_EQ(copy->fTextColor, PColor(10, 20, 30));
}

// The element must follow what is already in the stream with nothing in between, and must match
// ToXMLText character for character.
TEST_F(PrefsTest, ElementWrittenThroughTheDocumentWriter) {
    auto prefs = Prefs::Create(nullptr);
    std::ostringstream out;
    out << "<plenthorn >\n";
    XMLWriter writer(out);
    prefs->ToXML(writer);
    EXPECT_EQ(out.str(), "<plenthorn >\n" + prefs->ToXMLText());
}

// An unknown key is skipped without failing the read, and ReadOnly 1 doesn't make the object
// read-only. The empty MapBackgroundColorString elements replace the default #f2f2ed with empty
// text, and #000000 is then derived from the colour key's 0 0 0. The 1.0 in the text doesn't last
// either: the version ends up as the running application's.
TEST_F(PrefsTest, ReadingKeepsUnknownKeysOutAndAppliesFinish) {
    auto prefs = Prefs::Create(nullptr);
    ASSERT_TRUE(
        prefs->FromXML("<preferences><FutureKey> 9</FutureKey><ReadOnly> 1</ReadOnly>"
                       "<MapBackgroundColorString></MapBackgroundColorString>"
                       "<MapBackgroundColorString> </MapBackgroundColorString>"
                       "<MapBackgroundColor> 0 0 0</MapBackgroundColor>"
                       "<Version> 1.0</Version></preferences>"));
    EXPECT_EQ(prefs->FindItemNamed("FutureKey"), nullptr);
    EXPECT_FALSE(prefs->IsReadOnly());
    EXPECT_EQ(prefs->fMapBackgroundColorString, "#000000");
    EXPECT_EQ(prefs->GetVersionString(), Prefs::ApplicationVersion());
}

// Finish turns older stored forms into current ones. Interior scale choice 3 overwrites 0.5 with
// 3.0, a long colon-separated template path shrinks to its last part, and an empty colour text is
// rebuilt from the colour key, 65535 0 0 giving #ff0000. A second run must change nothing more,
// which the comparison with the text saved in once checks.
TEST_F(PrefsTest, FinishConvertsOlderFormsAndIsStable) {
    auto prefs = Prefs::Create(nullptr);
    prefs->fInteriorScale = 3;
    prefs->fInteriorScaleNew = 0.5;
    prefs->fExportTemplatePath = "Disk:Apps:X:MacOS:templates:html:fancy";
    prefs->fExportTextTemplatePath = "Disk:MacOS:templates:text:plain text";
    prefs->fTextColorString.clear();
    prefs->fTextColor = PColor(65535, 0, 0);
    prefs->Finish();
    EXPECT_EQ(prefs->fInteriorScaleNew, 3.0);
    EXPECT_EQ(prefs->fExportTemplatePath, "fancy");
    EXPECT_EQ(prefs->fExportTextTemplatePath, "plain text");
    EXPECT_EQ(prefs->fTextColorString, "#ff0000");
    std::string once = prefs->ToXMLText();
    prefs->Finish();
    EXPECT_EQ(prefs->ToXMLText(), once);

    prefs->fInteriorScale = 9;  // no scale for this choice: left as it is
    prefs->fInteriorScaleNew = 0.5;
    // A colon alone doesn't mark an older path: this name keeps both parts, unlike the longer ones
    // above, which run through a MacOS and a templates folder.
    prefs->fExportTemplatePath = "my:templates";
    prefs->Finish();
    EXPECT_EQ(prefs->fInteriorScaleNew, 0.5);
    EXPECT_EQ(prefs->fExportTemplatePath, "my:templates");
}

struct TextSizeCase {
    int points;
    int16_t choice;
    // Differs from points where no choice has exactly that size.
    int readBack;
};

std::ostream& operator<<(std::ostream& out, const TextSizeCase& c) {
    return out << c.points << "pt";
}

class PrefsTextSize : public testing::PrefsFolders,
                      public ::testing::WithParamInterface<TextSizeCase> {};

// Choices 1 to 9 stand for 9, 10, 12, 14, 16, 18, 24, 32 and 48 points. In these cases the setter
// takes the nearest size, and a tie goes to the smaller: 40 is 8 away from both 32 and 48 and
// becomes choice 8, while 41 becomes choice 9. Points beyond either end take the end choice, so
// 100 reads back as 48 and -4 as 9.
TEST_P(PrefsTextSize, SetterInvertsGetter) {
    auto prefs = Prefs::Create(nullptr);
    prefs->SetTextSize(GetParam().points);
    EXPECT_EQ(prefs->fTextSize, GetParam().choice);
    EXPECT_EQ(prefs->GetTextSize(), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(Points, PrefsTextSize,
                         ::testing::Values(TextSizeCase{48, 9, 48}, TextSizeCase{100, 9, 48},
                                           TextSizeCase{41, 9, 48}, TextSizeCase{40, 8, 32},
                                           TextSizeCase{32, 8, 32}, TextSizeCase{30, 8, 32},
                                           TextSizeCase{24, 7, 24}, TextSizeCase{18, 6, 18},
                                           TextSizeCase{17, 5, 16}, TextSizeCase{16, 5, 16},
                                           TextSizeCase{14, 4, 14}, TextSizeCase{12, 3, 12},
                                           TextSizeCase{11, 2, 10}, TextSizeCase{10, 2, 10},
                                           TextSizeCase{9, 1, 9}, TextSizeCase{-4, 1, 9}));

// The valid range differs from field to field. 9 is a good text size choice but too high for the
// HTML view, whose choice 8 still gives 32 points. Map label choices start at 0, so -1 and 6 are
// the nearest values outside and give 11 points, where the other getters fall back to 12.
TEST_F(PrefsTest, SizeChoicesOutOfRangeFallBack) {
    auto prefs = Prefs::Create(nullptr);
    for (int16_t choice : {0, 10, -3}) {
        prefs->fTextSize = choice;
        EXPECT_EQ(prefs->GetTextSize(), 12) << choice;
    }
    for (int16_t choice : {6, -1}) {
        prefs->fMapLabelSize = choice;
        EXPECT_EQ(prefs->GetMapLabelSize(), 11) << choice;
    }
    prefs->fHTMLViewFontSize = 9;
    prefs->fTextExportViewFontSize = 0;
    EXPECT_EQ(prefs->GetHTMLViewFontSize(), 12);
    EXPECT_EQ(prefs->GetTextExportViewFontSize(), 12);
    prefs->fHTMLViewFontSize = 8;
    EXPECT_EQ(prefs->GetHTMLViewFontSize(), 32);
}

// The six sizes are choices 0 to 5. 13 lies midway between 12 and 14 and takes the smaller, choice
// 3, while 40 and 2 go to the end choices.
TEST_F(PrefsTest, MapLabelSizeSetterInvertsGetter) {
    auto prefs = Prefs::Create(nullptr);
    for (int points : {9, 10, 11, 12, 14, 18}) {
        prefs->SetMapLabelSize(points);
        EXPECT_EQ(prefs->GetMapLabelSize(), points);
    }
    prefs->SetMapLabelSize(13);
    EXPECT_EQ(prefs->fMapLabelSize, 3);
    prefs->SetMapLabelSize(40);
    EXPECT_EQ(prefs->fMapLabelSize, 5);
    prefs->SetMapLabelSize(2);
    EXPECT_EQ(prefs->fMapLabelSize, 0);
}

// The field counts steps of two points, so the default 4 reads as 8. Negative spacing is allowed
// and isn't clamped: -6 comes back as -6.
TEST_F(PrefsTest, ParagraphSpacingReadsBackWhatWasSet) {
    auto prefs = Prefs::Create(nullptr);
    EXPECT_EQ(prefs->GetParagraphSpacing(), 8);
    for (int points : {0, 2, 8, 10, 24, -6}) {
        prefs->SetParagraphSpacing(points);
        EXPECT_EQ(prefs->GetParagraphSpacing(), points);
    }
    prefs->SetParagraphSpacing(7);  // odd: one step up
    EXPECT_EQ(prefs->fParagraphSpacing, 4);
    EXPECT_EQ(prefs->GetParagraphSpacing(), 8);
}

// Values outside the known choices act like the first one: 0 and 7 give the same justification as
// 1, and image choice 0 gives .jpg.
TEST_F(PrefsTest, ChoicesToJustificationAndExtensions) {
    auto prefs = Prefs::Create(nullptr);
    const std::pair<int16_t, int> justifications[] = {{1, 0}, {2, 1}, {3, -1}, {0, 0}, {7, 0}};
    for (auto [choice, expected] : justifications) {
        prefs->fTextJust = choice;
        EXPECT_EQ(prefs->GetTextJustification(), expected) << choice;
    }
    EXPECT_EQ(prefs->GetHTMLExtension(), ".html");
    prefs->fExportHTMLExtension = 2;
    EXPECT_EQ(prefs->GetHTMLExtension(), ".htm");
    const std::pair<int16_t, const char*> images[] = {
        {1, ".jpg"}, {2, ".gif"}, {3, ".png"}, {4, ".swf"}, {0, ".jpg"}};
    for (auto [choice, extension] : images) {
        prefs->fExportImageFormat = choice;
        EXPECT_EQ(prefs->GetImageExtension(), extension) << choice;
    }
}

// Stored sizes of 99 and 51 aren't used as they are. Added to the origin of 50 they would give 149
// and 101, but the rectangle comes back with 850 and 550.
TEST_F(PrefsTest, WindowRect) {
    auto prefs = Prefs::Create(nullptr);
    EXPECT_EQ(prefs->GetWindowRect(), SRect(50, 50, 750, 1150));
    prefs->fTextWindowWidth = 99;
    prefs->fTextWindowHeight = 51;
    EXPECT_EQ(prefs->GetWindowRect(), SRect(50, 50, 850, 550));
}

// The fallback is looked up at each call, so a document made earlier sees a folder that is set
// globally later. The document's own folder wins and leaves the global one alone.
TEST_F(PrefsTest, ExportFolderFallsBackToGlobal) {
    auto prefs = Prefs::Create(nullptr);
    EXPECT_FALSE(prefs->GetExportFolder().IsValid());
    EXPECT_TRUE(prefs->GetExportFolder().IsNoFile());
    // The setter refuses this value: the global field still holds no file afterwards.
    Prefs::Get()->SetExportFolder(NotAFile("/not/a/folder"));
    EXPECT_FALSE(prefs->GetExportFolder().IsValid());
    EXPECT_TRUE(Prefs::Get()->fExportFolder.IsNoFile());
    Prefs::Get()->SetExportFolder(SFile("/srv/export"));
    EXPECT_EQ(prefs->GetExportFolder().UnixPath(), "/srv/export");
    prefs->SetExportFolder(SFile("/home/me/out"));
    EXPECT_EQ(prefs->GetExportFolder().UnixPath(), "/home/me/out");
    EXPECT_EQ(Prefs::Get()->GetExportFolder().UnixPath(), "/srv/export");
}

// No colour translator is set here. The text colours then ignore their stored text and give black
// and white, the map background still reads the #rrggbb form, and a colour name can't be resolved
// and gives BadColor.
TEST_F(PrefsTest, ColoursWithoutADocument) {
    auto prefs = Prefs::Create(nullptr);
    prefs->SetTextColor("#ff0000");
    EXPECT_EQ(prefs->TextColor(), PColor::Black());
    prefs->SetTextBackgroundColor("#000000");
    EXPECT_EQ(prefs->TextBackgroundColor(), PColor::White());
    // A byte times 257 repeats it in both halves of 16 bits: 0xf2 * 257 is 0xf2f2, and 0xff * 257
    // is 65535.
    EXPECT_EQ(prefs->MapBackgroundColor(), PColor(0xf2 * 257, 0xf2 * 257, 0xed * 257));
    prefs->SetMapBackgroundColor2("red");  // a name: only the document's colours know it
    EXPECT_EQ(prefs->MapBackgroundColor2(), PColor::BadColor());
    prefs->SetPrototypeHighlightColor("green");
    EXPECT_EQ(prefs->fPrototypeHighlightColorString, "green");
    EXPECT_EQ(prefs->PrototypeHighlightColor(), PColor::BadColor());
    EXPECT_EQ(prefs->TitleBackgroundColor(), PColor::Black());
    EXPECT_EQ(prefs->TitleForegroundColor(), PColor::White());
}

// The translator is asked when a colour is read, not when it is set: three setters and three
// getters leave exactly three names in the list. The field itself keeps the name, not the colour
// it stands for.
TEST_F(PrefsTest, ColoursThroughTheDocumentsColourNames) {
    auto prefs = Prefs::Create(nullptr);
    std::vector<std::string> asked;
    prefs->SetColorTranslator([&](std::string_view name) {
        asked.emplace_back(name);
        return name == "poppy" ? PColor(65535, 1, 2) : PColor::BadColor();
    });
    prefs->SetTextColor("poppy");
    EXPECT_EQ(prefs->TextColor(), PColor(65535, 1, 2));
    prefs->SetTextLinkColor("poppy");
    EXPECT_EQ(prefs->fTextLinkColorString, "poppy");
    EXPECT_EQ(prefs->TextLinkColor(), PColor(65535, 1, 2));
    // Setting a colour text never touches the colour key.
    prefs->SetMapBackgroundColor("poppy");
    EXPECT_EQ(prefs->fMapBackgroundColor, PColor::Black());
    EXPECT_EQ(prefs->MapBackgroundColor(), PColor(65535, 1, 2));
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(PrefsTest, SmallAccessors) {
    auto prefs = Prefs::Create(nullptr);
    EXPECT_EQ(prefs->ScaleFactor(), 1.0);
    prefs->SetScaleFactor(3);
    EXPECT_EQ(prefs->ScaleFactor(), 1.0);
    EXPECT_FLOAT_EQ(prefs->GetInteriorScale(), 1.5f);
    EXPECT_FALSE(prefs->ShouldUnderlineAliases());
    prefs->fUnderlineAliases = 2;
    EXPECT_TRUE(prefs->ShouldUnderlineAliases());
    EXPECT_TRUE(prefs->CanPing());  // "weblog URL" holds no "http"
    prefs->fPingURL = "http://me.example.com";
    EXPECT_FALSE(prefs->CanPing());
    prefs->fPingURL = "htt";
    EXPECT_TRUE(prefs->CanPing());
    prefs->fPingServer = "x";
    prefs->RestorePing();
    EXPECT_EQ(prefs->fPingServer, "http://rpc.pingomatic.com/");
    EXPECT_EQ(prefs->fPingURL, "weblog URL");
    STime moment = STime::FromUnixEpoch(1797080400);  // 2026-12-12 13:00 UTC
    // The clock is pinned so that the stamp can be compared exactly, and released again before the
    // checks so that later tests aren't affected.
    STime::SetNowForTesting(moment);
    prefs->UpdateViewHasBeenShown();
    STime::SetNowForTesting(std::nullopt);
    EXPECT_EQ(prefs->fUpdateViewShown, moment.AsString());
    EXPECT_NE(prefs->fUpdateViewShown, STime(nullptr).AsString());
}

// A clone isn't a bare field copy: the cleared template path comes out as plain in the copy, while
// the source keeps its empty text. The changed mark isn't carried over either. The clone starts
// unmarked, and assignment leaves the target's own mark as it was.
TEST_F(PrefsTest, CopyHoldsEverySettingWithItsOwnItems) {
    auto source = Prefs::Create(nullptr);
    source->HasChanged(true);
    source->fMapFont = "Inter";
    source->fExportTemplatePath.clear();
    source->fExportFolder = SFile("/tmp/out");
    source->fTextColorString = "poppy";
    std::unique_ptr<Prefs> copy = source->Clone();
    EXPECT_FALSE(copy->HasChanged());
    EXPECT_EQ(copy->fMapFont, "Inter");
    EXPECT_EQ(copy->fExportTemplatePath, "plain");
    EXPECT_EQ(source->fExportTemplatePath, "");
    EXPECT_EQ(copy->fExportFolder.UnixPath(), "/tmp/out");
    EXPECT_EQ(copy->fTextColorString, "poppy");
    // Changing the copy through its items leaves the source alone.
    ASSERT_TRUE(copy->FromXML("<preferences><MapFont> Lato</MapFont></preferences>"));
    EXPECT_EQ(copy->fMapFont, "Lato");
    EXPECT_EQ(source->fMapFont, "Inter");

    auto target = Prefs::Create(nullptr);
    target->HasChanged(true);
    *target = *copy;
    EXPECT_TRUE(target->HasChanged());
    EXPECT_EQ(target->fMapFont, "Lato");
    // Items write into the fields of the object that owns them. If assignment took over the other
    // object's items, reading Noto here would change copy as well.
    ASSERT_TRUE(target->FromXML("<preferences><MapFont> Noto</MapFont></preferences>"));
    EXPECT_EQ(copy->fMapFont, "Lato");

    // The same item pointer before and after shows that self-assignment doesn't rebuild the items.
    // Going through a reference keeps compilers from warning about a plain self-assignment.
    const PreferenceItem* before = target->FindItemNamed("MapFont");
    Prefs& self = *target;
    *target = self;
    EXPECT_EQ(target->FindItemNamed("MapFont"), before);
    EXPECT_EQ(target->fMapFont, "Noto");
}

TEST_F(PrefsTest, GlobalPreferences) {
    Prefs* global = Prefs::Get();
    EXPECT_EQ(Prefs::Get(), global);
    EXPECT_TRUE(global->IsGlobalPreferences());
    auto document = Prefs::Create(nullptr);
    EXPECT_FALSE(document->IsGlobalPreferences());
    // Initialize may replace the object, so the earlier pointer isn't used from here on.
    Prefs::Initialize();
    EXPECT_NE(Prefs::Get(), nullptr);
    EXPECT_TRUE(Prefs::Get()->IsGlobalPreferences());

    // The first call may come from any thread: every caller gets the one object.
    Prefs::SetGlobalPrefs(nullptr);
    // The vector has its full size from the start, so the slot references stay valid, and each
    // thread writes a slot of its own. Joining before the reads makes the results visible here
    // without a lock.
    std::vector<Prefs*> seen(4, nullptr);
    std::vector<std::thread> callers;
    for (Prefs*& slot : seen) callers.emplace_back([&slot] { slot = Prefs::Get(); });
    for (std::thread& caller : callers) caller.join();
    for (Prefs* prefs : seen) EXPECT_EQ(prefs, Prefs::Get());
#ifndef NDEBUG
    // Replacing them is main thread only.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { Prefs::Initialize(); }).join(), "called off the main thread");
#endif
}

}  // namespace
}  // namespace plx
