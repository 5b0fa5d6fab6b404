/*
 * Lists a note's outbound links in a popover and edits the chosen one. Table row i stands for the
 * i-th link of Links(), which is computed anew at each call, so deleting or moving a link is
 * followed by Reload. EnableButtons copies the chosen link into the controls; the controls'
 * handlers write back to the link and report it through Changed. filling_ is set while the code
 * itself fills the table or the colour controls, so that their signals are not taken for the
 * user's. A process-wide list owns the browsers made by Open until their popovers have closed.
 */
#include "textpane/LinkViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <vector>

#include "drawing/links/DocumentHold.h"
#include "editing/DeleteLinkAction.h"
#include "editing/UndoableLAction.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapNodeLocator.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/LinkStyle.h"
#include "model/LinkTypes.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeSelection.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/Popover.h"
#include "textpane/LinkViewCell.h"
#include "widgets/ColorControls.h"
#include "widgets/ColorMenus.h"

namespace plx {

namespace {

QString BrowseQ(std::string const& text) { return QString::fromStdString(text); }

// Owns the browsers made by Open, the oldest first.
std::vector<std::unique_ptr<LinkViewController>>& OpenBrowsers() {
    // Never destroyed: a popover still open as the program ends must not go after the
    // application object, which takes its window with it.
    static auto* open = new std::vector<std::unique_ptr<LinkViewController>>;
    return *open;
}

// The table's Delete and forward-delete keys delete the chosen link.
class LinkBrowserTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Gets true for the forward-delete key and false for Backspace. While it is empty, both keys
    // go to the table as usual.
    std::function<void(bool forward)> onDelete;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (onDelete && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
            onDelete(event->key() == Qt::Key_Delete);
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
};

}  // namespace

LinkViewController::LinkViewController(IconPolicyMaker icons) : icons_(std::move(icons)) {
    platform::AssertMainThread();
    Build();
}

LinkViewController::~LinkViewController() {
    // The view's connections call into this object, so the view goes while the other members still
    // exist. The popover holds it once For has run; before that ownedView_ does.
    popover_.reset();
    ownedView_.reset();
}

// The list owns the new browser and the caller only borrows it: the pointer is good until the
// popover has closed and the event loop has run. Without a note nothing is made and the result is
// null.
LinkViewController* LinkViewController::Open(Node* note, PlxMap* map, QWidget* anchor,
                                             platform::UndoManager* undo, IconPolicyMaker icons) {
    platform::AssertMainThread();
    if (!note) return nullptr;
    auto browser = std::make_unique<LinkViewController>(std::move(icons));
    LinkViewController* opened = browser.get();
    OpenBrowsers().push_back(std::move(browser));
    opened->SetMapView(map);
    opened->SetUndoManager(undo);
    opened->For(note, anchor);
    return opened;
}

LinkViewController* LinkViewController::Current() {
    // Searched from the newest, so of several shown browsers the last opened wins. Closed ones
    // still waiting to be erased are passed over.
    auto& open = OpenBrowsers();
    for (auto each = open.rbegin(); each != open.rend(); ++each)
        if ((*each)->IsShown()) return each->get();
    return nullptr;
}

void LinkViewController::Provide(MapServices& services) {
    // Without an anchor the popover hangs on the map. Without a map there is no undo manager and
    // no icon policy, and the browser works with neither.
    services.browseLinks = [](Node* note, PlxMap* map, QWidget* anchor, Link* chosen) {
        LinkViewController* browser =
            Open(note, map, anchor ? anchor : map, map ? map->UndoManager() : nullptr,
                 map ? map->Services().iconPolicy : IconPolicyMaker());
        if (browser && chosen) browser->Select(chosen);
    };
    services.linkRow = &LinkViewCell::MakeRow;
}

void LinkViewController::Build() {
    // The view is made without a parent and held here until For moves it into the popover. view_
    // goes on pointing at it after the move.
    ownedView_ = std::make_unique<QWidget>();
    view_ = ownedView_.get();
    view_->setObjectName(QStringLiteral("linkViewController"));
    view_->setFixedSize(420, 450);
    auto* grid = new QGridLayout(view_);
    auto* table = new LinkBrowserTable(0, 1, view_);
    table->onDelete = [this](bool forward) { DeleteChosen(forward); };
    table_ = table;
    table_->horizontalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(38);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(table_, 0, 0, 1, 4);

    auto button = [this](char const* title) {
        auto* made = new QPushButton(BrowseQ(platform::Localized(title)), view_);
        // In a dialog an auto-default button would answer the Return key that is meant to finish a
        // text field.
        made->setAutoDefault(false);
        return made;
    };
    deleteButton_ = button("Delete");
    defaultButton_ = button("Use Default");
    upButton_ = button("Up");
    downButton_ = button("Down");
    grid->addWidget(deleteButton_, 1, 0);
    grid->addWidget(defaultButton_, 1, 1);
    grid->addWidget(upButton_, 1, 2);
    grid->addWidget(downButton_, 1, 3);

    auto check = [this](char const* title) {
        return new QCheckBox(BrowseQ(platform::Localized(title)), view_);
    };
    boldButton_ = check("bold");
    broadButton_ = check("broad");
    dashedButton_ = check("dashed");
    dottedButton_ = check("dotted");
    linearButton_ = check("linear");
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {boldButton_, broadButton_, dashedButton_, dottedButton_, linearButton_})
        styles->addWidget(box);
    grid->addLayout(styles, 2, 0, 1, 4);

    auto popup = [this](QStringList const& items) {
        auto* made = new QComboBox(view_);
        made->addItems(items);
        return made;
    };
    colorControls_ = new ColorControls(nullptr, view_);
    colorControls_->setObjectName(QStringLiteral("linkColor"));
    arrowTypeButton_ =
        popup({BrowseQ(platform::Localized("plain")), BrowseQ(platform::Localized("open")),
               BrowseQ(platform::Localized("filled")), BrowseQ(platform::Localized("none"))});
    // One item per even pad value: item i stands for pad 2 × i.
    QStringList const pads{
        BrowseQ(platform::Localized("automatic")), BrowseQ(platform::Localized("top")),
        BrowseQ(platform::Localized("right")), BrowseQ(platform::Localized("bottom")),
        BrowseQ(platform::Localized("left"))};
    sourcePadButton_ = popup(pads);
    destPadButton_ = popup(pads);
    linkTypeButton_ = new QComboBox(view_);
    auto label = [this](char const* text) {
        return new QLabel(BrowseQ(platform::Localized(text)), view_);
    };
    // The colour's three controls need the row's width.
    grid->addWidget(label("color:"), 3, 0);
    grid->addWidget(colorControls_, 3, 1, 1, 3);
    grid->addWidget(label("arrow:"), 4, 0);
    grid->addWidget(arrowTypeButton_, 4, 1);
    grid->addWidget(label("source pad:"), 5, 0);
    grid->addWidget(sourcePadButton_, 5, 1);
    grid->addWidget(label("destination pad:"), 5, 2);
    grid->addWidget(destPadButton_, 5, 3);
    grid->addWidget(label("type:"), 6, 0);
    grid->addWidget(linkTypeButton_, 6, 1, 1, 3);
    auto field = [this, grid](char const* title, int row) {
        grid->addWidget(new QLabel(BrowseQ(platform::Localized(title)), view_), row, 0);
        auto* made = new QLineEdit(view_);
        grid->addWidget(made, row, 1, 1, 3);
        // Qt sends editingFinished on Return and again when the focus leaves, changed or not. The
        // modified flag is set by typing and not by setText, so only typed text gets through;
        // clearing it afterwards keeps the second signal from applying the same text again.
        QObject::connect(made, &QLineEdit::editingFinished, view_, [this, made] {
            if (made->isModified()) Edited(made);
            made->setModified(false);
        });
        return made;
    };
    urlField_ = field("URL:", 7);
    targetField_ = field("target:", 8);
    titleField_ = field("title:", 9);
    classField_ = field("class:", 10);
    guardField_ = field("guard:", 11);

    // Every row is restyled, since the row that lost the selection has to turn back as well. The
    // cast passes over rows that have no cell yet.
    QObject::connect(table_, &QTableWidget::itemSelectionChanged, view_, [this] {
        for (int row = 0; row < table_->rowCount(); ++row)
            if (auto* cell = dynamic_cast<LinkViewCell*>(table_->cellWidget(row, 0)))
                cell->SetSelectedStyle(row == SelectedRow());
        EnableButtons();
    });
    QObject::connect(table_, &QTableWidget::cellDoubleClicked, view_,
                     [this](int row, int) { FollowLink(row); });
    QObject::connect(deleteButton_, &QPushButton::clicked, view_, [this] { Delete(); });
    QObject::connect(defaultButton_, &QPushButton::clicked, view_, [this] { UseDefault(); });
    QObject::connect(upButton_, &QPushButton::clicked, view_, [this] { PromoteLink(); });
    QObject::connect(downButton_, &QPushButton::clicked, view_, [this] { DemoteLink(); });
    for (QCheckBox* box :
         {boldButton_, broadButton_, dashedButton_, dottedButton_, linearButton_}) {
        // Connected to clicked and not to toggled: setChecked in EnableButtons raises toggled too,
        // and would come back here as an edit.
        QObject::connect(box, &QCheckBox::clicked, view_, [this, box] { Style(box); });
    }
    colorControls_->SetChanged([this](QObject* sender) {
        // This callback can also come while EnableButtons sets the colour, hence the flag.
        if (!filling_) Color(sender);
    });
    // Qt sends activated only for a choice by the user, so setCurrentIndex in EnableButtons does
    // not write to the link.
    QObject::connect(arrowTypeButton_, &QComboBox::activated, view_, [this] { ArrowType(); });
    QObject::connect(sourcePadButton_, &QComboBox::activated, view_, [this] { SourcePad(); });
    QObject::connect(destPadButton_, &QComboBox::activated, view_, [this] { DestPad(); });
    QObject::connect(linkTypeButton_, &QComboBox::activated, view_, [this] { LinkType(); });
}

void LinkViewController::SetMapView(PlxMap* map) { mapView_ = map; }

Hypertext* LinkViewController::Document() const { return node_ ? node_->GetHypertext() : nullptr; }

void LinkViewController::Load(Node* note) {
    node_ = note;
    Reload();
}

// The first call moves the view into a new popover. Later calls load the new note into the same
// view, and a popover already on screen stays where it is.
void LinkViewController::For(Node* note, QWidget* anchor) {
    platform::AssertMainThread();
    Load(note);
    if (!popover_) {
        popover_ = std::make_unique<platform::Popover>(std::move(ownedView_));
        popover_->SetDidClose([this] {
            // Erasing the browser destroys the popover whose callback is running, so it is put off
            // to a later turn of the event loop.
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    auto& open = OpenBrowsers();
                    // Only the address is compared, and IsShown is asked only after a match, so a
                    // browser that has gone by then is not touched.
                    auto found = std::find_if(open.begin(), open.end(), [this](auto const& each) {
                        return each.get() == this;
                    });
                    // A browser shown again before this runs is kept.
                    if (found != open.end() && !IsShown()) open.erase(found);
                },
                Qt::QueuedConnection);
        });
    }
    if (popover_->IsShown()) return;
    // Without an anchor the popover is given the active window and an empty rectangle. With
    // neither, the note is loaded but nothing is shown.
    QWidget* near = anchor ? anchor : QApplication::activeWindow();
    if (near)
        popover_->Show(anchor ? near->rect() : QRect(), *near, platform::PopoverEdge::kBottom);
}

bool LinkViewController::IsShown() const { return popover_ && popover_->IsShown(); }

// The sorted order returned here is the order of the table's rows. Without a note the bundle is
// empty.
LinkBundle LinkViewController::Links() const {
    DocumentHold hold(Document());
    if (!node_) return {};
    return NodeLinks(node_).OutboundLinks().sort();
}

int LinkViewController::SelectedRow() const {
    QList<QTableWidgetSelectionRange> const ranges = table_->selectedRanges();
    // The table allows a single selected row, so the first range's top row is the selection; -1
    // stands for none.
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void LinkViewController::SelectRow(int row) {
    if (row < 0 || row >= table_->rowCount()) {
        // Clearing a selection that is already empty sends no signal, so the controls are
        // refreshed by hand. In the normal case below, a change of selection refreshes them
        // through the signal.
        table_->clearSelection();
        EnableButtons();
        return;
    }
    table_->selectRow(row);
}

Link* LinkViewController::ChosenLink() const {
    int const row = SelectedRow();
    LinkBundle const links = Links();
    // The row is checked against a fresh list, because the links may have changed since the table
    // was filled.
    if (row < 0 || row >= int(links.size())) return nullptr;
    return links.at(row);
}

// A link that is not among the note's outbound links leaves the selection as it is.
void LinkViewController::Select(Link* link) {
    LinkBundle const links = Links();
    for (int row = 0; row < int(links.size()); ++row)
        if (links.at(row) == link) SelectRow(row);
}

void LinkViewController::Reload() {
    DocumentHold hold(Document());
    // Clearing and resizing the table can change the selection. The flag makes EnableButtons
    // return at once until the rows match the links again.
    filling_ = true;
    LinkBundle const links = Links();
    table_->clearSelection();
    table_->setRowCount(int(links.size()));
    for (int row = 0; row < int(links.size()); ++row) {
        auto* cell = new LinkViewCell(nullptr, icons_);
        cell->ForLink(links.at(row));
        // The table takes the cell over and deletes the one it replaces.
        table_->setCellWidget(row, 0, cell);
    }
    filling_ = false;
    // Nothing is selected at this point, so the controls go blank. A caller that wants a row kept
    // selects it after Reload.
    EnableButtons();
}

void LinkViewController::SetField(QLineEdit* field, std::string const& text, bool enabled) {
    if (!field) return;
    // setText also resets the field's modified flag, so text filled in here is not taken for an
    // edit when the focus leaves.
    field->setText(BrowseQ(text));
    field->setEnabled(enabled);
}

void LinkViewController::EnableButtons() {
    DocumentHold hold(Document());
    if (filling_) return;
    int const row = SelectedRow();
    // The row and the link are tested apart: a row can be selected while the link is null, when
    // the list has become shorter than the table.
    Link* link = ChosenLink();
    bool const selected = row >= 0;
    deleteButton_->setEnabled(selected);
    // The colour menus follow the note's document.
    ColorMenus& colors = colorControls_->Menus();
    // Setting up the colour menus may report a change, which must not reach Color and be written
    // to the link.
    filling_ = true;
    colors.ReInitialize(Document());
    colors.Enable(selected);
    if (!selected)
        colors.Set("black");
    else if (link)
        colors.Set(link->GetColorString());
    filling_ = false;
    for (QWidget* control :
         {static_cast<QWidget*>(boldButton_), static_cast<QWidget*>(broadButton_),
          static_cast<QWidget*>(dashedButton_), static_cast<QWidget*>(dottedButton_),
          static_cast<QWidget*>(linearButton_), static_cast<QWidget*>(defaultButton_),
          static_cast<QWidget*>(arrowTypeButton_), static_cast<QWidget*>(upButton_),
          static_cast<QWidget*>(downButton_)}) {
        control->setEnabled(selected);
    }
    // The first link cannot rise and the last cannot sink: of three rows, row 0 loses Up and row 2
    // loses Down. A single row loses both.
    if (row == 0) upButton_->setEnabled(false);
    if (row == table_->rowCount() - 1) downButton_->setEnabled(false);
    sourcePadButton_->setEnabled(link != nullptr);
    destPadButton_->setEnabled(link != nullptr);
    if (link) {
        LinkStyle const style = link->GetStyle();
        boldButton_->setChecked(style.IsBold());
        broadButton_->setChecked(style.IsBroad());
        dashedButton_->setChecked(style.IsDashed());
        dottedButton_->setChecked(style.IsDotted());
        linearButton_->setChecked(style.IsLinear());
        if (link->ArrowType() >= 0 && link->ArrowType() < arrowTypeButton_->count())
            arrowTypeButton_->setCurrentIndex(link->ArrowType());
        auto padIndex = [](int64_t pad, QComboBox* box) {
            // Item i stands for pad 2 × i, so pad 6 shows item 3, "bottom", and an odd pad 7 shows
            // it too. Values outside the list, such as 10, whose half is 5, or those below -1,
            // fall back to item 0, "automatic".
            int64_t const half = pad / 2;
            return (pad < -1 || half < 0 || half >= box->count()) ? 0 : int(half);
        };
        sourcePadButton_->setCurrentIndex(padIndex(link->SourcePad(), sourcePadButton_));
        destPadButton_->setCurrentIndex(padIndex(link->DestPad(), destPadButton_));
    }
    // Rebuilt on each call, as the entries depend on the note's document and on the chosen link's
    // own type.
    linkTypeButton_->clear();
    if (LinkTypes* types = node_ ? NodeLinks(node_).GetLinkTypes() : nullptr) {
        SMenu menu;
        std::string const name = link ? link->Name() : std::string();
        types->BuildMenu(&menu, name);
        // A link may bear a type the table does not hold (made by an action, or read from a
        // file that listed it nowhere): it is still its type, shown in its place by name.
        if (!name.empty() && !menu.Has(name)) {
            // Finds the first entry that does not sort before the name: with the entries "agree"
            // and "example", the name "clarify" goes in at 1.
            int at = 0;
            while (at < menu.GetCount() && menu.GetString(at) < name) ++at;
            menu.Insert(name, at);
            menu.Select(name);
        }
        for (int i = 0; i < menu.GetCount(); ++i)
            linkTypeButton_->addItem(BrowseQ(menu.GetString(i)));
        linkTypeButton_->setCurrentIndex(menu.GetCurrentItem());
    }
    linkTypeButton_->setEnabled(link != nullptr);
    // Without a link the text fields are emptied as well as disabled, so nothing of the former
    // link stays in them.
    SetField(urlField_, link ? link->URL() : std::string(), link != nullptr);
    SetField(targetField_, link ? link->Target() : std::string(), link != nullptr);
    SetField(titleField_, link ? link->Title() : std::string(), link != nullptr);
    SetField(classField_, link ? link->GetCSSClass() : std::string(), link != nullptr);
    SetField(guardField_, link ? link->Guard() : std::string(), link != nullptr);
}

// Called by the handlers after they have written to the link. It notifies the link, then the
// document, and has the map redraw if there is one.
void LinkViewController::Changed(Link* link) const {
    if (!link) return;
    link->Changed();
    if (Hypertext* document = Document()) HypertextFacade(document).DocumentHasChanged();
    if (mapView_) mapView_->SetNeedsDisplay();
}

void LinkViewController::FollowLink(int row) {
    LinkBundle const links = Links();
    if (row < 0 || row >= int(links.size())) return;
    Link* link = links.at(row);
    // A web link runs to the root, which no map can show as a place.
    if (link->IsWebLink()) return;
    Node* destination = link->DestNode();
    if (!destination || NodeFacade(destination).IsRoot()) return;
    // The destination is selected even when there is no map to show it on.
    NodeSelection(destination).Select();
    PlxMap* map = mapView_.data();
    if (!map) return;
    PlxMapNodeLocator& locator = map->NodeLocator();
    // When the map cannot locate the note where it stands, it is first turned to the destination's
    // father. FileFocusBack is called before that, while the map still has its former parent.
    if (!locator.CanLocate(destination)) {
        map->Commands().FileFocusBack(map->UndoManager());
        map->SetParentSafely(NodeFacade(destination).Father());
    }
    locator.Locate(destination);
    // Closing only queues this browser's erasure, so the object outlasts this call.
    if (popover_) popover_->Close();
}

// The two deletions differ only in the row selected afterwards.
void LinkViewController::Delete() { DeleteChosen(false); }

void LinkViewController::ForwardDelete() { DeleteChosen(true); }

void LinkViewController::DeleteChosen(bool forward) {
    PlxMap* map = mapView_.data();
    // A map that is being read allows no deletion. Without a map the link can still be deleted.
    if (map && map->IsReading()) return;
    Link* link = ChosenLink();
    if (!link) return;
    // Taken now, because Reload clears the selection.
    int const row = SelectedRow();
    if (map) map->LinkAnimator().SetNeedsLayout();
    // The deletion is done through the undoable action, and the link is not used again after it.
    UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), undoManager_,
                             platform::Localized("Delete link"));
    if (map) {
        map->DidDeleteLinks();
        map->SetNeedsDisplay();
    }
    Reload();
    int const count = table_->rowCount();
    if (count == 0) return;
    // With row 2 of five deleted, forward selects row 2, where the next link has moved up, and
    // backward selects row 1. Forward from the last row, 4, gives min(4, 3) = 3; backward from row
    // 0 stays at 0.
    SelectRow(forward ? std::min(row, count - 1) : std::max(row - 1, 0));
}

void LinkViewController::Color(QObject const* sender) {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    if (!link) return;
    // The well's colour is a colour of its own: the pop-up says "custom".
    std::optional<std::string> const value = colorControls_->Chosen(sender);
    // No value means that the sender made no choice, and the link keeps its colour.
    if (!value) return;
    link->SetColor(*value);
    Changed(link);
    // Reads the link back, so that the colour controls agree with each other after a change in one
    // of them.
    EnableButtons();
}

// Linear and broad exclude each other: turning one on turns the other off, while turning one off
// leaves the other alone. Bold, dashed and dotted are set on their own. EnableButtons then shows a
// box that was cleared this way.
void LinkViewController::Style(QCheckBox* sender) {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    if (!link || !sender) return;
    bool const on = sender->isChecked();
    if (sender == boldButton_) {
        link->SetBold(on);
    } else if (sender == dashedButton_) {
        link->SetDashed(on);
    } else if (sender == dottedButton_) {
        link->SetDotted(on);
    } else if (sender == linearButton_) {
        link->SetLinear(on);
        if (on) link->SetBroad(false);
    } else if (sender == broadButton_) {
        link->SetBroad(on);
        if (on) link->SetLinear(false);
    }
    Changed(link);
    EnableButtons();
}

void LinkViewController::UseDefault() {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    if (!link) return;
    // Resets the style flags, the colour and the arrow together. The pads, the type and the text
    // fields keep their values.
    link->SetStyle(LinkStyle());
    link->SetColor("normal");
    link->ArrowType(-1);
    Changed(link);
    EnableButtons();
}

void LinkViewController::ArrowType() {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    int const index = arrowTypeButton_->currentIndex();
    // The arrow is stored as the item's index, so "filled" is 2. Choosing the value the link
    // already has does not mark the document as changed.
    if (!link || index < 0 || link->ArrowType() == index) return;
    link->ArrowType(index);
    Changed(link);
    EnableButtons();
}

void LinkViewController::SourcePad() {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    int const index = sourcePadButton_->currentIndex();
    // The pad is stored as twice the index: "bottom" is item 3 and pad 6. A link with pad 7 shows
    // the same item, and choosing it again writes 6, because the stored values are compared and
    // not the items.
    if (!link || index < 0 || link->SourcePad() == index * 2) return;
    link->SourcePad(index * 2);
    Changed(link);
    EnableButtons();
}

void LinkViewController::DestPad() {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    int const index = destPadButton_->currentIndex();
    // The same doubling as in SourcePad, for the link's other end: "left" is item 4 and is stored
    // as 8.
    if (!link || index < 0 || link->DestPad() == index * 2) return;
    link->DestPad(index * 2);
    Changed(link);
    EnableButtons();
}

void LinkViewController::LinkType() {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    if (!link || linkTypeButton_->currentIndex() < 0) return;
    // The type is taken by its text and not by its index, as the index shifts when EnableButtons
    // has inserted a type that the table lacks.
    link->SetName(linkTypeButton_->currentText().toStdString());
    Changed(link);
}

// One handler serves the five text fields and tells them apart by their address. An unknown sender
// returns before Changed, so the document is not marked.
void LinkViewController::Edited(QLineEdit* sender) {
    DocumentHold hold(Document());
    Link* link = ChosenLink();
    if (!link || !sender) return;
    std::string const text = sender->text().toStdString();
    if (sender == urlField_) {
        link->SetURL(text);
    } else if (sender == titleField_) {
        link->SetTitle(text);
    } else if (sender == targetField_) {
        link->SetTarget(text);
    } else if (sender == classField_) {
        link->SetCSSClass(text);
    } else if (sender == guardField_) {
        link->SetGuard(text);
    } else {
        return;
    }
    Changed(link);
}

void LinkViewController::PromoteLink() {
    int const row = SelectedRow();
    // Neither the first row nor an empty selection, which is -1, can move up.
    if (row > 0) SwapRow(row, row - 1);
}

void LinkViewController::DemoteLink() {
    int const row = SelectedRow();
    // With no selection the row is -1, which the first test keeps out; the second stops the last
    // row.
    if (row >= 0 && row < table_->rowCount() - 1) SwapRow(row, row + 1);
}

// Row a holds the link to move and b is where it goes. The table is not reordered itself: the
// document exchanges the two links, and Reload reads the new order from it.
void LinkViewController::SwapRow(int a, int b) {
    DocumentHold hold(Document());
    LinkBundle const links = Links();
    if (a < 0 || b < 0 || a >= int(links.size()) || b >= int(links.size())) return;
    Link* first = links.at(a);
    Link* second = links.at(b);
    if (Hypertext* document = Document()) {
        HypertextFacade(document).ExchangeLinks(first, second);
        Changed(first);
    }
    Reload();
    // The selection follows the moved link, so pressing the same button again moves it further. Up
    // on row 2 calls this with 2 and 1 and leaves row 1 selected.
    SelectRow(b);
}

}  // namespace plx
