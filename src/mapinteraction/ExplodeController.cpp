/*
 * Runs the popover in which a user chooses how to split a note into several and sees a sample of
 * the result. Open replaces an earlier popover and hands the note to For; after that, changes to
 * the splitting controls lead to Update, which copies their state into exploder_ and refreshes the
 * sample, the count and the button. Explode runs Update once more before it acts. A single static
 * pointer owns the popover, which in turn owns the controller, so a pointer from Open or Shown is
 * good only until that popover is released.
 */
#include "mapinteraction/ExplodeController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <charconv>

#include "document/Prefs.h"
#include "foundation/Parser.h"
#include "import/Explode.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "widgets/PlxCodeField.h"

namespace plx {

namespace {

// Owns the popover on show; null when there is none. Callers get a reference so that they can move
// it out, replace it or reset it.
std::unique_ptr<platform::Popover>& ShownExplodePopover() {
    static std::unique_ptr<platform::Popover> shown;
    return shown;
}

// "%ld of %ld notes" with the two numbers, whatever the translation puts around them.
std::string ExplodeCountLine(int64_t sample, int64_t count) {
    std::string format = platform::Localized(ExplodeController::kCountFormat);
    // Each pass fills the first placeholder still left, so the sample goes in before the count: 3
    // and 12 give "3 of 12 notes". A format with fewer placeholders ends the loop early.
    for (int64_t number : {sample, count}) {
        size_t const at = format.find("%ld");
        if (at == std::string::npos) break;
        // The longest int64_t takes 20 characters with its sign. to_chars writes no terminating
        // null, which is why the string is built from both ends.
        char buffer[24];
        auto const end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        format.replace(at, 3, std::string(buffer, end));
    }
    return format;
}

Prefs* ExplodePrefsOf(Node const* note) {
    Hypertext* document = note ? note->GetHypertext() : nullptr;
    return document ? document->GetPreferences() : nullptr;
}

}  // namespace

// The controls are made with this widget as parent, and Qt deletes them along with it.
ExplodeController::ExplodeController()
    : delimiterField_(new QLineEdit(this)),
      deleteDelimiterButton_(new QCheckBox(QStringLiteral("Delete delimiter"), this)),
      atParagraph_(new QRadioButton(QStringLiteral("Break at &paragraphs"), this)),
      atDelimiter_(new QRadioButton(QStringLiteral("Break at &delimiter:"), this)),
      titleControl_(new QComboBox(this)),
      removeTitleButton_(new QCheckBox(QStringLiteral("Remove title from text"), this)),
      omitTextButton_(new QCheckBox(QStringLiteral("Omit text"), this)),
      explodeButton_(new QPushButton(QStringLiteral("Explode"), this)),
      sampleTitle_(new QLabel(this)),
      sampleText_(new QLabel(this)),
      sampleCountField_(new QLabel(this)),
      sampleStepper_(new QSpinBox(this)),
      actionField_(new PlxCodeField(this)) {
    setObjectName(QStringLiteral("ExplodeController"));
    titleControl_->addItems({QStringLiteral("First sentence"), QStringLiteral("First two sentences"),
                             QStringLiteral("First paragraph")});
    // Done before the signals are connected, so it doesn't set off Update while there is no note.
    atParagraph_->setChecked(true);
    sampleStepper_->setMinimum(0);
    sampleText_->setWordWrap(true);
    sampleText_->setMinimumHeight(48);
    sampleText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sampleTitle_->setStyleSheet(QStringLiteral("font-weight: bold"));
    explodeButton_->setDefault(true);
    actionField_->setPlaceholderText(QStringLiteral("Action for the new notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(atParagraph_);
    auto* delimiterRow = new QHBoxLayout;
    delimiterRow->addWidget(atDelimiter_);
    delimiterRow->addWidget(delimiterField_);
    layout->addLayout(delimiterRow);
    layout->addWidget(deleteDelimiterButton_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Title:"), titleControl_);
    layout->addLayout(form);
    layout->addWidget(removeTitleButton_);
    layout->addWidget(omitTextButton_);
    layout->addWidget(actionField_);
    auto* sample = new QGridLayout;
    sample->addWidget(sampleTitle_, 0, 0, 1, 2);
    sample->addWidget(sampleText_, 1, 0, 1, 2);
    sample->addWidget(sampleCountField_, 2, 0);
    sample->addWidget(sampleStepper_, 2, 1);
    layout->addLayout(sample);
    layout->addWidget(explodeButton_, 0, Qt::AlignRight);
    setFixedWidth(320);

    // Radio buttons under one parent exclude each other, so a switch toggles both. Acting only on
    // the one turned on gives a single Update.
    connect(atDelimiter_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) BreakAtDelimiter();
    });
    connect(atParagraph_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) BreakAtParagraph();
    });
    // Every keystroke in the field recomputes the sample.
    connect(delimiterField_, &QLineEdit::textChanged, this, [this] { Update(); });
    connect(delimiterField_, &QLineEdit::returnPressed, this, [this] { Explode(); });
    for (QCheckBox* box : {deleteDelimiterButton_, removeTitleButton_, omitTextButton_})
        connect(box, &QCheckBox::toggled, this, [this] { Update(); });
    connect(titleControl_, &QComboBox::currentIndexChanged, this, [this] { Update(); });
    connect(sampleStepper_, &QSpinBox::valueChanged, this,
            [this](int value) { ChangeCurrentSample(value); });
    connect(explodeButton_, &QPushButton::clicked, this, [this] { Explode(); });
}

ExplodeController::~ExplodeController() = default;

ExplodeController* ExplodeController::Open(Node* note, QWidget* view,
                                           platform::UndoManager* undo) {
    platform::AssertMainThread();
    // Moving the old popover out leaves the static pointer null, and the old one is destroyed at
    // the end of this block, before its successor is made. Its callback is cleared first, so that
    // this Close doesn't queue a release.
    if (std::unique_ptr<platform::Popover> old = std::move(ShownExplodePopover())) {
        old->SetDidClose({});
        old->Close();
    }
    auto owned = std::make_unique<ExplodeController>();
    // Kept because ownership passes to the popover just below.
    ExplodeController* controller = owned.get();
    controller->undoManager_ = undo;
    auto popover = std::make_unique<platform::Popover>(std::move(owned));
    controller->popover_ = popover.get();
    platform::Popover* shown = popover.get();
    // Resetting the pointer straight from this callback would destroy the popover in the middle of
    // its own closing, so the release waits for a later turn of the main queue.
    popover->SetDidClose([shown] {
        // The popover and its controller go once its closing has been told everywhere.
        platform::DispatchQueue::Main()->Async([shown] {
            // The comparison is needed because Open may have put another popover here in the
            // meantime.
            if (ShownExplodePopover().get() == shown) ShownExplodePopover().reset();
        });
    });
    // Stored before For shows it, so that Shown can already find the controller.
    ShownExplodePopover() = std::move(popover);
    controller->For(note, view);
    return controller;
}

ExplodeController* ExplodeController::Shown() {
    platform::Popover* popover = ShownExplodePopover().get();
    return popover ? dynamic_cast<ExplodeController*>(popover->Content()) : nullptr;
}

// Attaches the controller to a note, which may be null; the document and its preferences are then
// null as well and the delimiter starts empty.
void ExplodeController::For(Node* note, QWidget* view) {
    node_ = note;
    actionField_->SetHypertext(note ? note->GetHypertext() : nullptr);
    std::string remembered;
    if (Prefs* prefs = ExplodePrefsOf(note)) remembered = prefs->fExplodeDelimiter;
    exploder_.delimiter = remembered;
    {
        // Without the blocker, setText would run Update through textChanged; the one at the end is
        // enough.
        QSignalBlocker const quiet(delimiterField_);
        delimiterField_->setText(QString::fromStdString(remembered));
    }
    // Skipped when the popover is already up, so another note can be given to an open one.
    if (popover_ && view && !popover_->IsShown())
        popover_->Show(view->rect(), *view, platform::PopoverEdge::kRight);
    HideTransientControls();
    Update();
}

// isHidden reports whether a control was itself hidden, so the answer doesn't depend on the
// popover being on screen.
bool ExplodeController::TransientControlsShown() const {
    return !delimiterField_->isHidden() && !deleteDelimiterButton_->isHidden();
}

void ExplodeController::HideTransientControls() {
    delimiterField_->hide();
    deleteDelimiterButton_->hide();
}

void ExplodeController::ShowTransientControls() {
    delimiterField_->show();
    deleteDelimiterButton_->show();
    // Lets the user type the delimiter straight after choosing that option.
    delimiterField_->setFocus();
}

void ExplodeController::BreakAtDelimiter() {
    ShowTransientControls();
    Update();
}

void ExplodeController::BreakAtParagraph() {
    HideTransientControls();
    Update();
}

// Takes the stepper's value, which counts from 0.
void ExplodeController::ChangeCurrentSample(int64_t sample) {
    currentSample_ = sample;
    Update();
}

// Rebuilds the exploder's settings from the controls rather than changing one at a time, so any
// handler can call it whatever has changed.
void ExplodeController::Update() {
    // Breaking at paragraphs is the same split with a newline as the delimiter.
    std::string delimiter = "\n";
    if (atDelimiter_->isChecked()) delimiter = delimiterField_->text().toStdString();
    exploder_.delimiter = Parser::EscapeCharacters(delimiter);
    exploder_.node = node_;
    exploder_.deleteDelimiter = deleteDelimiterButton_->isChecked();
    exploder_.removeTitle = removeTitleButton_->isChecked();
    exploder_.omitText = omitTextButton_->isChecked();
    // Casts the row number, so the order of the titles added in the constructor has to match the
    // order of TitleType.
    exploder_.titleType = PlxExploder::TitleType(titleControl_->currentIndex());
    exploder_.sampleIndex = currentSample_;

    // Asked after the settings above are in place, since the count is to be that of the current
    // choices.
    int64_t const count = exploder_.Count();
    {
        // Lowering the maximum can change the stepper's value, and its signal would call back into
        // Update from here.
        QSignalBlocker const quiet(sampleStepper_);
        // The highest index is one less than the count: 5 notes allow 0 to 4, and none leaves just
        // 0.
        sampleStepper_->setMaximum(int(std::max<int64_t>(0, count - 1)));
    }
    // The label counts from 1, so index 0 of 5 reads as 1 of 5.
    sampleCountField_->setText(QString::fromStdString(ExplodeCountLine(currentSample_ + 1, count)));
    explodeButton_->setEnabled(exploder_.IsValid());
    sampleTitle_->setText(QString::fromStdString(exploder_.SampleTitleString()));
    // A note with RTFD has its sample taken from the styled text, though the label is given just
    // its characters.
    if (node_ && NodeText(node_).HasRTFD())
        sampleText_->setText(QString::fromStdString(exploder_.SampleStyledText().String()));
    else
        sampleText_->setText(QString::fromStdString(exploder_.SampleText()));
    if (Prefs* prefs = ExplodePrefsOf(node_)) prefs->fExplodeDelimiter = exploder_.delimiter;
}

// Updates first, so that the split uses what the controls hold now. Invalid settings leave the
// popover open and the note as it was.
void ExplodeController::Explode() {
    Update();
    if (!exploder_.IsValid()) return;
    ExplodeNote(exploder_, actionField_->text().toStdString());
    // The release of the popover, and of this controller with it, is queued by its closing
    // callback, so this object outlives the call.
    if (popover_) popover_->Close();
}

}  // namespace plx
