#pragma once

// The link of sibling-format documents: text anchors at both ends and a graphic rectangle, and
// nothing else of its own. Style, colour, type, label and CSS class are Link's defaults, and
// their setters are ignored. Registered with its document like every link.

#include "graphics/SRect.h"
#include "model/Link.h"
#include "model/TextSpan.h"

namespace plx {

class LinkRecord;

class QnwLink : public Link {
public:
    // Both spans (0, 0), the rectangle all zero: at once a text, plain and graphic link.
    QnwLink();
    explicit QnwLink(LinkHolder* holder);
    // The record's name, guard, ends, anchors and rectangle. A record without a source makes a
    // link of no document, which is not registered.
    explicit QnwLink(LinkRecord const& record);
    // Spans with no start, the rectangle -1 on every side; registered with the holder, if any.
    QnwLink(LinkHolder* holder, char const* name, char const* guard, Node* source,
            Node* destination);
    // The other's texts, ends, anchors and rectangle; registered with its document, if any.
    explicit QnwLink(Link const* other);
    ~QnwLink() override = default;

    Link* Clone(Node* note) const override;
    bool IsTextLink() const override { return sourceSpan_.Start() >= 0; }
    bool IsGraphicLink() const override { return IsTextLink() && graphicRect_.Right() >= 0; }
    bool IsPlainLink() const override { return sourceSpan_.IsEmpty(); }
    int32_t GetSourceStart() const override { return sourceSpan_.Start(); }
    int32_t GetSourceLength() const override { return int32_t(sourceSpan_.Length()); }
    int32_t GetSourceEnd() const override { return sourceSpan_.End(); }
    int32_t GetDestStart() const override { return destinationSpan_.Start(); }
    int32_t GetDestLength() const override { return int32_t(destinationSpan_.Length()); }
    int32_t GetDestEnd() const override { return destinationSpan_.End(); }
    void SetSourceStart(int start) override;
    void SetSourceLength(int length) override;
    void SetSourceEnd(int end) override { SetSourceLength(end - GetSourceStart()); }
    void SetDestStart(int start) override;
    void SetDestEnd(int end) override { SetDestLength(end - GetDestStart()); }
    void SetDestLength(int length) override;
    SRect GetGraphicRect() const override { return graphicRect_; }
    void SetGraphicRect(SRect const& rect) override { graphicRect_ = rect; }

private:
    TextSpan sourceSpan_{0, 0, false};
    TextSpan destinationSpan_{0, 0, false};
    SRect graphicRect_;
};

}  // namespace plx
