/*
 * Keeps a popover table of problems and a set of error buttons in step with a list that can be
 * replaced by another. Most operations go through List(), which asks the source for the current
 * list and, on finding another one, registers the relay with it and drops rows and popover. A
 * change travels from the list to the relay, then over the main queue to UpdateNow(), which
 * refreshes the buttons and refills the table. rows_ is the snapshot behind the table, and
 * Dismiss() and RowName() index it rather than the list.
 */
#include "windows/PlxErrorViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "document/PlxDocument.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"

namespace plx {

namespace {
constexpr int kErrorMessageColumn = 0;
constexpr int kErrorNameColumn = 1;

// Compares ownership, so the weak pointer need not be locked. An empty or expired one matches no
// list, which makes the first List() call register the relay.
bool SameList(std::weak_ptr<PlxErrorList> const& held, std::shared_ptr<PlxErrorList> const& list) {
    return !held.expired() && !held.owner_before(list) && !list.owner_before(held);
}
}  // namespace

// What the list holds of the controller. It may be released on whichever thread told it last,
// so it keeps nothing but the controller's address, which only the main thread reads and clears.
class PlxErrorViewController::Relay final : public ErrorListObserver,
                                            public std::enable_shared_from_this<Relay> {
public:
    explicit Relay(PlxErrorViewController* owner) : owner_(owner) {}
    void Update() override {
        // The queued block holds the relay only weakly, so a pending update does not prolong its
        // life. Locking it on the main thread keeps it alive through UpdateNow().
        std::weak_ptr<Relay> weak = weak_from_this();
        platform::MainQueue::Get().Async([weak] {
            std::shared_ptr<Relay> const relay = weak.lock();
            if (relay && relay->owner_) relay->owner_->UpdateNow();
        });
    }
    void Forget() {
        platform::AssertMainThread();
        owner_ = nullptr;
    }

private:
    PlxErrorViewController* owner_;  // main thread only
};

PlxErrorViewController::PlxErrorViewController(ListSource source)
    : source_(std::move(source)), relay_(std::make_shared<Relay>(this)) {
    platform::AssertMainThread();
}

PlxErrorViewController::PlxErrorViewController(PlxDocument& document)
    : PlxErrorViewController([weak = document.weak_from_this()]() -> std::shared_ptr<PlxErrorList> {
          // The document and its hypertext are looked up on each call, so a new hypertext's list
          // is found without any notice of the swap.
          std::shared_ptr<PlxDocument> const held = weak.lock();
          Hypertext* const hypertext = held ? held->GetHypertext() : nullptr;
          return hypertext ? hypertext->SharedErrorList() : nullptr;
      }) {
    // Has to follow the delegated constructor, which makes relay_.
    document.SetErrorListObserver(relay_);
}

PlxErrorViewController::PlxErrorViewController(Hypertext* hypertext)
    : PlxErrorViewController(
          [weak = std::weak_ptr<PlxErrorList>(hypertext ? hypertext->SharedErrorList() : nullptr)] {
              return weak.lock();
          }) {
    // Attaches the relay at once, so changes are heard before anything is shown.
    List();
}

PlxErrorViewController::~PlxErrorViewController() {
    // Comes first: an update still in the queue may yet lock the relay, and must then find no
    // owner.
    relay_->Forget();
    if (popover_) popover_->Close();
}

std::shared_ptr<PlxErrorList> PlxErrorViewController::List(bool* switched) {
    platform::AssertMainThread();
    std::shared_ptr<PlxErrorList> list = source_ ? source_() : nullptr;
    if (!list) {
        // Made once and kept, so errors added while the source has no list stay together in one.
        if (!ownList_) ownList_ = std::make_shared<PlxErrorList>();
        list = ownList_;
    }
    bool const other = !SameList(attached_, list);
    if (switched) *switched = other;
    if (!other) return list;
    // Recorded before the table and popover are touched, so a nested List() call sees no switch.
    attached_ = list;
    list->SetController(relay_);
    // The rows named the notes of a list that is gone, or going.
    rows_.clear();
    if (table_) table_->setRowCount(0);
    if (popover_) popover_->Close();
    return list;
}

void PlxErrorViewController::LoadView() {
    // popover_ is set only once the whole view is built, and so marks the view as loaded.
    if (popover_) return;
    auto content = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(content.get());  // owned by the content
    layout->setContentsMargins(4, 4, 4, 4);
    auto* table = new QTableWidget(0, 2, content.get());  // owned by the content
    table->setObjectName(kCellIdentifier);
    table->setHorizontalHeaderLabels({QStringLiteral("Problem"), QStringLiteral("Note")});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->resize(420, 200);
    layout->addWidget(table);
    auto* buttons = new QHBoxLayout;  // owned by the layout
    buttons->addStretch(1);
    auto* dismiss = new QPushButton(QObject::tr("Dismiss"), content.get());
    dismiss->setObjectName(QStringLiteral("dismiss"));
    // The button is also the connection's context, so the captured controller pointer goes when
    // the button does.
    QObject::connect(dismiss, &QPushButton::clicked, dismiss, [this] { Dismiss(); });
    buttons->addWidget(dismiss);
    layout->addLayout(buttons);
    table_ = table;
    dismissButton_ = dismiss;
    popover_ = std::make_unique<platform::Popover>(std::move(content));
    // Needs table_ set above, since without a table only rows_ would be filled.
    ReloadTable();
}

QTableWidget& PlxErrorViewController::Table() {
    LoadView();
    return *table_;
}

QPushButton& PlxErrorViewController::DismissButton() {
    LoadView();
    return *dismissButton_;
}

void PlxErrorViewController::Show(QWidget* window) {
    platform::AssertMainThread();
    LoadView();
    // Comes before the test below because a switched list closes the popover, which can then open
    // anew.
    List();
    if (popover_->IsShown()) return;
    if (QAbstractButton* button = ErrorButton()) {
        // The top-level window is kept, not the button, because WindowWillClose() compares
        // top-level windows.
        anchorWindow_ = button->window();
        popover_->Show(button->rect(), *button, platform::PopoverEdge::kLeft);
    } else if (window) {
        anchorWindow_ = window->window();
        popover_->Show(QRect(), *window, platform::PopoverEdge::kLeft);
    }
}

bool PlxErrorViewController::IsShown() const { return popover_ && popover_->IsShown(); }

void PlxErrorViewController::Update() { relay_->Update(); }

void PlxErrorViewController::UpdateNow() {
    // Buttons destroyed since the last pass are dropped first, so the loop can dereference each
    // one left.
    std::erase_if(buttons_, [](QPointer<QAbstractButton> const& b) { return b.isNull(); });
    for (QPointer<QAbstractButton> const& button : buttons_) ShowListIn(*button);
    ReloadTable();
}

void PlxErrorViewController::UpdateErrorButton(QAbstractButton* button) {
    platform::AssertMainThread();
    if (!button) return;
    // An already known button is removed and appended again, which makes it the newest. With A and
    // B held, handing over A leaves B, A, and ErrorButton() then returns A.
    std::erase_if(buttons_, [button](QPointer<QAbstractButton> const& b) {
        return b.isNull() || b.data() == button;
    });
    buttons_.emplace_back(button);
    ShowListIn(*button);
}

QAbstractButton* PlxErrorViewController::ErrorButton() const {
    // Searches from the newest back and skips destroyed buttons, which stay in the vector as null
    // until the next purge.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
        if (*it) return it->data();
    return nullptr;
}

void PlxErrorViewController::ShowListIn(QAbstractButton& button) {
    bool const hasErrors = List()->HasErrors();
    button.setIcon(hasErrors ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)
                             : QIcon());
    // Emptied so that the image stands alone.
    if (hasErrors) button.setText(QString());
    button.setEnabled(hasErrors);
}

void PlxErrorViewController::Add(PlxErrorList::ErrorRef const& error) {
    // The list tells this controller, which updates.
    List()->Add(error);
}

void PlxErrorViewController::Reset() { List()->Reset(); }

void PlxErrorViewController::Recheck() { List()->Recheck(); }

void PlxErrorViewController::WillClose() {
    List()->WillClose();
    if (popover_) popover_->Close();
}

void PlxErrorViewController::WindowWillClose(QWidget& window) {
    platform::AssertMainThread();
    QWidget* const closing = window.window();
    // The null test must come first, as the window of a destroyed button cannot be asked for.
    // Buttons in the document's other windows stay.
    std::erase_if(buttons_, [closing](QPointer<QAbstractButton> const& b) {
        return b.isNull() || b->window() == closing;
    });
    // A popover anchored in another window stays open.
    if (popover_ && anchorWindow_ == closing) popover_->Close();
}

void PlxErrorViewController::Dismiss() {
    platform::AssertMainThread();
    bool switched = false;
    std::shared_ptr<PlxErrorList> const list = List(&switched);
    // After a read the rows named errors of the list that went: nothing of theirs is dismissed.
    if (table_ && !switched) {
        // A table can have a current row with nothing selected, so the selection is tested as well
        // as the range. The error is taken from rows_: if the rows show A, B, C and A has since
        // left the list, row 1 still dismisses B, though C now has index 1 in the list.
        int const row = table_->currentRow();
        if (row >= 0 && row < static_cast<int>(rows_.size()) &&
            !table_->selectionModel()->selectedRows().isEmpty())
            list->Dismiss(rows_[static_cast<std::size_t>(row)]);
    }
    // Runs even when nothing was dismissed, so the rows catch up with the list.
    ReloadTable();
}

void PlxErrorViewController::Locate() {
    // Only logs the current row, which is -1 before the table is made; row 2 writes "Locate 2 2".
    long const selected = table_ ? table_->currentRow() : -1;
    // The table has no clicked row apart from the current one.
    platform::Log::Write("Locate " + std::to_string(selected) + " " + std::to_string(selected));
}

// Counts the list as it is now, which can differ from rows_ until the next reload.
int PlxErrorViewController::NumberOfRows() { return List()->Count(); }

void PlxErrorViewController::ReloadTable() {
    platform::AssertMainThread();
    std::shared_ptr<PlxErrorList> const list = List();
    rows_.clear();
    // An index that yields no error is skipped, so rows_ has no null entries and the row functions
    // need only check the range.
    for (int i = 0, count = list->Count(); i < count; ++i)
        if (PlxErrorList::ErrorRef error = list->Error(i)) rows_.push_back(std::move(error));
    if (!table_) return;
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows_.size()));
    // The size is read again on each pass because RowName() calls List(), which empties rows_ if
    // the list was switched.
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        table_->setItem(row, kErrorMessageColumn,
                        new QTableWidgetItem(QString::fromStdString(RowMessage(row))));
        table_->setItem(row, kErrorNameColumn,
                        new QTableWidgetItem(QString::fromStdString(RowName(row))));
    }
}

std::string PlxErrorViewController::RowMessage(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    // Needs no List() call, unlike RowName(): the text comes from the error that rows_ holds.
    return rows_[static_cast<std::size_t>(row)]->Text();
}

std::string PlxErrorViewController::RowName(int row) {
    // The rows' notes belong to the list shown: one let go takes its rows with it.
    List();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    Node* note = rows_[static_cast<std::size_t>(row)]->GetNode();
    if (!note) return {};
    // The note's validity is tested under its lock, which stays held until the path name is built.
    ModelHold hold(note->Lock());
    if (!note->IsValid()) return {};
    return NodeExport(note).PathName();
}

}  // namespace plx
