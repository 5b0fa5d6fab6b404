/*
 * Runs a search and shows its results in a table, first in a popover and, if that is torn off, in
 * a window of its own. Find and Options set up the model, Prepare copies its state into the
 * controls, and FindAgain searches and reloads the table, which then asks back for rows and cells.
 * Document changes arrive through Changes and lead to one posted repeat of the search. Tearing off
 * makes a second controller that shares the model and belongs to the window. `life_` lets posted
 * blocks notice that their controller has gone.
 */
#include "app/FindViewController.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "app/PlxFindViewCell.h"
#include "app/PlxLocatable.h"
#include "app/PlxSearchField.h"
#include "app/PlxSearchMenuTemplate.h"
#include "browser/PlxTableRowView.h"
#include "browser/PlxTableView.h"
#include "mapview/ChangeableView.h"
#include "mapview/ChangeableWindow.h"
#include "mapview/PlxTearOffController.h"
#include "mapview/TChangeable.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/HypertextSearch.h"
#include "model/ModelLock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/TopLevelWindow.h"

namespace plx {

namespace {

constexpr char kFindColumn[] = "Find";
constexpr double kRowHeight = 22;
constexpr int kReturn = 13;
constexpr int kEscape = 27;

QString Text(char const* key) { return QString::fromStdString(platform::Localized(key)); }

}  // namespace

// Hands the document's change notices to the controller while it lives. The questions come on
// the dispatching thread and read nothing but the facets; WillDelete reads only the container
// last searched from, which the controller publishes for that thread.
class FindViewController::Changes : public TChangeable {
public:
    // Takes shares of the controller's state instead of a reference to it, since a notice may
    // still arrive after the controller has been deleted.
    explicit Changes(FindViewController& owner)
        : life_(owner.life_), searchedParent_(owner.searchedParent_) {}

    bool IsLayoutNeededFor(Node const*, ChangeFacet facets) override {
        // Of the three questions only this one can be answered with yes, and only for a change
        // that touches a facet the search depends on.
        return HasAny(facets, kSearchFacets);
    }
    bool IsUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    bool IsTextUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    void ItemHasMoved() override { Again(); }
    void UpdateGeometry() override { Again(); }
    void Redraw() override {}
    void RedrawText() override {}
    void DocumentHasChanged() override {}
    void ItemOrderHasChanged() override {}
    std::string Kind() const override { return "Find"; }
    void WillDelete(Node const* note) override {
        // The comparison is made now, on the notifying thread, because the note may no longer
        // exist when the posted block runs. Only the yes or no travels on. A null note never
        // counts as the searched container, even though the stored parent may be null too.
        bool const searched = note && note == searchedParent_->load();
        std::weak_ptr<FindViewController*> life = life_;
        platform::DispatchQueue::Main()->Async([life, searched] {
            std::shared_ptr<FindViewController*> alive = life.lock();
            if (!alive) return;
            // Losing the container leaves nothing to search in, so its windows close; losing
            // another note only calls for a fresh search.
            if (searched)
                (*alive)->ParentWillBeDeleted();
            else
                (*alive)->ScheduleFindAgain();
        });
    }

private:
    void Again() {
        platform::AssertMainThread();
        if (std::shared_ptr<FindViewController*> alive = life_.lock())
            (*alive)->ScheduleFindAgain();
    }

    std::weak_ptr<FindViewController*> life_;
    // Read only through this pointer; FindAgain stores the new value on the main thread after each
    // search. It is atomic because WillDelete may read it on another thread at the same time.
    std::shared_ptr<std::atomic<Node const*> const> searchedParent_;
};

namespace {

// The torn-off window's change receiver: it owns the controller that runs the window, so the
// window keeps that controller for as long as it shows it, and hands the notices on to it. The
// window deletes it on the main thread; the notices' questions may come on others.
class FindWindowChanges : public TChangeable {
public:
    // `controller_` is declared before `target_` and so is initialised first; the receiver is then
    // read from the member, as the parameter has already been moved from. Swapping the two
    // declarations would break this.
    explicit FindWindowChanges(std::unique_ptr<FindViewController> controller)
        : controller_(std::move(controller)), target_(controller_->ChangeReceiver()) {}
    ~FindWindowChanges() override { platform::AssertMainThread(); }

    bool IsLayoutNeededFor(Node const* note, ChangeFacet facets) override {
        return target_->IsLayoutNeededFor(note, facets);
    }
    bool IsUpdateNeededFor(Node const* note, ChangeFacet facets) override {
        return target_->IsUpdateNeededFor(note, facets);
    }
    bool IsTextUpdateNeededFor(Node const* note, ChangeFacet facets) override {
        return target_->IsTextUpdateNeededFor(note, facets);
    }
    void ItemHasMoved() override { target_->ItemHasMoved(); }
    void UpdateGeometry() override { target_->UpdateGeometry(); }
    void Redraw() override { target_->Redraw(); }
    void RedrawText() override { target_->RedrawText(); }
    void DocumentHasChanged() override { target_->DocumentHasChanged(); }
    void ItemOrderHasChanged() override { target_->ItemOrderHasChanged(); }
    std::string Kind() const override { return target_->Kind(); }
    void WillDelete(Node const* note) override { target_->WillDelete(note); }

private:
    std::unique_ptr<FindViewController> controller_;
    std::shared_ptr<TChangeable> target_;
};

}  // namespace

// Only the popover role gets a hidden window and a tear-off controller. The controller made for a
// torn-off window gets neither, so it cannot be torn off again and making one doesn't lead to
// making another.
FindViewController::FindViewController(Role role)
    : role_(role), life_(std::make_shared<FindViewController*>(this)) {
    platform::AssertMainThread();
    LoadView();
    changes_ = std::make_shared<Changes>(*this);
    if (role_ == Role::kPopover) {
        // The window the popover tears off into, kept hidden until then.
        detachedWindow_ = platform::MakeTopLevelWindow<ChangeableWindow>();
        tearOffController_ = PlxTearOffController::InitFor(*this);
    }
}

// Must run on the main thread, in this order: first silence the popover, then clear the find
// string in the view, then let go of the tear-off parts, and last detach the table, which would
// otherwise keep a pointer to this object as its source.
FindViewController::~FindViewController() {
    platform::AssertMainThread();
    // The popover closing as it goes must not call back into what is going.
    popover_->SetDidClose({});
    if (PlxLocatable* locator = Locator()) locator->SetFindString({});
    tearOffController_.reset();
    // A torn-off window lives on with its own controller; one never shown goes with this one.
    if (!tornOff_) platform::DeleteTopLevelWindow(detachedWindow_);
    if (resultView_) resultView_->SetSource(nullptr);
    // From here on, blocks still waiting in the main queue find their weak pointer expired and
    // return.
    life_.reset();
}

std::shared_ptr<TChangeable> FindViewController::ChangeReceiver() const { return changes_; }

// Everything is built under one content widget, which is handed to the popover at the end. The
// plain pointers to the controls are therefore valid only while that widget lives, whether it sits
// in the popover or later in the torn-off window.
void FindViewController::LoadView() {
    auto content = std::make_unique<QWidget>();
    content->setObjectName(QStringLiteral("FindViewController"));
    content->resize(320, 360);
    auto* column = new QVBoxLayout(content.get());
    column->setContentsMargins(8, 8, 8, 8);
    searchField_ = new PlxSearchField(content.get());
    searchField_->SetSearchMenuTemplate(PlxSearchMenuTemplate::Menu());
    searchField_->SetAction([this] { Search(); });
    column->addWidget(searchField_);
    auto* boxes = new QHBoxLayout;
    caseSensitiveButton_ = new QCheckBox(Text("Case sensitive"), content.get());
    aliasButton_ = new QCheckBox(Text("Include aliases"), content.get());
    QObject::connect(caseSensitiveButton_, &QCheckBox::clicked, content.get(),
                     [this] { CaseSensitive(); });
    QObject::connect(aliasButton_, &QCheckBox::clicked, content.get(), [this] { FindAliases(); });
    boxes->addWidget(caseSensitiveButton_);
    boxes->addWidget(aliasButton_);
    boxes->addStretch(1);
    column->addLayout(boxes);
    // The row views draw the selection, in the find table's grey.
    resultView_ = new PlxTableView(content.get());
    resultView_->setObjectName(QStringLiteral("FindResults"));
    resultView_->AddColumn(kFindColumn, "", 300);
    resultView_->SetHeaderVisible(false);
    resultView_->SetRowHeight(kRowHeight);
    resultView_->horizontalHeader()->setStretchLastSection(true);
    resultView_->SetDoubleAction("locate:");
    resultView_->SetAction("locate:", [this](QObject*) { Locate(); });
    resultView_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(resultView_, &QWidget::customContextMenuRequested, resultView_,
                     [this](QPoint const& at) {
                         QMenu menu;
                         // rowAt gives -1 for a click below the last row, and RowFor then falls
                         // back to the selected row. The menu stays empty when there is no note to
                         // act on, and is not shown.
                         MenuNeedsUpdate(menu, resultView_->rowAt(at.y()));
                         if (!menu.isEmpty()) menu.exec(resultView_->viewport()->mapToGlobal(at));
                     });
    column->addWidget(resultView_, 1);
    popover_ = std::make_unique<platform::Popover>(std::move(content));
    popover_->SetDidClose([this] { PopoverDidClose(); });
    // Return and Escape reach the controller before the table's own handling.
    class KeyFilter : public QObject {
    public:
        KeyFilter(FindViewController& owner, QObject* parent) : QObject(parent), owner_(owner) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // True only for a key press that KeyDown has dealt with; other events go on to the
            // table.
            return event->type() == QEvent::KeyPress &&
                   owner_.KeyDown(static_cast<QKeyEvent const&>(*event));
        }

    private:
        FindViewController& owner_;
    };
    // The filter is a child of the table, so Qt deletes the two together.
    resultView_->installEventFilter(new KeyFilter(*this, resultView_));
}

QWidget& FindViewController::View() const { return *popover_->Content(); }

// --- Opening ---

void FindViewController::Prepare(std::string const& findString) {
    resultView_->SetSource(this);
    searchField_->SetText(findString);
    PlxLocatable* view = model_->MapView().get();
    searchField_->SetRecentSearches(view ? view->RecentSearches() : std::vector<std::string>());
    caseSensitiveButton_->setChecked(model_->CaseSensitive());
    aliasButton_->setChecked(model_->FindAliases());
    FindAgain();
}

void FindViewController::ShowIn(QWidget& anchor) {
    popover_->Show(anchor.rect(), anchor, platform::PopoverEdge::kRight);
    resultView_->setFocus(Qt::OtherFocusReason);
    platform::Responder::MakeFirstResponder(resultView_->window(), resultView_);
}

// Searches names and text alike, starting from `note` as the container. Answers false only when
// there are no results and no popover is up. A popover that is already open stays and shows the
// empty table, so repeating a search doesn't make it vanish.
bool FindViewController::Find(std::string const& text, QWidget& anchor, Node* note) {
    platform::AssertMainThread();
    if (!model_) model_ = std::make_shared<FindViewModel>();
    auto options = std::make_unique<PlxFindOptions>();
    options->findName = true;
    options->findText = true;
    options->findString = text;
    model_->SetOptions(std::move(options));
    model_->SetParent(note);
    Prepare(text);
    if (!model_->HasResults() && !popover_->IsShown()) return false;
    if (!popover_->IsShown()) ShowIn(anchor);
    return true;
}

void FindViewController::Options(std::unique_ptr<PlxFindOptions> options, QWidget& anchor) {
    platform::AssertMainThread();
    if (!model_) model_ = std::make_shared<FindViewModel>();
    // Copied before the options are moved into the model, after which the pointer is empty. Null
    // options give an empty search text.
    std::string const findString = options ? options->findString : std::string();
    model_->SetOptions(std::move(options));
    Prepare(findString);
    if (!model_->HasResults() && !popover_->IsShown()) return;
    if (!popover_->IsShown()) ShowIn(anchor);
}

// --- Searching again ---

void FindViewController::FindAgain() {
    platform::AssertMainThread();
    if (!model_) return;
    model_->Search();
    searchedParent_->store(model_->Parent());
    resultView_->ReloadData();
}

// Gathers a burst of changes into one search: three notices before the posted block runs find the
// flag set after the first, and post nothing more.
void FindViewController::ScheduleFindAgain() {
    platform::AssertMainThread();
    if (findAgainPosted_) return;
    findAgainPosted_ = true;
    std::weak_ptr<FindViewController*> life = life_;
    platform::DispatchQueue::Main()->Async([life] {
        std::shared_ptr<FindViewController*> alive = life.lock();
        if (!alive) return;
        (*alive)->findAgainPosted_ = false;
        (*alive)->FindAgain();
    });
}

// `hostWindow_` is the window this controller runs in, if it was made for one; the detached window
// is the one its own popover was torn off into. A controller has at most one of the two.
void FindViewController::ParentWillBeDeleted() {
    if (hostWindow_) hostWindow_->close();
    CloseDetachedWindow();
}

// The action of the search field. The new text goes to the model and to the view before the
// search, and the field's recent searches are handed back to the view afterwards.
void FindViewController::Search() {
    if (!model_) return;
    std::string const text = searchField_->Text();
    model_->SetFindString(text);
    if (PlxLocatable* locator = Locator()) locator->SetFindString(text);
    FindAgain();
    if (PlxLocatable* view = model_->MapView().get())
        view->SetRecentSearches(searchField_->RecentSearches());
}

void FindViewController::CaseSensitive() {
    if (!model_) return;
    model_->SetCaseSensitive(caseSensitiveButton_->isChecked());
    FindAgain();
}

void FindViewController::FindAliases() {
    if (!model_) return;
    model_->SetFindAliases(aliasButton_->isChecked());
    FindAgain();
}

// --- The table ---

int FindViewController::NumberOfRows(platform::CellTable&) {
    return model_ ? model_->NumberOfRows() : 0;
}

std::unique_ptr<QWidget> FindViewController::ViewFor(platform::CellTable& table, std::string const&,
                                                     int row) {
    // A cell is reused when the table has one under this identifier. The cast below relies on
    // kFindCell being set on PlxFindViewCell objects only, so another kind of cell needs an
    // identifier of its own.
    std::unique_ptr<QWidget> view = table.MakeView(kFindCell);
    if (!view) {
        view = std::make_unique<PlxFindViewCell>();
        platform::CellTable::SetIdentifier(*view, kFindCell);
    }
    auto* cell = static_cast<PlxFindViewCell*>(view.get());
    // Text and note are read in one go, so that under the lock both come from the same state of
    // the document. A row without a note gives the cell null.
    auto fill = [&] {
        cell->SetText(model_ ? model_->TextForRow(row) : std::string());
        cell->ForNode(model_ ? model_->ResultAtRow(row) : nullptr);
    };
    // The row's note is read while workers may change the document.
    if (Hypertext* document = GetHypertext()) {
        ModelHold hold(document->Lock());
        fill();
    } else {
        fill();
    }
    return view;
}

std::unique_ptr<platform::TableRowView> FindViewController::RowViewFor(platform::CellTable& table,
                                                                      int) {
    return PlxTableRowView::Reused<PlxFindTableRowView>(table);
}

bool FindViewController::ShouldSelectRow(platform::CellTable&, int row) {
    // Group rows are headings without a result of their own, so they can't be chosen.
    return model_ && !model_->IsGroupRow(row);
}

void FindViewController::SelectionDidChange(platform::CellTable& table) {
    ChooseRow(table.SelectedRow());
}

// Runs on each change of selection, so moving through the table shows one note after another. A
// cleared selection arrives as a negative row and ends here, as does a row without a note.
void FindViewController::ChooseRow(int row) {
    Node* note = model_ && row >= 0 ? model_->ResultAtRow(row) : nullptr;
    if (!note) return;
    if (PlxLocatable* locator = Locator()) {
        // The find string is set before the note is located, so the view already knows it when it
        // goes to the note.
        locator->SetFindString(model_->FindString());
        locator->Locate(note);
    } else {
        // Without a view the note is shown by whoever opened the search.
        popover_->Close();
        if (chooser_) chooser_(note);
    }
    // The focus goes back to the table, so the arrow keys keep moving through the results.
    resultView_->setFocus(Qt::OtherFocusReason);
    platform::Responder::MakeFirstResponder(resultView_->window(), resultView_);
}

// The double-click action. Unlike ChooseRow it uses the clicked row, and it may change what the
// view shows: when the note can't be located there, its container is shown first and the note is
// located after that.
void FindViewController::Locate() {
    int const row = resultView_->ClickedRow();
    Node* note = model_ && row >= 0 ? model_->ResultAtRow(row) : nullptr;
    PlxLocatable* locator = Locator();
    if (!note || !locator) return;
    locator->SetFindString(model_->FindString());
    if (!locator->CanLocate(note)) locator->ShowContainerOf(note, "Focus View");
    locator->Locate(note);
}

bool FindViewController::KeyDown(QKeyEvent const& event) {
    // A key that gives no character (a dead key, a modifier) goes to the table's own handling.
    QString const text = event.text();
    if (text.isEmpty()) return false;
    // The typed character decides, not the key code: 13 and 27 close the popover, and other
    // characters are left to the table.
    int const character = text.at(0).unicode();
    if (character != kReturn && character != kEscape) return false;
    popover_->Close();
    return true;
}

// A right-click on row 2 gives 2 whatever is selected; a click on empty space with row 4 selected
// gives 4. With no selection either, the result is negative and callers must check for it.
int FindViewController::RowFor(int clickedRow) const {
    return clickedRow >= 0 ? clickedRow : resultView_->SelectedRow();
}

void FindViewController::MenuNeedsUpdate(QMenu& menu, int clickedRow) {
    menu.clear();
    int const row = RowFor(clickedRow);
    if (row < 0 || !model_ || !model_->ResultAtRow(row)) return;
    QAction* item = menu.addAction(Text("Text Window"));
    // The menu is the context of the connection, so the connection ends with it. The row number is
    // kept rather than the note, and TextWindow looks the note up again when the item is chosen.
    QObject::connect(item, &QAction::triggered, &menu, [this, row] { TextWindow(row); });
}

void FindViewController::TextWindow(int row) {
    Node* note = model_ && row >= 0 ? model_->ResultAtRow(row) : nullptr;
    PlxLocatable* view = model_ ? model_->MapView().get() : nullptr;
    if (note && view) view->OpenTextWindow(note);
}

// --- The tear-off ---

void FindViewController::WillTearOff(FindViewController& detached) {
    detached.model_ = model_;
    detached.chooser_ = chooser_;
    detached.Prepare(model_ ? model_->FindString() : std::string());
    if (Hypertext* document = GetHypertext())
        detached.searchField_->SetRecentSearches(HypertextSearch(document).RecentSearches());
}

std::string FindViewController::WindowTitle() const {
    std::string title = platform::Localized("%@: Find");
    std::string const name = GetHypertext() ? HypertextFacade(GetHypertext()).DocumentName() : "";
    // With a document named "Plans" the text "%@: Find" becomes "Plans: Find". A translation
    // without the placeholder is used as it stands, and without a document the name is empty.
    if (size_t at = title.find("%@"); at != std::string::npos) title.replace(at, 2, name);
    return title;
}

// The find string is cleared in the view however the search ends, but only a detached window also
// stores its recent searches in the document.
void FindViewController::FindWindowWillClose(bool detachedWindow) {
    if (PlxLocatable* locator = Locator()) locator->SetFindString({});
    if (!detachedWindow) return;
    if (Hypertext* document = GetHypertext())
        HypertextSearch(document).RecentSearches(searchField_->RecentSearches());
}

void FindViewController::PopoverDidClose() {
    // After a tear-off the search goes on in the window, so the view keeps its find string and the
    // tear-off controller stays.
    if (HasDetachedWindow()) return;
    if (PlxLocatable* locator = Locator()) locator->SetFindString({});
    // The window keeps the tear-off controller it was torn off by.
    tearOffController_.reset();
}

// Moves the search into the hidden window, once: a second call, or one after the window has gone,
// does nothing.
void FindViewController::WillTearOff() {
    platform::AssertMainThread();
    ChangeableWindow* window = detachedWindow_;
    if (!window || tornOff_) return;
    // Set before anything else, since from now on the destructor must leave the window alone and a
    // closing popover must see that the search lives on.
    tornOff_ = true;
    auto detached = std::make_unique<FindViewController>(Role::kTornOff);
    WillTearOff(*detached);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the view to the layout makes it a child of the window, so it no longer goes with the
    // detached controller's own popover.
    layout->addWidget(&detached->View());
    window->setWindowTitle(QString::fromStdString(WindowTitle()));
    detached->RunIn(*window);
    // Taken before the controller is moved into the window's receiver on the next line. Being
    // weak, it doesn't keep the controller alive after the window deletes it.
    detached_ = detached->life_;
    window->SetChangeable(
        std::make_unique<ChangeableView>(std::make_shared<FindWindowChanges>(std::move(detached))));
}

void FindViewController::RunIn(ChangeableWindow& window) {
    hostWindow_ = &window;
    hostWillClose_ = platform::Observation(
        platform::NotificationCenter::Default(), kChangeableWindowWillClose,
        [this](platform::Notification const& notice) {
            // The notice is not tied to one window, so the sender is compared with the host;
            // otherwise closing some other window would end this search.
            if (hostWindow_ && notice.object == static_cast<void const*>(hostWindow_.data()))
                FindWindowWillClose(true);
        });
}

ChangeableWindow* FindViewController::DetachedWindow() const { return detachedWindow_; }

// A window that is closing no longer counts, though the pointer may still be set. This keeps
// CloseDetachedWindow from closing it twice and DetachedController from handing out a controller
// about to go.
bool FindViewController::HasDetachedWindow() const {
    return tornOff_ && detachedWindow_ && !detachedWindow_->IsClosing();
}

void FindViewController::CloseDetachedWindow() {
    if (HasDetachedWindow()) detachedWindow_->close();
}

// Null before a tear-off, while the window is closing and after its controller has gone. The
// result is a borrowed pointer that the window's receiver owns, so don't keep it.
FindViewController* FindViewController::DetachedController() const {
    std::shared_ptr<FindViewController*> alive = detached_.lock();
    return alive && HasDetachedWindow() ? *alive : nullptr;
}

}  // namespace plx
