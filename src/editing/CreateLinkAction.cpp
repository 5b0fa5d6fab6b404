/*
 * Creates a link from a copy of a link record's fields, and deletes it again on undo. Each do
 * builds a fresh record and a new link, and link_ remembers that link for undo and for the
 * selection test. Undo saves the link's place in priority_ before deleting it, and the next do
 * uses that place. The creator is held weakly, so it may be gone by then; selecting and refreshing
 * its text are then left out.
 */
#include "editing/CreateLinkAction.h"

#include "model/ChangeFacet.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodeSelection.h"
#include "model/NodeSettings.h"
#include "model/StChanges.h"

namespace plx {

namespace {

// The document preference that asks for the destination to be selected after linking.
constexpr int kSelectDestinationAfterLinking = 2;

}  // namespace

CreateLinkAction::CreateLinkAction(LinkRecord const& record, WebLinkCreatorRef creator)
    : NodeAction(nullptr, false),
      name_(record.name),
      guard_(record.guard),
      url_(record.url),
      target_(record.target),
      title_(record.title),
      cssClass_(record.cssClass),
      source_(record.SourceNode()),
      destination_(record.DestNode()),
      sourceStart_(record.sourceStart),
      sourceLength_(record.sourceLength),
      destStart_(record.destStart),
      destLength_(record.destLength),
      rect_(record.graphicRect),
      style_(record.style),
      creator_(std::move(creator)) {}

std::unique_ptr<LAction> CreateLinkAction::Clone() const {
    return std::make_unique<CreateLinkAction>(*this);
}

bool CreateLinkAction::ShouldSelectDestination() const {
    if (!destination_ || !canSelect_) return false;
    // Asks about the present link, so in undo this must be called before the link is deleted.
    Link* link = GetLink();
    if (!link || link->IsWebLink()) return false;
    return NodeSettings(destination_).AfterLinkingSelect() == kSelectDestinationAfterLinking;
}

void CreateLinkAction::RedoSelf() {
    if (!source_) return;
    // A negative length becomes zero, an empty span at its start.
    if (sourceLength_ < 0) sourceLength_ = 0;
    if (destLength_ < 0) destLength_ = 0;
    LinkRecord record;
    record.source = source_;
    record.destination = destination_;
    record.name = name_;
    record.guard = guard_;
    record.sourceStart = sourceStart_;
    record.sourceLength = sourceLength_;
    record.destStart = destStart_;
    record.destLength = destLength_;
    record.graphicRect = rect_;
    record.url = url_;
    record.title = title_;
    record.target = target_;
    record.cssClass = cssClass_;
    record.style = style_;
    Link* link = nullptr;
    {
        StChanges batch(source_);
        NodeLinks links(source_);
        link = links.CreateLink(record);
        link_.Made(source_, link);
        // Tells undo whether this do made a link; without one, undo does nothing.
        made_ = link != nullptr;
        // A redo puts the link back at its place in the document's link order.
        if (link && priority_ > 0) links.Insert(link, priority_ - 1);
    }
    auto creator = creator_.lock();
    if (creator && ShouldSelectDestination()) creator->Select(destination_);
    source_->Changed(kChangedLink);
    // The destination is told only when a link was really made, the source in either case.
    if (link && destination_) destination_->Changed(kChangedLink);
    if (creator) creator->UpdateText();
}

void CreateLinkAction::UndoSelf() {
    if (!made_) return;
    made_ = false;
    Link* link = GetLink();
    // Gone by other means: nothing to take back, and no other link is touched.
    if (!link) return;
    StChanges batch(source_);
    if (ShouldSelectDestination()) NodeSelection(source_).Select();
    // The kind and the place are both read while the link still exists, since they are needed
    // after or because of its deletion.
    bool const web = link->IsWebLink();
    priority_ = uint32_t(NodeLinks(source_).PriorityOf(link));
    // Making a prototype link marked its source a prototype: the mark goes with the link.
    link->RestoreSourceMark();
    link->Delete();
    source_->Changed(kChangedLink);
    if (destination_ && !web) destination_->Changed(kChangedLink);
    if (auto creator = creator_.lock()) creator->UpdateText();
}

}  // namespace plx
