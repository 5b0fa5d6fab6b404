/*
 * Supplies the steps a derived builder uses to fill a document's registry, and loads its default
 * colours and link types. A row call creates a declaration through props_ and makes it current;
 * the flag, default and facet calls that follow act on that one. The derived class must therefore
 * call SetProps before its first row and finish each row before starting the next.
 */
#include "attributes/InitialAttributes.h"

#include <exception>

#include "attributes/Attribute.h"
#include "attributes/Props.h"
#include "attributes/Value.h"
#include "document/QelvoColorReader.h"
#include "model/ChangeFacet.h"

namespace plx {

InitialAttributes::InitialAttributes(Hypertext* document, Colorful* colors,
                                     QelvoLinkTypeReader::AddLinkType addLinkType)
    : HypertextFacade(document), colors_(colors), addLinkType_(std::move(addLinkType)) {}

InitialAttributes::~InitialAttributes() = default;

void InitialAttributes::Inspectable(Attribute* attribute) const {
    if (!attribute || !attribute->IsValid()) return;
    attribute->AlsoChanges(kChangedNode);
    attribute->AlsoChanges(kChangedInspectable);
}

SFile InitialAttributes::ColorFile() const {
    SFile scheme = SFile::ColorSchemeFolder(ColorScheme());
    // The scheme wins when it exists; otherwise the configuration's file is used, whether or not
    // that one exists.
    return scheme.Exists() ? scheme : SFile::ConfigFile("colors.xml");
}

void InitialAttributes::ReadColors() {
    if (!colors_) return;
    SFile const file = ColorFile();
    // A missing or malformed file leaves the table as the document made it; nothing is shown.
    try {
        QelvoColorReader reader(colors_);
        reader.Parse(file);
    } catch (std::exception const&) {
    }
}

void InitialAttributes::ReadLinkTypes() {
    if (!addLinkType_) return;
    SFile const file = SFile::ConfigFile("linkTypes.xml");
    try {
        QelvoLinkTypeReader reader(addLinkType_);
        // As with the colours, a failed read doesn't stop the document from being built.
        reader.Parse(file);
    } catch (std::exception const&) {
    }
}

Attribute* InitialAttributes::BasicAttribute(std::string const& name, std::string const& category,
                                             bool editable, AttributeType::Type type) {
    // A refused row, or a missing registry, sets the current attribute to null, so the calls that
    // follow can't alter the previous row's declaration by mistake.
    return SetCurrent(props_ ? props_->CreateBasicAttribute(name, category, editable, type)
                             : nullptr);
}

Attribute* InitialAttributes::BasicAttribute(std::string const& name) {
    return SetCurrent(props_ ? props_->CreateBasicAttribute(name) : nullptr);
}

void InitialAttributes::Invisible() {
    if (current_) current_->VisibleInEditor(false);
}

void InitialAttributes::CannotInherit() {
    if (current_) current_->CanInherit(false);
}

void InitialAttributes::DefaultToTrue() {
    if (current_) current_->SetDefault(Value::ForBoolean(true));
}

void InitialAttributes::DefaultToFalse() {
    if (current_) current_->SetDefault(Value::ForBoolean(false));
}

void InitialAttributes::DefaultToInt(int number) {
    if (current_) current_->SetDefault(Value::ForInt(number));
}

// Adds to the facets already set, so it belongs after Changes, which would replace what it added.
void InitialAttributes::Inspectable() { Inspectable(current_); }

void InitialAttributes::Changes(ChangeFacet mask) {
    if (current_) current_->Changes(mask);
}

void InitialAttributes::AlsoChanges(ChangeFacet mask) {
    if (current_) current_->AlsoChanges(mask);
}

// Virtual, so a derived builder can name another scheme and ColorFile will look for that one.
std::string InitialAttributes::ColorScheme() const { return "Standard/Standard.plc"; }

}  // namespace plx
