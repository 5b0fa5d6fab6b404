/*
 * Shows a one-column table of the notes that score as most similar to the panel's note, and
 * selects the one that is clicked. SimilarNodes asks the word index for them, SetNodes copies
 * their ids and names into listed_, and Reload builds the table from that copy. A click goes the
 * other way: SelectNote takes the current row, and NoteAt turns its stored id into a live note.
 * Table rows and listed_ entries share their indexes, so the table is rebuilt whenever listed_
 * changes.
 */
#include "inspectors/PlxSimilarInfoController.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "model/Hypertext.h"
#include "model/Lynx.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeName.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"

namespace plx {

PlxSimilarInfoController::PlxSimilarInfoController(InfoHost* host, QWidget* parent)
    : PlxInfoPanelController(host, parent) {
    setObjectName(QStringLiteral("PlxSimilarInfoController"));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, 1, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Similar notes")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(table_);
    // A click on a row acts; a click below the last row selects none and does nothing.
    connect(table_, &QTableWidget::cellClicked, this, [this] { SelectNote(); });
    // Runs last because Reload, called from SetNodes, needs table_ to exist.
    SetNodes(SimilarNodes());
}

PlxSimilarInfoController::~PlxSimilarInfoController() = default;

Lynx* PlxSimilarInfoController::GetLynx() const {
    Node* note = GetNode();
    return note ? NodeText(note).GetLynx() : nullptr;
}

NodeVector PlxSimilarInfoController::SimilarNodes() const {
    Node* note = GetNode();
    Lynx* lynx = GetLynx();
    if (!note || !lynx) return {};
    // The scoring takes the model lock itself.
    return lynx->MostSimilarTo(note, kListed, /*exportableOnly=*/false);
}

// Each id and name is read under its note's lock, and the hold ends before Reload, which works
// from listed_ alone.
void PlxSimilarInfoController::SetNodes(NodeVector const& nodes) {
    listed_.clear();
    for (Node* note : nodes) {
        ModelHold hold(note->Lock());
        listed_.push_back({note->GetQuarnewellID(), NodeName(note).NSDisplayName()});
    }
    Reload();
}

// Rows whose note is no longer found are left out, so an index in the result need not be a row
// number.
NodeVector PlxSimilarInfoController::Nodes() const {
    NodeVector notes;
    for (int row = 0; row < NumberOfRows(); ++row)
        if (Node* note = NoteAt(row)) notes.push_back(note);
    return notes;
}

Node* PlxSimilarInfoController::NoteAt(int row) const {
    Hypertext* document = GetHypertext();
    // The row is checked while still signed: the cast below would turn -1 into a huge index.
    if (!document || row < 0 || row >= NumberOfRows()) return nullptr;
    // Hidden or deleted notes are not found.
    return document->FindNode(listed_[std::size_t(row)].id);
}

void PlxSimilarInfoController::Update() {
    platform::AssertMainThread();
    SetNodes(SimilarNodes());
}

std::string PlxSimilarInfoController::ObjectValue(int row) const {
    if (row < 0 || row >= NumberOfRows()) return {};
    return listed_[std::size_t(row)].name;
}

void PlxSimilarInfoController::Reload() {
    table_->clearContents();
    table_->setRowCount(NumberOfRows());
    for (int row = 0; row < NumberOfRows(); ++row) {
        auto* item = new QTableWidgetItem(QString::fromStdString(ObjectValue(row)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, 0, item);
    }
}

// When the note is gone the panel stays open, so that the refreshed list can be clicked again;
// otherwise Close comes last, after the selection is made.
void PlxSimilarInfoController::SelectNote() {
    platform::AssertMainThread();
    int const row = table_->currentRow();
    if (row < 0) return;
    if (row < NumberOfRows()) {
        Node* note = NoteAt(row);
        // The note went since the list was made: nothing to select, and the list is stale.
        if (!note) {
            Update();
            return;
        }
        Select(note);
    }
    Close();
}

}  // namespace plx
