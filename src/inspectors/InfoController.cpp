/*
 * Shows one note's list of panels, its chosen panel and its name, in a popover or as the content
 * of a torn-off window. ShowFor sets the note, builds the view once, registers for change notices
 * and installs the remembered panel; a row change in the list goes on to the panel registry.
 * Change notices end in Update, which looks the note up again through GetNode and closes what
 * shows it once it is gone. The stored note pointer may outlive its note, so code asks GetNode
 * before using it. Unregister has to run before the controller is destroyed.
 */
#include "inspectors/InfoController.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <utility>

#include "document/PlxDocument.h"
#include "inspectors/GetInfoPanels.h"
#include "inspectors/InfoTearOffController.h"
#include "mapview/ChangeableView.h"
#include "mapview/ChangeableWindow.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxTearOffController.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeSelection.h"
#include "model/NodeSettings.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/TopLevelWindow.h"

namespace plx {

namespace {

// The popover's content size before a panel is installed, as its interface would give it.
constexpr QSize kInfoViewSize(570, 420);

// Tells the controller when a widget changes size.
class InfoResizeWatch : public QObject {
public:
    InfoResizeWatch(QWidget& watched, std::function<void()> resized)
        : resized_(std::move(resized)), watched_(&watched) {
        watched.installEventFilter(this);
    }
    // The pane may be deleted first: the controller's destructor resets the popover, and with it
    // the view, before its members go. The QPointer is then null and there is no filter left to
    // remove.
    ~InfoResizeWatch() override {
        if (watched_) watched_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_ && event->type() == QEvent::Resize && resized_) resized_();
        return false;
    }

private:
    std::function<void()> resized_;
    QPointer<QWidget> watched_;
};

QColor InfoQColor(PColor const& color) {
    return QColor::fromRgba64(color.Red(), color.Green(), color.Blue());
}

}  // namespace

InfoController::InfoController(PlxCommonWordsInfoController::WordFinder words, ValuePickers pickers)
    : InfoController(Role::kPopover, std::move(words), std::move(pickers)) {}

InfoController::InfoController(Role role, PlxCommonWordsInfoController::WordFinder words,
                               ValuePickers pickers)
    : role_(role), words_(std::move(words)), pickers_(std::move(pickers)) {
    platform::AssertMainThread();
}

InfoController::~InfoController() {
    platform::AssertMainThread();
    // Leaving the document comes first: the adapter holds a bare pointer to this object, so a
    // change run must not find it once the members start to go.
    Unregister();
    // A window that was never torn off goes with its popover; a torn-off one owns itself.
    if (role_ == Role::kPopover && detachedController_) {
        QPointer<ChangeableWindow> window = detachedController_->DetachedWindow();
        if (window && !(tearOffController_ && tearOffController_->IsRegistered()) &&
            !window->isVisible())
            platform::DeleteTopLevelWindow(window);
    }
    // The popover's callback would call PopoverDidClose on a half-destroyed controller, so it is
    // removed before the popover goes. The panels go before the popover too, because the popover
    // owns the view that the current panel sits in.
    if (popover_) popover_->SetDidClose(nullptr);
    panels_.reset();
    popover_.reset();
}

// --- The note ---

void InfoController::SetNote(Node* note) {
    platform::AssertMainThread();
    node_ = note;
    hypertext_ = note ? NodeFacade(note).GetHypertext() : nullptr;
    std::shared_ptr<PlxDocument> document = note ? NodeFacade(note).GetDocument() : nullptr;
    document_ = document;
    // An expired weak pointer looks the same for a closed document and for a note that had none.
    // This flag tells them apart, so a note without a document is not taken for gone.
    hadDocument_ = document != nullptr;
}

Node* InfoController::GetNode() const {
    if (!node_ || !hypertext_) return nullptr;
    // A closed document's notes went with it.
    if (hadDocument_ && document_.expired()) return nullptr;
    // The pointer is checked before it is followed: HasNode looks for it in the hypertext under
    // the lock, and IsHidden is asked just when it was found. The document test above comes first
    // because the lock belongs to the hypertext.
    ModelHold hold(hypertext_->Lock());
    if (!NodeFinder(hypertext_).HasNode(node_) || NodeFacade(node_).IsHidden()) return nullptr;
    return const_cast<Node*>(node_);
}

Hypertext* InfoController::GetHypertext() const { return GetNode() ? hypertext_ : nullptr; }

platform::UndoManager* InfoController::UndoManager() const {
    Hypertext* hypertext = GetHypertext();
    return hypertext ? HypertextFacade(hypertext).UndoManager() : nullptr;
}

void InfoController::SetMapView(PlxMap* map) { mapView_ = map; }

PlxMap* InfoController::MapView() const { return mapView_; }

// --- The view ---

void InfoController::LoadView(QWidget* parent) {
    // A second call does nothing, so ShowFor can call it each time. The steps below end with
    // AwakeFromNib, which needs the list, the data pane and, for a popover, popover_ already made.
    if (view_) return;
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("InfoController"));
    view_ = view;
    auto* column = new QVBoxLayout(view);
    nameField_ = new QLabel(view);
    nameField_->setObjectName(QStringLiteral("nameField"));
    QFont bold = nameField_->font();
    bold.setBold(true);
    nameField_->setFont(bold);
    column->addWidget(nameField_);
    auto* row = new QHBoxLayout;
    paneList_ = new QListWidget(view);
    paneList_->setObjectName(QStringLiteral("paneList"));
    paneList_->setFixedWidth(kListWidth - 20);
    paneList_->setSelectionMode(QAbstractItemView::SingleSelection);
    dataPane_ = new QWidget(view);
    dataPane_->setObjectName(QStringLiteral("dataPane"));
    row->addWidget(paneList_);
    row->addWidget(dataPane_, 1);
    column->addLayout(row, 1);
    if (role_ == Role::kPopover) {
        view->resize(kInfoViewSize);
        popover_ = std::make_unique<platform::Popover>(std::unique_ptr<QWidget>(view),
                                                       platform::PopoverBehavior::kTransient);
        popover_->SetDidClose([this] { PopoverDidClose(); });
        // The window the popover tears off into, and the controller that will show it.
        detachedController_ = std::make_shared<InfoTearOffController>(words_, pickers_);
    }
    AwakeFromNib();
}

void InfoController::AwakeFromNib() {
    MakePanels();
    QObject::connect(paneList_, &QListWidget::currentRowChanged, paneList_,
                     [this](int) { ListSelectionChanged(); });
    resizeWatch_ = std::make_unique<InfoResizeWatch>(*dataPane_, [this] { Resized(); });
    if (popover_) tearOffController_ = PlxTearOffController::InitFor(*this);
}

void InfoController::ReloadList() {
    if (!paneList_) return;
    // Changes to the rows can move the current row, and the flag keeps ListSelectionChanged from
    // acting on that. It is set to false at the end whatever it was before, so a caller must not
    // rely on its own filling_ lasting across this call.
    filling_ = true;
    int const selected = paneList_->currentRow();
    int const rows = panels_ ? panels_->NumberOfRows() : 0;
    // Rows are kept and restyled: the list may be in the middle of telling of its selection.
    while (paneList_->count() > rows) delete paneList_->takeItem(paneList_->count() - 1);
    while (paneList_->count() < rows) new QListWidgetItem(paneList_);
    for (int row = 0; row < rows; ++row) {
        GetInfoPanels::Cell const cell = panels_->ObjectValue(row, selected);
        QListWidgetItem* item = paneList_->item(row);
        item->setText(QString::fromStdString(cell.text));
        item->setForeground(cell.dimmed ? QBrush(InfoQColor(GetInfoPanels::DimmedColor()))
                                        : QBrush());
    }
    filling_ = false;
}

void InfoController::MakePanels() {
    ReleasePanels();
    panels_ = std::make_unique<GetInfoPanels>(*this);
    ReloadList();
}

void InfoController::ListSelectionChanged() {
    if (filling_ || !panels_) return;
    panels_->SelectionDidChange();
    // The dimming follows the selection.
    ReloadList();
}

// --- Showing ---

void InfoController::ShowFor(Node* note, QWidget* relativeTo) {
    platform::AssertMainThread();
    SetNote(note);
    LoadView(nullptr);
    if (detachedController_) detachedController_->SetNote(note);
    if (!popover_ || popover_->IsShown()) return;
    QWidget* anchor = relativeTo ? relativeTo : mapView_.data();
    if (anchor) popover_->Show(anchor->rect(), *anchor, platform::PopoverEdge::kRight);
    // Joining the document before the pane is filled means a change made in between still brings a
    // refresh.
    Register();
    ChooseInitialPane();
    Update();
    // The list takes the keys: its names are found by typing.
    if (paneList_) paneList_->setFocus();
}

bool InfoController::PopoverShown() const { return popover_ && popover_->IsShown(); }

void InfoController::EditAgent() {
    if (!paneList_) return;
    // The selection change reaches ListSelectionChanged through the list's signal; when the agent
    // row is already current, Qt sends no signal and nothing more happens.
    paneList_->setCurrentRow(int(Row::kAgent));
}

void InfoController::Update() {
    platform::AssertMainThread();
    Node* note = GetNode();
    // A note was set but can no longer be found, which differs from having no note at all: with
    // node_ null the code goes on and clears the name. The queued block tests the token before it
    // touches this object, then looks the note up again, since it may be back by then.
    if (node_ && !note) {
        // Told inside the document's change run, whose adapter must outlive the call: what shows
        // the note closes once the run is over.
        std::weak_ptr<void const> alive = Alive();
        platform::DispatchQueue::Main()->Async([this, alive] {
            if (!alive.expired() && node_ && !GetNode()) CloseForGoneNote();
        });
        return;
    }
    if (nameField_)
        nameField_->setText(note ? QString::fromStdString(NodeFacade(note).GetString("DisplayName"))
                                 : QString());
    if (currentPanel_) currentPanel_->Update();
}

void InfoController::Close() {
    if (popover_) popover_->Close();
}

void InfoController::CloseForGoneNote() { Close(); }

void InfoController::Select(Node* note) {
    if (!note || NodeFacade(note).Invalid()) return;
    NodeSelection(note).Select();
    if (PlxMap* map = mapView_) map->ScrollTo(note);
}

// --- Panels ---

int InfoController::SelectedPanel() const { return paneList_ ? paneList_->currentRow() : -1; }

PlxInfoPanelController* InfoController::PaneForRow(int row) const {
    return panels_ ? panels_->PanelWithName(panels_->NameAtIndex(row)) : nullptr;
}

void InfoController::InstallPaneForRow(int row) {
    Install(PaneForRow(row));
    RememberPane(row);
}

void InfoController::RememberPane(int row) {
    Node* note = GetNode();
    if (!note || !panels_) return;
    std::string const name = panels_->NameAtIndex(row);
    // GetInfoPane with a name stores it in the note's settings; ChooseInitialPane calls it without
    // one to read it back. An empty name is not stored, so a row without a name keeps the earlier
    // choice.
    if (!name.empty()) NodeSettings(note).GetInfoPane(name);
}

int InfoController::IndexOfPanelWithName(std::string const& name) const {
    return panels_ ? panels_->IndexOfPanelWithName(name) : 0;
}

void InfoController::Install(PlxInfoPanelController* panel) {
    if (!panel) return;
    QRect const bounds = panel->rect();
    // The view is as wide as the panel plus the list: a panel 400 wide gives 400 + 170 = 570. This
    // happens before the tests below, so it applies even when the panel is already installed.
    if (popover_ && view_) view_->setFixedWidth(bounds.width() + kListWidth);
    if (!GetNode() || panel == currentPanel_ || !dataPane_) return;
    if (PlxInfoPanelController* old = currentPanel_) {
        old->WillBeRemoved();
        old->hide();
        old->setParent(nullptr);
    }
    panel->setParent(dataPane_);
    panel->setGeometry(dataPane_->rect());
    panel->show();
    currentPanel_ = panel;
    panel->Resized();
    panel->Update();
    UpdateWindowTitle();
    if (QWidget* first = panel->InitialKeyView()) QWidget::setTabOrder(paneList_, first);
}

void InfoController::ChooseInitialPane() {
    if (!paneList_) return;
    Node* note = GetNode();
    int const row =
        note ? IndexOfPanelWithName(NodeSettings(note).GetInfoPane()) : int(Row::kAttributes);
    // Selecting silently leaves one path to the pane, the direct call below, which also works when
    // the row was already current and Qt would send no signal.
    filling_ = true;
    paneList_->setCurrentRow(row);
    filling_ = false;
    if (QListWidgetItem* item = paneList_->item(row)) paneList_->scrollToItem(item);
    InstallPaneForRow(row);
    ReloadList();
}

void InfoController::Resized() {
    if (!dataPane_ || !currentPanel_) return;
    QRect const bounds = dataPane_->rect();
    // A pane of 199 by 500 leaves the panel at its last size, while 200 by 200 resizes it.
    if (bounds.width() < kSmallestPanel || bounds.height() < kSmallestPanel) return;
    currentPanel_->setGeometry(bounds);
    currentPanel_->update();
    currentPanel_->Resized();
}

// --- Tearing off ---

ChangeableWindow* InfoController::DetachedWindow() const {
    return detachedController_ ? detachedController_->DetachedWindow() : nullptr;
}

std::optional<QRect> InfoController::TearOffContentRect() const {
    QRect const bounds = dataPane_ ? dataPane_->rect() : QRect();
    // A pane 400 by 350 gives a content rectangle of 600 by 410, and one 700 by 350 gives 700 by
    // 410.
    int const width = std::max(bounds.width(), kTearOffMinimumWidth);
    return QRect(0, 0, width, bounds.height() + kTearOffExtraHeight);
}

void InfoController::WillTearOff() {
    // The window's controller must be given the note and the row while the popover still has them.
    // The flag set after it tells PopoverDidClose to leave the panels alone when the popover
    // closes.
    if (detachedController_) detachedController_->WillTearOffFor(GetNode(), SelectedPanel());
    tearingOff_ = true;
}

void InfoController::PopoverDidClose() {
    Unregister();
    // Torn off, the panels stay with the popover until the window closes.
    if (!tearingOff_ && panels_) panels_->WillClose();
}

void InfoController::WindowWillClose(ChangeableWindow& window) {
    if (DetachedWindow() != &window) return;
    ReleasePanels();
    SetNote(nullptr);
}

void InfoController::ReleasePanels() {
    if (PlxInfoPanelController* panel = currentPanel_) {
        panel->hide();
        panel->setParent(nullptr);
    }
    currentPanel_ = nullptr;
    if (panels_) panels_->WillClose();
    panels_.reset();
}

// --- The document's notices ---

void InfoController::Register() {
    if (registeredWith_ || !GetNode()) return;
    // The hypertext joined is remembered on its own, because SetNote can change hypertext_ and
    // Unregister has to leave the one that was joined.
    registeredWith_ = hypertext_;
    // The adapter does not own the controller: it leaves the document before the controller goes.
    changeable_ = std::make_unique<ChangeableView>(
        std::shared_ptr<TChangeable>(std::shared_ptr<void>(), static_cast<TChangeable*>(this)));
    HypertextFacade(registeredWith_).AddView(changeable_.get());
}

void InfoController::Unregister() {
    if (!registeredWith_) return;
    Hypertext* hypertext = registeredWith_;
    // Cleared before the view is removed, so a nested or second call returns at once.
    registeredWith_ = nullptr;
    if (!hadDocument_ || !document_.expired()) {
        // A change run asks its views holding this lock: once it is ours, none asks this one.
        ModelHold hold(hypertext->Lock());
        HypertextFacade(hypertext).RemoveView(changeable_.get());
    }
    changeable_.reset();
}

void InfoController::WillDelete(Node const*) {
    // Any note may be the shown one or hold it: it is looked for again on the main thread. Only
    // the fixed token is read here.
    std::weak_ptr<void const> alive = Alive();
    platform::DispatchQueue::Main()->Async([this, alive] {
        if (!alive.expired()) Update();
    });
}

}  // namespace plx
