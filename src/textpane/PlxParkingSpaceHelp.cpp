/*
 * Builds the help view for a parking well and turns a typed destination into a finished link. For
 * copies the well's record and refreshes the labels, field and completion names; it must run
 * before LinkTo can do anything, since it sets the document, the link and the well. Edits in the
 * field run DestinationChanged, which enables the button while ChosenDestination finds a note.
 * Return or the button runs LinkTo, which looks the note up again, closes this popover and
 * launches the link popover.
 */
#include "textpane/PlxParkingSpaceHelp.h"

#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/WebLinkPopover.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/LinkRecord.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "textpane/PlxParkingSpaceView.h"

namespace plx {

namespace {
QString HelpQ(std::string const& text) { return QString::fromStdString(text); }
}  // namespace

PlxParkingSpaceHelp::PlxParkingSpaceHelp() {
    platform::AssertMainThread();
    ownedView_ = std::make_unique<QWidget>();
    view_ = ownedView_.get();
    view_->setObjectName(QStringLiteral("parkingSpaceHelp"));
    view_->setFixedWidth(260);
    auto* column = new QVBoxLayout(view_);
    contents_ = new QLabel(view_);
    contents_->setObjectName(QStringLiteral("contents"));
    help_ = new QLabel(HelpQ(platform::Localized(
                           "Drop a link here to finish it later; drag from here to a note to "
                           "make it.")),
                       view_);
    help_->setWordWrap(true);
    destination_ = new QLineEdit(view_);
    destination_->setObjectName(QStringLiteral("destination"));
    destination_->setPlaceholderText(HelpQ(platform::Localized("destination")));
    linkButton_ = new QPushButton(HelpQ(platform::Localized("Link")), view_);
    linkButton_->setEnabled(false);
    column->addWidget(contents_);
    column->addWidget(help_);
    column->addWidget(destination_);
    column->addWidget(linkButton_);
    // The list starts empty and For fills it. Matching ignores case and accepts the text anywhere
    // in a name, so typing "plan" offers "Garden Plan".
    auto* completer = new QCompleter(new QStringListModel(destination_), destination_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    destination_->setCompleter(completer);
    // The handlers capture this, and view_ is their context object, so the connections end when
    // the view is destroyed.
    QObject::connect(destination_, &QLineEdit::textEdited, view_, [this] { DestinationChanged(); });
    QObject::connect(destination_, &QLineEdit::returnPressed, view_, [this] { LinkTo(); });
    QObject::connect(linkButton_, &QPushButton::clicked, view_, [this] { LinkTo(); });
}

PlxParkingSpaceHelp::~PlxParkingSpaceHelp() {
    // The view belongs to ownedView_ until the first ShowBelow and to the popover afterwards. Both
    // go here, before the members that the view's handlers use.
    popover_.reset();
    ownedView_.reset();
}

void PlxParkingSpaceHelp::For(PlxParkingSpaceView& well) {
    platform::AssertMainThread();
    hypertext_ = well.GetHypertext();
    LinkRecord const* parked = well.Parked();
    // A copy, so that LinkTo can set a destination on it without touching the well's record.
    link_ = parked ? std::make_unique<LinkRecord>(*parked) : nullptr;
    well_ = &well;
    // Once set, the flag stays set for later calls. SetExplanation reads link_, so it has to come
    // after the copy above.
    isTextParkingSpace_ = isTextParkingSpace_ || well.IsTextParkingSpace();
    if (isTextParkingSpace_) SetExplanation();
    if (!link_) {
        destination_->hide();
        linkButton_->hide();
        contents_->clear();
        return;
    }
    destination_->show();
    linkButton_->show();
    Node* source = link_->SourceNode();
    // A link whose source note is gone still shows the field, but disabled.
    destination_->setEnabled(source != nullptr);
    if (source) {
        contents_->setText(
            HelpQ(platform::Localized("link from:") + " " + NodeFacade(source).DisplayName()));
    } else {
        contents_->setText(HelpQ(platform::Localized("empty")));
    }
    // The names the destination may complete to.
    QStringList names;
    // The model lock is held while the names are read. An empty prefix asks for names without
    // narrowing them, as the completer does its own filtering.
    if (hypertext_) {
        ModelHold hold(hypertext_->Lock());
        for (std::string const& name : HypertextFacade(hypertext_).NamesBeginningWith(""))
            names << HelpQ(name);
    }
    if (auto* model = qobject_cast<QStringListModel*>(destination_->completer()->model()))
        model->setStringList(names);
    // Text left in the field from an earlier showing may name a note in this document or not, and
    // refreshing the list sends no textEdited signal, so the button is brought up to date by hand.
    DestinationChanged();
}

// Picks one of three texts from the copied link: none parked, a source with selected text, or a
// source note alone. A sourceLength of 5 gives the text link wording, 0 the note wording.
void PlxParkingSpaceHelp::SetExplanation() {
    isTextParkingSpace_ = true;
    std::string text;
    if (!link_) {
        text =
            "The parking space is empty. To make a link, select the source (and perhaps some "
            "text) and then drag from the parking space to the destination.";
    } else if (link_->sourceLength > 0) {
        text =
            "The parking space contains the selected note and selected text. Drag to make a "
            "text link.";
    } else {
        text = "The parking space contains the selected note. Drag to make a link.";
    }
    help_->setText(HelpQ(platform::Localized(text)));
}

void PlxParkingSpaceHelp::DestinationChanged() {
    if (!hypertext_) return;
    linkButton_->setEnabled(ChosenDestination() != nullptr);
}

// Empty text counts as no choice and returns before the lock is taken. Otherwise the text is
// looked up from the document's root, with the model lock held for the lookup.
Node* PlxParkingSpaceHelp::ChosenDestination() const {
    if (!hypertext_ || !destination_) return nullptr;
    std::string const text = destination_->text().toStdString();
    if (text.empty()) return nullptr;
    ModelHold hold(hypertext_->Lock());
    return HTPath::GetPlain(hypertext_->GetRoot(), text);
}

void PlxParkingSpaceHelp::LinkTo() {
    platform::AssertMainThread();
    Node* destination = ChosenDestination();
    // Return in the field calls this even while the button is disabled, so the conditions are
    // tested here again. The well is held through a QPointer and is null if it has been destroyed.
    if (!destination || !link_ || !well_) return;
    link_->SetDestNode(destination);
    Close();
    // A well without a map still launches, with an empty launcher and no undo manager.
    PlxMap* map = well_->MapView();
    WebLinkPopover::Launch(map ? map->Services().linkPopover : WebLinkPopover::Launcher(),
                           well_->CreatorRef(), *link_, map ? map->UndoManager() : nullptr);
}

void PlxParkingSpaceHelp::ShowBelow(PlxParkingSpaceView& well) {
    platform::AssertMainThread();
    // The first showing hands the view over and leaves ownedView_ empty, so the popover must be
    // kept and reused. The view_ pointer goes on referring to the same widget.
    if (!popover_) popover_ = std::make_unique<platform::Popover>(std::move(ownedView_));
    if (popover_->IsShown()) return;
    popover_->Show(well.rect(), well, platform::PopoverEdge::kBottom);
}

bool PlxParkingSpaceHelp::IsShown() const { return popover_ && popover_->IsShown(); }

void PlxParkingSpaceHelp::Close() {
    if (popover_) popover_->Close();
}

std::string PlxParkingSpaceHelp::Contents() const {
    return contents_ ? contents_->text().toStdString() : std::string();
}

std::string PlxParkingSpaceHelp::HelpText() const {
    return help_ ? help_->text().toStdString() : std::string();
}

}  // namespace plx
