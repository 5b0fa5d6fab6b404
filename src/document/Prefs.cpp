/*
 * Fills, registers, copies, repairs and stores a set of keyed settings, driven by one static table
 * that gives each key its kind, its field and its default. Creation applies the defaults first and
 * then registers an item for each key, bound to the object's own field, so copying has to register
 * afresh instead of taking over the source's items. After a file is read, Finish repairs the
 * values and fetches missing secrets; before the element is written, the secrets go to a separate
 * store. The global object lives behind a mutex that guards only the pointer, and replacing it is
 * reserved for the main thread. The remaining methods turn small stored choices into sizes,
 * extensions, rectangles and colours, and back.
 */
#include "document/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "PlxBuildConfig.h"
#include "document/Config.h"
#include "document/PreferenceItem.h"
#include "document/SecretStore.h"
#include "document/XMLItem.h"
#include "graphics/FontSubstitution.h"
#include "foundation/STime.h"
#include "platform/core/Ascii.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Mutex.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

// The kind picks the Add call in InitializePanes and thereby the C++ type the field must have:
// uint8_t for kBoolean, int16_t for kSlider and kPopup, double for kFloatSlider, PColor for
// kColour, SFile for kFolder and std::string for the rest. A new kind needs its own case in that
// switch, which has no default branch and would register nothing for it.
enum class Kind {
    kBoolean,
    kColour,
    kFont,
    kString,
    kEditString,
    kSecret,  // an edit string kept out of files
    kTemplate,
    kTextTemplate,
    kSlider,
    kFloatSlider,
    kPopup,
    kFolder,
};

// Keys whose value UseDefaultValues leaves alone (empty or black in a new object).
struct Keep {};
// Keys whose default UseDefaultValues works out in code.
struct Computed {};
// ApplyDefault treats both markers alike and leaves the field as it is. The difference is a duty:
// a key marked kComputed must be assigned in UseDefaultValues, while one marked kKeep is left
// untouched there.
constexpr Keep kKeep;
constexpr Computed kComputed;

using Field =
    std::variant<uint8_t PrefSettings::*, int16_t PrefSettings::*, double PrefSettings::*,
                 std::string PrefSettings::*, PColor PrefSettings::*, SFile PrefSettings::*>;
using Default = std::variant<Keep, Computed, int, double, const char*, PColor>;

// One row of the table. The kind, the type of the field and the type of the default have to agree,
// but the compiler checks none of this: a wrong kind makes std::get throw in InitializePanes, and
// a default of the wrong type is silently ignored by ApplyDefault.
struct Key {
    const char* name;
    Kind kind;
    // A pointer to member, not an address, so the one constant table serves every Prefs object; it
    // is combined with the object at the time of use.
    Field field;
    Default value;
};

// Every key of the preferences, in registration order: the order of the "preferences" element.
const Key kKeys[] = {
    {"Creator", Kind::kEditString, &PrefSettings::fCreator, kComputed},
    {"ToolbarVisible", Kind::kBoolean, &PrefSettings::fToolbarVisible, 1},
    {"OpenTextImmediately", Kind::kBoolean, &PrefSettings::fOpenTextImmediately, 0},
    {"Plenthorn5Wizard", Kind::kBoolean, &PrefSettings::fPlenthorn5Wizard, 1},
    {"DynamicSpelling", Kind::kBoolean, &PrefSettings::fDynamicSpelling, 1},
    {"AutoOpen", Kind::kBoolean, &PrefSettings::fAutoOpen, 1},
    {"AutomaticBackup", Kind::kBoolean, &PrefSettings::fAutomaticBackup, 1},
    {"ReopenLastDocument", Kind::kBoolean, &PrefSettings::fReopenLastDocument, 0},
    {"Autosave", Kind::kBoolean, &PrefSettings::fAutosave, 0},
    {"KeepWindowsOpen", Kind::kBoolean, &PrefSettings::fKeepWindowsOpen, 1},
    {"LeftMargin", Kind::kSlider, &PrefSettings::fLeftMargin, 2},
    {"RightMargin", Kind::kSlider, &PrefSettings::fRightMargin, -2},
    {"ParagraphSpacing", Kind::kPopup, &PrefSettings::fParagraphSpacing, 4},
    {"TextFont", Kind::kFont, &PrefSettings::fTextFont, kComputed},
    {"TextSize", Kind::kPopup, &PrefSettings::fTextSize, kComputed},
    {"TextJust", Kind::kPopup, &PrefSettings::fTextJust, 0},
    {"AlwaysShowTextLinks", Kind::kBoolean, &PrefSettings::fAlwaysShowTextLinks, 1},
    {"ShowWikiLinks", Kind::kBoolean, &PrefSettings::fShowWikiLinks, 1},
    {"TextLinkFrames", Kind::kBoolean, &PrefSettings::fTextLinkFrames, 1},
    {"TextLinkColorString", Kind::kString, &PrefSettings::fTextLinkColorString, kComputed},
    {"TextBackgroundColorString", Kind::kString, &PrefSettings::fTextBackgroundColorString,
     "white"},
    {"SmartQuotes", Kind::kBoolean, &PrefSettings::fSmartQuotes, 1},
    {"TextWindowWidth", Kind::kPopup, &PrefSettings::fTextWindowWidth, 6},
    {"TextWindowHeight", Kind::kPopup, &PrefSettings::fTextWindowHeight, 6},
    {"AutoIndentLists", Kind::kBoolean, &PrefSettings::fAutoIndentLists, 1},
    {"ShowTitle", Kind::kBoolean, &PrefSettings::fShowTitle, 0},
    {"TitleFont", Kind::kFont, &PrefSettings::fTitleFont, "HelveticaNeue"},
    {"TitleSize", Kind::kPopup, &PrefSettings::fTitleSize, 2},
    {"TitleJust", Kind::kPopup, &PrefSettings::fTitleJust, 2},
    {"MapShowLinks", Kind::kBoolean, &PrefSettings::fMapShowLinks, 1},
    {"MapEnacted", Kind::kBoolean, &PrefSettings::fMapEnacted, 1},
    {"InPlaceEditing", Kind::kBoolean, &PrefSettings::fInPlaceEditing, 1},
    {"MapLabelSize", Kind::kPopup, &PrefSettings::fMapLabelSize, 3},
    {"MapBackgroundColorString", Kind::kString, &PrefSettings::fMapBackgroundColorString,
     "#f2f2ed"},
    {"MapBackgroundColorString2", Kind::kString, &PrefSettings::fMapBackgroundColorString2,
     "#f2f2ed"},
    {"OpaqueAdornments", Kind::kBoolean, &PrefSettings::fOpaqueAdornments, 0},
    {"MapBackgroundPattern", Kind::kString, &PrefSettings::fMapBackgroundPattern, "plain"},
    {"PrototypeHighlightColorString", Kind::kString, &PrefSettings::fPrototypeHighlightColorString,
     kComputed},
    {"MapFont", Kind::kFont, &PrefSettings::fMapFont, "HelveticaNeue"},
    {"DarkenOutlineColors", Kind::kBoolean, &PrefSettings::fDarkenOutlineColors, 1},
    {"BlackOutlineText", Kind::kBoolean, &PrefSettings::fBlackOutlineText, 0},
    {"UnderlineAliases", Kind::kBoolean, &PrefSettings::fUnderlineAliases, 0},
    {"AutomaticLinkDetection", Kind::kBoolean, &PrefSettings::fAutomaticLinkDetection, 1},
    {"HiddenTabBar", Kind::kBoolean, &PrefSettings::fHiddenTabBar, 0},
    {"TextPaneSelectorHidden", Kind::kBoolean, &PrefSettings::fTextPaneSelectorHidden, 1},
    {"OutlineLeading", Kind::kSlider, &PrefSettings::fOutlineLeading, 2},
    {"InteriorScale", Kind::kSlider, &PrefSettings::fInteriorScale, 1},
    {"InteriorScaleNew", Kind::kFloatSlider, &PrefSettings::fInteriorScaleNew, 1.5},
    {"ExpandMode", Kind::kPopup, &PrefSettings::fExpandMode, 1},
    {"AfterLinkingSelect", Kind::kPopup, &PrefSettings::fAfterLinkingSelect, 1},
    {"ExportImageFormat", Kind::kPopup, &PrefSettings::fExportImageFormat, 1},
    {"ExportURL", Kind::kEditString, &PrefSettings::fExportURL, "http://"},
    {"ExportHTMLHelper", Kind::kString, &PrefSettings::fExportHTMLHelper, "Safari"},
    {"ExportHTMLExtension", Kind::kPopup, &PrefSettings::fExportHTMLExtension, 1},
    {"HTMLParagraphStyle", Kind::kPopup, &PrefSettings::fHTMLParagraphStyle, 1},
    {"HTMLViewFont", Kind::kFont, &PrefSettings::fHTMLViewFont, "HelveticaNeue"},
    {"HTMLViewFontSize", Kind::kPopup, &PrefSettings::fHTMLViewFontSize, 2},
    {"ExportTemplatePath", Kind::kTemplate, &PrefSettings::fExportTemplatePath, "plain"},
    {"RoadmapWindowWidth", Kind::kPopup, &PrefSettings::fRoadmapWindowWidth, 0},
    {"RoadmapWindowHeight", Kind::kPopup, &PrefSettings::fRoadmapWindowHeight, 0},
    {"TextExportViewFont", Kind::kFont, &PrefSettings::fTextExportViewFont, "HelveticaNeue"},
    {"TextExportViewFontSize", Kind::kPopup, &PrefSettings::fTextExportViewFontSize, 2},
    {"ExportTextTemplatePath", Kind::kTextTemplate, &PrefSettings::fExportTextTemplatePath,
     "outline"},
    {"ExportTextHelper", Kind::kString, &PrefSettings::fExportTextHelper, "TextEdit"},
    {"AskToDelete", Kind::kPopup, &PrefSettings::fAskToDelete, 2},
    {"DailyTip", Kind::kBoolean, &PrefSettings::fDailyTip, 1},
    {"WarnEditingDefault", Kind::kBoolean, &PrefSettings::fWarnEditingDefault, 1},
    {"WarnDuplicateName", Kind::kBoolean, &PrefSettings::fWarnDuplicateName, 1},
    {"RunScriptsAutomatically", Kind::kBoolean, &PrefSettings::fRunScriptsAutomatically, 1},
    {"Version", Kind::kString, &PrefSettings::fVersion, kComputed},
    {"PreferencePane", Kind::kPopup, &PrefSettings::fPreferencePane, 0},
    {"LastBadgeFamily", Kind::kPopup, &PrefSettings::fLastBadgeFamily, 1},
    {"TipWindowX", Kind::kPopup, &PrefSettings::fTipWindowX, 300},
    {"TipWindowY", Kind::kPopup, &PrefSettings::fTipWindowY, 50},
    {"CurrentAttributeClass", Kind::kString, &PrefSettings::fCurrentAttributeClass, ""},
    {"CurrentAttribute", Kind::kString, &PrefSettings::fCurrentAttribute, ""},
    {"FindCaseSensitive", Kind::kBoolean, &PrefSettings::fFindCaseSensitive, 1},
    {"ExportFolder", Kind::kFolder, &PrefSettings::fExportFolder, kComputed},
    {"ReadOnly", Kind::kBoolean, &PrefSettings::fReadOnly, 0},
    {"InfoWindowHeight", Kind::kPopup, &PrefSettings::fInfoWindowHeight, 0},
    {"InfoWindowWidth", Kind::kPopup, &PrefSettings::fInfoWindowWidth, 0},
    {"RecentFiles", Kind::kString, &PrefSettings::fRecentFiles, ""},
    {"PingServer", Kind::kEditString, &PrefSettings::fPingServer, "http://rpc.pingomatic.com/"},
    {"PingMethod", Kind::kEditString, &PrefSettings::fPingMethod, "weblogUpdates.ping"},
    {"PingTitle", Kind::kEditString, &PrefSettings::fPingTitle, "your weblog name"},
    {"PingURL", Kind::kEditString, &PrefSettings::fPingURL, "weblog URL"},
    {"PingTechnorati", Kind::kBoolean, &PrefSettings::fPingTechnorati, 1},
    {"PingWeblogsCom", Kind::kBoolean, &PrefSettings::fPingWeblogsCom, 1},
    {"PingGoogle", Kind::kBoolean, &PrefSettings::fPingGoogle, 1},
    {"PingFeedURL", Kind::kEditString, &PrefSettings::fPingFeedURL, kKeep},
    {"WeblogServer", Kind::kEditString, &PrefSettings::fWeblogServer,
     "http://www.example.com/cgi-bin/mt/mt-xmlrpc.cgi"},
    {"WeblogUser", Kind::kEditString, &PrefSettings::fWeblogUser, ""},
    {"WeblogPassword", Kind::kSecret, &PrefSettings::fWeblogPassword, ""},
    {"WeblogID", Kind::kEditString, &PrefSettings::fWeblogID, "1"},
    {"WeblogKind", Kind::kPopup, &PrefSettings::fWeblogKind, 2},
    {"ToolbarKind", Kind::kPopup, &PrefSettings::fToolbarKind, 1},
    {"ReadingReminders", Kind::kBoolean, &PrefSettings::fReadingReminders, 0},
    {"AllowViews", Kind::kBoolean, &PrefSettings::fAllowViews, 1},
    {"AutomaticAgentUpdate", Kind::kBoolean, &PrefSettings::fAutomaticAgentUpdate, 1},
    {"ToolbarX", Kind::kPopup, &PrefSettings::fToolbarX, 0},
    {"ToolbarY", Kind::kPopup, &PrefSettings::fToolbarY, 0},
    {"FindWindowX", Kind::kPopup, &PrefSettings::fFindWindowX, 600},
    {"FindWindowY", Kind::kPopup, &PrefSettings::fFindWindowY, 100},
    {"RenameWindowX", Kind::kPopup, &PrefSettings::fRenameWindowX, -1},
    {"RenameWindowY", Kind::kPopup, &PrefSettings::fRenameWindowY, -1},
    {"InspectorX", Kind::kPopup, &PrefSettings::fInspectorX, -1},
    {"InspectorY", Kind::kPopup, &PrefSettings::fInspectorY, -1},
    {"EnterKeyAction", Kind::kPopup, &PrefSettings::fEnterKeyAction, 0},
    {"UpdateViewShown", Kind::kString, &PrefSettings::fUpdateViewShown, kKeep},
    {"TimelineScale", Kind::kPopup, &PrefSettings::fTimelineScale, 1000},
    {"TimelineLabelSize", Kind::kPopup, &PrefSettings::fTimelineLabelSize, 0},
    {"GetInfoPane", Kind::kString, &PrefSettings::fGetInfoPane, ""},
    {"GetInfoCategory", Kind::kString, &PrefSettings::fGetInfoCategory, ""},
    {"GetInfoSelection", Kind::kString, &PrefSettings::fGetInfoSelection, ""},
    {"LastLinkName", Kind::kString, &PrefSettings::fLastLinkName, "*untitled"},
    {"UsingGuides", Kind::kBoolean, &PrefSettings::fUsingGuides, 1},
    {"SystemAttributesCategory", Kind::kString, &PrefSettings::fSystemAttributesCategory, ""},
    {"SystemAttributesSelection", Kind::kString, &PrefSettings::fSystemAttributesSelection, ""},
    {"CheckMail", Kind::kBoolean, &PrefSettings::fCheckMail, 0},
    {"MailHost", Kind::kEditString, &PrefSettings::fMailHost, ""},
    {"MailUser", Kind::kEditString, &PrefSettings::fMailUser, ""},
    {"MailPassword", Kind::kSecret, &PrefSettings::fMailPassword, ""},
    {"CheckSimplenote", Kind::kBoolean, &PrefSettings::fCheckSimplenote, 0},
    {"SimplenoteEmail", Kind::kEditString, &PrefSettings::fSimplenoteEmail, ""},
    {"SimplenotePassword", Kind::kSecret, &PrefSettings::fSimplenotePassword, ""},
    {"SimplenoteTag", Kind::kEditString, &PrefSettings::fSimplenoteTag, ""},
    {"MapBackgroundColor", Kind::kColour, &PrefSettings::fMapBackgroundColor, kKeep},
    {"MapBackgroundColor2", Kind::kColour, &PrefSettings::fMapBackgroundColor2, kKeep},
    {"TextColor", Kind::kColour, &PrefSettings::fTextColor, PColor(0, 0, 0)},
    {"TextBackgroundColor", Kind::kColour, &PrefSettings::fTextBackgroundColor,
     PColor(65535, 65535, 65535)},
    {"TitleBackgroundColor", Kind::kColour, &PrefSettings::fTitleBackgroundColor, PColor(0, 0, 0)},
    {"TitleForegroundColor", Kind::kColour, &PrefSettings::fTitleForegroundColor,
     PColor(65535, 65535, 65535)},
    {"ActiveLinkColor", Kind::kColour, &PrefSettings::fActiveLinkColor, PColor(65535, 0, 0)},
    {"VisitedLinkColor", Kind::kColour, &PrefSettings::fVisitedLinkColor, PColor(26112, 0, 52224)},
    {"MagnifyFonts", Kind::kPopup, &PrefSettings::fMagnifyFonts, 1},
    {"MagnifyPictures", Kind::kBoolean, &PrefSettings::fMagnifyPictures, 1},
    {"RememberWindowPositions", Kind::kBoolean, &PrefSettings::fRememberWindowPositions, 1},
    {"ExportHTMLCreator", Kind::kPopup, &PrefSettings::fExportHTMLCreator, 1},
    {"ExportTextCreator", Kind::kPopup, &PrefSettings::fExportTextCreator, 1},
    {"ShowSidebar", Kind::kBoolean, &PrefSettings::fShowSidebar, 1},
    {"MapPrototypeColor", Kind::kColour, &PrefSettings::fMapPrototypeColor,
     PColor(52428, 61166, 52428)},
    {"TextLinkColor", Kind::kColour, &PrefSettings::fTextLinkColor, PColor(0, 26112, 52224)},
    {"LastVersionString", Kind::kString, &PrefSettings::fLastVersionString, kKeep},
    {"ExplodeDelimiter", Kind::kString, &PrefSettings::fExplodeDelimiter, kKeep},
};

// Adding or removing a row means changing kKeyCount as well. The check covers the number of rows
// only, not whether two rows name the same key or field.
static_assert(std::size(kKeys) == Prefs::kKeyCount);

// Writes the default of one row into its field. The visit yields the member pointer with its real
// type, and the branches are chosen at compile time, so each field type looks only for the
// defaults it can take.
void ApplyDefault(PrefSettings& settings, const Key& key) {
    std::visit(
        [&](auto member) {
            auto& field = settings.*member;
            using T = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // For kKeep and kComputed get_if returns null, so the field keeps whatever it held
                // before; it is not cleared.
                if (auto text = std::get_if<const char*>(&key.value)) field = *text;
            } else if constexpr (std::is_same_v<T, PColor>) {
                if (auto colour = std::get_if<PColor>(&key.value)) field = *colour;
            } else if constexpr (std::is_same_v<T, SFile>) {
                // The only folder key works out its default in code.
            } else {
                // Numeric fields accept a whole or a real default and convert it to their own
                // type. The conversion does not clamp, so a default in the table must fit the
                // field: 1000 fits an int16_t, 70000 would not.
                if (auto number = std::get_if<int>(&key.value))
                    field = T(*number);
                else if (auto real = std::get_if<double>(&key.value))
                    field = T(*real);
            }
        },
        key.field);
}

// A linear search with exact, case-sensitive comparison. An unknown name gives null, which the
// caller has to test.
const Key* FindKey(std::string_view name) {
    for (const Key& key : kKeys)
        if (name == key.name) return &key;
    return nullptr;
}

constexpr int kTextSizes[] = {9, 10, 12, 14, 16, 18, 24, 32, 48};  // choices 1 to 9
constexpr int kViewFontSizes[] = {9, 10, 12, 14, 16, 18, 24, 32};  // choices 1 to 8
constexpr int kMapLabelSizes[] = {9, 10, 11, 12, 14, 18};          // choices 0 to 5
// Finish looks up this table only while fInteriorScaleNew is below 1.0; an fInteriorScale of 2
// then gives 2.25. All entries are above 1.0, so a second Finish finds nothing to convert. The
// range test there uses a literal 5, which has to follow the length of this table.
constexpr double kInteriorScales[] = {1.25, 1.5, 2.25, 3.0, 6.0};  // choices 0 to 4

template <size_t N>
int FromTable(const int (&table)[N], int choice, int first, int fallback) {
    // The first argument is the number of the lowest choice. With kTextSizes and first 1, choice 3
    // is index 2 and gives 12, while choice 0 is index -1 and gives the fallback, so a stray
    // number read from a file cannot index outside the table.
    int index = choice - first;
    return index >= 0 && index < int(N) ? table[index] : fallback;
}

// Clamps before narrowing, since a plain cast would keep only the low 16 bits: 70000 becomes 32767
// here, not 4464.
int16_t ToInt16(long value) {
    if (value > INT16_MAX) return INT16_MAX;
    if (value < INT16_MIN) return INT16_MIN;
    return int16_t(value);
}

// A secret and the account it belongs to; no account, nothing to keep.
struct Secret {
    std::string PrefSettings::*field;
    // This text serves three purposes: it is compared with the kind of an XML child in FromXML, it
    // indexes secretsRead_, and it is passed to the store with the account. It must be spelled
    // like the row in kKeys.
    const char* key;
    // Worked out from the current settings at each use, so changing the user or the host makes the
    // secret belong to another account.
    std::string (*account)(const PrefSettings&);
};

std::string AtHost(const std::string& user, const std::string& host) {
    return user.empty() ? std::string() : user + "@" + host;
}

// StoreSecrets, LoadSecrets and FromXML all walk this list, so a new secret needs a row here
// besides its kSecret row in kKeys. The lambdas capture nothing, which is what lets them convert
// to plain function pointers.
const Secret kSecrets[] = {
    {&PrefSettings::fWeblogPassword, "WeblogPassword",
     [](const PrefSettings& s) { return AtHost(s.fWeblogUser, s.fWeblogServer); }},
    {&PrefSettings::fMailPassword, "MailPassword",
     [](const PrefSettings& s) { return AtHost(s.fMailUser, s.fMailHost); }},
    {&PrefSettings::fSimplenotePassword, "SimplenotePassword",
     [](const PrefSettings& s) { return s.fSimplenoteEmail; }},
};

// Fonts this program can make are those the substitution table knows, written as documents
// write them (no blanks or control characters around the name).
bool DefaultFontTest(const std::string& name) {
    // Must come first, because front and back are undefined on an empty string.
    if (name.empty()) return false;
    // The cast matters for names with non-ASCII characters: where char is signed, bytes from 0x80
    // up are negative and would otherwise count as control characters.
    auto unfit = [](char c) { return ascii::IsSpace(c) || (unsigned char)c < 0x20; };
    return !unfit(name.front()) && !unfit(name.back()) && FontSubstitution::Knows(name);
}

// Returns a reference to the one stored test, so that SetFontTest can assign through it and
// SensibleTextFont sees the new test at its next call.
Prefs::FontTest& FontTestHook() {
    static Prefs::FontTest test = DefaultFontTest;
    return test;
}

// The global preferences and the lock that guards the pointer (not the settings). Held while
// they are made, which may take leaf locks: it ranks below them.
struct GlobalPreferences {
    platform::Mutex mutex{platform::LockRank::kOuter, "global preferences"};
    std::unique_ptr<Prefs> prefs PLX_GUARDED_BY(mutex);
};

// A function-local static is built at the first call, and C++ guarantees that this happens once
// even with several threads. It is therefore ready for callers that run during static
// initialization.
GlobalPreferences& Global() {
    static GlobalPreferences global;
    return global;
}

// The global preferences when they have been made; never makes them.
const Prefs* GlobalIfMade() {
    GlobalPreferences& global = Global();
    platform::MutexLock lock(global.mutex);
    // The lock ends with this return, so the pointer stays good only until SetGlobalPrefs replaces
    // the object.
    return global.prefs.get();
}

}  // namespace

// Construction and copying.

Prefs::Prefs(Hypertext* document) : document_(document) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::Create(Hypertext* document) {
    std::unique_ptr<Prefs> prefs(new Prefs(document));  // the constructor is protected
    // The constructor only records the document, leaving numbers at zero, texts empty and no items
    // registered. These two steps complete the object, defaults before items, and code that
    // constructs a Prefs in another way has to run them too.
    prefs->CreateSelf();
    prefs->FinishCreateSelf();
    return prefs;
}

Prefs* Prefs::Get() {
    GlobalPreferences& global = Global();
    // Held while they are made, so that callers from several threads get the one object.
    platform::MutexLock lock(global.mutex);
    // Create runs with the mutex held, so code reached from it that called Get or GetExportFolder
    // would ask for the same mutex again.
    if (!global.prefs) global.prefs = Create(nullptr);
    return global.prefs.get();
}

void Prefs::SetGlobalPrefs(std::unique_ptr<Prefs> preferences) {
    // The old object dies here: no other thread may be using it.
    platform::AssertMainThread();
    GlobalPreferences& global = Global();
    {
        platform::MutexLock lock(global.mutex);
        // After the swap the parameter owns the old object, which is destroyed once the inner
        // block has released the mutex, so its destructor does not run under the lock. With a null
        // argument no object is left, and the next Get makes a new one.
        std::swap(global.prefs, preferences);
    }
}

void Prefs::Initialize() { SetGlobalPrefs(Create(nullptr)); }

// The AbstractPrefs base is built new and not copied, because the source's items are bound to the
// source's fields. The changed flag is not copied either and starts false. Virtual calls made here
// run the versions of Prefs itself, as in any C++ constructor, not those of a derived class.
Prefs::Prefs(const Prefs& other) : AbstractPrefs(), PrefSettings() {
    UseDefaultValues();
    CopySettings(other);
    InitializePanes();
}

Prefs& Prefs::operator=(const Prefs& other) {
    // Without this test, self-assignment would overwrite the settings with defaults before they
    // could be copied.
    if (this == &other) return *this;
    UseDefaultValues();
    CopySettings(other);
    InitializePanes();
    return *this;
}

void Prefs::CopySettings(const Prefs& other) {
    // Assigns just the PrefSettings part, which takes in all the fields at once, including new
    // ones, and leaves the registered items and the changed flag alone. Members declared in Prefs
    // itself need a line of their own below.
    static_cast<PrefSettings&>(*this) = other;
    document_ = other.document_;
    translator_ = other.translator_;
    // The copy must still know which secrets came from a file; otherwise its StoreSecrets would
    // take them for the user's own entries and replace what the store holds.
    secretsRead_ = other.secretsRead_;
    if (fExportTemplatePath.empty()) fExportTemplatePath = "plain";
    if (fExportTextTemplatePath.empty()) fExportTextTemplatePath = "outline";
}

// Makes a plain Prefs through the copy constructor; a derived class has to override this to keep
// its own type.
std::unique_ptr<Prefs> Prefs::Clone() const { return std::make_unique<Prefs>(*this); }

void Prefs::CreateSelf() { UseDefaultValues(); }

void Prefs::FinishCreateSelf() { InitializePanes(); }

// Rebuilds the item list from the table. It can be called again on the same object, as assignment
// does, because it drops the old items first; without that each key would be registered twice.
void Prefs::InitializePanes() {
    DeleteItems();
    for (const Key& key : kKeys) {
        // The argument carries only a type, its value is not used: field(int16_t()) means the
        // address of this row's int16_t field. If the row holds another type, std::get throws
        // std::bad_variant_access.
        auto field = [&](auto type) {
            using T = decltype(type);
            return &(this->*std::get<T PrefSettings::*>(key.field));
        };
        switch (key.kind) {
            case Kind::kBoolean:
                AddItem(field(uint8_t()), key.name);
                break;
            case Kind::kColour:
                AddItem(field(PColor()), key.name);
                break;
            case Kind::kFont:
                AddFontItem(field(std::string()), key.name);
                break;
            case Kind::kString:
                AddStringItem(field(std::string()), key.name);
                break;
            case Kind::kEditString:
                AddEditStringItem(field(std::string()), key.name);
                break;
            case Kind::kSecret:
                AddSecretItem(field(std::string()), key.name);
                break;
            case Kind::kTemplate:
                AddTemplateItem(field(std::string()), key.name);
                break;
            case Kind::kTextTemplate:
                AddTextTemplateItem(field(std::string()), key.name);
                break;
            case Kind::kSlider:
                AddSliderItem(field(int16_t()), key.name);
                break;
            case Kind::kFloatSlider:
                AddFloatSliderItem(field(double()), key.name);
                break;
            case Kind::kPopup:
                AddPopupItem(field(int16_t()), key.name);
                break;
            case Kind::kFolder:
                AddFolderItem(field(SFile()), key.name);
                break;
        }
    }
    // Comes after the loop so that the new items are there to receive the document. The copying
    // paths set document_ before they get here for the same reason.
    ItemsForHypertext(document_);
}

void Prefs::UseDefaultValues() {
    Config config;  // read afresh, so a changed configuration reaches new preferences
    // The table goes first, because the lines below derive from its results: the two colour texts
    // are made from fTextLinkColor and fMapPrototypeColor, which this loop has just set.
    for (const Key& key : kKeys) ApplyDefault(*this, key);
    fTextLinkColorString = fTextLinkColor.AsString();
    fPrototypeHighlightColorString = fMapPrototypeColor.AsString();
    // This field has no row in the table, so the loop cannot set it.
    fTextColorString = "black";
    // The table holds the same text for both map backgrounds. These calls come later and win, so a
    // new default has to be entered in both places.
    SetMapBackgroundColor("#f2f2ed");
    SetMapBackgroundColor2("#f2f2ed");
    // The loop leaves fTextFont alone, and SensibleTextFont tries the current value first. On an
    // existing object a usable font therefore survives the return to defaults; in a new object the
    // field is empty and the configured font is the first candidate.
    fTextFont = SensibleTextFont(config);
    fTextSize = SensibleTextSize(config);
    RestorePing();
    fExportFolder = NotAFile();
    fCreator = LoginName();
    fVersion = ApplicationVersion();
}

// Reapplies the table rows of these four keys, so their defaults are written down once. The other
// ping settings, PingFeedURL among them, keep their values.
void Prefs::RestorePing() {
    for (const char* name : {"PingServer", "PingMethod", "PingTitle", "PingURL"})
        if (const Key* key = FindKey(name)) ApplyDefault(*this, *key);
}

void Prefs::ForHypertext(Hypertext* document) {
    document_ = document;
    ItemsForHypertext(document);
}

// Get makes the global preferences if there are none yet, so even this question can create them.
// GetExportFolder uses GlobalIfMade to avoid that.
bool Prefs::IsGlobalPreferences() { return this == Get(); }

void Prefs::DoFileLoaded(const SFile&) { Finish(); }

void Prefs::Finish() {
    // A ReadOnly value that came with a file does not outlast loading.
    fReadOnly = 0;
    // The colour text takes precedence: the colour key is used only where the text is empty, and
    // once filled the text is left alone by later runs.
    if (fMapBackgroundColorString.empty())
        fMapBackgroundColorString = fMapBackgroundColor.AsString();
    if (fMapBackgroundColorString2.empty())
        fMapBackgroundColorString2 = fMapBackgroundColor2.AsString();
    if (fTextColorString.empty()) fTextColorString = fTextColor.AsString();
    if (fTextBackgroundColorString.empty())
        fTextBackgroundColorString = fTextBackgroundColor.AsString();
    // Older files kept the interior scale as a choice; a choice without a scale stays as it is.
    if (fInteriorScaleNew < 1.0 && fInteriorScale >= 0 && fInteriorScale < 5)
        fInteriorScaleNew = kInteriorScales[fInteriorScale];
    // Keeps what follows the marker: "Disk:App:MacOS:templates:html:plain" has the marker at 8,
    // the marker is 22 characters long, and the rest from 30 is "plain". A path without the marker
    // stays as it is, which also makes a second run harmless.
    auto shorten = [](std::string& path, std::string_view older) {
        if (size_t at = path.find(older); at != std::string::npos)
            path = path.substr(at + older.size());
    };
    shorten(fExportTemplatePath, ":MacOS:templates:html:");
    shorten(fExportTextTemplatePath, ":MacOS:templates:text:");
    fVersion = ApplicationVersion();
    // Has to follow the reading of the settings, since the accounts are made from the user, host
    // and e-mail fields.
    LoadSecrets();
}

void Prefs::FromXML(const XMLItem& element) {
    // Notes which secrets the element carries, so that only those are recorded as coming from a
    // file. Their values are taken after the base class has read the element into the fields;
    // before that the fields still hold the old ones.
    std::vector<const Secret*> carried;
    for (const XMLItem* child : element.Children())
        for (const Secret& secret : kSecrets)
            if (child->Kind() == secret.key) carried.push_back(&secret);
    AbstractPrefs::FromXML(element);
    for (const Secret* secret : carried) secretsRead_[secret->key] = this->*secret->field;
}

void Prefs::ToXML(XMLWriter& writer) {
    // The result is not used: a failure has been logged by then, and the element is written all
    // the same. The secret remains in its field, so the next write tries again.
    StoreSecrets();
    AbstractPrefs::ToXML(writer);
}

// Secrets.

SecretStore Prefs::DefaultSecretStore() { return SecretStore::User(); }

// Goes through all secrets even when one fails, and returns false if at least one could not be
// written.
bool Prefs::StoreSecrets() {
    bool stored = true;
    // Found for the first secret to store: finding it makes its folder, which every save of a
    // document without secrets would otherwise do.
    std::optional<SecretStore> store;
    for (const Secret& secret : kSecrets) {
        const std::string& value = this->*secret.field;
        std::string account = secret.account(*this);
        // An empty secret forgets nothing: the same account may belong to other documents.
        if (value.empty() || account.empty()) continue;
        if (!store) store.emplace(DefaultSecretStore());
        const std::string kept = store->Get(secret.key, account);
        // Skips a needless write; a secret that LoadSecrets has just fetched ends here.
        if (kept == value) continue;
        // What a file carried may come from anywhere: it never replaces what the user stored.
        auto read = secretsRead_.find(secret.key);
        // Say the store holds "blue" and a document brought "red". While the field is still "red"
        // it equals the recorded value and "blue" stays. Once the user types "green" the values
        // differ and "green" is stored. With nothing in the store, "red" itself is stored.
        if (!kept.empty() && read != secretsRead_.end() && read->second == value) continue;
        std::string error;
        if (!store->Set(secret.key, account, value, &error)) {
            platform::Log::Write(platform::Log::Level::Error, error);
            stored = false;
        }
    }
    return stored;
}

void Prefs::LoadSecrets() {
    SecretStore store = DefaultSecretStore();
    for (const Secret& secret : kSecrets) {
        std::string& value = this->*secret.field;
        std::string account = secret.account(*this);
        // The value is a reference, so this fills the setting itself. A secret already present,
        // from a file or typed in, is not replaced.
        if (value.empty() && !account.empty()) value = store.Get(secret.key, account);
    }
}

// Accessors.

int Prefs::GetParagraphSpacing() const { return 2 * fParagraphSpacing; }

void Prefs::SetParagraphSpacing(int points) {
    // Halves rounded away from zero: even numbers come back exactly, odd ones one step up.
    long step = points >= 0 ? (long(points) + 1) / 2 : -((1 - long(points)) / 2);
    fParagraphSpacing = ToInt16(step);
}

// Choices 2 and 3 have results of their own; every other number, the default 0 included, counts as
// left.
int Prefs::GetTextJustification() const {
    switch (fTextJust) {
        case 2:
            return 1;
        case 3:
            return -1;
        default:
            return 0;
    }
}

std::string Prefs::GetHTMLExtension() const { return fExportHTMLExtension == 2 ? ".htm" : ".html"; }

// Numbers outside 2 to 4, including the default choice 1, give ".jpg".
std::string Prefs::GetImageExtension() const {
    switch (fExportImageFormat) {
        case 2:
            return ".gif";
        case 3:
            return ".png";
        case 4:
            return ".swf";
        default:
            return ".jpg";
    }
}

int Prefs::GetTextSize() const { return FromTable(kTextSizes, fTextSize, 1, 12); }

void Prefs::SetTextSize(int points) {
    // The least size from which each choice is taken; 48 points and up to 7 below have their own.
    struct Step {
        int from;
        int16_t choice;
    };
    // The order must stay descending, because the first threshold reached wins. 13 stops at 12 and
    // gives choice 3, which reads back as 12; 40 stops at 30 and gives choice 8, which is 32.
    // Sizes from 41 to 47 go up to 48, and 30 and 31 go up to 32.
    static constexpr Step kSteps[] = {{41, 9}, {30, 8}, {24, 7}, {18, 6},
                                      {16, 5}, {14, 4}, {12, 3}, {10, 2}};
    // Stands for sizes below 10, zero and negative ones included, which reach no threshold.
    fTextSize = 1;
    for (const Step& step : kSteps)
        if (points >= step.from) {
            fTextSize = step.choice;
            break;
        }
}

int Prefs::GetMapLabelSize() const { return FromTable(kMapLabelSizes, fMapLabelSize, 0, 11); }

void Prefs::SetMapLabelSize(int points) {
    // The table ascends, so the last entry not above the points wins: 13 passes 9, 10, 11 and 12
    // and stores choice 3. Points below 9 store choice 0, and those above 18 store choice 5.
    int choice = 0;
    for (int i = 0; i < int(std::size(kMapLabelSizes)); ++i)
        if (points >= kMapLabelSizes[i]) choice = i;
    fMapLabelSize = int16_t(choice);
}

SRect Prefs::GetWindowRect() const {
    int width = 100 * fTextWindowWidth;
    int height = 200 * fTextWindowHeight;
    // The default choices of 6 and 6 make a width of 600 and a height of 1200, hence a right edge
    // of 750 and a bottom edge of 1150. Oversized choices fall back to fixed edges: a width choice
    // of 99 makes 9900 + 100, which is over 9999, so the right edge is 850. The height is limited
    // in the same way from choice 51 up.
    int right = width + 100 > 9999 ? 850 : width + 150;
    int bottom = height - 100 > 9999 ? 550 : height - 50;
    return SRect(50, 50, right, bottom);
}

SFile Prefs::GetExportFolder() const {
    if (PreferenceFolderItem::NamesFolder(fExportFolder)) return fExportFolder;
    const Prefs* global = GlobalIfMade();  // not made for this
    // The second test spares the global object from trying its own folder twice, as it has just
    // failed the check above.
    if (global && global != this && PreferenceFolderItem::NamesFolder(global->fExportFolder))
        return global->fExportFolder;
    return NotAFile();
}

int Prefs::GetHTMLViewFontSize() const {
    return FromTable(kViewFontSizes, fHTMLViewFontSize, 1, 12);
}

int Prefs::GetTextExportViewFontSize() const {
    return FromTable(kViewFontSizes, fTextExportViewFontSize, 1, 12);
}

bool Prefs::CanPing() const {
    return fPingURL.size() < 4 || fPingURL.find("http") == std::string::npos;
}

void Prefs::UpdateViewHasBeenShown() { fUpdateViewShown = STime::Now().AsString(); }

std::string Prefs::SensibleTextFont(const Config& config) const {
    const FontTest& canMake = FontTestHook();
    std::vector<std::string> candidates;
    // An empty name is not offered as a candidate, since a replaced font test need not reject it.
    if (!fTextFont.empty()) candidates.push_back(fTextFont);
    candidates.push_back(config.TextFont());
    candidates.push_back("HoeflerText-Regular");
    candidates.push_back("Cochin");
    // The order of the list is the order of preference. The hook is checked before each call
    // because calling an empty std::function throws.
    for (const std::string& name : candidates)
        if (canMake && canMake(name)) return name;
    // The last resort is returned without being tested, so the result is never empty.
    return "HelveticaNeue";
}

// The configured number is a choice like fTextSize, not a size in points; it is only clamped here,
// and GetTextSize gives 12 if it lies outside the table.
int16_t Prefs::SensibleTextSize(const Config& config) const { return ToInt16(config.TextSize()); }

PColor Prefs::MapBackgroundColor() const {
    // Translates at each call, so a changed colour table shows at once and the stored text stays
    // as it was written.
    return translator_ ? translator_(fMapBackgroundColorString) : PColor(fMapBackgroundColorString);
}

PColor Prefs::MapBackgroundColor2() const {
    return translator_ ? translator_(fMapBackgroundColorString2)
                       : PColor(fMapBackgroundColorString2);
}

PColor Prefs::TextColor() const {
    return translator_ ? translator_(fTextColorString) : PColor::Black();
}

PColor Prefs::TextBackgroundColor() const {
    return translator_ ? translator_(fTextBackgroundColorString) : PColor::White();
}

void Prefs::SetPrototypeHighlightColor(std::string_view text) {
    fPrototypeHighlightColorString = text;
    // Unlike the map background, this colour is translated when it is set and then kept. Without a
    // translator at that moment it becomes BadColor, and installing one later does not translate
    // the text again, so the translator has to be installed first.
    fMapPrototypeColor = translator_ ? translator_(text) : PColor::BadColor();
}

void Prefs::SetTextLinkColor(std::string_view text) {
    fTextLinkColorString = text;
    fTextLinkColor = translator_ ? translator_(text) : PColor::BadColor();
}

// Services.

void Prefs::SetFontTest(FontTest test) {
    // A null test brings back the default, so the hook is not left empty.
    FontTestHook() = test ? std::move(test) : DefaultFontTest;
}

std::string Prefs::LoginName() {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwuid_r reports a user without an entry by returning 0 with a null result, so both are
    // checked. The name points into the local buffer, and the return copies it into a string
    // before the buffer is gone. An entry too big for the buffer counts as a failure and leads to
    // the environment variables below.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
    // LOGNAME is preferred to USER, and a variable that is set but empty is passed over. If
    // neither helps, the result is an empty string.
    for (const char* name : {"LOGNAME", "USER"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string Prefs::ApplicationVersion() { return PLX_VERSION_STRING; }

}  // namespace plx
