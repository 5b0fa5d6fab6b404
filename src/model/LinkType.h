#pragma once

// One named link type of a document: how links of that name look (label, colour, style,
// arrowhead) and whether they and their labels are shown. Required types survive every
// clean-up of the table.

#include <cstdint>
#include <string>

#include "graphics/PColor.h"
#include "model/LinkStyle.h"

namespace plx {

class Hypertext;
class XMLItem;
class XMLWriter;

class LinkType {
public:
    // Whether links of the type are drawn, and whether their label is.
    enum class Visibility { kHidden, kVisible };
    enum class LabelShown { kHidden, kShown };

    LinkType();
    LinkType(std::string const& name, std::string const& label, PColor const& color,
             std::string const& colorString, Visibility visible, LabelShown showLabel,
             LinkStyle style);
    // Reads a "linkType" element.
    explicit LinkType(XMLItem const* item);
    LinkType(LinkType const&) = default;
    LinkType& operator=(LinkType const&) = default;
    virtual ~LinkType() = default;

    virtual std::string Name() const { return name_; }
    virtual std::string Label() const { return label_; }
    virtual void SetName(std::string const& name) { name_ = name; }
    virtual void SetLabel(std::string const& label) { label_ = label; }
    virtual PColor Color() const { return color_; }
    // Also makes the colour string the colour's "#rrggbb".
    virtual void SetColor(PColor const& color);
    // "normal" when the type has no colour of its own.
    virtual std::string ColorString() const { return colorString_; }
    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool flag) { visible_ = flag; }
    virtual bool ShowLabel() const { return showLabel_; }
    virtual void SetShowLabel(bool flag) { showLabel_ = flag; }
    virtual bool Required() const { return required_; }
    // Whether some link of the document, hidden ones included, has this type's name.
    virtual bool InUse(Hypertext* document) const;
    virtual LinkStyle Style() const { return style_; }
    virtual void SetStyle(int word) { style_ = LinkStyle(word); }
    virtual void SetStyle(LinkStyle const& style) { style_ = style; }
    virtual int ArrowType() const { return arrowType_; }
    virtual void ArrowType(int type) { arrowType_ = type; }

    // One empty "linkType" element.
    void ToXML(XMLWriter& writer) const;

private:
    std::string name_;
    std::string label_;
    PColor color_ = PColor::Black();
    std::string colorString_ = "normal";
    bool visible_ = true;
    bool showLabel_ = true;
    LinkStyle style_;
    int32_t arrowType_ = 0;
    bool required_ = false;
};

}  // namespace plx
