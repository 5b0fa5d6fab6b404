/*
 * Shows a note's inbound and outbound links in two tables, in a popup that can be torn off into a
 * window of its own, and follows a link when its row is double-clicked. SetNode is the hub: it
 * stores the note, then Reload refills both list models and lets FillRows put row widgets over
 * them. The note is kept as a bare pointer, so GetNode checks it against the document at each use.
 * Model reads happen under the model lock, while most widget work waits until it is released.
 * Ownership starts in the slot behind Open and passes to the window on tearing off.
 */
#include "mapinteraction/RoadmapController.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "mapview/ChangeableView.h"
#include "mapview/ChangeableWindow.h"
#include "mapview/ILinkRow.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxTearOffController.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/TopLevelWindow.h"

namespace plx {

namespace {

QString RoadmapQString(std::string const& text) { return QString::fromStdString(text); }

// Whether the document still holds the note (the model lock held).
bool RoadmapHolds(Hypertext* document, Node const* note) {
    return document && note && NodeFinder(document).HasNode(note);
}

std::unique_ptr<RoadmapController>& OpenRoadmap() {
    static auto* roadmap = new std::unique_ptr<RoadmapController>;  // never destroyed: see Open
    return *roadmap;
}

}  // namespace

// --- The lists. ---

OutboundRoadmapController::OutboundRoadmapController(RoadmapController& controller)
    : controller_(controller) {}

// The model is a flat table, so a valid parent index has no children.
int OutboundRoadmapController::rowCount(QModelIndex const& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OutboundRoadmapController::columnCount(QModelIndex const& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant OutboundRoadmapController::data(QModelIndex const& index, int role) const {
    // When row widgets draw the links, the cells stay empty so that no text is painted beneath
    // them.
    if (!index.isValid() || role != Qt::DisplayRole || drawnByRows_) return {};
    return RoadmapQString(RowText(index.row()));
}

QVariant OutboundRoadmapController::headerData(int section, Qt::Orientation orientation,
                                               int role) const {
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return RoadmapQString(Title());
}

// Works on live model objects, so the callers here take the model lock first and keep it while
// they use the bundle.
LinkBundle OutboundRoadmapController::Links(Node* note, bool withPrototypes) const {
    LinkBundle links = NodeLinks(note).OutboundLinks().OmitWebLinks();
    return withPrototypes ? links : links.OmitPrototypes();
}

// Web links are not filtered out here, unlike in the outbound list.
LinkBundle InboundRoadmapController::Links(Node* note, bool withPrototypes) const {
    LinkBundle links = NodeLinks(note).InboundLinks();
    return withPrototypes ? links : links.OmitPrototypes();
}

// The count comes from the filled rows, not the model: three rows add " (3)" to the word, and
// without a note the word stands alone.
std::string OutboundRoadmapController::Title() const {
    std::string const word = platform::Localized(TitleWord());
    if (!controller_.GetNode()) return word;
    return word + " (" + std::to_string(rows_.size()) + ")";
}

// Copies each link's text into a row, so that painting needs neither the lock nor the model. The
// hold ends with the inner block, before endResetModel tells the views.
void OutboundRoadmapController::Reload() {
    beginResetModel();
    rows_.clear();
    Hypertext* document = controller_.GetHypertext();
    if (document) {
        ModelHold hold(document->Lock());
        // GetNode takes the same lock again while it is held here, so the lock must allow nesting
        // on one thread.
        Node* note = controller_.GetNode();
        if (note) {
            bool const inbound = Direction() == RoadmapDirection::kInbound;
            for (Link* link : Links(note, controller_.ShowPrototypeLinks())) {
                if (!link) continue;
                Row row;
                // This pointer may outlive its note; FollowLink checks it against the document
                // before using it.
                row.other = inbound ? link->SourceNode() : link->DestNode();
                if (link->IsWebLink())
                    row.text = platform::Localized("(web link)") + " " + link->URL();
                else
                    row.text = NodeFacade(row.other).DisplayName();
                rows_.push_back(std::move(row));
            }
        }
    }
    endResetModel();
}

std::string OutboundRoadmapController::RowText(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    return rows_[static_cast<size_t>(row)].text;
}

// An index outside the rows, such as one from before a reload, gives null instead of reading past
// the end.
Node* OutboundRoadmapController::OtherEnd(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return rows_[static_cast<size_t>(row)].other;
}

// --- The roadmap. ---

RoadmapController::RoadmapController()
    : outbound_(*this), inbound_(*this), ownedView_(std::make_unique<QWidget>()) {
    platform::AssertMainThread();
    // view_ keeps pointing at the widget after ownedView_ has handed it to the popup, and
    // WillTearOff needs it then.
    view_ = ownedView_.get();
    view_->setObjectName("RoadmapController");
    view_->resize(kTearOffContentRect.size());
    auto* column = new QVBoxLayout(view_);
    nameField_ = new QLabel(view_);
    nameField_->setAlignment(Qt::AlignCenter);
    QFont bold = nameField_->font();
    bold.setBold(true);
    nameField_->setFont(bold);
    column->addWidget(nameField_);
    auto* lists = new QHBoxLayout;
    auto const makeTable = [this](QAbstractTableModel* model, RoadmapDirection direction) {
        auto* table = new QTableView(view_);
        table->setModel(model);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setShowGrid(false);
        // The table gets its selection model from setModel, so this connection must come after it.
        // With view_ as context, the handler is disconnected when the view is destroyed.
        QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, view_,
                         [this, table, direction] {
                             RestyleRows(*table, direction == RoadmapDirection::kInbound
                                                     ? inboundRows_
                                                     : outboundRows_);
                         });
        QObject::connect(table, &QTableView::doubleClicked, view_,
                         [this, direction](QModelIndex const& index) {
                             FollowLink(direction, index.isValid() ? index.row() : -1);
                         });
        return table;
    };
    inboundTable_ = makeTable(&inbound_, RoadmapDirection::kInbound);
    outboundTable_ = makeTable(&outbound_, RoadmapDirection::kOutbound);
    lists->addWidget(inboundTable_);
    lists->addWidget(outboundTable_);
    column->addLayout(lists);
    prototypeLinkButton_ =
        new QCheckBox(RoadmapQString(platform::Localized("Include prototype links")), view_);
    column->addWidget(prototypeLinkButton_);
    // Unlike toggled, clicked is not sent by setChecked, so the initial state set in For is not
    // written back to the note as if the user had chosen it.
    QObject::connect(prototypeLinkButton_, &QCheckBox::clicked, view_,
                     [this] { ShowPrototypeLinksChanged(); });
}

RoadmapController::~RoadmapController() {
    // The controls' handlers reach the roadmap: they go with it, from the window too.
    delete viewInWindow_.data();
    popover_.reset();
    ownedView_.reset();
    tearOffController_.reset();
    // A window that was never torn off goes with the roadmap; a torn-off one owns itself.
    if (!tornOff_) platform::DeleteTopLevelWindow(detachedWindow_);
}

namespace {

// A torn-off roadmap's change receiver, which keeps the roadmap for as long as its window lives:
// every change of the document reloads the lists. The window closes with its note through the
// document's window valet.
class RoadmapWindowChanges : public TChangeable {
public:
    RoadmapWindowChanges(RoadmapController& roadmap, std::unique_ptr<RoadmapController> owned)
        : roadmap_(roadmap), owned_(std::move(owned)) {}
    bool IsLayoutNeededFor(Node const*, ChangeFacet) override { return true; }
    bool IsUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    bool IsTextUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    void ItemHasMoved() override { roadmap_.ItemHasMoved(); }
    void UpdateGeometry() override { roadmap_.ItemHasMoved(); }
    void Redraw() override {}
    void RedrawText() override {}
    void DocumentHasChanged() override {}
    void ItemOrderHasChanged() override {}
    std::string Kind() const override { return RoadmapController::Kind(); }
    void WillDelete(Node const*) override {}

private:
    RoadmapController& roadmap_;
    // Null when the roadmap was not the one Open keeps. It is then only borrowed through roadmap_,
    // and its owner must keep it alive as long as this receiver.
    std::unique_ptr<RoadmapController> owned_;
};

}  // namespace

ChangeableWindow* RoadmapController::DetachedWindow() const { return detachedWindow_; }

// Runs once per roadmap: without a detached window, or after an earlier tear-off, it returns
// before touching anything.
void RoadmapController::WillTearOff() {
    platform::AssertMainThread();
    ChangeableWindow* window = detachedWindow_;
    if (!window || tornOff_) return;
    tornOff_ = true;
    // The roadmap that Open keeps goes with the window from now on.
    std::unique_ptr<RoadmapController> owned;
    // Moving out empties the slot. Current then returns null, the next Open does not close this
    // roadmap, and the release queued when the popup closes finds no match, so the window keeps
    // its roadmap.
    if (OpenRoadmap().get() == this) owned = std::move(OpenRoadmap());
    window->SetChangeable(std::make_unique<ChangeableView>(
        std::make_shared<RoadmapWindowChanges>(*this, std::move(owned))));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the view to the window's layout also makes the window its parent, which takes it out
    // of the popup.
    layout->addWidget(view_);
    viewInWindow_ = view_;
    window->setWindowTitle(nameField_->text());
}

RoadmapController* RoadmapController::Current() { return OpenRoadmap().get(); }

void RoadmapController::CloseCurrent() {
    // The slot is emptied before closing, so whatever the close sets off finds no current roadmap;
    // the roadmap itself is destroyed on return.
    std::unique_ptr<RoadmapController> roadmap = std::move(OpenRoadmap());
    if (roadmap && roadmap->popover_) roadmap->popover_->Close();
}

RoadmapController* RoadmapController::Open(Node* note, QWidget* anchor, PlxMap* map,
                                           std::function<void()> closed) {
    platform::AssertMainThread();
    auto roadmap = std::make_unique<RoadmapController>();
    roadmap->SetMapView(map);
    // For needs the map already set, since it finds the document through it.
    roadmap->For(note, anchor ? anchor : map);
    // One roadmap at a time: a popup closes when another opens.
    if (OpenRoadmap() && OpenRoadmap()->popover_) OpenRoadmap()->popover_->Close();
    OpenRoadmap() = std::move(roadmap);
    RoadmapController* open = OpenRoadmap().get();
    // Without a popup, as when the anchor's window is hidden, closed is not called and the roadmap
    // stays in the slot until another Open or CloseCurrent.
    if (open->popover_) {
        open->popover_->SetDidClose([open, closed = std::move(closed)] {
            if (closed) closed();
            // Let go once the popup's own close handling has returned.
            platform::MainQueue::Get().Async([open] {
                // The pointer is compared, not followed: by the time this runs the roadmap may
                // have been replaced, or handed to its window.
                if (OpenRoadmap().get() == open) OpenRoadmap().reset();
            });
        });
    }
    return open;
}

void RoadmapController::SetMapView(PlxMap* map) { map_ = map; }

Hypertext* RoadmapController::GetHypertext() const { return map_ ? map_->GetHypertext() : nullptr; }

// The lock is released on return, so a caller that goes on to use the note has to hold it around
// both the call and the use.
Node* RoadmapController::GetNode() const {
    Hypertext* document = GetHypertext();
    if (!document || !node_) return nullptr;
    ModelHold hold(document->Lock());
    return RoadmapHolds(document, node_) ? node_ : nullptr;
}

void RoadmapController::For(Node* note, QWidget* anchor) {
    bool withPrototypes = false;
    if (Hypertext* document = GetHypertext()) {
        ModelHold hold(document->Lock());
        // Membership is tested first, because a note the document no longer holds must not be
        // asked for its setting.
        withPrototypes = RoadmapHolds(document, note) && NodeLinks(note).RoadmapHasPrototypeLinks();
    }
    // Widgets are told outside the lock: their signals may reach anything.
    prototypeLinkButton_->setChecked(withPrototypes);
    // Comes after the checkbox is set: the reload in here reads the checkbox to decide which links
    // to list.
    SetNode(note);
    // A second call only changes the note shown. With no visible window to anchor to, the view
    // stays in ownedView_ and no popup is made.
    if (popover_ || !anchor || !anchor->window() || !anchor->window()->isVisible()) return;
    popover_ = std::make_unique<platform::Popover>(std::move(ownedView_));
    // The window is made ahead of any tear-off, because WillTearOff does nothing without one.
    detachedWindow_ = platform::MakeTopLevelWindow<ChangeableWindow>();
    tearOffController_ = PlxTearOffController::InitFor(*this);
    popover_->Show(anchor->rect(), *anchor, platform::PopoverEdge::kRight);
}

void RoadmapController::SetNode(Node* note) {
    node_ = note;
    // A null or deleted note gives null here, which leaves the name blank and both lists empty.
    Node* shown = GetNode();
    std::string name;
    if (Hypertext* document = shown ? GetHypertext() : nullptr) {
        ModelHold hold(document->Lock());
        name = NodeFacade(shown).DisplayName();
    }
    nameField_->setText(RoadmapQString(name));
    Reload();
}

void RoadmapController::Reload() {
    ILinkRow::Maker const* maker = map_ ? &map_->Services().linkRow : nullptr;
    bool const drawn = maker && *maker;
    // Set before the lists reload, so that the cells are already blank when the reset makes the
    // tables ask for them.
    inbound_.SetDrawnByRows(drawn);
    outbound_.SetDrawnByRows(drawn);
    // A reset takes the old row widgets with it.
    inboundRows_.clear();
    outboundRows_.clear();
    inbound_.Reload();
    outbound_.Reload();
    FillRows(*inboundTable_, inbound_, inboundRows_);
    FillRows(*outboundTable_, outbound_, outboundRows_);
}

// Makes the row widgets in two stages: built and filled under the lock, then installed in the
// table after it is released. The list must have been reloaded first, as its row count and indexes
// are used here.
void RoadmapController::FillRows(QTableView& table, OutboundRoadmapController& list,
                                 std::vector<ILinkRow*>& rows) {
    PlxMap* map = map_;
    Hypertext* document = GetHypertext();
    if (!map || !document || !map->Services().linkRow) return;
    ILinkRow::Maker const& maker = map->Services().linkRow;
    bool const inbound = list.Direction() == RoadmapDirection::kInbound;
    bool const withPrototypes = ShowPrototypeLinks();
    std::vector<std::unique_ptr<ILinkRow>> made;
    {
        // The links are gathered again under the lock that shows them: a worker may have
        // deleted one since the list was filled (its change notice reloads the list later).
        ModelHold hold(document->Lock());
        Node* note = GetNode();
        LinkBundle const links = note ? list.Links(note, withPrototypes) : LinkBundle();
        for (Link* link : links) {
            // Makes no more widgets than the list has rows: if it was filled with three and a
            // fourth link has since appeared, three are made.
            if (!link || static_cast<int>(made.size()) == list.rowCount()) break;
            std::unique_ptr<ILinkRow> row = maker(map->Services().iconPolicy);
            if (!row) return;
            row->ShowLink(link, inbound);
            made.push_back(std::move(row));
        }
    }
    table.verticalHeader()->setDefaultSectionSize(38);
    for (size_t row = 0; row < made.size(); ++row) {
        // rows keeps plain pointers to widgets the table deletes, so it must be cleared whenever
        // the model is reset, as Reload does.
        ILinkRow* shown = made[row].release();
        // The table owns the row's widget from here on.
        table.setIndexWidget(list.index(static_cast<int>(row), 0), &shown->Widget());
        rows.push_back(shown);
    }
    RestyleRows(table, rows);
}

// Position in rows must match the table row. Run after filling and at each selection change, since
// the row widgets do not follow the table's selection themselves.
void RoadmapController::RestyleRows(QTableView& table, std::vector<ILinkRow*> const& rows) {
    QItemSelectionModel const* selection = table.selectionModel();
    for (size_t row = 0; row < rows.size(); ++row) {
        bool const selected = selection && selection->isRowSelected(static_cast<int>(row));
        rows[row]->SetSelectedStyle(selected);
    }
}

// Asks the model afresh instead of using the filled rows, with the same prototype filter; without
// a document or a living note the bundle is empty.
LinkBundle RoadmapController::OutboundLinks() const {
    Hypertext* document = GetHypertext();
    if (!document) return {};
    bool const withPrototypes = ShowPrototypeLinks();
    ModelHold hold(document->Lock());
    Node* note = GetNode();
    return note ? outbound_.Links(note, withPrototypes) : LinkBundle();
}

LinkBundle RoadmapController::InboundLinks() const {
    Hypertext* document = GetHypertext();
    if (!document) return {};
    bool const withPrototypes = ShowPrototypeLinks();
    ModelHold hold(document->Lock());
    Node* note = GetNode();
    return note ? inbound_.Links(note, withPrototypes) : LinkBundle();
}

bool RoadmapController::ShowPrototypeLinks() const { return prototypeLinkButton_->isChecked(); }

void RoadmapController::ShowPrototypeLinksChanged() {
    bool const withPrototypes = ShowPrototypeLinks();
    if (Hypertext* document = GetHypertext()) {
        ModelHold hold(document->Lock());
        // Stored with the note, so that For finds the same choice when a roadmap is next opened on
        // it.
        if (Node* note = GetNode()) NodeLinks(note).RoadmapHasPrototypeLinks(withPrototypes);
    }
    // Reloads after the lock is released, since it changes widgets.
    ItemHasMoved();
}

OutboundRoadmapController& RoadmapController::ControllerFor(RoadmapDirection direction) {
    if (direction == RoadmapDirection::kInbound) return inbound_;
    return outbound_;
}

// The target and its container are looked up under the lock, and the roadmap and map are moved
// afterwards. A double-click without a valid index arrives as -1 and is ignored.
void RoadmapController::FollowLink(RoadmapDirection direction, int row) {
    if (row < 0) return;
    Hypertext* document = GetHypertext();
    Node* other = nullptr;
    Node* father = nullptr;
    if (document) {
        ModelHold hold(document->Lock());
        Node* end = GetNode() ? ControllerFor(direction).OtherEnd(row) : nullptr;
        // The far end may have gone since the lists were filled.
        if (RoadmapHolds(document, end)) {
            other = end;
            father = NodeFacade(end).Father();
        }
    }
    if (!other) {
        // The shown note went meanwhile: show nothing rather than its stale rows.
        if (!GetNode()) SetNode(nullptr);
        return;
    }
    // Refills the lists, so row no longer refers to the link that was clicked; the steps below
    // rely on other and father alone.
    SetNode(other);
    if (PlxMap* map = map_) {
        // The map must show the container before it can scroll to the note and select it there.
        map->SetParent(father);
        map->ScrollTo(other);
        map->Selector().Select(other);
    }
}

void RoadmapController::ItemHasMoved() {
    // Once the note has gone its pointer is dropped, so that a later note created at the same
    // address is not mistaken for it.
    if (!GetNode()) node_ = nullptr;
    SetNode(node_);
    inboundTable_->viewport()->update();
    outboundTable_->viewport()->update();
}

}  // namespace plx
