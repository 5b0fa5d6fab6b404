/*
 * Keeps one tool window with a bar of seven segments, each showing a pane for the document it
 * follows. ForHypertext points the panes at a document; Inspect, UseInspector and the bar choose
 * what is shown; Update resizes the window, names the selection and refreshes the current pane.
 * Document changes arrive through ChangeTarget, which can outlive the inspector and gathers them
 * into one Update on the main thread. NoHypertext takes the place of a null hypertext_, and
 * shouldBeVisible_ decides whether Update may show the window.
 */
#include "inspectors/InspectorController.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QWidget>

#include <cmath>
#include <vector>

#include "inspectors/ActionInspectorController.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/InspectorDocumentController.h"
#include "inspectors/InspectorHTMLController.h"
#include "inspectors/InspectorQuickstampController.h"
#include "inspectors/NameInspectorController.h"
#include "inspectors/PlxInspectorController.h"
#include "mapinteraction/PlxMapViewControllerExportNote.h"
#include "mapview/ChangeableView.h"
#include "mapview/TChangeable.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/NoHypertext.h"
#include "model/NodeSelection.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/Responder.h"

namespace plx {

namespace {

// Owns the shared inspector; SharedSlot just points at it, and EndShared empties both.
std::unique_ptr<InspectorController>& MadeInspector() {
    static std::unique_ptr<InspectorController> made;
    return made;
}

constexpr int kInspectorWindowWidth = 460;
constexpr int kInspectorFirstHeight = 420;

// The bar's segments: title and the tool tip the window's title shows.
constexpr char const* kInspectorSegmentTitles[kInspectorSegments] = {
    "Plenthorn", "Document", "Properties", "Appearance", "Text", "HTML", "Actions"};

}  // namespace

// The tool window: it hides rather than closes, and its Undo and Redo act on the front
// document's undo manager.
class InspectorWindow : public QWidget, public platform::Responder {
public:
    explicit InspectorWindow(InspectorController& inspector)
        : QWidget(nullptr, Qt::Tool), inspector_(inspector) {
        // Showing the window leaves the document window active, so typing there goes on.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("InspectorController"));
        setWindowTitle(QStringLiteral("Inspector"));
        setProperty(PlxMapViewControllerExportNote::kInspectorWindowProperty, true);
        // The responder action and the key shortcut lead to the same call, so both act on the
        // inspector's current undo manager.
        SetAction("undo:", [this](QObject*) { inspector_.Undo(); });
        SetAction("redo:", [this](QObject*) { inspector_.Redo(); });
        auto* undo = new QShortcut(QKeySequence::Undo, this);
        QObject::connect(undo, &QShortcut::activated, this, [this] { inspector_.Undo(); });
        auto* redo = new QShortcut(QKeySequence::Redo, this);
        QObject::connect(redo, &QShortcut::activated, this, [this] { inspector_.Redo(); });
    }

    QWidget* ResponderWidget() override { return this; }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The flag is true when an open inspector is being closed. The document is let go first,
        // then WillClose clears the flag so that its Update returns at once and does not show the
        // window again. The event is refused because the window and its panes are kept for the
        // next time.
        if (inspector_.ShouldBeVisible()) {
            inspector_.DontInspect();
            inspector_.WillClose();
        }
        event->ignore();
        hide();
    }

private:
    InspectorController& inspector_;
};

// What the documents' change runs talk to; it outlives the inspector while a run still holds it.
class InspectorController::ChangeTarget : public TChangeable,
                                         public std::enable_shared_from_this<ChangeTarget> {
public:
    explicit ChangeTarget(InspectorController* inspector) : inspector_(inspector) {}
    // Once the pointer is null, a change run that still holds this target gets false answers and
    // its refreshes do nothing.
    void Forget() { inspector_.store(nullptr); }

    bool IsLayoutNeededFor(Node const* note, ChangeFacet facets) override {
        InspectorController* inspector = inspector_.load();
        return inspector && inspector->IsLayoutNeededFor(note, facets);
    }
    bool IsUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    bool IsTextUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    void ItemHasMoved() override { UpdateInspector(); }
    void UpdateGeometry() override { UpdateInspector(); }
    void Redraw() override {
        if (InspectorController* inspector = inspector_.load()) inspector->Redraw();
    }
    void RedrawText() override {}
    void DocumentHasChanged() override {}
    void ItemOrderHasChanged() override {}
    std::string Kind() const override { return "Inspector"; }
    void WillDelete(Node const*) override {}

private:
    // A worker's batches come in bursts: the inspector refreshes once for those that arrived
    // before it could, after the current event.
    void UpdateInspector() {
        if (refreshPending_) return;
        refreshPending_ = true;
        std::weak_ptr<ChangeTarget> weak = weak_from_this();
        platform::MainQueue::Get().Async([weak] {
            std::shared_ptr<ChangeTarget> target = weak.lock();
            if (!target) return;
            // Cleared before Update, so a change reported during the refresh queues another one.
            target->refreshPending_ = false;
            if (InspectorController* inspector = target->inspector_.load()) inspector->Update();
        });
    }
    std::atomic<InspectorController*> inspector_;
    bool refreshPending_ = false;  // main thread only
};

InspectorController::InspectorController(InspectorServices services)
    : services_(std::move(services)),
      target_(std::make_shared<ChangeTarget>(this)),
      changeable_(std::make_unique<ChangeableView>(target_)),
      hypertext_(NoHypertext::Get()) {
    platform::AssertMainThread();
    hypertextForWorkers_.store(hypertext_);
}

InspectorController::~InspectorController() {
    // The target is cut off first, so a queued refresh or a later question finds no inspector
    // while the panes go.
    target_->Forget();
    if (SharedSlot() == this) SharedSlot() = nullptr;
    currentPane_.store(nullptr);
    // The panes let go of their controls before the window deletes them.
    documentInspector_.reset();
    quickStamp_.reset();
    appearance_.reset();
    nameInspector_.reset();
    actionInspector_.reset();
    htmlInspector_.reset();
    plxInspector_.reset();
    delete window_.data();
}

InspectorController*& InspectorController::SharedSlot() {
    static InspectorController* shared = nullptr;
    return shared;
}

InspectorController* InspectorController::SharedInspector() { return MakeShared({}); }

InspectorController* InspectorController::MakeShared(InspectorServices services) {
    platform::AssertMainThread();
    // Once a shared inspector exists it is returned and the services passed in are dropped, so the
    // first call decides them. A first call through SharedInspector leaves them empty.
    if (SharedSlot()) return SharedSlot();
    if (!MadeInspector())
        MadeInspector() = std::make_unique<InspectorController>(std::move(services));
    SharedSlot() = MadeInspector().get();
    return SharedSlot();
}

void InspectorController::EndShared() {
    platform::AssertMainThread();
    if (SharedSlot() == MadeInspector().get()) SharedSlot() = nullptr;
    MadeInspector().reset();
}

// --- The window ---

QWidget* InspectorController::Window() {
    platform::AssertMainThread();
    if (!window_) WindowDidLoad();
    return window_;
}

void InspectorController::WindowDidLoad() {
    window_ = new InspectorWindow(*this);
    window_->resize(kInspectorWindowWidth, kInspectorFirstHeight);
    nameLabel_ = new QLabel(window_);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setGeometry(16, 6, kInspectorWindowWidth - 32, 20);
    bar_ = new QTabBar(window_);
    bar_->setObjectName(QStringLiteral("bar"));
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    for (int i = 0; i < kInspectorSegments; ++i) {
        // The tab's index is later cast to InspectorSegment, so the titles must stay in the order
        // of that enumeration.
        bar_->addTab(QString::fromUtf8(kInspectorSegmentTitles[i]));
        bar_->setTabToolTip(i, QString::fromUtf8(kInspectorSegmentTitles[i]));
    }
    bar_->setGeometry(4, 26, kInspectorWindowWidth - 8, 28);
    bar_->setFocusPolicy(Qt::StrongFocus);
    // A click or the arrow keys choose a segment.
    QObject::connect(bar_, &QTabBar::currentChanged, window_, [this](int) {
        // No pane is current until Install has run, and a notice before that is ignored.
        if (currentPane_.load()) ChangePane();
    });

    quickStamp_ = std::make_unique<InspectorQuickstampController>();
    appearance_ = std::make_unique<AppearanceController>();
    nameInspector_ = std::make_unique<NameInspectorController>();
    actionInspector_ = std::make_unique<ActionInspectorController>();
    documentInspector_ = std::make_unique<InspectorDocumentController>();
    htmlInspector_ = std::make_unique<InspectorHTMLController>();
    plxInspector_ = std::make_unique<PlxInspectorController>(services_.runProgress);
    // Each pane is installed once to give its view a parent and a size. The loop leaves the last
    // one current, so Appearance is chosen after it.
    for (InspectorPaneController* pane : Panes()) {
        pane->SetHypertext(hypertext_);
        Install(pane);
        pane->View()->hide();
    }
    bar_->setCurrentIndex(static_cast<int>(InspectorSegment::kAppearance));
    currentPane_.store(appearance_.get());
    appearance_->View()->show();
    RestorePosition();
}

void InspectorController::Install(InspectorPaneController* pane) {
    // The outgoing pane is told before the new one is attached, and DidInstall comes last, when
    // the new pane is already current.
    if (InspectorPaneController* current = currentPane_.load()) current->DidUninstall();
    pane->SetInspector(this);
    pane->PutViewInto(window_);
    pane->View()->resize(kInspectorWindowWidth, pane->View()->sizeHint().height());
    UpdateWindowTitle();
    currentPane_.store(pane);
    pane->DidInstall();
}

std::array<InspectorPaneController*, kInspectorSegments> InspectorController::Panes() const {
    // WindowDidLoad makes the seven panes together, so one test covers them. Before that the array
    // holds seven nulls, which is why ForHypertext and Show test each pane. The order here is not
    // the bar's; PaneOf maps segments.
    if (!documentInspector_) return {};
    return {documentInspector_.get(), quickStamp_.get(),      appearance_.get(),
            nameInspector_.get(),     htmlInspector_.get(),   actionInspector_.get(),
            plxInspector_.get()};
}

InspectorPaneController* InspectorController::PaneOf(InspectorSegment segment) const {
    switch (segment) {
        case InspectorSegment::kPlenthorn: return plxInspector_.get();
        case InspectorSegment::kDocument: return documentInspector_.get();
        case InspectorSegment::kProperties: return quickStamp_.get();
        case InspectorSegment::kAppearance: return appearance_.get();
        case InspectorSegment::kText: return nameInspector_.get();
        case InspectorSegment::kHTML: return htmlInspector_.get();
        case InspectorSegment::kActions: return actionInspector_.get();
    }
    return nullptr;
}

bool InspectorController::WindowIsVisible() const { return window_ && window_->isVisible(); }

void InspectorController::OrderOut() {
    if (window_) window_->hide();
}

QString InspectorController::NameLabelText() const {
    return nameLabel_ ? nameLabel_->text() : QString();
}

QString InspectorController::WindowTitle() const {
    return window_ ? window_->windowTitle() : QStringLiteral("Inspector");
}

int InspectorController::SelectedSegment() const { return bar_ ? bar_->currentIndex() : -1; }

// --- Following documents ---

bool InspectorController::HasHypertext() const { return !HypertextFacade(hypertext_).Invalid(); }

Node* InspectorController::Root() const { return HypertextFacade(hypertext_).Root(); }

platform::UndoManager* InspectorController::GetUndoManager() const {
    // The inspector holds the manager weakly: when it is gone this gives null, and Undo and Redo
    // do nothing.
    return undoManager_.lock().get();
}

void InspectorController::SetUndoManager(platform::UndoManager* undo) {
    undoManager_ = undo ? undo->Weak() : std::weak_ptr<platform::UndoManager>();
}

void InspectorController::Undo() {
    if (platform::UndoManager* undo = GetUndoManager(); undo && undo->CanUndo()) undo->Undo();
}

void InspectorController::Redo() {
    if (platform::UndoManager* undo = GetUndoManager(); undo && undo->CanRedo()) undo->Redo();
}

Changeable* InspectorController::GetChangeable() { return changeable_.get(); }

void InspectorController::ForHypertext(Hypertext* hypertext) {
    platform::AssertMainThread();
    bool const given = hypertext != nullptr;
    // NoHypertext stands where null was passed, so later code can build a facade on hypertext_
    // without a null test.
    hypertext_ = given ? hypertext : NoHypertext::Get();
    hypertextForWorkers_.store(hypertext_);
    for (InspectorPaneController* pane : Panes()) {
        if (!pane) continue;
        pane->SetHypertext(hypertext_);
        pane->DidSetHypertext();
    }
    // Without a document the title stays as it was; a later Update can then hide the window.
    if (given) UpdateWindowTitle();
}

void InspectorController::DontInspect() { ForHypertext(nullptr); }

void InspectorController::InspectHypertext(Hypertext* hypertext) {
    hypertext_ = hypertext ? hypertext : NoHypertext::Get();
    hypertextForWorkers_.store(hypertext_);
    Inspect();
}

void InspectorController::Inspect() {
    platform::AssertMainThread();
    // This is a toggle: a visible window is hidden, which is how PrepareToQuit puts it away.
    if (WindowIsVisible()) {
        window_->hide();
        shouldBeVisible_ = false;
    } else {
        // Editing ends while the panes still hold the earlier document, so a field finishes on the
        // one it was opened for.
        CancelEditing();
        ForHypertext(hypertext_);
        Window()->show();
        window_->raise();
        // UpdateWindowTitle may have returned early inside ForHypertext while this was false, so
        // the title is set again below.
        shouldBeVisible_ = true;
        // Titled for the document it now shows.
        UpdateWindowTitle();
    }
    Update();
}

void InspectorController::Inspect(std::string const& pane, Hypertext* hypertext) {
    platform::AssertMainThread();
    // Unlike the toggle, this form does not hide a visible window; it follows the document, opens
    // the window if needed and then picks the pane.
    ForHypertext(hypertext);
    if (!WindowIsVisible()) {
        CancelEditing();
        Window()->show();
        window_->raise();
        shouldBeVisible_ = true;
    }
    std::optional<InspectorPaneChoice> const choice = InspectorPaneNamed(pane);
    // A name that matches no pane still leaves the window open on the pane it had.
    if (!choice) {
        Update();
        return;
    }
    if (choice->tab)
        UseInspector(choice->segment, *choice->tab);
    else
        UseInspector(choice->segment);
    Update();
}

void InspectorController::WillClose() {
    // Cleared first: with the flag still set, Update could show the window again.
    shouldBeVisible_ = false;
    Update();
}

void InspectorController::PrepareToQuit() {
    if (shouldBeVisible_ && WindowIsVisible()) Inspect();
}

void InspectorController::PrepareToSave(Hypertext* saving) {
    platform::AssertMainThread();
    // The position goes into the document being written, whichever document is in front.
    if (!saving || !saving->IsValid()) return;
    SPoint origin;
    if (window_) origin = SPoint(window_->pos().x(), window_->pos().y());
    NodeSettings(saving).InspectorPosition(InspectorStoredOrigin(origin));
}

void InspectorController::RestorePosition() {
    if (!window_ || !HasHypertext()) return;
    NodeSettings const settings(hypertext_);
    // A stored x of 0 or less counts as no stored position, and the window stays where it is.
    if (settings.InspectorX() <= 0) return;
    std::vector<SRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect const area = screen->availableGeometry();
        // The edges are left plus width because QRect::right is one less: a screen at 0 that is
        // 1920 wide gives 1920, not 1919.
        screens.emplace_back(area.left(), area.top(), area.left() + area.width(),
                             area.top() + area.height());
    }
    SPoint const origin = InspectorOriginOnScreen(
        SPoint(settings.InspectorX(), settings.InspectorY()), screens);
    window_->move(static_cast<int>(origin.x), static_cast<int>(origin.y));
}

void InspectorController::CancelEditing() {
    // Taking the focus away from a field ends its editing.
    if (bar_) bar_->setFocus(Qt::OtherFocusReason);
}

// --- Panes ---

void InspectorController::ChangePane() { UsePane(SelectedSegment()); }

void InspectorController::UsePane(int segment) {
    // SelectedSegment gives -1 without a bar, so the number is checked before the cast.
    if (segment < 0 || segment >= kInspectorSegments) return;
    auto const which = static_cast<InspectorSegment>(segment);
    InspectorPaneController* pane = PaneOf(which);
    if (!pane) return;
    Show(pane);
    if (which == InspectorSegment::kAppearance) CancelEditing();
}

void InspectorController::UseInspector(InspectorSegment segment) {
    // Window makes the bar if need be. QTabBar reports a change just when the index differs, so
    // choosing the current segment again calls ChangePane directly.
    Window();
    int const index = static_cast<int>(segment);
    // A new segment shows its pane through the bar's own notice.
    if (bar_->currentIndex() != index)
        bar_->setCurrentIndex(index);
    else
        ChangePane();
}

void InspectorController::UseInspector(InspectorSegment segment, int tab) {
    UseInspector(segment);
    InspectorPaneController* pane = CurrentPane();
    if (!pane) return;
    // A pane without tabs is left alone, and a tab out of range changes nothing: with two tabs, 0
    // and 1 are taken and 2 is ignored. BecomeActive is called either way.
    if (QTabWidget* tabs = pane->TabView(); tabs && tab >= 0 && tab < tabs->count())
        tabs->setCurrentIndex(tab);
    pane->BecomeActive();
}

void InspectorController::Show(InspectorPaneController* pane) {
    for (InspectorPaneController* each : Panes())
        if (each && each->View()) each->View()->setVisible(each == pane);
    // Made current before Update, which reads it for the height, the name label and the refresh.
    currentPane_.store(pane);
    Update();
    UpdateWindowTitle();
}

// --- Refresh ---

std::string InspectorController::SelectionDescription() const {
    NodeVector const notes = HypertextFacade(hypertext_).SelectedNodes();
    // One selected note gives its name; otherwise the count is used, so three give "3 notes" and
    // none gives "0 notes".
    if (notes.GetCount() == 1) return NodeText(notes.First()).DisplayName();
    return std::to_string(notes.GetCount()) + " notes";
}

void InspectorController::DescribeSelectedNotes(std::string const& description) {
    if (!nameLabel_) return;
    InspectorPaneController* pane = CurrentPane();
    // A pane without a name label gets the document's name at half opacity in place of the
    // selection.
    bool const notes = pane && pane->HasNameLabel();
    nameLabelOpacity_ = notes ? 1.0 : 0.5;
    nameLabel_->setText(QString::fromStdString(
        notes ? description : HypertextFacade(hypertext_).DocumentName()));
    QPalette palette = nameLabel_->palette();
    QColor text = palette.color(QPalette::WindowText);
    text.setAlphaF(static_cast<float>(nameLabelOpacity_));
    palette.setColor(QPalette::WindowText, text);
    nameLabel_->setPalette(palette);
}

void InspectorController::UpdateWindowTitle() {
    if (!shouldBeVisible_ || !window_) return;
    if (!HasHypertext()) {
        window_->setWindowTitle(QStringLiteral("Inspector"));
        return;
    }
    // The tool tip holds the segment's title, so the Text segment gives "Text: " and the root
    // note's name.
    QString const segment = bar_ ? bar_->tabToolTip(bar_->currentIndex()) : QString();
    window_->setWindowTitle(segment + QStringLiteral(": ") +
                            QString::fromStdString(NodeText(Root()).DisplayName()));
}

void InspectorController::SetHeight() {
    if (!window_) return;
    InspectorPaneController* pane = CurrentPane();
    QWidget* view = pane ? pane->View() : nullptr;
    double const paneHeight = view ? view->height() : 0.0;
    // The change is subtracted, so a positive one shrinks the window: 420 with a change of 30
    // becomes 390. A pane 330 high is then placed at y 390 - 330 = 60, under the bar, which ends
    // at 54.
    int const change = InspectorHeightChange(window_->height(), paneHeight);
    if (change != 0) window_->resize(window_->width(), window_->height() - change);
    // The pane fills the window below the bar; the window's top edge stays where it was.
    if (view) view->move(0, window_->height() - static_cast<int>(paneHeight));
}

void InspectorController::UpdateStampMenu(Hypertext* hypertext) {
    platform::AssertMainThread();
    if (services_.stampMenus) services_.stampMenus(hypertext);
}

void InspectorController::Update() {
    platform::AssertMainThread();
    if (!shouldBeVisible_) return;
    Window();
    SetHeight();
    if (!HasHypertext()) {
        nameLabel_->setText(QString());
        // shouldBeVisible_ stays true here, so the window comes back at the next Update that has a
        // document.
        window_->hide();
        return;
    }
    if (!window_->isVisible()) window_->show();
    {
        // The lock keeps the selection from changing while it is counted and named. It is released
        // before the pane's refresh takes it again below.
        ModelHold hold(hypertext_->Lock());
        DescribeSelectedNotes(SelectionDescription());
    }
    InspectorPaneController* pane = CurrentPane();
    if (pane && (window_->isVisible() || testing_)) {
        ModelHold hold(hypertext_->Lock());
        pane->Update();
    }
}

void InspectorController::Redraw() {
    if (InspectorPaneController* pane = CurrentPane(); pane && pane->View()) pane->View()->update();
}

bool InspectorController::IsLayoutNeededFor(Node const* note, ChangeFacet facets) {
    // A change run can ask this on a worker, so the pane is read through an atomic load, and the
    // focus is touched further down just on the main thread.
    InspectorPaneController* pane = currentPane_.load();
    if (pane && pane->IsLayoutNeededFor(note, facets)) return true;
    if (Has(facets, kChangedSelection)) {
        // Ends typing in the inspector before the selection it edits changes.
        if (platform::IsMainThread()) CancelEditing();
        return true;
    }
    if (Has(facets, kChangedPrefs)) return true;
    // The order decides when facets come together: a change of children that is also inspectable
    // gives false here, while one that also touches the selection has already given true. What
    // remains needs a selected note and an inspectable facet.
    if (Has(facets, kChangedChildren)) return false;
    return note && Has(facets, kChangedInspectable) && NodeSelection(note).IsSelected();
}

}  // namespace plx
