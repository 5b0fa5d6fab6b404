// The command layer's part in making a link dragged out of a note.

#include "mapview/PlxMapCommands.h"

#include <algorithm>
#include <limits>

#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/WebLinkPopover.h"
#include "model/LinkRecord.h"
#include "model/NodeSettings.h"

namespace plx {

void PlxMapCommands::CreateLinkFor(WebLinkCreatorRef creator, Node* source, int64_t start,
                                   int64_t length, Node* destination) {
    if (!source || !destination) return;
    LinkRecord record(source, destination);
    // The casts below narrow to 32 bits, so larger values are capped first instead of wrapping: a
    // start of 3000000000 is recorded as 2147483647.
    constexpr int64_t kWidest = std::numeric_limits<int32_t>::max();
    record.sourceStart = start < 0 ? -1 : static_cast<int32_t>(std::min(start, kWidest));
    // Without a start there is no span, so the length is ignored: start -5 with length 12 is
    // recorded as -1 and 0. A negative length after a real start becomes 0.
    record.sourceLength =
        start < 0 ? 0 : static_cast<int32_t>(std::clamp<int64_t>(length, 0, kWidest));
    std::string const lastType = NodeSettings(source).LastPathName();
    // With no earlier link type, the record keeps the name it was constructed with.
    if (!lastType.empty()) record.name = lastType;
    WebLinkPopover::Launch(Map().Services().linkPopover, std::move(creator), record,
                           Map().UndoManager());
}

}  // namespace plx
