/*
 * Shows one attribute of one note and writes the user's edits back to it. The constructor builds
 * the controls once; ShowAttribute then points the cell at a note and attribute, and
 * AdjustFieldPositions shows the controls their type needs. Control signals and responder actions
 * lead to the Change methods, which check node_, write through NodeFacade and then refresh the
 * cell or its table. node_, attrib_ and table_ are shared by nearly all of this, so until
 * ShowAttribute gives a note, edits write nothing. Date picks arrive later through a notification
 * and carry their own note and attribute.
 */
#include "widgets/ValueCellView.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStringListModel>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

#include "action/LogicalResult.h"
#include "attributes/AttributeInfo.h"
#include "editing/UndoableAttributeBundle.h"
#include "foundation/ArgList.h"
#include "foundation/STime.h"
#include "graphics/PColor.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeLook.h"
#include "model/NodeVector.h"
#include "model/ValueList.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/FontPanel.h"
#include "platform/qt/Workspace.h"
#include "widgets/AttributeView.h"
#include "widgets/MenuButton.h"

namespace plx {

namespace {

constexpr double kFontSize = 11;
constexpr int kSwatchWidth = 34;
constexpr int kSideButtonWidth = 30;
constexpr char kChangeAttribute[] = "Undo Change Attribute";
constexpr char kDropFile[] = "Undo Drop File";

// A stored path with a leading "~" made absolute.
QString ExpandTilde(std::string const& path) {
    QString text = QString::fromStdString(path);
    // Expands "~" alone or before a slash: with the home /home/u, "~/a.txt" becomes
    // "/home/u/a.txt". A path such as "~other/a.txt" stays as it is.
    if (text == QStringLiteral("~") || text.startsWith(QStringLiteral("~/")))
        text.replace(0, 1, QDir::homePath());
    return text;
}

// Both the value menu and the completions ask this, so they cover the same types.
bool IsMenuType(AttributeType::Type type) {
    return type == AttributeType::kString || type == AttributeType::kSet ||
           type == AttributeType::kList;
}

}  // namespace

ValueCellView::ValueCellView(QWidget* parent, ValuePickers pickers)
    : QFrame(parent), pickers_(std::move(pickers)) {
    platform::AssertMainThread();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    field_ = new QLineEdit(this);
    field_->setFrame(false);
    // The filter follows the field's focus to keep isEditing_ right.
    field_->installEventFilter(this);
    checkbox_ = new QCheckBox(this);
    swatch_ = new platform::ColorWell(this);
    swatch_->SetTarget(this);
    sideButton_ = new QToolButton(this);
    sideButton_->setAutoRaise(true);
    menuButton_ = new MenuButton(this);
    menuButton_->SetAction("changeValue:");
    menuButton_->SetTarget(this);
    // The menu is filled just before it opens, so candidates are gathered only when asked for. A
    // set also passes its present value along with them.
    menuButton_->SetWillPopUp([this] {
        std::set<std::string> values = Candidates();
        if (Type() == AttributeType::kSet && node_)
            menuButton_->SetValues(std::move(values), NodeFacade(node_).GetString(attrib_));
        else
            menuButton_->SetValues(std::move(values));
    });
    layout->addWidget(checkbox_);
    layout->addWidget(field_, 1);
    layout->addWidget(menuButton_);
    layout->addWidget(swatch_);
    layout->addWidget(sideButton_);

    auto* completer = new QCompleter(new QStringListModel(this), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Completions has already picked the matches, so the popup must show its list as given and not
    // filter it again by the field's whole text.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // The field gets no completer of its own; the handler below fills the model and opens the
    // popup itself, which lets it complete one word of a set.
    field_->setCompleter(nullptr);
    connect(field_, &QLineEdit::textEdited, this, [this, completer](QString const& typed) {
        std::string const text = typed.toStdString();
        std::vector<std::string> const found = Completions(text);
        // Sets and lists complete their last word: what comes before it stays.
        std::string kept;
        if (Type() != AttributeType::kString) {
            // In a set, "red; gr" keeps "red;" and a match "green" is offered as "red;green": the
            // popup's text replaces the whole field, so it must carry the earlier members.
            std::size_t const separator = text.rfind(';');
            if (separator != std::string::npos) kept = text.substr(0, separator + 1);
        }
        QStringList shown;
        for (std::string const& completion : found)
            shown << QString::fromStdString(kept + completion);
        static_cast<QStringListModel*>(completer->model())->setStringList(shown);
        completer->setWidget(field_);
        if (!shown.isEmpty()) completer->complete();
    });
    connect(completer, qOverload<QString const&>(&QCompleter::activated), field_,
            [this](QString const& text) { field_->setText(text); });
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        // Qt also reports the end of editing when the field merely loses focus; the modified flag
        // lets through only text the user changed. It is cleared before the commit, because moving
        // to the next row can take the focus away and bring the signal again.
        if (!field_->isModified()) return;
        field_->setModified(false);
        ChangeTextValue();
    });
    // Uses clicked and not toggled: SetLabel's setChecked emits toggled too, and showing a value
    // would then write it.
    connect(checkbox_, &QCheckBox::clicked, this, [this] { ChangeBoolean(); });
    connect(sideButton_, &QToolButton::clicked, this, [this] {
        // The type is asked at the click, since the same button serves whichever attribute the
        // cell shows now.
        switch (Type()) {
            case AttributeType::kURL:
                ViewInBrowser();
                break;
            case AttributeType::kDate:
                Calendar();
                break;
            case AttributeType::kFile:
                OpenFile();
                break;
            default:
                break;
        }
    });
    // The name must match the one given to menuButton_ above, which sends its choice to this cell.
    SetAction("changeValue:", [this](QObject*) { ChangeValue(); });
    SetAction(platform::ColorWell::kChangeColor, [this](QObject*) { ChangeColor(); });
    SetAction("changeFont:", [this](QObject*) { ChangeFont(); });
    SetAction("insertShortDate:", [this](QObject*) { InsertShortDate(false); });
    SetAction("insertShortDateTime:", [this](QObject*) { InsertShortDate(true); });
    // With no note yet Type() answers kString, so the cell starts as a text field without swatch,
    // checkbox or side button.
    AdjustFieldPositions();
}

// The observer's callback holds a bare pointer to this cell, so it must not outlive it.
ValueCellView::~ValueCellView() { StopObservingDates(); }

// ---- Showing ------------------------------------------------------------------------------------

void ValueCellView::ShowAttribute(std::string const& attribute, Node* note, int row,
                                  AttributeView* table) {
    // These are set first because Type(), ReadOnly() and AttributeValue() read them below. A date
    // observation under way is left alone: it remembers its own note and attribute.
    attrib_ = attribute;
    node_ = note;
    row_ = row;
    table_ = table;
    // The candidates of another note or attribute are gathered afresh when asked.
    candidatesGathered_ = false;
    candidates_.clear();
    menuButton_->SetValues({});
    if (!node_) {
        field_->setText(QString());
        AdjustFieldPositions();
        return;
    }
    menuButton_->SetMenuLimit(NodeDefaults(node_).UniqueValueLimit());
    SetLabel(AttributeValue());
    AdjustFieldPositions();
    // Drops are turned on or off with each attribute, as a cell that showed a file may next show a
    // string.
    setAcceptDrops(Type() == AttributeType::kFile);
}

// Puts a text into the controls without storing it. It leaves the field unmodified, so that a
// later loss of focus does not commit a text the user never typed.
void ValueCellView::SetLabel(std::string const& text) {
    bool const readOnly = ReadOnly();
    QFont font(QString::fromStdString(KeyAttributeFont()));
    font.setPointSizeF(kFontSize);
    font.setBold(!readOnly && Immediate());
    field_->setFont(font);
    QPalette palette = field_->palette();
    // The normal colour comes from the cell's palette, not the field's, which may still hold the
    // grey of a read-only attribute shown before.
    palette.setColor(QPalette::Text,
                     readOnly ? QColor(0x99, 0x99, 0x99) : this->palette().color(QPalette::Text));
    field_->setPalette(palette);
    field_->setText(QString::fromStdString(text));
    // Setting the text leaves the cursor at its end; going back to the start shows the beginning
    // of a long value.
    field_->setCursorPosition(0);
    field_->setToolTip(QString::fromStdString(text));
    field_->setModified(false);
    // Read-only values can be selected and copied, not edited.
    field_->setReadOnly(readOnly);
    // Set for every type, though AdjustFieldPositions shows the checkbox for Booleans only.
    checkbox_->setChecked(LogicalResult::TextIsTrue(text));
    checkbox_->setEnabled(!readOnly);
    swatch_->setEnabled(!readOnly);
}

// Asks the type anew and sets every control's visibility, so nothing is left over from the
// attribute shown before. The layout then gives the room of hidden controls to the field.
void ValueCellView::AdjustFieldPositions() {
    AttributeType::Type const type = Type();
    field_->setVisible(type != AttributeType::kBoolean);
    checkbox_->setVisible(type == AttributeType::kBoolean);
    swatch_->setVisible(type == AttributeType::kColor);
    swatch_->setFixedWidth(SwatchWidth());
    // The colour is read from the note, not from the field's text; without a note there is none to
    // read.
    if (type == AttributeType::kColor && node_) {
        PColor const color = NodeFacade(node_).GetColor(attrib_);
        swatch_->Model().SetColor(platform::WellColor{color.Red(), color.Green(), color.Blue(), 1});
    }
    bool const side =
        type == AttributeType::kFile || type == AttributeType::kDate || type == AttributeType::kURL;
    sideButton_->setVisible(side);
    sideButton_->setFixedWidth(SideButtonWidth());
    sideButton_->setMenu(nullptr);
    if (type == AttributeType::kURL) {
        sideButton_->setText(QStringLiteral("\u2197"));
        sideButton_->setToolTip(QStringLiteral("web"));
        // Only a value shown can be opened.
        sideButton_->setEnabled(!AttributeValue().empty());
    } else if (type == AttributeType::kDate) {
        sideButton_->setText(QStringLiteral("\u25A6"));
        sideButton_->setToolTip(QStringLiteral("calendar2"));
        sideButton_->setEnabled(true);
    } else if (type == AttributeType::kFile) {
        sideButton_->setText(QStringLiteral("\u25A4"));
        sideButton_->setToolTip(QStringLiteral("folder"));
        sideButton_->setEnabled(true);
    }
    menuButton_->setVisible(HasValueMenu());
    // The button starts unrevealed; WasSelected reveals it and WillDeselect undoes that.
    menuButton_->Reveal(false);
}

int ValueCellView::SwatchWidth() const {
    return Type() == AttributeType::kColor ? kSwatchWidth : 0;
}

int ValueCellView::SideButtonWidth() const {
    AttributeType::Type const type = Type();
    return type == AttributeType::kDate || type == AttributeType::kFile ||
                   type == AttributeType::kURL
               ? kSideButtonWidth
               : 0;
}

std::string ValueCellView::Text() const { return field_->text().toStdString(); }

// ---- Questions ----------------------------------------------------------------------------------

AttributeType::Type ValueCellView::Type() const {
    // An empty cell counts as a string, so HasValueMenu is true for it; Candidates and the commits
    // therefore test node_ themselves.
    if (!node_) return AttributeType::kString;
    return AttributeInfo(node_).GetAttributeType(attrib_);
}

bool ValueCellView::HasValueMenu() const { return IsMenuType(Type()); }

bool ValueCellView::ReadOnly() const {
    // No note counts as read-only, which also disables the checkbox and swatch whenever SetLabel
    // runs.
    return !node_ || AttributeInfo(node_).AttributeIsReadOnly(attrib_);
}

bool ValueCellView::Immediate() const {
    if (!node_) return false;
    // An alias is asked through its original, so the bold type follows the original's own values.
    Node const* own = node_->IsAlias() ? node_->GetOriginal() : node_;
    return NodeDefaults(own).HasImmediate(attrib_);
}

std::string ValueCellView::AttributeValue() const {
    if (!node_) return {};
    // This is the text for showing, with the note's date format applied; IsUnchanged compares with
    // the stored string instead.
    return NodeLook(node_).GetFormattedString(
        attrib_, NodeFacade(node_).GetString("KeyAttributeDateFormat"));
}

std::string ValueCellView::KeyAttributeFont() const {
    std::string const font = node_ ? NodeLook(node_).KeyAttributeFont() : std::string();
    return font.empty() ? "HelveticaNeue" : font;
}

std::set<std::string> const& ValueCellView::Candidates() {
    // A flag, not the emptiness of the set, tells whether gathering was done; otherwise an
    // attribute without candidates would be gathered again at every keystroke.
    if (!candidatesGathered_) {
        candidatesGathered_ = true;
        if (node_ && HasValueMenu()) candidates_ = ValueList(node_, attrib_).Values();
    }
    return candidates_;
}

std::vector<std::string> ValueCellView::Completions(std::string const& text) {
    AttributeType::Type const type = Type();
    if (!IsMenuType(type)) return {};
    CandidateList const list(Candidates());
    if (type == AttributeType::kString) return list.StringsWithPrefix(text);
    // For "red; gr" the last separator is at 3, the word after it is " gr", and without its
    // leading blank "gr" is looked up.
    std::size_t const separator = text.rfind(';');
    std::string word = separator == std::string::npos ? text : text.substr(separator + 1);
    // When only blanks follow the separator nothing is found, and erasing up to npos leaves an
    // empty prefix.
    word.erase(0, word.find_first_not_of(' '));
    return list.StringsWithPrefix(word);
}

// ---- Selection and editing ----------------------------------------------------------------------

void ValueCellView::WasSelected() {
    menuButton_->setVisible(HasValueMenu());
    if (HasValueMenu()) menuButton_->Reveal(true);
}

void ValueCellView::WillDeselect() {
    menuButton_->setVisible(HasValueMenu());
    if (HasValueMenu()) menuButton_->Reveal(false);
}

void ValueCellView::Edit() {
    // A repeated call while the field is being edited must not start over.
    if (isEditing_) return;
    AttributeType::Type const type = Type();
    if (type == AttributeType::kBoolean) {
        // The first call gives the checkbox the keyboard; another call while it has it moves on to
        // the next row.
        if (checkbox_->hasFocus() && table_)
            table_->UpdateAndSelectNextRow();
        else
            checkbox_->setFocus();
        return;
    }
    // isHidden looks at the field's own state, so a field in a window not yet shown still counts
    // as present.
    if (field_->isHidden()) return;
    // Fonts are chosen in the shared panel, started from the family the field names. ChangeFont
    // checks the type again when the choice arrives, as the cell may show another attribute by
    // then.
    if (type == AttributeType::kFont) {
        QFont start(field_->text());
        start.setPointSizeF(kFontSize);
        platform::FontPanel& panel = platform::FontPanel::Shared();
        panel.SetSelectedFont(start, platform::MultipleFonts::kNo);
        panel.OrderFront(window(), [this] { ChangeFont(); });
        return;
    }
    field_->setFocus();
}

// ---- Commits ------------------------------------------------------------------------------------

bool ValueCellView::IsUnchanged(std::string const& text) const {
    // Without a note this answers false, so callers check node_ before they rely on it.
    return node_ && text == NodeFacade(node_).GetString(attrib_);
}

void ValueCellView::RegisterUndo(std::string const& name) { RegisterUndo(name, node_, attrib_); }

void ValueCellView::RegisterUndo(std::string const& name, Node* note,
                                 std::string const& attribute) {
    // Callers file the record before they write, while the note still holds the value to return
    // to.
    UndoableAttribute::UndoFor(NodeVector(note), table_ ? table_->UndoManager() : nullptr,
                               attribute, platform::Localized(name));
}

void ValueCellView::NextRow() {
    if (table_) table_->UpdateAndSelectNextRow();
}

void ValueCellView::ChangeTextValue() {
    if (!node_ || ReadOnly()) return;
    std::string const text = Text();
    // An unchanged text writes nothing and files no undo record, but the table still moves on, so
    // Return steps through the rows.
    if (!IsUnchanged(text)) {
        RegisterUndo(kChangeAttribute);
        ChangeStringValue(text);
    }
    NextRow();
}

void ValueCellView::ChangeValue() {
    // A choice from the menu replaces text typed but not committed; left modified, that text would
    // be written when the field loses focus.
    field_->setModified(false);
    std::string const value = menuButton_->Value();
    if (!node_ || ReadOnly()) return;
    AttributeType::Type const type = Type();
    // A set or list toggles the chosen member, so choosing the value it holds is a change.
    if (type == AttributeType::kString && IsUnchanged(value)) return;
    RegisterUndo(kChangeAttribute);
    if (type == AttributeType::kSet || type == AttributeType::kList)
        ChangeSetValue(value);
    else
        ChangeStringValue(value);
    NextRow();
}

void ValueCellView::ChangeStringValue(std::string const& text) {
    if (!node_) return;
    // The menu's kNormal entry is a command, not a value: it removes the attribute from the note
    // instead of storing the entry's text.
    if (text == MenuButton::kNormal)
        NodeFacade(node_).Remove(attrib_);
    else
        NodeFacade(node_).Set(attrib_, text);
    field_->setText(QString::fromStdString(text));
}

void ValueCellView::ChangeSetValue(std::string const& text) {
    if (!node_) return;
    NodeFacade facade(node_);
    if (text == MenuButton::kNormal) {
        facade.Remove(attrib_);
        return;
    }
    // Choosing the empty entry stores an empty value on the note, unlike kNormal, which removes
    // the value.
    if (text.empty()) {
        facade.Set(attrib_, "");
        facade.Changed(kChangedNode);
        return;
    }
    ArgList members(AttributeValue());
    // Toggles the member: with red and green held, choosing green leaves red, and choosing blue
    // gives red, green, blue. The match is exact, so "Red" would be added beside "red".
    auto const found = std::find(members.begin(), members.end(), text);
    if (found != members.end())
        members.erase(found);
    else
        members.push_back(text);
    facade.Set(attrib_, members.ToString());
    facade.Changed(kChangedNode);
}

void ValueCellView::ChangeBoolean() {
    if (!node_ || ReadOnly()) return;
    RegisterUndo(kChangeAttribute);
    NodeFacade facade(node_);
    // The click has already flipped the checkbox, so its state is the new value.
    facade.SetBoolean(attrib_, checkbox_->isChecked());
    facade.Changed(kChangedNode);
    NextRow();
}

void ValueCellView::ChangeColor() {
    if (!node_) return;
    // The colour panel is shared and may still be aimed at this cell after it has gone on to
    // another attribute. The panel is then let go, so its colour cannot land in a value of another
    // type.
    if (Type() != AttributeType::kColor) {
        platform::ColorPanel::Shared().ClearOpener();
        return;
    }
    platform::WellColor const& chosen = platform::ColorPanel::Shared().Color();
    RegisterUndo(kChangeAttribute);
    NodeFacade facade(node_);
    facade.Set(attrib_, PColor(chosen.red, chosen.green, chosen.blue).AsString());
    facade.Changed(kChangedNode);
    // The table stays on this row, so the label is refreshed here and the user can go on trying
    // colours.
    SetLabel(facade.GetString(attrib_));
}

void ValueCellView::ChangeFont() {
    if (!node_ || Type() != AttributeType::kFont) return;
    QFont start(field_->text());
    start.setPointSizeF(kFontSize);
    QFont const chosen = platform::FontPanel::Shared().ConvertFont(start);
    // Only the family is stored; the size given to the panel is just the cell's display size.
    NodeFacade(node_).Set(attrib_, chosen.family().toStdString());
    // Copied first, since the update may point this cell at another row; nothing after it reads
    // the cell's own members.
    AttributeView* table = table_;
    if (!table) return;
    // The row stays selected; its cell (perhaps another view now) takes the keyboard again.
    table->UpdatePreservingSelection();
    if (ValueCellView* cell = table->ValueCell(table->SelectedRow(), platform::MakeIfNeeded::kYes))
        cell->Field().setFocus();
}

// ---- Dates ------------------------------------------------------------------------------------

void ValueCellView::Calendar() {
    if (!node_) return;
    STime start = NodeFacade(node_).GetDate(attrib_);
    if (start.IsNever()) start = STime();
    // Ends an earlier observation, so that one pick is not handled twice.
    StopObservingDates();
    // The date goes where the cell pointed now, whatever the cell shows when it arrives.
    Node* const note = node_;
    std::string const attribute = attrib_;
    dateObserver_ = platform::NotificationCenter::Default().AddObserver(
        kDatePicked, [this, note, attribute](platform::Notification const& notification) {
            // Every cell's popover posts under the same name; the object tells whose pick it is.
            if (notification.object != this) return;
            PickDate(notification, note, attribute);
        });
    // Opened only after observing, so that nothing the popover posts is missed.
    if (pickers_.date) pickers_.date(*this, start);
}

void ValueCellView::PickDate(platform::Notification const& notification, Node* note,
                             std::string const& attribute) {
    int64_t const* seconds = notification.Get<int64_t>("seconds");
    // This runs inside the very observer that is to be removed, so removal waits for the main
    // queue. The guarded pointer covers a cell destroyed before then.
    if (!seconds) {
        // The popover has closed. A later opening may have begun by the time this runs.
        platform::DispatchQueue::Main()->Async(
            [self = QPointer<ValueCellView>(this), observer = dateObserver_] {
                if (self) self->StopObservingDates(observer);
            });
        return;
    }
    // Only while the document shown still holds the note.
    Hypertext* document = node_ ? NodeFacade(node_).GetHypertext() : nullptr;
    // The note may have been deleted while the popover was open, so it is looked up by pointer
    // before anything reads it. When the cell shows no note, there is no document to ask and the
    // pick is dropped.
    if (!document || !NodeFinder(document).HasNode(note)) return;
    // The user's choice, undone like any other edit of the value.
    RegisterUndo(kChangeAttribute, note, attribute);
    NodeFacade(note).SetTime(attribute, STime(double(*seconds)));
    // A cell that has moved on keeps its own label; the value is written all the same.
    if (note == node_ && attribute == attrib_) SetLabel(AttributeValue());
}

void ValueCellView::StopObservingDates(platform::NotificationCenter::ObserverId only) {
    // An id of 0 means no observation. If opening 7 was followed by opening 8, a late request to
    // stop 7 changes nothing.
    if (dateObserver_ == 0 || (only != 0 && only != dateObserver_)) return;
    platform::NotificationCenter::Default().RemoveObserver(dateObserver_);
    dateObserver_ = 0;
}

void ValueCellView::InsertShortDate(bool withTime) {
    // The date replaces the whole text, so it is taken only by a cell the user is in.
    if (!field_->hasFocus() && !isEditing_) return;
    field_->setText(QString::fromStdString(STime().AsExportString(withTime ? "l t" : "l")));
    // setText clears the modified flag; without setting it again, leaving the field would not
    // commit the date.
    field_->setModified(true);
}

// ---- Files and URLs ---------------------------------------------------------------------------

void ValueCellView::BrowseFile() {
    if (!node_) return;
    std::string path;
    if (pickers_.file)
        path = pickers_.file(*this);
    else
        path = QFileDialog::getOpenFileName(window()).toStdString();
    // A cancelled dialog gives an empty path and leaves the value as it was.
    if (path.empty()) return;
    NodeFacade(node_).SetString(attrib_, path);
    SetLabel(AttributeValue());
    AdjustFieldPositions();
}

void ValueCellView::OpenFile() {
    if (!node_) return;
    // With no file to open, the button lets the user choose one; the chosen file is stored but not
    // opened.
    if (AttributeValue().empty()) {
        BrowseFile();
        return;
    }
    // A file URL knows no "~", so the path is made absolute first.
    QString const path = ExpandTilde(NodeFacade(node_).GetString(attrib_));
    platform::Workspace::OpenURL(QUrl::fromLocalFile(path).toString().toStdString());
}

void ValueCellView::Reveal() {
    if (!node_) return;
    // The desktop shows the folder that holds the file.
    QString const path = ExpandTilde(NodeFacade(node_).GetString(attrib_));
    // For "/home/u/docs/a.txt" this gives "/home/u/docs".
    QString const folder = QFileInfo(path).absolutePath();
    platform::Workspace::OpenURL(QUrl::fromLocalFile(folder).toString().toStdString());
}

void ValueCellView::ViewInBrowser() {
    if (!node_) return;
    std::string const url = NodeFacade(node_).GetString(attrib_);
    if (!url.empty()) platform::Workspace::OpenURL(url);
}

// The caller owns the menu and must keep it while it is open. The actions use the cell as context,
// so Qt disconnects them if the cell goes first.
std::unique_ptr<QMenu> ValueCellView::FileButtonMenu() {
    auto menu = std::make_unique<QMenu>();
    QAction* open = menu->addAction(QString::fromStdString(platform::Localized("Open")));
    open->setEnabled(node_ && !NodeFacade(node_).GetString(attrib_).empty());
    connect(open, &QAction::triggered, this, [this] { OpenFile(); });
    connect(menu->addAction(QString::fromStdString(platform::Localized("Browse..."))),
            &QAction::triggered, this, [this] { BrowseFile(); });
    connect(menu->addAction(QString::fromStdString(platform::Localized("Show In Finder"))),
            &QAction::triggered, this, [this] { Reveal(); });
    return menu;
}

bool ValueCellView::PerformDrop(std::string const& fileUrl) {
    dragging_ = false;
    update();
    if (!node_ || Type() != AttributeType::kFile) return false;
    QUrl const url(QString::fromStdString(fileUrl));
    // Only a file URL is a file: nothing is registered for anything else.
    if (!url.isValid() || !url.isLocalFile()) return false;
    QString path = url.toLocalFile();
    QString const home = QDir::homePath();
    // "/home/u/a.txt" is stored as "~/a.txt", which ExpandTilde turns back when the file is
    // opened. The added slash keeps "/home/user2/a.txt" from matching the home "/home/u".
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        path = QStringLiteral("~") + path.mid(home.size());
    // Filed only after every check, so a refused drop leaves no undo record.
    RegisterUndo(kDropFile);
    ChangeStringValue(path.toStdString());
    if (table_) table_->Update();
    return true;
}

void ValueCellView::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here brings no drop event.
    if (Type() != AttributeType::kFile || !event->mimeData()->hasUrls()) return;
    dragging_ = true;
    update();
    event->acceptProposedAction();
}

void ValueCellView::dragLeaveEvent(QDragLeaveEvent* event) {
    dragging_ = false;
    update();
    QFrame::dragLeaveEvent(event);
}

void ValueCellView::dropEvent(QDropEvent* event) {
    QList<QUrl> const urls = event->mimeData()->urls();
    // Only the first of several files is taken, and the drop is accepted only if it was stored.
    if (!urls.isEmpty() && PerformDrop(urls.front().toString().toStdString()))
        event->acceptProposedAction();
    // PerformDrop clears the mark too, but it is not called when the drop holds no URL.
    dragging_ = false;
    update();
}

void ValueCellView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!dragging_) return;
    QPainter painter(this);
    PColor const guide = PColor::GuideColor();
    painter.setPen(QColor::fromRgba64(guide.Red(), guide.Green(), guide.Blue()));
    // The one-pixel outline reaches one pixel past the rectangle's width and height, hence 3 on
    // the right and bottom against 2: in a cell 100 wide it covers pixels 2 to 97, leaving two
    // free on either side.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

bool ValueCellView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        // A read-only field can take the focus for copying without counting as edited.
        if (event->type() == QEvent::FocusIn) isEditing_ = !field_->isReadOnly();
        if (event->type() == QEvent::FocusOut) isEditing_ = false;
    }
    // The event is only watched; the base class's answer lets the field handle it as usual.
    return QFrame::eventFilter(watched, event);
}

}  // namespace plx
