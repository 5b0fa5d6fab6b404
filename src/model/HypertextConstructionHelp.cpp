/*
 * Holds what reading a document asked for until its windows take it back, and turns notes into
 * pasteboard data. Requests are appended in order of arrival and read by index without being
 * removed. RootMade refreshes the note half once a root exists. Copy takes the selection, sorts
 * it, and offers it as clipping, titles and records, the last through a writer shared by the whole
 * process.
 */
#include "model/HypertextConstructionHelp.h"

#include "attributes/InitialAttributesForQelvo.h"
#include "model/ClippingFormat.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "model/HypertextSelection.h"
#include "model/LinkTypes.h"
#include "model/Node.h"
#include "platform/core/Pasteboard.h"

namespace plx {

namespace {

std::shared_ptr<InitialAttributes> MakeBuilder(Hypertext const* document) {
    Hypertext* target = const_cast<Hypertext*>(document);
    // The callback captures a plain pointer, so the builder must not run after the document is
    // gone. It asks for the link types at each call, so they need not exist yet.
    return std::make_shared<InitialAttributesForQelvo>(
        target, target, [target](XMLItem const* type) {
            if (!target) return;
            if (LinkTypes* types = target->GetLinkTypes()) types->Add(type);
        });
}

}  // namespace

HypertextConstructionHelp::HypertextConstructionHelp(Hypertext const* document)
    : HypertextFacade(document),
      NodeFacade(document ? document->Root() : nullptr),
      attributes_(MakeBuilder(document)) {}

// Bases are initialized before members, so document_ is already set when the builder is made from
// it.
HypertextConstructionHelp::HypertextConstructionHelp(Node const* note)
    : HypertextFacade(note),
      NodeFacade(note),
      attributes_(MakeBuilder(HypertextFacade::document_)) {}

HypertextConstructionHelp::~HypertextConstructionHelp() = default;

std::shared_ptr<HypertextConstructionHelp> HypertextConstructionHelp::ForHypertext(
    Hypertext* document) {
    return document ? document->ConstructionHelp() : nullptr;
}

void HypertextConstructionHelp::RootMade() {
    if (HypertextFacade::document_) note_ = HypertextFacade::document_->Root();
}

void HypertextConstructionHelp::RequestTabs(std::shared_ptr<XMLItem const> tabs) {
    if (tabs) tabs_.push_back(std::move(tabs));
}

XMLItem const* HypertextConstructionHelp::RequestedTab(long i) const {
    if (tabs_.empty()) return nullptr;
    // The negative test comes before the cast, which would turn -1 into a huge index. With two
    // tabs, both -1 and 2 give tab 0.
    if (i < 0 || static_cast<size_t>(i) >= tabs_.size()) i = 0;
    return tabs_[static_cast<size_t>(i)].get();
}

SRect HypertextConstructionHelp::RequestedWindowFrame(long i) const {
    if (frames_.empty()) return kDefaultFrame;
    if (i < 0 || static_cast<size_t>(i) >= frames_.size()) i = 0;
    return frames_[static_cast<size_t>(i)];
}

void HypertextConstructionHelp::InitializeProperties(Props* props) {
    if (attributes_ && props) attributes_->Build(props);
}

namespace {
char const* recordType = nullptr;
HypertextConstructionHelp::RecordWriter recordWriter = nullptr;
}  // namespace

void HypertextConstructionHelp::Copy(platform::PasteboardItem& item) const {
    if (HypertextFacade::Valid())
        HypertextFacade::document_->Lock().AssertHeld("HypertextConstructionHelp::Copy");
    HypertextSelection const selection(HypertextFacade::document_);
    if (selection.empty()) return;
    NodeVector notes = selection.SelectedNodes();
    // Sorting once here gives the clipping, the titles and the records the same order.
    notes.SortByOutlineOrder();
    if (ClippingFormat const* format = ClippingFormat::Get()) {
        item.SetString(ScrapType(), format->ToClip(HypertextFacade::document_, notes));
        // The clipping carries the trust of its document to wherever it is pasted.
        std::string source = DocumentTrust::ClippingSource(HypertextFacade::document_);
        if (!source.empty())
            item.SetString(platform::PasteboardItem::kScrapSourceType, std::move(source));
    }
    // Set outside the branch above, so the titles are offered even when no clipping format is
    // installed.
    item.SetString(platform::PasteboardItem::kStringType, notes.TitleListUnicode());
    if (recordWriter && recordType)
        if (std::optional<std::string> records = recordWriter(notes))
            item.SetData(recordType, std::move(*records));
}

void HypertextConstructionHelp::InstallRecordWriter(char const* type, RecordWriter writer) {
    // Only the pointer is kept, so the type string must outlive its installation, as a literal
    // does.
    recordType = type;
    recordWriter = writer;
}

std::string HypertextConstructionHelp::ToXML(Node const* note) const {
    // A null note has no lock to check and ends as empty text below.
    if (note) note->Lock().AssertHeld("HypertextConstructionHelp::ToXML");
    ClippingFormat const* format = ClippingFormat::Get();
    return format && note ? format->ToClip(note) : std::string();
}

std::string HypertextConstructionHelp::ScrapType() const {
    return HypertextFacade::Valid() ? Hypertext::ScrapType() : std::string();
}

void HypertextConstructionHelp::QuarnewellData(std::string data) {
    if (HypertextFacade::Valid()) HypertextFacade::document_->QuarnewellData(std::move(data));
}

std::string HypertextConstructionHelp::QuarnewellData() const {
    return HypertextFacade::Valid() ? HypertextFacade::document_->QuarnewellData() : std::string();
}

}  // namespace plx
