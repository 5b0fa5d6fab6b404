/*
 * Puts the pasted RTF on the target, then runs the tab-indented outline try on its plain text
 * through a temporary ImportableText.
 */
#include "import/ImportableRTF.h"

#include <utility>

#include "import/ImportableText.h"
#include "model/NodeText.h"

namespace plx {

ImportableRTF::ImportableRTF(std::string rtf) : rtf_(std::move(rtf)) {}

void ImportableRTF::ImportSelf(ImportManager&) {
    ImportFileInfo();
    if (!target_) return;
    NodeText note(target_);
    // Must come before the outline try: SetTextIfNeeded then finds RTF on the note and does not
    // replace it with plain text.
    note.SetRTF(rtf_);
    ImportableText plain(note.CreateAttributedString().String());
    plain.SetTarget(target_);
    plain.SetContainer(container_);
    plain.TryTabbedText();
    valid_ = true;
}

}  // namespace plx
