/*
 * Builds the link popover, fills it from a record and hands the edited record to its creator. Open
 * puts a new controller in a list that owns it and calls Launch, which copies the record, fills
 * the fields and shows the popover. Done and ParkLink read the fields back, settle the link type
 * under the document's lock and pass the record on; Finish then drops it and closes the popover.
 * Closing queues the controller's removal from the list. A link is open for confirming only while
 * both link_ and linkPane_ are set.
 */
#include "textpane/WebLinkController.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "mapview/MapServices.h"
#include "mapview/WebLinkPopover.h"
#include "model/Hypertext.h"
#include "model/LinkTypes.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PasteboardMirror.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"

namespace plx {

namespace {

QString LinkQ(std::string const& text) { return QString::fromStdString(text); }
QString LinkL(char const* text) { return LinkQ(platform::Localized(text)); }
std::string FieldText(QLineEdit const* field) { return field->text().toStdString(); }

// The open popovers' controllers; each leaves once its popover has closed.
std::vector<std::unique_ptr<WebLinkController>>& OpenControllers() {
    // Never destroyed: a popover still open as the program ends must not go after the
    // application object, which takes its window with it.
    static auto* open = new std::vector<std::unique_ptr<WebLinkController>>;
    return *open;
}

// A note of the document other than its root: not nothing, not the null note.
bool IsRealNote(Node* note) {
    // Done gives a web link the root as its destination, so the root counts as no note here: an
    // existing web link opens with its address row and without a destination row.
    NodeFacade const facade(note);
    return note && facade.Valid() && !facade.IsRoot();
}

// Return anywhere in the popover is Done, as its default button.
class WebLinkPopoverView : public QWidget {
public:
    std::function<void()> onReturn;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Both the main Return key and the keypad's Enter count; without a handler the key goes on
        // to QWidget like any other.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onReturn) {
            onReturn();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

}  // namespace

WebLinkController::WebLinkController() {
    platform::AssertMainThread();
    Build();
}

WebLinkController::~WebLinkController() {
    // From Launch on the popover owns the view; ownedView_ still holds it only if no popover was
    // ever made.
    popover_.reset();
    ownedView_.reset();
}

void WebLinkController::Provide(MapServices& services) {
    // The answer of Open is dropped here because the list of open controllers keeps the new one
    // alive.
    services.linkPopover = [](WebLinkCreatorRef creator, LinkRecord const& record,
                              platform::UndoManager* undo) {
        Open(std::move(creator), record, undo);
    };
}

// The answer is a borrowed pointer: the list owns the controller and destroys it some time after
// its popover closes, so callers must not delete it or keep it past that.
WebLinkController* WebLinkController::Open(WebLinkCreatorRef creator, LinkRecord const& record,
                                           platform::UndoManager* undo, bool allowWebLink) {
    platform::AssertMainThread();
    if (creator.expired()) return nullptr;
    auto controller = std::make_unique<WebLinkController>();
    WebLinkController* opened = controller.get();
    // Growing the list moves the owning pointers and not the controllers, so the raw pointers
    // given out stay valid.
    OpenControllers().push_back(std::move(controller));
    // Set before Launch, which reads it to decide whether an address may be shown or taken from
    // the clipboard.
    opened->SetAllowWebLink(allowWebLink);
    opened->Launch(std::move(creator), record, undo);
    return opened;
}

WebLinkController* WebLinkController::Current() {
    auto& open = OpenControllers();
    // Walks from the newest to the oldest; a controller whose popover has closed but which still
    // awaits its removal is passed over.
    for (auto each = open.rbegin(); each != open.rend(); ++each)
        if ((*each)->IsShown()) return each->get();
    return nullptr;
}

// Runs once, from the constructor. The child widgets get the view as their parent, so they go with
// it and are held here by plain pointers. The view is also the context object of the connections,
// which ends them before a handler could reach widgets that are gone.
void WebLinkController::Build() {
    auto view = std::make_unique<WebLinkPopoverView>();
    view->onReturn = [this] { Done(); };
    view_ = view.get();
    view_->setObjectName(QStringLiteral("webLinkController"));
    auto* grid = new QGridLayout(view_);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setVerticalSpacing(6);
    // Makes a line edit in which Return confirms the popover, the read-only ones included.
    auto field = [this](char const* name) {
        auto* edit = new QLineEdit(view_);
        edit->setObjectName(QString::fromLatin1(name));
        QObject::connect(edit, &QLineEdit::returnPressed, view_, [this] { Done(); });
        return edit;
    };
    auto label = [this](char const* text) {
        auto* shown = new QLabel(LinkL(text), view_);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return shown;
    };
    sourceField_ = field("sourceField");
    sourceField_->setReadOnly(true);
    sourceAliasButton_ = new QComboBox(view_);
    // The order matters: Done takes index 1 to mean the original, here and in the destination's
    // box.
    sourceAliasButton_->addItems({LinkL("this alias"), LinkL("its original")});
    swapButton_ = new QToolButton(view_);
    swapButton_->setText(QStringLiteral("⇅"));
    swapButton_->setToolTip(LinkL("Swap the ends"));
    destField_ = field("destField");
    destField_->setReadOnly(true);
    destLabel_ = label("to:");
    destAliasButton_ = new QComboBox(view_);
    destAliasButton_->addItems({LinkL("this alias"), LinkL("its original")});
    urlField_ = field("urlField");
    urlLabel_ = label("URL:");
    typeButton_ = new platform::PopUpButton(std::make_unique<SMenu>(), view_);
    typeButton_->setObjectName(QStringLiteral("typeButton"));
    typeField_ = field("typeField");
    guardField_ = field("guardField");
    targetField_ = field("targetField");
    targetLabel_ = label("target:");
    titleField_ = field("titleField");
    titleLabel_ = label("title:");
    classField_ = field("classField");
    classLabel_ = label("class:");
    disclosureButton_ = new QToolButton(view_);
    disclosureButton_->setObjectName(QStringLiteral("disclosureButton"));
    disclosureButton_->setCheckable(true);
    disclosureButton_->setArrowType(Qt::RightArrow);
    disclosureButton_->setAutoRaise(true);
    parkingButton_ = new QPushButton(LinkL("Park"), view_);
    doneButton_ = new QPushButton(LinkL("Done"), view_);
    doneButton_->setDefault(true);

    int row = 0;
    grid->addWidget(label("from:"), row, 0);
    grid->addWidget(sourceField_, row, 1, 1, 2);
    grid->addWidget(sourceAliasButton_, row, 3);
    grid->addWidget(swapButton_, row, 4);
    ++row;
    grid->addWidget(destLabel_, row, 0);
    grid->addWidget(destField_, row, 1, 1, 2);
    grid->addWidget(destAliasButton_, row, 3);
    ++row;
    grid->addWidget(urlLabel_, row, 0);
    grid->addWidget(urlField_, row, 1, 1, 4);
    ++row;
    grid->addWidget(label("type:"), row, 0);
    grid->addWidget(typeButton_, row, 1);
    grid->addWidget(typeField_, row, 2, 1, 3);
    ++row;
    grid->addWidget(label("guard:"), row, 0);
    grid->addWidget(guardField_, row, 1, 1, 4);
    ++row;
    grid->addWidget(targetLabel_, row, 0);
    grid->addWidget(targetField_, row, 1, 1, 4);
    ++row;
    grid->addWidget(titleLabel_, row, 0);
    grid->addWidget(titleField_, row, 1, 1, 4);
    ++row;
    grid->addWidget(classLabel_, row, 0);
    grid->addWidget(classField_, row, 1, 1, 4);
    ++row;
    // The empty row 8 takes the spare height, which keeps the buttons in row 9 at the bottom edge.
    grid->setRowStretch(row, 1);
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(disclosureButton_);
    buttons->addStretch(1);
    buttons->addWidget(parkingButton_);
    buttons->addWidget(doneButton_);
    grid->addLayout(buttons, row, 0, 1, 5);
    grid->setColumnStretch(2, 1);

    QObject::connect(doneButton_, &QPushButton::clicked, view_, [this] { Done(); });
    QObject::connect(parkingButton_, &QPushButton::clicked, view_, [this] { ParkLink(); });
    QObject::connect(swapButton_, &QToolButton::clicked, view_, [this] { Swap(); });
    QObject::connect(disclosureButton_, &QToolButton::toggled, view_,
                     [this](bool on) { Expand(on); });
    // activated is sent for the user's choice only, so code that rebuilds the menu has to refresh
    // the type field itself, as Launch does.
    QObject::connect(typeButton_, &QComboBox::activated, view_, [this] { ChangedLinkType(); });
    QObject::connect(urlField_, &QLineEdit::textChanged, view_, [this] { UrlChanged(); });
    ownedView_ = std::move(view);
    // Has to come last: Expand touches the disclosure button and the target, title and class rows,
    // which must all exist by then.
    Expand(false);
}

void WebLinkController::Launch(WebLinkCreatorRef creator, LinkRecord const& record,
                               platform::UndoManager* undo) {
    platform::AssertMainThread();
    // This strong reference keeps the creator alive while the popover is open; Finish gives it up,
    // or else the controller's destruction does.
    linkPane_ = creator.lock();
    if (!linkPane_) return;
    creatorRef_ = std::move(creator);
    // The popover edits its own copy, so closing it without confirming leaves the caller's record
    // as it was.
    link_ = std::make_unique<LinkRecord>(record);
    undoer_ = undo;
    Node* source = link_->SourceNode();
    Node* destination = link_->DestNode();
    Hypertext* document = source ? source->GetHypertext() : nullptr;
    {
        std::unique_ptr<ModelHold> hold;
        // Names, link types and alias states are read under the document's lock, which ends with
        // this block, before the popover is shown. A record without a source has no document to
        // lock.
        if (document) hold = std::make_unique<ModelHold>(document->Lock());
        sourceField_->setText(LinkQ(source ? NodeFacade(source).DisplayName() : std::string()));
        bool const toNote = IsRealNote(destination);
        destField_->setText(LinkQ(toNote ? NodeFacade(destination).DisplayName() : std::string()));
        destField_->setVisible(toNote);
        destLabel_->setVisible(toNote);
        std::string url = link_->url;
        // The clipboard only fills a gap: an address already in the record wins.
        if (url.empty()) url = UrlFromClipboard();
        if (!allowWebLink_) url.clear();
        sourceAliasButton_->setVisible(source && NodeFacade(source).IsAlias());
        destAliasButton_->setVisible(destination && NodeFacade(destination).IsAlias());
        urlField_->setText(LinkQ(url));
        classField_->setText(LinkQ(link_->cssClass));
        targetField_->setText(LinkQ(link_->target));
        titleField_->setText(LinkQ(link_->title));
        guardField_->setText(LinkQ(link_->guard));
        BuildLinkTypeMenu(source ? NodeLinks(source).GetLinkTypes() : nullptr, link_->name);
        UpdateLinkTypeField();
        // The swap and the address belong to a web link; a link between two notes has neither.
        swapButton_->setEnabled(!toNote);
        swapButton_->setVisible(!toNote);
        urlField_->setEnabled(!toNote);
        urlField_->setVisible(!toNote);
        urlLabel_->setVisible(!toNote);
    }
    // Called directly because textChanged is not sent when the text stays the same, as when an
    // empty address goes into a new field.
    UrlChanged();
    Expand(disclosureButton_->isChecked());
    if (!popover_) {
        // The view moves into the popover, so ownedView_ is empty afterwards and this can happen
        // only once.
        popover_ = std::make_unique<platform::Popover>(std::move(ownedView_),
                                                       platform::PopoverBehavior::kTransient);
        popover_->SetDidClose([this] {
            // The controller goes once the popover's own closing is over.
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    auto& open = OpenControllers();
                    auto found = std::find_if(open.begin(), open.end(), [this](auto const& each) {
                        return each.get() == this;
                    });
                    // The controller is asked only after it was found in the list, and it stays if
                    // its popover has been shown again before this queued call ran.
                    if (found != open.end() && !IsShown()) open.erase(found);
                },
                Qt::QueuedConnection);
        });
    }
    if (popover_->IsShown()) return;
    QWidget* near = nullptr;
    // A creator that is also a WebLinkAnchored names the widget to open beside; for others, or
    // when it answers null, the active window serves. With neither, the popover is not shown.
    if (auto* anchored = dynamic_cast<WebLinkAnchored*>(linkPane_.get()))
        near = anchored->PopoverAnchor();
    if (!near) near = QApplication::activeWindow();
    if (near) {
        popover_->Show(near->rect(), *near, platform::PopoverEdge::kLeft);
        typeField_->setFocus();
    }
}

bool WebLinkController::IsShown() const { return popover_ && popover_->IsShown(); }

std::string WebLinkController::UrlFromClipboard() const {
    if (!allowWebLink_) return {};
    std::string const text =
        platform::PasteboardMirror::General().DataForType(platform::PasteboardItem::kStringType);
    for (char const* marker : {"http:", "https:", "plenthorn:", "mailto:", "ftp:", "www."})
        if (text.find(marker) != std::string::npos) return text;
    return {};
}

void WebLinkController::BuildLinkTypeMenu(LinkTypes* types, std::string const& name) {
    // Without link types the menu keeps the entries it has.
    if (!types) return;
    types->BuildMenu(&typeButton_->Model(), name);
    typeButton_->Rebuild();
}

void WebLinkController::UpdateLinkTypeField() {
    // Field and menu agree after this, which lets ChosenLinkType take any difference as a name the
    // user typed.
    typeField_->setText(LinkQ(typeButton_->Model().Current()));
}

void WebLinkController::ChangedLinkType() { UpdateLinkTypeField(); }

void WebLinkController::UrlChanged() {
    // A web link cannot be parked: it has no note to be dragged to.
    parkingButton_->setEnabled(urlField_->text().isEmpty());
}

// The type field wins over the menu when the two differ. With "agree" in the menu and "rebut"
// typed, the answer is "rebut"; if the menu lacks it, it is first added to the given link types
// under that name and label. An empty field means the menu's choice. Since this can change the
// link types, UnderChosenType calls it with the document's lock held.
std::string WebLinkController::ChosenLinkType(LinkTypes* types) {
    std::string const current = typeButton_->Model().Current();
    std::string const typed = FieldText(typeField_);
    if (typed.empty() || typed == current) return current;
    if (typeButton_->Model().Has(typed)) return typed;
    if (types) {
        LinkType type;
        type.SetName(typed);
        type.SetLabel(typed);
        types->Add(type);
    }
    return typed;
}

// Reads the fields whether or not they are visible, so target, title and class keep their values
// when the popover is collapsed. Without the address, one left in the record is cleared.
void WebLinkController::TakeTexts(bool withUrl) {
    link_->url = withUrl ? FieldText(urlField_) : std::string();
    link_->target = FieldText(targetField_);
    link_->title = FieldText(titleField_);
    link_->cssClass = FieldText(classField_);
    link_->guard = FieldText(guardField_);
}

// The half that Done and ParkLink share: it settles the type name, lets finish write it into the
// record, and remembers it as the last one used. The document's lock is held throughout, finish
// included, and is free again before either caller hands the record to the creator.
void WebLinkController::UnderChosenType(
    std::function<void(Node* source, LinkTypes* types, std::string const& name)> const& finish) {
    Node* source = link_->SourceNode();
    Hypertext* document = source ? source->GetHypertext() : nullptr;
    std::unique_ptr<ModelHold> hold;
    if (document) hold = std::make_unique<ModelHold>(document->Lock());
    LinkTypes* types = source ? NodeLinks(source).GetLinkTypes() : nullptr;
    std::string const name = ChosenLinkType(types);
    // A type just added is not in the menu yet, so the menu is rebuilt with it as the current one.
    if (!typeButton_->Model().Has(name)) BuildLinkTypeMenu(types, name);
    finish(source, types, name);
    // A text link says nothing of the kind of link the user makes next.
    Node* from = link_->SourceNode();
    if (from && link_->name != "text") NodeSettings(from).LastPathName(link_->name);
}

void WebLinkController::Done() {
    platform::AssertMainThread();
    // Return in a field can arrive here both from the field and from the view's key handler; the
    // second call finds the members emptied and does nothing.
    if (!link_ || !linkPane_) return;
    TakeTexts(true);
    UnderChosenType([this](Node* source, LinkTypes*, std::string const& name) {
        if (source && NodeFacade(source).IsAlias() && sourceAliasButton_->currentIndex() == 1)
            link_->SetSourceNode(NodeFacade(source).GetOriginal());
        Node* destination = link_->DestNode();
        if (destination && NodeFacade(destination).IsAlias() &&
            destAliasButton_->currentIndex() == 1)
            link_->SetDestNode(NodeFacade(destination).GetOriginal());
        // The source as it now stands, after a possible change to the original, supplies the link
        // types and the root.
        Node* from = link_->SourceNode();
        if (LinkTypes* chosen = from ? NodeLinks(from).GetLinkTypes() : nullptr)
            link_->name = chosen->GetForLabel(name, true).Name();
        else
            link_->name = name;
        // A web link runs from its note to the root.
        if (!link_->DestNode() && from) link_->SetDestNode(NodeFacade(from).Root());
    });
    // Both members are emptied before the creator is called, so a Done that arrives during that
    // call does nothing. The locals keep pane and record alive until this method returns.
    std::shared_ptr<WebLinkCreator> pane = std::move(linkPane_);
    std::unique_ptr<LinkRecord> record = std::move(link_);
    pane->CreateWebLink(record.get());
    Finish();
}

void WebLinkController::ParkLink() {
    platform::AssertMainThread();
    if (!link_ || !linkPane_) return;
    // The Park button is enabled only while the address is empty, so the record is parked without
    // one.
    TakeTexts(false);
    // The alias choices are the link's to make; a parked link waits with its ends as they are.
    UnderChosenType([this](Node*, LinkTypes* types, std::string const& name) {
        link_->name = types ? types->GetForLabel(name, false).Name() : name;
        // If the lookup answers a type without a name, the chosen name is used, so the parked link
        // does not lose it.
        if (link_->name.empty()) link_->name = name;
    });
    std::shared_ptr<WebLinkCreator> pane = std::move(linkPane_);
    // The record is only lent: Finish destroys it right after, so the receiver has to copy what it
    // wants to keep.
    pane->Park(link_.get());
    Finish();
}

void WebLinkController::Swap() {
    if (!link_) return;
    // Both ends are read before either is written; otherwise the second write would put back the
    // note just set.
    Node* source = link_->SourceNode();
    Node* destination = link_->DestNode();
    link_->SetSourceNode(destination);
    link_->SetDestNode(source);
    auto name = [](Node* note) { return note ? LinkQ(NodeFacade(note).DisplayName()) : QString(); };
    sourceField_->setText(name(link_->SourceNode()));
    destField_->setText(name(link_->DestNode()));
}

// Reached from the button's toggled signal as well as from Build and Launch, so it brings the
// button in line with the state too.
void WebLinkController::Expand(bool expanded) {
    expanded_ = expanded;
    if (disclosureButton_->isChecked() != expanded) {
        // With signals blocked, setChecked does not send toggled and call Expand a second time.
        QSignalBlocker quiet(disclosureButton_);
        disclosureButton_->setChecked(expanded);
    }
    disclosureButton_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    // Collapsing must not leave the focus in a field that goes.
    if (!expanded && view_ && view_->focusWidget() &&
        (view_->focusWidget() == targetField_ || view_->focusWidget() == titleField_ ||
         view_->focusWidget() == classField_))
        typeField_->setFocus();
    for (QWidget* each : {static_cast<QWidget*>(targetField_), static_cast<QWidget*>(titleField_),
                          static_cast<QWidget*>(classField_), static_cast<QWidget*>(targetLabel_),
                          static_cast<QWidget*>(titleLabel_), static_cast<QWidget*>(classLabel_)}) {
        each->setVisible(expanded);
    }
    // Disabled as well as hidden, so these fields take no input or focus while collapsed.
    for (QLineEdit* each : {targetField_, titleField_, classField_}) each->setEnabled(expanded);
    if (view_) view_->setFixedSize(kWidth, expanded ? kExpandedHeight : kCollapsedHeight);
    // Until the popover takes it, the view is its own window and there is nothing around it to
    // adjust.
    if (view_ && view_->window() != view_) view_->window()->adjustSize();
}

// Drops the creator and the record before closing, so nothing that closing sets off can confirm
// the link again. The controller outlives this call, since closing only queues its removal.
void WebLinkController::Finish() {
    linkPane_.reset();
    link_.reset();
    if (popover_) popover_->Close();
}

}  // namespace plx
