/*
 * Hands a record to the layout method for its kind, which a derived policy supplies; a kNone
 * record is left as it was.
 */
#include "drawing/links/LinkPolicy.h"

#include "drawing/links/LinkInfo.h"

namespace plx {

void LinkPolicy::Layout(LinkInfo& info) {
    switch (info.Kind()) {
        case LinkKind::kLink:
            LayoutLink(info);
            break;
        case LinkKind::kInStub:
            LayoutInStub(info);
            break;
        case LinkKind::kOutStub:
            LayoutOutStub(info);
            break;
        case LinkKind::kNone:
            break;
    }
}

}  // namespace plx
