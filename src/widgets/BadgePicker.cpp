/*
 * Shows badges in a grid below a row of family tabs and writes the chosen one to the notes.
 * Opening builds the picker, records one undo step, then fills tabs and grid; a tab click refills
 * the grid, and a grid selection travels through its model back to the picker, which sets the
 * attributes. Tabs, folders and traits share one family number: 0 is the user's folder, 1 the
 * built-in one, then the user's subfolders, then the built-in subfolders. Pictures are decoded on
 * a background queue and reach the grid through the main queue.
 */
#include "widgets/BadgePicker.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <optional>

#include "document/XMLItem.h"
#include "editing/UndoableAttributeBundle.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"
#include "platform/qt/Popover.h"

namespace plx {

// ---- BadgePickerIconFinder --------------------------------------------------------------------

BadgePickerIconFinder::BadgePickerIconFinder()
    : BadgePickerIconFinder(SFile::UserBadgeFolder(), SFile::BadgeFolder()) {}

BadgePickerIconFinder::BadgePickerIconFinder(SFile user, SFile builtIn)
    : user_(std::move(user)), builtIn_(std::move(builtIn)) {}

DirectoryList BadgePickerIconFinder::List(SFile const& folder) {
    // An absent folder counts as an empty one, so callers need no check of their own.
    if (!folder.IsValid() || !folder.Exists()) return DirectoryList();
    DirectoryList list(folder);
    list.Scan();
    return list;
}

SFile BadgePickerIconFinder::BuiltInFolder(int index) const {
    return BuiltInDirectory().GetDirectory(index);
}

SFile BadgePickerIconFinder::UserFolder(int index) const {
    return UserDirectory().GetDirectory(index);
}

std::string BadgePickerIconFinder::BuiltInFolderName(int index) const {
    return BuiltInDirectory().DirectoryName(index);
}

std::string BadgePickerIconFinder::UserFolderName(int index) const {
    return UserDirectory().DirectoryName(index);
}

DirectoryList BadgePickerIconFinder::DirectoryListForFamily(long family) {
    if (family == 0) return UserDirectory();
    if (family == 1) return BuiltInDirectory();
    if (family < 0) return DirectoryList();
    // Only the subfolder family asked for last is kept, which suits runs of questions about one
    // family. The list is not scanned again until another subfolder family has been asked for.
    if (family == cachedFamily_) return cachedList_;
    // With 2 user subfolders, families 2 and 3 are the user's and 4 onwards are built-in: family 5
    // gives index 3, which is built-in subfolder 1.
    int const index = int(family - 2);
    int const users = UserFolders();
    cachedList_ = index < users ? UserDirectory(index) : BuiltInDirectory(index - users);
    cachedFamily_ = family;
    return cachedList_;
}

std::string BadgePickerIconFinder::BadgeNameAtIndex(int index, long family) {
    DirectoryList const list = DirectoryListForFamily(family);
    if (index < 0 || index >= list.GetCount()) return {};
    return list.ShortName(index);
}

bool BadgePickerIconFinder::FamilyHasBadge(long family, std::string const& name) {
    return DirectoryListForFamily(family).HasShortName(name);
}

// Gives an empty string when there is no manifest, when its root is not "badges" or when the key
// is missing. IsOversize and IsMonochrome read that as 0 and false.
std::string BadgePickerIconFinder::GetManifest(std::string const& key, long family) {
    DirectoryList const list = DirectoryListForFamily(family);
    XMLItem const* manifest = list.Manifest();
    if (!manifest || !manifest->Is("badges")) return {};
    XMLItem const* child = manifest->First(key);
    return child ? child->TrimmedText() : std::string();
}

long BadgePickerIconFinder::IsOversize(long family) {
    // Not a number reads as 0: not oversize.
    std::optional<long long> const size = number_text::ParseInt(GetManifest("oversize", family));
    return size ? long(*size) : 0;
}

bool BadgePickerIconFinder::IsMonochrome(long family) {
    // A missing or empty entry and exactly "0" mean no; any other text means yes.
    std::string const text = GetManifest("monochromatic", family);
    return !text.empty() && text != "0";
}

// ---- BadgePickerModel ---------------------------------------------------------------------------

BadgePickerModel::BadgePickerModel(std::string name, std::string file, BadgePicker* picker)
    : name_(std::move(name)), file_(std::move(file)), picker_(picker) {}

std::shared_ptr<BadgePickerModel> BadgePickerModel::Make(std::string name, std::string file,
                                                         BadgePicker* picker) {
    auto model = std::make_shared<BadgePickerModel>(std::move(name), std::move(file), picker);
    // Loading starts here and not in the constructor, because weak_from_this gives a usable
    // pointer only once a shared_ptr owns the model.
    model->LoadImageAsynchronously();
    return model;
}

void BadgePickerModel::LoadImage() {
    if (!file_.empty()) image_ = QImage(QString::fromStdString(file_));
}

void BadgePickerModel::LoadImageAsynchronously() {
    if (file_.empty()) return;
    std::weak_ptr<BadgePickerModel> weak = weak_from_this();
    // The worker gets a copy of the path and a weak pointer, so it never touches the model or
    // keeps it alive. It makes a QImage, which may be used off the main thread; the pixmap is left
    // to ImageLoaded.
    platform::DispatchQueue::Global()->Async([weak, file = file_] {
        // Decoding a file is the slow part; the model may go meanwhile.
        QImage image(QString::fromStdString(file));
        platform::DispatchQueue::Main()->Async([weak, image = std::move(image)]() mutable {
            // Locked on the main queue, so the model cannot go while its image is stored. If the
            // grid has been refilled meanwhile, the lock fails and the picture is dropped.
            std::shared_ptr<BadgePickerModel> model = weak.lock();
            if (!model) return;
            model->image_ = std::move(image);
            if (model->picker_) model->picker_->ImageLoaded(*model);
        });
    });
}

void BadgePickerModel::SelectionHasChanged() {
    if (picker_) picker_->SelectionHasChanged();
}

// ---- BadgePicker --------------------------------------------------------------------------------

namespace {

constexpr int kIconSize = 32;

// The picker shown now; the popover owns it.
std::unique_ptr<platform::Popover>& ShownPopover() {
    static std::unique_ptr<platform::Popover> shown;
    return shown;
}

}  // namespace

BadgePicker::BadgePicker(std::unique_ptr<BadgePickerIconFinder> finder, QWidget* parent)
    : QWidget(parent),
      finder_(finder ? std::move(finder) : std::make_unique<BadgePickerIconFinder>()) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("BadgePicker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    folderButton_ = new QTabBar(this);
    folderButton_->setExpanding(false);
    folderButton_->setDrawBase(false);
    grid_ = new QListWidget(this);
    grid_->setViewMode(QListView::IconMode);
    grid_->setIconSize(QSize(kIconSize, kIconSize));
    grid_->setGridSize(QSize(kIconSize + 40, kIconSize + 24));
    grid_->setResizeMode(QListView::Adjust);
    grid_->setMovement(QListView::Static);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setUniformItemSizes(true);
    grid_->installEventFilter(this);
    layout->addWidget(folderButton_);
    layout->addWidget(grid_);
    resize(360, 300);
    // This signal comes from mouse clicks only, so setting the current tab from code does not
    // store a new last family. The index is -1 for a click beside the tabs.
    connect(folderButton_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0) ChooseBadgeFamily(index);
    });
    connect(grid_, &QListWidget::itemSelectionChanged, this, [this] {
        // Filling the grid changes the selection too, and that must not be taken for a choice by
        // the user.
        if (filling_) return;
        if (BadgePickerModel* model = SelectedItem()) model->SelectionHasChanged();
    });
}

BadgePicker::~BadgePicker() = default;

BadgePicker* BadgePicker::Open(NodeVector const& notes, QWidget* view, platform::UndoManager* undo,
                               std::unique_ptr<BadgePickerIconFinder> finder) {
    platform::AssertMainThread();
    // One picker at a time: a new opening replaces the one shown.
    if (std::unique_ptr<platform::Popover> old = std::move(ShownPopover())) {
        old->SetDidClose({});
        old->Close();
    }
    auto owned = std::make_unique<BadgePicker>(std::move(finder));
    // Kept before ownership moves into the popover; the pointer stays good for as long as the
    // popover holds the picker.
    BadgePicker* picker = owned.get();
    picker->For(notes, undo);
    auto popover = std::make_unique<platform::Popover>(std::move(owned));
    picker->popover_ = popover.get();
    platform::Popover* shown = popover.get();
    popover->SetDidClose([shown] {
        // The popover goes once its closing has been told everywhere.
        platform::DispatchQueue::Main()->Async([shown] {
            // The pointer is only compared. If another picker has taken the place by now, the test
            // fails and the new one stays.
            if (ShownPopover().get() == shown) ShownPopover().reset();
        });
    });
    ShownPopover() = std::move(popover);
    if (view) shown->Show(view->rect(), *view, platform::PopoverEdge::kRight);
    picker->grid_->setFocus();
    return picker;
}

BadgePicker* BadgePicker::Shown() {
    platform::Popover* popover = ShownPopover().get();
    // A popover that has closed but is still waiting for its release counts as not shown.
    if (!popover || !popover->IsShown()) return nullptr;
    return dynamic_cast<BadgePicker*>(popover->Content());
}

void BadgePicker::TestWith(std::unique_ptr<BadgePickerIconFinder> finder) {
    // Only swaps the finder; tabs and grid keep their contents until the next Update.
    if (finder) finder_ = std::move(finder);
}

void BadgePicker::For(NodeVector const& notes, platform::UndoManager* undo) {
    nodes_ = notes;
    undoManager_ = undo;
    // One step for the whole visit: Undo restores all three attributes as they were now.
    if (undo && !nodes_.empty())
        UndoableAttributeBundle::UndoFor(nodes_, undo, {"Badge", "BadgeMonochrome", "BadgeSize"},
                                         platform::Localized("Change Badge"));
    Update();
}

// The first note speaks for the whole group: its badge and last family decide what is shown, while
// a choice is written to all the notes.
Node* BadgePicker::GetNode() const { return nodes_.empty() ? nullptr : nodes_.front(); }

std::string BadgePicker::Badge() const {
    Node const* note = GetNode();
    return note ? NodeFacade(note).GetString("Badge") : std::string();
}

void BadgePicker::Update() {
    // Must come first: it sets familyCount_, which bounds the search in CurrentFamily and the
    // check in LastFamilyUsed.
    SetupFamilies();
    long const family = CurrentFamily();
    folderButton_->setCurrentIndex(int(family));
    ShowBadgesFor(family);
}

void BadgePicker::SetupFamilies() {
    long const users = finder_->UserFolders();
    long const builtIns = finder_->BuiltInFolders();
    // The order of the labels must match the numbering in DirectoryListForFamily, because a tab's
    // index is used as its family number. With 2 user and 3 built-in subfolders there are 7 tabs,
    // numbered 0 to 6.
    std::vector<std::string> labels{"User", "Classic"};
    for (long i = 0; i < users; ++i) labels.push_back(finder_->UserFolderName(int(i)));
    for (long i = 0; i < builtIns; ++i) labels.push_back(finder_->BuiltInFolderName(int(i)));
    QSignalBlocker const quiet(folderButton_);
    while (folderButton_->count() > 0) folderButton_->removeTab(folderButton_->count() - 1);
    for (std::string const& label : labels) folderButton_->addTab(QString::fromStdString(label));
    familyCount_ = 2 + users + builtIns;
    userFamilyCount_ = users;
}

std::vector<std::string> BadgePicker::FamilyLabels() const {
    std::vector<std::string> labels;
    for (int i = 0; i < folderButton_->count(); ++i)
        labels.push_back(folderButton_->tabText(i).toStdString());
    return labels;
}

long BadgePicker::LastFamilyUsed() const {
    Node const* note = GetNode();
    long const last = note ? NodeSettings(note).LastBadgeFamily() : 1;
    // The stored number may come from a time with more subfolders. With 7 families, a stored 7 is
    // out of range and falls back to 1, the built-in folder.
    return last >= 0 && last < familyCount_ ? last : 1;
}

long BadgePicker::CurrentFamily() {
    if (!GetNode()) return 1;
    std::string const badge = Badge();
    if (badge.empty()) return LastFamilyUsed();
    // Searched from 0 upwards, so a name found in both the user's and the built-in folder opens
    // the user's. A badge found nowhere opens family 1.
    for (long family = 0; family < familyCount_; ++family)
        if (finder_->FamilyHasBadge(family, badge)) return family;
    return 1;
}

std::string BadgePicker::CurrentFamilyName() const {
    return folderButton_->tabText(folderButton_->currentIndex()).toStdString();
}

void BadgePicker::ShowBadgesFor(long family) {
    std::string const current = Badge();
    // Set before the grid is cleared and held until the current badge is marked, since both can
    // send the selection signal.
    filling_ = true;
    shown_ = family;
    ResetIcons();
    // The "none" item has no file to load and takes row 0, so badge i of the list sits at row i +
    // 1; SelectionHasChanged counts on this.
    AddIcon(std::make_shared<BadgePickerModel>(kNoneName, std::string(), this));
    DirectoryList const list = finder_->DirectoryListForFamily(family);
    int marked = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        std::string const name = list.ShortName(i);
        AddIcon(BadgePickerModel::Make(name, list.Get(i), this));
        if (!current.empty() && name == current) marked = i + 1;
    }
    // Marking the current badge shows it; it applies nothing.
    if (marked >= 0) grid_->setCurrentRow(marked);
    filling_ = false;
}

void BadgePicker::ChooseBadgeFamily(long family) {
    if (family < 0 || family >= familyCount_) return;
    // Remembered through the first note, and read back by LastFamilyUsed when that note has no
    // badge.
    if (Node const* note = GetNode()) NodeSettings(note).LastBadgeFamily(family);
    {
        QSignalBlocker const quiet(folderButton_);
        folderButton_->setCurrentIndex(int(family));
    }
    ShowBadgesFor(family);
}

int BadgePicker::SelectedIndex() const {
    QList<QListWidgetItem*> const selected = grid_->selectedItems();
    return selected.isEmpty() ? -1 : grid_->row(selected.front());
}

BadgePickerModel* BadgePicker::SelectedItem() const {
    int const index = SelectedIndex();
    // Grid rows and iconItems_ run in parallel. The upper bound matters while AddIcon runs, when
    // the grid is briefly one item ahead.
    if (index < 0 || index >= int(iconItems_.size())) return nullptr;
    return iconItems_[std::size_t(index)].get();
}

void BadgePicker::Pick(int index) {
    if (index < 0 || index >= grid_->count()) return;
    // Goes through the same selection signal as a click, so the badge is applied to the notes as
    // well as highlighted.
    grid_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void BadgePicker::SelectionHasChanged() {
    BadgePickerModel const* model = SelectedItem();
    // Nothing selected applies nothing (an empty Badge would be written otherwise).
    if (!model || nodes_.empty()) return;
    int const index = SelectedIndex();
    // Row 0 is "none": the notes' own value is removed, not set to that word.
    if (index == 0)
        nodes_.RemoveValue("Badge");
    else
        nodes_.Set("Badge", model->Name());
    // The traits are those of the family the user sees.
    nodes_.SetBoolean("BadgeMonochrome", finder_->IsMonochrome(shown_));
    // A manifest entry of "2" sets BadgeSize to 2. Text that is no number reads as 0, and the
    // notes' own size is then removed, so a size from an earlier pick does not linger.
    long const size = finder_->IsOversize(shown_);
    if (size != 0)
        nodes_.SetLong("BadgeSize", size);
    else
        nodes_.RemoveValue("BadgeSize");
}

void BadgePicker::ResetIcons() {
    // Models and grid items must go together to keep the rows matched. Dropping the models also
    // makes their unfinished loads come to nothing.
    iconItems_.clear();
    grid_->clear();
}

void BadgePicker::AddIcon(std::shared_ptr<BadgePickerModel> model) {
    auto* item = new QListWidgetItem(QString::fromStdString(model->Name()));
    // A model from Make has no picture yet at this point, as its image can arrive only after the
    // current main-queue work ends; ImageLoaded sets the icon then.
    if (!model->Image().isNull()) item->setIcon(QIcon(QPixmap::fromImage(model->Image())));
    item->setSizeHint(grid_->gridSize());
    grid_->addItem(item);
    iconItems_.push_back(std::move(model));
}

void BadgePicker::ImageLoaded(BadgePickerModel const& model) {
    for (std::size_t i = 0; i < iconItems_.size(); ++i) {
        // Matched by address, not by name, so the picture lands on the item of the very model that
        // loaded it.
        if (iconItems_[i].get() != &model) continue;
        if (QListWidgetItem* item = grid_->item(int(i)))
            item->setIcon(QIcon(QPixmap::fromImage(model.Image().scaled(
                kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        return;
    }
}

void BadgePicker::Dismiss() {
    // Null for a picker made without Open. Closing does not destroy the picker at once, because
    // Open's close handler puts the release off to the main queue, so callers may still touch
    // members afterwards.
    if (popover_) popover_->Close();
}

void BadgePicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Both ways of closing come after any choice has been written, since SelectionHasChanged
        // applies it at once; Escape differs only in setting this flag.
        cancelled_ = true;
        Dismiss();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BadgePicker::eventFilter(QObject* watched, QEvent* event) {
    // The grid would take Return and Escape itself.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            // Passed straight to the picker's own handler; returning true then keeps the key from
            // the grid.
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace plx
