/*
 * Builds a link type from its settings or from a "linkType" element, and writes it back as one.
 * Attributes the reader treats as optional fall back to usable values, so an element with little
 * more than a name still gives a complete type. Colour is held twice, as a value and as text, and
 * both are stored.
 */
#include "model/LinkType.h"

#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "model/Hypertext.h"
#include "model/LinkManager.h"

namespace plx {

LinkType::LinkType() = default;

LinkType::LinkType(std::string const& name, std::string const& label, PColor const& color,
                   std::string const& colorString, Visibility visible, LabelShown showLabel,
                   LinkStyle style)
    : name_(name),
      label_(label),
      color_(color),
      colorString_(colorString),
      visible_(visible == Visibility::kVisible),
      showLabel_(showLabel == LabelShown::kShown),
      style_(style) {}

LinkType::LinkType(XMLItem const* item) {
    // A null item leaves the member defaults, with an empty name.
    if (!item) return;
    name_ = item->Get("name");
    label_ = item->Has("label") ? item->Get("label") : name_;
    // A type without a colour is black, as a type made in the table is.
    color_ = item->Get("color").empty() ? PColor::Black() : item->GetColor("color");
    colorString_ = item->Get("colorString");
    // Needs color_ set first: the text is derived from it when the element has none.
    if (colorString_.empty()) colorString_ = color_.AsString();
    visible_ = item->Has("visible") ? item->GetBoolean("visible") : true;
    showLabel_ = item->Has("showLabel") ? item->GetBoolean("showLabel") : true;
    style_ = LinkStyle(item->GetLong("style"));
    if (item->Has("arrowType")) arrowType_ = item->GetLong("arrowType");
    required_ = item->GetBoolean("required");
    // The untitled and prototype types belong to every document whatever a file says.
    if (name_ == "*untitled") {
        // Runs after the attributes are read, so it overrides a stored showLabel of 1.
        showLabel_ = false;
        required_ = true;
    } else if (name_ == "prototype") {
        required_ = true;
    }
}

void LinkType::SetColor(PColor const& color) {
    color_ = color;
    colorString_ = color.AsString();
}

// A null document, or one without a link manager, counts as not using the type.
bool LinkType::InUse(Hypertext* document) const {
    LinkHolder* holder = document;
    LinkManager* links = holder ? holder->Links() : nullptr;
    return links && links->UsesLinkType(this);
}

void LinkType::ToXML(XMLWriter& writer) const {
    writer.Open("linkType");
    writer.Put("name", name_);
    // Left out when equal to the name, which the reading constructor then uses as the label.
    if (label_ != name_) writer.Put("label", label_);
    writer.Put("visible", visible_ ? "1" : "0");
    writer.Put("showLabel", showLabel_ ? "1" : "0");
    writer.Put("required", required_ ? "1" : "0");
    writer.Put("color", color_.AsString());
    writer.Put("colorString", colorString_);
    writer.Put("style", int32_t(style_.AsInt()));
    writer.Put("arrowType", arrowType_);
    writer.Close();
}

}  // namespace plx
