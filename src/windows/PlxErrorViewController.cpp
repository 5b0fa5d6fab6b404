#include "windows/PlxErrorViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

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
}  // namespace

PlxErrorViewController::PlxErrorViewController(Hypertext* hypertext)
    : alive_(std::make_shared<PlxErrorViewController*>(this)) {
    list_ = hypertext ? hypertext->ErrorList() : nullptr;
    if (!list_) {
        ownList_ = std::make_unique<PlxErrorList>();
        list_ = ownList_.get();
    }
    list_->SetController(this);
}

PlxErrorViewController::~PlxErrorViewController() {
    *alive_ = nullptr;
    if (list_) list_->SetController(nullptr);
    if (popover_) popover_->Close();
}

void PlxErrorViewController::LoadView() {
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
    table_ = table;
    popover_ = std::make_unique<platform::Popover>(std::move(content));
    ReloadTable();
}

QTableWidget& PlxErrorViewController::Table() {
    LoadView();
    return *table_;
}

void PlxErrorViewController::Show(QWidget* window) {
    platform::AssertMainThread();
    LoadView();
    if (popover_->IsShown()) return;
    if (errorButton_) {
        popover_->Show(errorButton_->rect(), *errorButton_, platform::PopoverEdge::kLeft);
    } else if (window) {
        popover_->Show(QRect(), *window, platform::PopoverEdge::kLeft);
    }
}

bool PlxErrorViewController::IsShown() const { return popover_ && popover_->IsShown(); }

void PlxErrorViewController::Update() {
    std::weak_ptr<PlxErrorViewController*> alive = alive_;
    platform::MainQueue::Get().Async([alive] {
        std::shared_ptr<PlxErrorViewController*> const held = alive.lock();
        if (!held || !*held) return;
        PlxErrorViewController& self = **held;
        self.UpdateErrorButton(self.errorButton_);
        self.ReloadTable();
    });
}

void PlxErrorViewController::UpdateErrorButton(QAbstractButton* button) {
    platform::AssertMainThread();
    errorButton_ = button;
    if (!button) return;
    bool const hasErrors = list_->HasErrors();
    button->setIcon(hasErrors ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)
                              : QIcon());
    if (hasErrors) button->setText(QString());
    button->setEnabled(hasErrors);
}

void PlxErrorViewController::Add(PlxErrorList::ErrorRef const& error) {
    // The list tells this controller, which updates.
    list_->Add(error);
}

void PlxErrorViewController::Reset() { list_->Reset(); }

void PlxErrorViewController::Recheck() { list_->Recheck(); }

void PlxErrorViewController::WillClose() {
    list_->WillClose();
    if (popover_) popover_->Close();
}

void PlxErrorViewController::Dismiss() {
    platform::AssertMainThread();
    if (table_) {
        int const row = table_->currentRow();
        if (row >= 0 && row < static_cast<int>(rows_.size()) &&
            !table_->selectionModel()->selectedRows().isEmpty())
            list_->Dismiss(rows_[static_cast<std::size_t>(row)]);
    }
    ReloadTable();
}

void PlxErrorViewController::Locate() {
    long const selected = table_ ? table_->currentRow() : -1;
    // The table has no clicked row apart from the current one.
    platform::Log::Write("Locate " + std::to_string(selected) + " " + std::to_string(selected));
}

int PlxErrorViewController::NumberOfRows() const { return list_->Count(); }

void PlxErrorViewController::ReloadTable() {
    platform::AssertMainThread();
    rows_.clear();
    for (int i = 0, count = list_->Count(); i < count; ++i)
        if (PlxErrorList::ErrorRef error = list_->Error(i)) rows_.push_back(std::move(error));
    if (!table_) return;
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        table_->setItem(row, kErrorMessageColumn,
                        new QTableWidgetItem(QString::fromStdString(RowMessage(row))));
        table_->setItem(row, kErrorNameColumn,
                        new QTableWidgetItem(QString::fromStdString(RowName(row))));
    }
}

std::string PlxErrorViewController::RowMessage(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    return rows_[static_cast<std::size_t>(row)]->Text();
}

std::string PlxErrorViewController::RowName(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    Node* note = rows_[static_cast<std::size_t>(row)]->GetNode();
    if (!note) return {};
    ModelHold hold(note->Lock());
    if (!note->IsValid()) return {};
    return NodeExport(note).PathName();
}

}  // namespace plx
