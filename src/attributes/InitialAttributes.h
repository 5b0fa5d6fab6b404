#pragma once

// The builder of a new document's built-in attributes: the row primitives that make one
// declaration in the document's registry (Props) and set its flags, defaults and change facets,
// and the reading of the default colour scheme and link types. InitialAttributesForQelvo says
// which rows a document gets (Build).
//
// The builder owns nothing: every declaration it makes belongs to the registry's tree. The
// primitives act on the current attribute, the one the last row made or found; a row that the
// registry refuses leaves no current attribute, and the primitives then do nothing.
//
// A facade of the document being built. Colours go into a Colorful (the document itself, as the
// document builds them) and link types to a callback (the document's LinkTypes::Add); either may
// be absent, and its file is then not read.
//
// Threads: Build runs on the thread that constructs the document, before the registry is shared.

#include <string>

#include "attributes/AttributeType.h"
#include "document/QelvoLinkTypeReader.h"
#include "foundation/SFile.h"
#include "model/ChangeFacet.h"
#include "model/HypertextFacade.h"

namespace plx {

class Attribute;
class Colorful;
class Hypertext;
class Props;

class InitialAttributes : public HypertextFacade {
public:
    explicit InitialAttributes(Hypertext* document, Colorful* colors = nullptr,
                               QelvoLinkTypeReader::AddLinkType addLinkType = {});
    InitialAttributes(InitialAttributes const&) = delete;
    InitialAttributes& operator=(InitialAttributes const&) = delete;
    ~InitialAttributes() override;

    // Fills the registry (emptied first).
    virtual void Build(Props* props) = 0;
    // A valid attribute also reports kChangedNode and kChangedInspectable.
    virtual void Inspectable(Attribute* attribute) const;
    // The default colour scheme into the colour table, preferences and defaults: ColorFile().
    virtual void ReadColors();
    // "linkTypes.xml" from the configuration into the link-type callback.
    virtual void ReadLinkTypes();

    // --- Row primitives. ---
    virtual Attribute* BasicAttribute(std::string const& name, std::string const& category,
                                      bool editable, AttributeType::Type type);
    // Directly under the registry's root, not editable, of type string.
    virtual Attribute* BasicAttribute(std::string const& name);
    virtual void Invisible();
    virtual void CannotInherit();
    virtual void DefaultToTrue();
    virtual void DefaultToFalse();
    virtual void DefaultToInt(int number);
    virtual void Inspectable();
    // Replaces the current attribute's facets.
    virtual void Changes(ChangeFacet mask);
    // Adds to them.
    virtual void AlsoChanges(ChangeFacet mask);
    // "Standard/Standard.plc".
    virtual std::string ColorScheme() const;

    // The colour file ReadColors reads: the scheme in the built-in colour-scheme folder, else
    // "colors.xml" from the configuration.
    SFile ColorFile() const;

    Props* GetProps() const { return props_; }
    Attribute* Current() const { return current_; }

protected:
    void SetProps(Props* props) { props_ = props; }
    // Makes the given declaration (null when refused) the current attribute.
    Attribute* SetCurrent(Attribute* attribute) { return current_ = attribute; }

private:
    Colorful* colors_;
    QelvoLinkTypeReader::AddLinkType addLinkType_;
    Props* props_ = nullptr;
    Attribute* current_ = nullptr;
};

}  // namespace plx
