/*
 * Computes counts and positions from the note tree, its links and its text, and wraps each number
 * in a value object that repeated reads can share. ValueFor asks the subclass's DoGetValue for the
 * number and then compares it with the one cached value, which belongs to the declaration and not
 * to a note. Reading notes with different counts in turn therefore replaces the cached value each
 * time. Most tree and text counts go through Services::Original, so an alias answers for the note
 * it stands for, while outline position is taken from the note passed in.
 */
#include "attributes/CachedAttribute.h"

#include "attributes/LastValueHolder.h"
#include "attributes/NoteServices.h"
#include "attributes/Value.h"
#include "model/Content.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/Node.h"
#include "model/NodeLinks.h"

namespace plx {
namespace {

using Services = NoteServices;

Content const* OriginalContent(Node const* note) {
    Node const* original = Services::Original(note);
    return original ? original->GetContent() : nullptr;
}

int32_t Size(LinkBundle const& links) { return static_cast<int32_t>(links.size()); }

// The note's visible outbound links that pass the test.
int32_t CountOutbound(Node const* note, LinkBundle::Block const& test) {
    return Size(NodeLinks(note).OutboundLinks().Collect(test));
}

// Walks only the direct sons, from the first through each next brother. The flag picks which kind
// is counted, so the child and adornment counts of a note add up to all its sons.
int32_t Children(Node const* note, bool adornments) {
    Node const* original = Services::Original(note);
    if (!original) return 0;
    int32_t count = 0;
    for (Node* son = original->Son(); son; son = son->Brother())
        if (son->IsAdornment() == adornments) ++count;
    return count;
}

}  // namespace

Value const* CachedAttribute::ValueFor(Node const* note) const {
    // Worked out before the lock is taken, so walking a large subtree doesn't hold up readers of
    // other notes.
    int32_t const number = DoGetValue(note);
    std::lock_guard<std::mutex> hold(mutex_);
    if (cached_ && cached_->AsLong() == number) return cached_.Get();
    // The old value is kept, not dropped, because callers hold plain pointers to it from earlier
    // reads.
    if (cached_) retired_.push_back(std::move(cached_));
    cached_ = Value::ForInt(number);
    // The 101st retired value triggers this: the 50 oldest leave from the front and 51 stay, the
    // newest among them.
    if (retired_.size() > kRetiredLimit) {
        for (std::size_t i = 0; i < kReclaimed; ++i) {
            LastValueHolder::GiveUp(note, std::move(retired_.front()));
            retired_.pop_front();
        }
    }
    return cached_.Get();
}

int32_t CachedAttribute::DoGetValue(Node const*) const { return 0; }

std::size_t CachedAttribute::RetiredCount() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return retired_.size();
}

int32_t ChildCountAttribute::DoGetValue(Node const* note) const { return Children(note, false); }

int32_t AdornmentCountAttribute::DoGetValue(Node const* note) const { return Children(note, true); }

// Next steps through the tree in order and Sentinel marks where the original's subtree ends. An
// adornment is skipped in the count but not in the walk, so the notes inside it are still reached.
int32_t DescendantCountAttribute::DoGetValue(Node const* note) const {
    Node const* original = Services::Original(note);
    if (!original) return 0;
    int32_t count = 0;
    Node* end = original->Sentinel();
    for (Node* n = original->Next(); n && n != end; n = n->Next())
        if (!n->IsAdornment()) ++count;
    return count;
}

int32_t OutlineOrderAttribute::DoGetValue(Node const* note) const {
    return note ? static_cast<int32_t>(note->GetOutlineOrder()) : 0;
}

int32_t OutlineDepthAttribute::DoGetValue(Node const* note) const {
    int32_t depth = 0;
    // A note two levels below the root takes two steps and gives 2; a null note gives 0.
    for (Node const* n = note; n && !n->IsRoot(); n = n->Father()) ++depth;
    return depth;
}

int32_t SiblingOrderAttribute::DoGetValue(Node const* note) const {
    if (!note) return 0;
    // Starts at 1, so a first son gives 1 and 0 is left for a null note.
    int32_t order = 1;
    for (Node* n = note->ElderBrother(); n; n = n->ElderBrother()) ++order;
    return order;
}

int32_t InboundLinksAttribute::DoGetValue(Node const* note) const {
    return Size(NodeLinks(note).InboundLinks().OmitPrototypes().OmitHidden());
}

int32_t OutboundLinksAttribute::DoGetValue(Node const* note) const {
    // Web links are left out here and have their own count in WebLinksAttribute.
    return Size(NodeLinks(note).OutboundLinks().OmitPrototypes().OmitWebLinks().OmitHidden());
}

int32_t WebLinksAttribute::DoGetValue(Node const* note) const {
    return CountOutbound(Services::Original(note), [](Link* link) { return link->IsWebLink(); });
}

int32_t TextLinksAttribute::DoGetValue(Node const* note) const {
    return CountOutbound(Services::Original(note), [](Link* link) { return link->IsTextLink(); });
}

int32_t PlainLinksAttribute::DoGetValue(Node const* note) const {
    // Anything that is not a text link counts, judged by that test alone.
    return CountOutbound(note, [](Link* link) { return !link->IsTextLink(); });
}

int32_t TextLengthAttribute::DoGetValue(Node const* note) const {
    Content const* content = OriginalContent(note);
    return content ? static_cast<int32_t>(content->TextSize()) : 0;
}

int32_t WordCountAttribute::DoGetValue(Node const* note) const {
    Content const* content = OriginalContent(note);
    return content ? content->WordCount() : 0;
}

int32_t ImageCountAttribute::DoGetValue(Node const* note) const {
    Content const* content = OriginalContent(note);
    return content ? content->CountPictures() : 0;
}

}  // namespace plx
