#pragma once

// The link of the program's own documents: anchors kept as two text spans, its own style and
// colour, and style, colour, label, visibility and arrowhead taken from its link type where it
// has none of its own. Every constructor that is given a document registers the link with it.

#include <string>

#include "graphics/SRect.h"
#include "model/Link.h"
#include "model/TextSpan.h"

namespace plx {

class LinkRecord;
class LinkTypes;

class CLink : public Link {
public:
    CLink();
    // The link the record describes, registered with the source's document when there is one.
    explicit CLink(LinkRecord const& record);
    CLink(LinkHolder* holder, char const* name, char const* guard, Linked* source,
          Linked* destination);
    // A copy with the other's effective style as its own, registered when it has a document.
    explicit CLink(Link const* other);
    ~CLink() override = default;

    Link* Clone(Node* note) const override;
    void SetSource(Linked* source) override;
    bool IsTextLink() const override { return sourceSpan_.Start() >= 0; }
    bool IsGraphicLink() const override { return false; }
    bool IsPlainLink() const override { return sourceSpan_.IsEmpty(); }
    bool GuardSatisfied(std::string const& text) const override;
    std::string Label() const override;
    PColor GetColor() const override;
    std::string GetColorString() const override;
    std::string GetColorStringImmediate() const override { return color_; }
    LinkStyle GetStyle() const override;
    LinkStyle GetStyleImmediate() const override { return style_; }
    void SetStyle(LinkStyle const& style) override { style_ = style; }
    void SetColor(std::string const& color) override { color_ = color; }
    LinkType GetType() const override;
    void SetBold(bool on) override { style_.SetBold(on); }
    void SetDashed(bool on) override { style_.SetDashed(on); }
    void SetDotted(bool on) override { style_.SetDotted(on); }
    void SetBroad(bool on) override { style_.SetBroad(on); }
    bool IsBroad() const override { return style_.IsBroad(); }
    void SetLinear(bool on) override { style_.SetLinear(on); }
    bool Visible() const override;
    bool ShowLabel() const override;

    int32_t GetSourceStart() const override { return sourceSpan_.Start(); }
    int32_t GetSourceLength() const override { return int32_t(sourceSpan_.Length()); }
    int32_t GetSourceEnd() const override { return sourceSpan_.End(); }
    int32_t GetDestStart() const override { return destinationSpan_.Start(); }
    int32_t GetDestLength() const override { return int32_t(destinationSpan_.Length()); }
    int32_t GetDestEnd() const override { return destinationSpan_.End(); }
    std::string GetCSSClass() const override { return cssClass_; }
    void SetSourceStart(int start) override;
    void SetSourceLength(int length) override;
    void SetSourceEnd(int end) override { SetSourceLength(end - GetSourceStart()); }
    void SetDestStart(int start) override;
    void SetDestEnd(int end) override { SetDestLength(end - GetDestStart()); }
    void SetDestLength(int length) override;
    SRect GetGraphicRect() const override { return graphicRect_; }
    void SetGraphicRect(SRect const&) override {}
    void SetCSSClass(std::string const& cssClass) override { cssClass_ = cssClass; }

private:
    // The document's link types, or null.
    LinkTypes* Types() const;
    LinkType const* StoredType() const;
    bool HasOwnColor() const { return !color_.empty() && color_ != "normal"; }

    SRect graphicRect_;
    TextSpan sourceSpan_;
    TextSpan destinationSpan_;
    std::string cssClass_;
    LinkStyle style_;
    std::string color_;
};

}  // namespace plx
