/*
 * Reads and writes a document's preferences through a facade on its root note. Getters go straight
 * to the Prefs object that GetPreferences() answers, a few with a fixed answer for an invalid
 * facade. Setters first ask Writable() and drop the write when it gives null. Flags and the badge
 * family are cast to a narrower or unsigned type on the way in, so the value stored can differ
 * from the argument.
 */
#include "model/NodeSettings.h"

#include <cmath>

#include "document/Prefs.h"
#include "model/Hypertext.h"
#include "model/Node.h"

namespace plx {

namespace {

Node const* RootOf(Hypertext const* document) { return document ? document->GetRoot() : nullptr; }

}  // namespace

// The root is looked up once, here; a null document passes a null note on to the facade.
NodeSettings::NodeSettings(Hypertext const* document) : NodeFacade(RootOf(document)) {}

// The gate for every setter: an invalid facade yields null before GetPreferences() is called. A
// new setter should go through it too, or it loses that check.
Prefs* NodeSettings::Writable() { return Invalid() ? nullptr : GetPreferences(); }

long NodeSettings::LastBadgeFamily() const { return GetPreferences()->fLastBadgeFamily; }

void NodeSettings::LastBadgeFamily(long family) {
    // Only values from -32768 to 32767 survive the cast; 70000 would be stored as 4464.
    if (Prefs* prefs = Writable()) prefs->fLastBadgeFamily = static_cast<int16_t>(family);
}

std::string NodeSettings::GetInfoPane() const { return GetPreferences()->fGetInfoPane; }

// Despite its name this overload writes; only the argument tells it from the getter.
// GetInfoCategory and GetInfoSelection are paired the same way.
void NodeSettings::GetInfoPane(std::string const& pane) {
    if (Prefs* prefs = Writable()) prefs->fGetInfoPane = pane;
}

signed char NodeSettings::AlwaysShowTextLinks() const {
    return static_cast<signed char>(GetPreferences()->fAlwaysShowTextLinks);
}

void NodeSettings::AlwaysShowTextLinks(signed char flag) {
    // The cast is undone by the getter's: -1 is stored as 255 and comes back as -1. The other
    // signed char flags that have both a setter and a signed char getter rely on the same pair of
    // casts.
    if (Prefs* prefs = Writable()) prefs->fAlwaysShowTextLinks = static_cast<uint8_t>(flag);
}

signed char NodeSettings::TextLinkFrames() const {
    return static_cast<signed char>(GetPreferences()->fTextLinkFrames);
}

void NodeSettings::TextLinkFrames(signed char flag) {
    if (Prefs* prefs = Writable()) prefs->fTextLinkFrames = static_cast<uint8_t>(flag);
}

std::string NodeSettings::MapFont() const { return GetPreferences()->fMapFont; }

void NodeSettings::MapFont(std::string const& font) {
    if (Prefs* prefs = Writable()) prefs->fMapFont = font;
}

int NodeSettings::EnterKeyAction() const { return GetPreferences()->fEnterKeyAction; }
int NodeSettings::ExpandMode() const { return GetPreferences()->fExpandMode; }

int NodeSettings::HTMLParagraphStyle() const {
    // The fallback of 1 also decides IsProse(), which is therefore true for an invalid facade.
    return Invalid() ? 1 : GetPreferences()->fHTMLParagraphStyle;
}

int NodeSettings::AfterLinkingSelect() const {
    return Invalid() ? 1 : GetPreferences()->fAfterLinkingSelect;
}

std::string NodeSettings::Creator() const { return GetPreferences()->fCreator; }
bool NodeSettings::IsProse() const { return HTMLParagraphStyle() == 1; }

std::string NodeSettings::ExportTextTemplatePath() const {
    return GetPreferences()->fExportTextTemplatePath;
}

std::string NodeSettings::GetImageExtension() const {
    return GetPreferences()->GetImageExtension();
}

std::string NodeSettings::GetHTMLExtension() const { return GetPreferences()->GetHTMLExtension(); }
std::string NodeSettings::ExportURL() const { return GetPreferences()->fExportURL; }
double NodeSettings::InspectorX() const { return GetPreferences()->fInspectorX; }
double NodeSettings::InspectorY() const { return GetPreferences()->fInspectorY; }

void NodeSettings::InspectorPosition(SPoint const& point) {
    Prefs* prefs = Writable();
    if (!prefs) return;
    // The converted value is what is kept: InspectorPosition() returns it with no inverse applied.
    // Prefs is fetched once for both coordinates, so either both are written or neither.
    prefs->fInspectorX = ToLegacyCoordinate(point.x);
    prefs->fInspectorY = ToLegacyCoordinate(point.y);
}

SPoint NodeSettings::InspectorPosition() const { return SPoint(InspectorX(), InspectorY()); }

std::string NodeSettings::SystemAttributesCategory() const {
    return GetPreferences()->fSystemAttributesCategory;
}

void NodeSettings::SystemAttributesCategory(std::string const& category) {
    if (Prefs* prefs = Writable()) prefs->fSystemAttributesCategory = category;
}

std::string NodeSettings::SystemAttributesSelection() const {
    return GetPreferences()->fSystemAttributesSelection;
}

void NodeSettings::SystemAttributesSelection(std::string const& selection) {
    if (Prefs* prefs = Writable()) prefs->fSystemAttributesSelection = selection;
}

SFile NodeSettings::ExportFolder() const { return GetPreferences()->GetExportFolder(); }

void NodeSettings::SetExportFolder(SFile const& folder) {
    if (Prefs* prefs = Writable()) prefs->SetExportFolder(folder);
}

double NodeSettings::GetMapLabelSize() const { return GetPreferences()->GetMapLabelSize(); }
PColor NodeSettings::TextLinkColor() const { return GetPreferences()->TextLinkColor(); }

signed char NodeSettings::DarkenOutlineColors() const {
    return static_cast<signed char>(GetPreferences()->fDarkenOutlineColors);
}

signed char NodeSettings::BlackOutlineText() const {
    return static_cast<signed char>(GetPreferences()->fBlackOutlineText);
}

signed char NodeSettings::OpaqueAdornments() const {
    return static_cast<signed char>(GetPreferences()->fOpaqueAdornments);
}

void NodeSettings::TextPaneSelectorHidden(signed char flag) {
    if (Prefs* prefs = Writable()) prefs->fTextPaneSelectorHidden = static_cast<uint8_t>(flag);
}

signed char NodeSettings::TextPaneSelectorHidden() const {
    return static_cast<signed char>(GetPreferences()->fTextPaneSelectorHidden);
}

std::string NodeSettings::GetInfoCategory() const { return GetPreferences()->fGetInfoCategory; }

void NodeSettings::GetInfoCategory(std::string const& category) {
    if (Prefs* prefs = Writable()) prefs->fGetInfoCategory = category;
}

std::string NodeSettings::GetInfoSelection() const {
    // The fallback depends on validity alone: an empty selection stored in a valid document comes
    // back empty, not as "Info".
    return Invalid() ? "Info" : GetPreferences()->fGetInfoSelection;
}

void NodeSettings::GetInfoSelection(std::string const& selection) {
    if (Prefs* prefs = Writable()) prefs->fGetInfoSelection = selection;
}

signed char NodeSettings::AutomaticAgentUpdates() const {
    return static_cast<signed char>(GetPreferences()->fAutomaticAgentUpdate);
}

void NodeSettings::AutomaticAgentUpdates(signed char flag) {
    if (Prefs* prefs = Writable()) prefs->fAutomaticAgentUpdate = static_cast<uint8_t>(flag);
}

// Kept in fLastLinkName, so a search for the field under the method's name finds nothing.
std::string NodeSettings::LastPathName() const { return GetPreferences()->fLastLinkName; }

void NodeSettings::LastPathName(std::string const& name) {
    if (Prefs* prefs = Writable()) prefs->fLastLinkName = name;
}

bool NodeSettings::ShouldUnderlineAliases() const {
    return GetPreferences()->ShouldUnderlineAliases();
}

bool NodeSettings::AutomaticLinkDetection() const {
    // Tested before the preference, so a template answers false whatever is stored. Otherwise any
    // nonzero flag counts as on, including 255 from a flag of -1.
    if (IsTemplate()) return false;
    return GetPreferences()->fAutomaticLinkDetection != 0;
}

void NodeSettings::SetAutomaticLinkDetection(signed char flag) {
    // Stored for a template as well, though the getter goes on answering false there.
    if (Prefs* prefs = Writable()) prefs->fAutomaticLinkDetection = static_cast<uint8_t>(flag);
}

}  // namespace plx
