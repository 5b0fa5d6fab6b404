#pragma once

// Typed access, through any note of a document, to the document's settings (its Prefs, saved in
// the "preferences" element): badge family, info panes, text links, fonts, export choices, the
// inspector's place and the like. A facet made on the stack.
//
// An invalid facade reads the shared settings of NodeFacade::NoPreference() and its setters do
// nothing: no document's view may change what every invalid facade reads.

#include <string>

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "foundation/SFile.h"
#include "model/NodeFacade.h"

namespace plx {

class NodeSettings : public NodeFacade {
public:
    explicit NodeSettings(Node const* note) : NodeFacade(note) {}
    // The document's root (the null note without a document).
    explicit NodeSettings(Hypertext const* document);

    virtual long LastBadgeFamily() const;
    virtual void LastBadgeFamily(long family);
    virtual std::string GetInfoPane() const;
    virtual void GetInfoPane(std::string const& pane);
    virtual signed char AlwaysShowTextLinks() const;
    virtual void AlwaysShowTextLinks(signed char flag);
    virtual signed char TextLinkFrames() const;
    virtual void TextLinkFrames(signed char flag);
    virtual std::string MapFont() const;
    virtual void MapFont(std::string const& font);
    virtual int EnterKeyAction() const;
    virtual int ExpandMode() const;
    // 1 for an invalid facade.
    virtual int HTMLParagraphStyle() const;
    virtual int AfterLinkingSelect() const;  // 1 for an invalid facade
    // The creator recorded in new notes' identities.
    virtual std::string Creator() const;
    // HTMLParagraphStyle() is 1.
    virtual bool IsProse() const;
    virtual std::string ExportTextTemplatePath() const;
    virtual std::string GetImageExtension() const;
    virtual std::string GetHTMLExtension() const;
    virtual std::string ExportURL() const;
    virtual double InspectorX() const;
    virtual double InspectorY() const;
    // Stores each coordinate truncated toward zero.
    virtual void InspectorPosition(SPoint const& point);
    virtual SPoint InspectorPosition() const;
    virtual std::string SystemAttributesCategory() const;
    virtual void SystemAttributesCategory(std::string const& category);
    virtual std::string SystemAttributesSelection() const;
    virtual void SystemAttributesSelection(std::string const& selection);
    virtual SFile ExportFolder() const;
    virtual void SetExportFolder(SFile const& folder);
    // The map label size in points for the stored choice.
    virtual double GetMapLabelSize() const;
    virtual PColor TextLinkColor() const;
    virtual signed char DarkenOutlineColors() const;
    virtual signed char BlackOutlineText() const;
    virtual signed char OpaqueAdornments() const;
    virtual void TextPaneSelectorHidden(signed char flag);
    virtual signed char TextPaneSelectorHidden() const;
    virtual std::string GetInfoCategory() const;
    virtual void GetInfoCategory(std::string const& category);
    // "Info" for an invalid facade.
    virtual std::string GetInfoSelection() const;
    virtual void GetInfoSelection(std::string const& selection);
    virtual signed char AutomaticAgentUpdates() const;
    virtual void AutomaticAgentUpdates(signed char flag);
    // The "LastLinkName" setting.
    virtual std::string LastPathName() const;
    virtual void LastPathName(std::string const& name);
    virtual bool ShouldUnderlineAliases() const;
    // False for an export template, whatever the setting.
    virtual bool AutomaticLinkDetection() const;
    virtual void SetAutomaticLinkDetection(signed char flag);

private:
    // The document's settings to change; null for an invalid facade.
    Prefs* Writable();
};

}  // namespace plx
