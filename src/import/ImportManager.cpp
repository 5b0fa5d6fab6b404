/*
 * Fills notes from a paste or drop by trying the offered types in a fixed order. Each step reads
 * its items from the source, and most wrap them in an Importable and pass it to ImportIt, which
 * gives the item this manager so that it can call back. The steps share target_, which moves on to
 * each new note, and valid_, which Import tests after a step to decide whether to stop. Since
 * target_ is kept between steps, a later step starts in the note the previous one ended with.
 */
#include "import/ImportManager.h"

#include <algorithm>

#include "foundation/Parser.h"
#include "foundation/UnicodeString.h"
#include "import/DeliciousMonsterValet.h"
#include "import/DevonThinkValet.h"
#include "import/ImportSource.h"
#include "import/Importable.h"
#include "import/ImportableImageFile.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

using platform::PasteboardItem;
namespace type = pasteboardtype;

// Texts this short (UTF-16 units) name their note whole.
constexpr int kWholeNameLength = 9;
// Without a sentence end, a name is cut at this length.
constexpr int kLongestPlainName = 100;
// A sentence end this far in or further is passed over for a break at a blank or comma found
// from kBreakSearchStart on.
constexpr int kLateSentenceEnd = 257;
// Two units before kLateSentenceEnd, so a blank at 255 or 256, just ahead of a sentence end at
// 257, is still found.
constexpr int kBreakSearchStart = 255;

int FirstOf(UnicodeString const& text, std::u16string_view set, int from) {
    for (int i = from; i < text.size(); ++i)
        if (set.find(text.at(i)) != std::u16string_view::npos) return i;
    return -1;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

ImportManager::ImportManager(Node* target, Node* father) : ImportManager(nullptr, target, father) {}

ImportManager::ImportManager(ImportSource const* source, Node* target, Node* father)
    : target_(target), father_(father), source_(source) {
    platform::AssertMainThread();
    targets_.push_back(target);
    allowAdornments_ = source_ && source_->AllowAdornments();
}

// Some steps only add to the target and let the later ones go on; the others end the import
// when they produced something.
bool ImportManager::Import() {
    platform::AssertMainThread();
    if (!source_ || !target_) {
        dontCreate_ = true;
        return false;
    }
    // Comes before the content steps, so a name set by an imported item replaces this one.
    if (source_->Has(PasteboardItem::kStringType)) ChooseName();
    if (source_->Has(type::kDevonThinkPro2Record) || source_->Has(type::kDevonThink2Record))
        DevonThinkURL();
    if (source_->Has(type::kDeliciousLibrary)) {
        ImportDeliciousMonster();
        if (valid_) return true;
    }
    if (source_->Has(type::kFilesPromise)) {
        ImportEmail();
        if (valid_) return true;
    }
    if (source_->Has(type::kCalendarEvent)) {
        ImportCalendar();
        if (valid_) return true;
    }
    // A URL does not end the import, because text or a picture offered beside it may still be
    // used. The flag makes Import succeed at the end even if the later steps add nothing.
    bool importedURL = false;
    if (source_->Has(type::kURL)) {
        ImportURL();
        importedURL = true;
    }
    if (source_->Has(type::kFileURL)) {
        ImportFiles();
        if (valid_) return true;
    }
    if (source_->Has(type::kVCard)) {
        ImportItems(type::kVCard);
        if (valid_) return true;
    }
    if (source_->Has(PasteboardItem::kRtfType)) {
        ImportItems(PasteboardItem::kRtfType);
        // The plain text follows the styled text and not the other way round: SetTextIfNeeded then
        // sees the RTF already in the note and leaves it alone.
        ImportStructuredText();
        if (valid_) return true;
    }
    if (source_->Has(PasteboardItem::kStringType)) {
        ImportStructuredText();
        if (valid_) return true;
    }
    if (source_->Has(type::kImage)) {
        ImportImage();
        if (importedURL || valid_) return true;
    }
    if (importedURL) return true;
    dontCreate_ = true;
    return false;
}

bool ImportManager::CanPaste() const {
    return OffersAny({type::kURL, type::kVCard, PasteboardItem::kRtfType,
                      PasteboardItem::kStringType, type::kDeliciousLibrary, type::kImage,
                      type::kCalendarEvent});
}

bool ImportManager::CouldImport() const {
    return OffersAny({type::kURL, type::kFileURL, type::kVCard, PasteboardItem::kRtfType,
                      PasteboardItem::kStringType, type::kImage});
}

bool ImportManager::OffersAny(std::initializer_list<char const*> types) const {
    if (!source_) return false;
    for (char const* each : types)
        if (source_->Has(each)) return true;
    return false;
}

void ImportManager::ChooseName() {
    if (!source_ || !target_) return;
    if (std::optional<std::string> text = source_->StringForType(PasteboardItem::kStringType))
        NodeText(target_).SetName(ChooseName(*text));
}

// "Meeting notes. Call Ann" has its first mark at 13 and gives "Meeting notes"; the mark itself is
// left out. Positions count UTF-16 units, so the cut is made on the UnicodeString before it is
// converted back to UTF-8.
std::string ImportManager::ChooseName(std::string const& text) const {
    UnicodeString const name(text);
    int const length = name.size();
    if (length <= kWholeNameLength) return text;
    int cut = FirstOf(name, u".?!\r\n", 0);
    // With the first mark at 300 and a blank at 260, the name is cut at 260. Without a blank or
    // comma from 255 on, the cut stays at the mark. A text without marks has -1 here and goes on
    // to the next test.
    if (cut >= kLateSentenceEnd) {
        int const blank = FirstOf(name, u" \t,", kBreakSearchStart);
        if (blank >= 0) cut = blank;
    }
    if (cut < 0) {
        if (length <= kLongestPlainName) return text;
        // The text is longer than 100 units here, so unit 99 exists; if it is the first half of a
        // pair, the cut moves to 99.
        cut = kLongestPlainName;
        // A character of two units cut in two is left out whole.
        if (IsHighSurrogate(name.at(cut - 1))) --cut;
    }
    return Parser::Trim(name.substr(0, cut).UTF8());
}

// The current target is passed as the note to follow, so notes keep the order of their items. If
// none could be made, the target stays and the next item goes into it.
void ImportManager::NewTarget() {
    Node* note = NodeMaker(father_).Make("new", father_, target_);
    if (!note) return;
    target_ = note;
    targets_.push_back(note);
}

void ImportManager::ImportItems(std::string const& type) {
    ImportItems(type, [](Importable&) {});
}

void ImportManager::ImportItems(std::string const& type,
                                std::function<void(Importable&)> const& block) {
    if (!source_ || !target_) return;
    bool first = true;
    // Items without the type are skipped before a note is made for them. Of three items where the
    // second has no such string, the first fills the current target and the third a new note.
    for (PasteboardItem const& item : source_->PasteboardItems()) {
        std::optional<std::string> text = source_->StringForItem(item, type);
        if (!text) continue;
        if (!first) NewTarget();
        first = false;
        if (std::unique_ptr<Importable> importable = Importable::Create(*text, type)) {
            block(*importable);
            ImportIt(*importable);
        }
    }
}

void ImportManager::ImportStructuredText() { ImportItems(PasteboardItem::kStringType); }

void ImportManager::ImportURL() {
    if (!source_) return;
    std::optional<std::string> const name = source_->StringForType(type::kURLName);
    // Capturing the name by reference works because ImportItems runs the block before it returns
    // and does not keep it.
    ImportItems(type::kURL, [&name](Importable& item) {
        if (name) item.SetName(*name);
    });
}

void ImportManager::ImportFiles() {
    if (!source_ || !target_) return;
    bool first = true;
    for (PasteboardItem const& item : source_->PasteboardItems()) {
        std::unique_ptr<Importable> importable = source_->ImportableForItem(item, type::kFileURL);
        // Ends the loop instead of skipping the item, so files after it are not imported.
        if (!importable) break;
        if (!first) NewTarget();
        first = false;
        ImportIt(*importable);
    }
}

void ImportManager::ImportDeliciousMonster() {
    if (!source_ || !target_) return;
    DeliciousMonsterValet const valet;
    bool first = true;
    for (PasteboardItem const& item : source_->PasteboardItems()) {
        std::optional<std::string> record = source_->DataForItem(item, valet.Flavor());
        // A record that does not read fills nothing and makes no note.
        if (!record || !DeliciousMonsterValet::IsRecord(*record)) continue;
        if (!first) NewTarget();
        first = false;
        // The record goes straight into the note without ImportIt, so this loop has to set valid_
        // itself, and dontCreate_ keeps its value.
        valet.Import(*record, target_);
        if (std::optional<std::string> url = source_->StringForItem(item, type::kURL))
            NodeFacade(target_).Set("URL", *url);
        // Valid once a record was read: unreadable records alone import nothing, rather than
        // keep an empty note as if they had.
        valid_ = true;
    }
}

// Prefers the Pro record when both are offered. It leaves valid_ alone, so Import goes on to the
// content itself.
void ImportManager::DevonThinkURL() {
    if (!source_ || !target_) return;
    std::optional<std::string> record = source_->StringForType(type::kDevonThinkPro2Record);
    if (!record) record = source_->StringForType(type::kDevonThink2Record);
    if (!record) return;
    if (std::optional<std::string> url = DevonThinkValet::ItemURL(*record))
        NodeFacade(target_).Set("URL", *url);
}

void ImportManager::ImportImage() {
    if (!source_ || !target_) return;
    platform::Image image = source_->GetImage();
    // An empty picture leaves the flags as they were, so Import can still report that nothing was
    // found.
    if (image.IsEmpty()) return;
    ImportableImageFile picture(nullptr, std::move(image));
    ImportIt(picture);
}

// With targets A and B and B current, replacing it by C gives A and C. target_ must change last,
// as the search needs the old value.
void ImportManager::ReplaceTargetWith(Node* note) {
    // Exchanging only the replaced entry keeps the adornments of earlier pictures of the same
    // import in the list, so the caller's creation covers all of them.
    auto it = std::find(targets_.begin(), targets_.end(), target_);
    if (it != targets_.end())
        *it = note;
    else
        targets_.push_back(note);
    target_ = note;
}

bool ImportManager::ImportIt(Importable& item) {
    platform::AssertMainThread();
    item.Import(target_, father_, *this);
    // Read after the item's Import, which may have changed the target or set valid_ through this
    // manager. The flags are overwritten, not combined: after several items they are those of the
    // last one.
    valid_ = item.IsValid();
    dontCreate_ = item.DontCreate();
    return dontCreate_;
}

// Sets valid_ even without a target. The text is stored first because SetTextIfNeeded takes it
// from text_, not from an argument.
void ImportManager::ImportStructuredText(std::string const& text) {
    text_ = text;
    if (target_) {
        NodeText note(target_);
        SetTextIfNeeded(note);
    }
    valid_ = true;
}

void ImportManager::SetTextIfNeeded(NodeText& note) const {
    if (note.HasRTFD() || note.HasRTF()) return;
    note.SetText(text_);
}

}  // namespace plx
