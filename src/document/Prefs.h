#pragma once

// The settings of one document, or the application's global settings: 144 keyed values (fonts,
// colours, view and export options, window positions, account texts, the last choices made in
// panels) with their defaults and their registration as preference items, in one fixed order
// that is also the order of the "preferences" element's children.
//
// Every document makes its own Prefs (Create with the document); one further Prefs without a
// document is the global preferences (Get), kept in the global preferences file. They are
// independent: a new document starts from the defaults, not from the global values.
//
// Fields are public and named after their keys ("TextSize" is fTextSize); code reads them
// directly or through the accessors below, which turn stored choices into sizes, extensions,
// alignments, rectangles and colours.
//
// Secrets: WeblogPassword, MailPassword and SimplenotePassword are held here while the program
// runs but never written into a document or the global file. Writing the element hands them to
// the user's secrets store (keyed by the account they belong to); Finish fills an empty one from
// the store. A file that still carries one is read, and the next write leaves it out; a secret
// read from a file is stored only for an account the store holds none for, so a document never
// replaces what the user stored.
//
// Changed, read from files and written on the main thread (reading and writing assert it); there
// is no lock around the settings, which workers only read. Prefs::Get() may be called anywhere.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "document/AbstractPrefs.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "foundation/SFile.h"

namespace plx {

class Config;
class Hypertext;
class SecretStore;

// One field per key, in registration order, named "f" and the key.
struct PrefSettings {
    std::string fCreator;
    uint8_t fToolbarVisible = 0;
    uint8_t fOpenTextImmediately = 0;
    uint8_t fPlenthorn5Wizard = 0;
    uint8_t fDynamicSpelling = 0;
    uint8_t fAutoOpen = 0;
    uint8_t fAutomaticBackup = 0;
    uint8_t fReopenLastDocument = 0;
    uint8_t fAutosave = 0;
    uint8_t fKeepWindowsOpen = 0;
    int16_t fLeftMargin = 0;
    int16_t fRightMargin = 0;
    int16_t fParagraphSpacing = 0;
    std::string fTextFont;
    int16_t fTextSize = 0;
    int16_t fTextJust = 0;
    uint8_t fAlwaysShowTextLinks = 0;
    uint8_t fShowWikiLinks = 0;
    uint8_t fTextLinkFrames = 0;
    std::string fTextLinkColorString;
    std::string fTextBackgroundColorString;
    uint8_t fSmartQuotes = 0;
    int16_t fTextWindowWidth = 0;
    int16_t fTextWindowHeight = 0;
    uint8_t fAutoIndentLists = 0;
    uint8_t fShowTitle = 0;
    std::string fTitleFont;
    int16_t fTitleSize = 0;
    int16_t fTitleJust = 0;
    uint8_t fMapShowLinks = 0;
    uint8_t fMapEnacted = 0;
    uint8_t fInPlaceEditing = 0;
    int16_t fMapLabelSize = 0;
    std::string fMapBackgroundColorString;
    std::string fMapBackgroundColorString2;
    uint8_t fOpaqueAdornments = 0;
    std::string fMapBackgroundPattern;
    std::string fPrototypeHighlightColorString;
    std::string fMapFont;
    uint8_t fDarkenOutlineColors = 0;
    uint8_t fBlackOutlineText = 0;
    uint8_t fUnderlineAliases = 0;
    uint8_t fAutomaticLinkDetection = 0;
    uint8_t fHiddenTabBar = 0;
    uint8_t fTextPaneSelectorHidden = 0;
    int16_t fOutlineLeading = 0;
    int16_t fInteriorScale = 0;
    double fInteriorScaleNew = 0;
    int16_t fExpandMode = 0;
    int16_t fAfterLinkingSelect = 0;
    int16_t fExportImageFormat = 0;
    std::string fExportURL;
    std::string fExportHTMLHelper;
    int16_t fExportHTMLExtension = 0;
    int16_t fHTMLParagraphStyle = 0;
    std::string fHTMLViewFont;
    int16_t fHTMLViewFontSize = 0;
    std::string fExportTemplatePath;
    int16_t fRoadmapWindowWidth = 0;
    int16_t fRoadmapWindowHeight = 0;
    std::string fTextExportViewFont;
    int16_t fTextExportViewFontSize = 0;
    std::string fExportTextTemplatePath;
    std::string fExportTextHelper;
    int16_t fAskToDelete = 0;
    uint8_t fDailyTip = 0;
    uint8_t fWarnEditingDefault = 0;
    uint8_t fWarnDuplicateName = 0;
    uint8_t fRunScriptsAutomatically = 0;
    std::string fVersion;
    int16_t fPreferencePane = 0;
    int16_t fLastBadgeFamily = 0;
    int16_t fTipWindowX = 0;
    int16_t fTipWindowY = 0;
    std::string fCurrentAttributeClass;
    std::string fCurrentAttribute;
    uint8_t fFindCaseSensitive = 0;
    SFile fExportFolder;
    uint8_t fReadOnly = 0;
    int16_t fInfoWindowHeight = 0;
    int16_t fInfoWindowWidth = 0;
    std::string fRecentFiles;
    std::string fPingServer;
    std::string fPingMethod;
    std::string fPingTitle;
    std::string fPingURL;
    uint8_t fPingTechnorati = 0;
    uint8_t fPingWeblogsCom = 0;
    uint8_t fPingGoogle = 0;
    std::string fPingFeedURL;
    std::string fWeblogServer;
    std::string fWeblogUser;
    std::string fWeblogPassword;
    std::string fWeblogID;
    int16_t fWeblogKind = 0;
    int16_t fToolbarKind = 0;
    uint8_t fReadingReminders = 0;
    uint8_t fAllowViews = 0;
    uint8_t fAutomaticAgentUpdate = 0;
    int16_t fToolbarX = 0;
    int16_t fToolbarY = 0;
    int16_t fFindWindowX = 0;
    int16_t fFindWindowY = 0;
    int16_t fRenameWindowX = 0;
    int16_t fRenameWindowY = 0;
    int16_t fInspectorX = 0;
    int16_t fInspectorY = 0;
    int16_t fEnterKeyAction = 0;
    std::string fUpdateViewShown;
    int16_t fTimelineScale = 0;
    int16_t fTimelineLabelSize = 0;
    std::string fGetInfoPane;
    std::string fGetInfoCategory;
    std::string fGetInfoSelection;
    std::string fLastLinkName;
    uint8_t fUsingGuides = 0;
    std::string fSystemAttributesCategory;
    std::string fSystemAttributesSelection;
    uint8_t fCheckMail = 0;
    std::string fMailHost;
    std::string fMailUser;
    std::string fMailPassword;
    uint8_t fCheckSimplenote = 0;
    std::string fSimplenoteEmail;
    std::string fSimplenotePassword;
    std::string fSimplenoteTag;
    PColor fMapBackgroundColor;
    PColor fMapBackgroundColor2;
    PColor fTextColor;
    PColor fTextBackgroundColor;
    PColor fTitleBackgroundColor;
    PColor fTitleForegroundColor;
    PColor fActiveLinkColor;
    PColor fVisitedLinkColor;
    int16_t fMagnifyFonts = 0;
    uint8_t fMagnifyPictures = 0;
    uint8_t fRememberWindowPositions = 0;
    int16_t fExportHTMLCreator = 0;
    int16_t fExportTextCreator = 0;
    uint8_t fShowSidebar = 0;
    PColor fMapPrototypeColor;
    PColor fTextLinkColor;
    std::string fLastVersionString;
    std::string fExplodeDelimiter;
    // The text colour as colour text; not a key of its own (its colour form, TextColor, is).
    std::string fTextColorString;
};

class Prefs : public AbstractPrefs, public PrefSettings {
public:
    // The number of keys.
    static constexpr int kKeyCount = 144;

    // New preferences for the document (null for preferences without one), with the defaults
    // and every key registered.
    static std::unique_ptr<Prefs> Create(Hypertext* document);
    // The global preferences; made on first use and kept for the life of the process. Any
    // thread may call it, the first call included: it makes them exactly once.
    static Prefs* Get();
    // Replaces the global preferences (destroying the old ones); null leaves none. Main thread
    // only (asserted), while no other thread holds the old ones.
    static void SetGlobalPrefs(std::unique_ptr<Prefs> preferences);
    // Installs fresh global preferences. Main thread only, as SetGlobalPrefs.
    static void Initialize();

    // A copy holds every setting of the source (the document and text colour included) and
    // items bound to its own fields; its changed flag is false. An empty template path in the
    // source becomes the default template in the copy.
    Prefs(const Prefs& other);
    // The same copy over this object; the changed flag keeps its value; self-assignment does
    // nothing.
    Prefs& operator=(const Prefs& other);
    ~Prefs() override;

    bool IsGlobalPreferences() override;
    bool HasChanged() const override { return changed_; }
    void HasChanged(bool flag) override { changed_ = flag; }
    void DoFileLoaded(const SFile& file) override;
    // Reads the element as every preferences object does, and remembers the secrets it carried.
    void FromXML(const XMLItem& element) override;
    using AbstractPrefs::FromXML;
    // Repairs after reading: clears ReadOnly, fills empty colour texts from the colour keys,
    // converts the older interior scale, shortens older template paths, records the running
    // version and fetches missing secrets from the store. Running it twice changes nothing.
    void Finish() override;
    void PrepareToSave() override {}
    // Hands the secrets to the store, then writes the element (without them).
    void ToXML(XMLWriter& writer) override;
    using AbstractPrefs::ToXML;

    virtual std::unique_ptr<Prefs> Clone() const;
    virtual void CreateSelf();
    virtual void FinishCreateSelf();
    // Registers every key, in order, bound to this object's fields.
    virtual void InitializePanes();
    // Every key gets its default (a few keep their values; see the table in Prefs.cpp).
    virtual void UseDefaultValues();
    // PingServer, PingMethod, PingTitle and PingURL back to their defaults.
    virtual void RestorePing();
    Hypertext* GetHypertext() const { return document_; }
    // Sets the document of the preferences and of every item.
    virtual void ForHypertext(Hypertext* document);

    // Colour names are the document's to translate (its colour table). The document installs
    // this when it makes its preferences; without it, texts are read as colour literals.
    using ColorTranslator = std::function<PColor(std::string_view text)>;
    void SetColorTranslator(ColorTranslator translator) { translator_ = std::move(translator); }
    bool HasColorTranslator() const { return bool(translator_); }

    // Accessors.
    double ScaleFactor() const { return 1.0; }
    void SetScaleFactor(double) {}
    // Paragraph spacing in points (twice the stored step); setting stores the nearest step, so
    // an even number reads back unchanged.
    int GetParagraphSpacing() const;
    void SetParagraphSpacing(int points);
    // 0 left, 1 centre, -1 right.
    int GetTextJustification() const;
    std::string GetHTMLExtension() const;
    std::string GetImageExtension() const;
    // Text size in points of the stored choice (9 to 48); 12 for a choice outside 1 to 9.
    int GetTextSize() const;
    // Stores the choice whose size is nearest below or at the points; every size of the table
    // reads back unchanged.
    void SetTextSize(int points);
    // Map label size in points (9 to 18); 11 for a choice outside 0 to 5.
    int GetMapLabelSize() const;
    void SetMapLabelSize(int points);
    // The default text window: from 50, 50 to a right and bottom edge made from the stored
    // width and height choices.
    SRect GetWindowRect() const;
    // The export folder (a reference that is not valid for none). Without one of its own, the
    // global preferences' folder when they exist and have one (they are not made for this).
    void SetExportFolder(const SFile& folder) { fExportFolder = folder; }
    SFile GetExportFolder() const;
    bool IsReadOnly() const { return fReadOnly != 0; }
    const std::string& GetVersionString() const { return fVersion; }
    int GetHTMLViewFontSize() const;
    int GetTextExportViewFontSize() const;
    // True when PingURL is shorter than four characters or holds no "http".
    bool CanPing() const;
    // Whether a note's default link may be a text link at its start. No setting sets it.
    bool UseOrlinDefaultBug() const { return false; }
    // UpdateViewShown becomes the current moment as text (STime::AsString of now).
    void UpdateViewHasBeenShown();
    float GetInteriorScale() const { return float(fInteriorScaleNew); }
    // The first that can be made as a font: the current TextFont, the configuration's,
    // "HoeflerText-Regular", "Cochin"; else "HelveticaNeue".
    std::string SensibleTextFont(const Config& config) const;
    // The configuration's text-size choice.
    int16_t SensibleTextSize(const Config& config) const;

    // Colours kept as colour texts, translated through the document's colours; without a
    // translator the map colours are read as literals, the text black and its background white.
    PColor MapBackgroundColor() const;
    PColor MapBackgroundColor2() const;
    void SetMapBackgroundColor(std::string_view text) { fMapBackgroundColorString = text; }
    void SetMapBackgroundColor2(std::string_view text) { fMapBackgroundColorString2 = text; }
    PColor TextColor() const;
    void SetTextColor(std::string_view text) { fTextColorString = text; }
    PColor TextBackgroundColor() const;
    void SetTextBackgroundColor(std::string_view text) { fTextBackgroundColorString = text; }
    // Colours kept as colours.
    PColor TitleForegroundColor() const { return fTitleForegroundColor; }
    PColor TitleBackgroundColor() const { return fTitleBackgroundColor; }
    PColor PrototypeHighlightColor() const { return fMapPrototypeColor; }
    // Store the text and its translation (PColor::BadColor without a translator).
    void SetPrototypeHighlightColor(std::string_view text);
    PColor TextLinkColor() const { return fTextLinkColor; }
    void SetTextLinkColor(std::string_view text);
    bool ShouldUnderlineAliases() const { return fUnderlineAliases != 0; }

    // Hands the secrets that belong to an account to the store; false when writing it failed.
    bool StoreSecrets();
    // Fills empty secrets of known accounts from the store.
    void LoadSecrets();

    // Services of the system that preferences ask for; tests and the interface replace them.
    // Whether a 12-point font of that name can be made; the default accepts the names the font
    // substitution table knows (FontSubstitution), without blanks or control characters around
    // them.
    using FontTest = std::function<bool(const std::string& name)>;
    static void SetFontTest(FontTest test);
    // Where the secrets are kept; the default is the user's store in the configuration folder.
    static SecretStore DefaultSecretStore();

    // The current user's login name and the running application's version.
    static std::string LoginName();
    static std::string ApplicationVersion();

protected:
    explicit Prefs(Hypertext* document);

private:
    // Copies every setting of the source and fixes empty template paths.
    void CopySettings(const Prefs& other);

    Hypertext* document_ = nullptr;
    bool changed_ = false;
    ColorTranslator translator_;
    // The secrets as a file gave them, by key; one the user has set since differs.
    std::map<std::string, std::string> secretsRead_;
};

}  // namespace plx
