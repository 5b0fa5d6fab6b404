/*
 * Feeds a drop to the reused drag_ member and lets it do the import.
 */
#include "mapinteraction/PlxMapDropImport.h"

#include "platform/qt/PasteboardMirror.h"

namespace plx {

QStringList PlxMapDropImport::ReadTypes() const { return platform::PasteboardMirror::MimeTypes(); }

bool PlxMapDropImport::Import(platform::PDragInfo const& info, Node* father, Node* elder,
                              AllowAdornments adornments) {
    drag_.Dragging(info);
    // Set on each drop, since drag_ would otherwise keep the previous drop's choice.
    drag_.SetAllowAdornments(adornments == AllowAdornments::kYes);
    return drag_.Import(controller_, father, elder);
}

}  // namespace plx
