/*
 * Shows the stored text settings and writes each control's change back as it happens. Most of them
 * are fields of the preferences; the key attribute date format belongs to the document instead, as
 * an attribute's default value. Setters such as setAlignment end with Changed, which runs Update,
 * so Update must be able to set the controls without setting off their setters again. The font
 * takes a longer way: setFont opens the shared font panel with a callback, and changeFont reads
 * the choice back from the panel.
 */
#include "app/PlxSettingsTextController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <string>

#include "attributes/AttributeInfo.h"
#include "document/Prefs.h"
#include "drawing/paint/PlatformFont.h"
#include "foundation/STime.h"
#include "platform/qt/FontPanel.h"
#include "widgets/ColorControls.h"
#include "widgets/ColorMenus.h"

namespace plx {

namespace {

// The date format is stored as the document's default for this attribute, not in the preferences.
constexpr char kDateFormatAttribute[] = "KeyAttributeDateFormat";
// The date format pop-up's items, by index: the standard short form, then two export formats.
constexpr char const* kDateFormats[] = {"", "l", "L"};

// A checkable button toggles by itself when clicked and knows nothing of its neighbours;
// setAlignment and Update keep at most one of the three checked.
QToolButton* AlignmentButton(QString const& title, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setCheckable(true);
    return button;
}

QCheckBox* Switch(QString const& title, QWidget* parent) { return new QCheckBox(title, parent); }

}  // namespace

PlxSettingsTextController::PlxSettingsTextController(QWidget* parent)
    : PlxSettingsViewController(parent),
      fontButton_(new QPushButton(this)),
      spacing_(new QSpinBox(this)),
      leftButton_(AlignmentButton(tr("Left"), this)),
      centerButton_(AlignmentButton(tr("Centre"), this)),
      rightButton_(AlignmentButton(tr("Right"), this)),
      textm_(new ColorControls(nullptr, this)),
      backm_(new ColorControls(nullptr, this)),
      linkm_(new ColorControls(nullptr, this)),
      wikiLinks_(Switch(tr("Show wiki links"), this)),
      textLinkFrames_(Switch(tr("Frame text links"), this)),
      coloredTextLinks_(Switch(tr("Always colour text links"), this)),
      smartQuotes_(Switch(tr("Smart quotes"), this)),
      dateFormatButton_(new QComboBox(this)) {
    setObjectName(QStringLiteral("PlxSettingsTextController"));
    spacing_->setRange(0, 100);
    // Only the three places are made here; Update writes their texts, since these show the current
    // time.
    for (int i = 0; i < 3; ++i) dateFormatButton_->addItem(QString());
    auto* alignment = new QHBoxLayout;
    for (QToolButton* button : {leftButton_, centerButton_, rightButton_}) {
        alignment->addWidget(button);
        // The button passes itself along, because setAlignment tells the alignments apart by
        // sender.
        connect(button, &QToolButton::clicked, this, [this, button] { setAlignment(button); });
    }
    alignment->addStretch();
    auto* form = new QFormLayout(this);
    form->addRow(tr("Font:"), fontButton_);
    form->addRow(tr("Paragraph spacing:"), spacing_);
    form->addRow(tr("Alignment:"), alignment);
    form->addRow(tr("Text colour:"), textm_);
    form->addRow(tr("Background:"), backm_);
    form->addRow(tr("Link colour:"), linkm_);
    form->addRow(QString(), wikiLinks_);
    form->addRow(QString(), textLinkFrames_);
    form->addRow(QString(), coloredTextLinks_);
    form->addRow(QString(), smartQuotes_);
    form->addRow(tr("Key attribute dates:"), dateFormatButton_);
    connect(fontButton_, &QPushButton::clicked, this, [this] { setFont(); });
    // valueChanged also fires when code sets the value, which is why Update blocks the spin box.
    connect(spacing_, &QSpinBox::valueChanged, this,
            [this](int value) { setParagraphSpacing(value); });
    textm_->SetChanged([this](QObject* sender) { changeTextColor(sender); });
    backm_->SetChanged([this](QObject* sender) { changeBackgroundColor(sender); });
    linkm_->SetChanged([this](QObject* sender) { changeLinkColor(sender); });
    connect(wikiLinks_, &QCheckBox::toggled, this, [this](bool on) { setWikiLinks(on); });
    connect(textLinkFrames_, &QCheckBox::toggled, this, [this](bool on) { setTextLinkFrames(on); });
    connect(coloredTextLinks_, &QCheckBox::toggled, this,
            [this](bool on) { setColoredTextLinks(on); });
    connect(smartQuotes_, &QCheckBox::toggled, this, [this](bool on) { setSmartQuotes(on); });
    // activated reports only the user's own choices, so setting the index in Update does not come
    // back here as a new format.
    connect(dateFormatButton_, &QComboBox::activated, this,
            [this](int index) { setDateFormat(index); });
    FixSize(480);
}

PlxSettingsTextController::~PlxSettingsTextController() = default;

void PlxSettingsTextController::Update() {
    Prefs* prefs = preferences();
    if (!prefs) return;
    // Holds until Update returns. Without it, showing a new spacing would call
    // setParagraphSpacing, then Changed, and so enter Update again.
    QSignalBlocker quietSpacing(spacing_);
    fontButton_->setText(QString::fromStdString(prefs->fTextFont + " " +
                                                std::to_string(prefs->GetTextSize()) + "pt"));
    spacing_->setValue(prefs->fParagraphSpacing);
    // No blocker is needed for these buttons: they are connected through clicked, which setChecked
    // does not emit.
    for (QToolButton* button : {leftButton_, centerButton_, rightButton_})
        button->setChecked(false);
    switch (prefs->fTextJust) {
        case kRight:
            rightButton_->setChecked(true);
            break;
        case kCenter:
            centerButton_->setChecked(true);
            break;
        case kLeft:
            leftButton_->setChecked(true);
            break;
        default:
            break;  // no alignment we offer: none shows
    }
    // The menus are built once, on the first Update with preferences, because the document is not
    // known in the constructor. The flag is set after the loop so that all three controls get
    // their menus.
    for (ColorControls* controls : {textm_, backm_, linkm_}) {
        if (menusMade_) continue;
        controls->Menus().ReInitialize(hypertext());
        controls->Menus().CannotBeNormal();
    }
    menusMade_ = true;
    textm_->Menus().Set(prefs->fTextColorString);
    backm_->Menus().Set(prefs->fTextBackgroundColorString);
    linkm_->Menus().Set(prefs->fTextLinkColorString);
    // The boxes are connected through toggled, which setChecked emits on a change; an unblocked
    // smartQuotes_ would reach Changed and Update from within this Update.
    for (QCheckBox* box : {wikiLinks_, textLinkFrames_, coloredTextLinks_, smartQuotes_})
        box->blockSignals(true);
    wikiLinks_->setChecked(wikiLinks());
    textLinkFrames_->setChecked(textLinkFrames());
    coloredTextLinks_->setChecked(coloredTextLinks());
    smartQuotes_->setChecked(smartQuotes());
    for (QCheckBox* box : {wikiLinks_, textLinkFrames_, coloredTextLinks_, smartQuotes_})
        box->blockSignals(false);

    // One moment serves all three items, so they differ only in format. The texts are made afresh
    // on each Update.
    STime const now = STime::Now();
    dateFormatButton_->setItemText(0, QString::fromStdString(now.AsString()));
    dateFormatButton_->setItemText(1, QString::fromStdString(now.AsExportString(kDateFormats[1])));
    dateFormatButton_->setItemText(2, QString::fromStdString(now.AsExportString(kDateFormats[2])));
    std::string const format =
        hypertext() ? AttributeInfo(hypertext()).GetDefaultValueOf(kDateFormatAttribute) : "";
    // Stays -1 when the stored format is none of the three; a stored "L" gives 2.
    int chosen = -1;
    for (int i = 0; i < 3; ++i)
        if (format == kDateFormats[i]) chosen = i;
    QSignalBlocker quietDates(dateFormatButton_);
    // A format set elsewhere that the pop-up does not offer stays as it is.
    if (chosen >= 0) dateFormatButton_->setCurrentIndex(chosen);
    // While disabled, the pop-up cannot replace a format it does not offer.
    dateFormatButton_->setEnabled(chosen >= 0);
}

// Without preferences this gives Qt's default font, so setFont still has a font to hand to the
// panel.
QFont PlxSettingsTextController::TextFont() const {
    Prefs const* prefs = preferences();
    if (!prefs) return QFont();
    return PlatformFont::Make(prefs->fTextFont, prefs->GetTextSize(), false, false)->font;
}

void PlxSettingsTextController::setFont() {
    platform::FontPanel& panel = platform::FontPanel::Shared();
    // The panel is shared, so an earlier choice is dropped before this pane's font is put in.
    panel.ClearChoice();
    panel.SetSelectedFont(TextFont(), platform::MultipleFonts::kNo);
    setFocus();
    // The callback captures this pane and runs changeFont, which asks the panel for the font
    // rather than receiving it.
    panel.OrderFront(window(), [this] { changeFont(); });
}

void PlxSettingsTextController::changeFont() {
    Prefs* prefs = preferences();
    if (!prefs) return;
    // The panel's choice is applied to the stored font, so the preferences must still hold the old
    // font and size at this point.
    QFont const chosen = platform::FontPanel::Shared().ConvertFont(TextFont());
    prefs->fTextFont = chosen.family().toStdString();
    // The cast drops the fraction: a choice of 12.5 points is stored as 12.
    prefs->SetTextSize(static_cast<int>(chosen.pointSizeF()));
    Update();
}

void PlxSettingsTextController::setAlignment(QObject* sender) {
    Prefs* prefs = preferences();
    if (!prefs) return;
    for (QToolButton* button : {leftButton_, centerButton_, rightButton_})
        button->setChecked(false);
    // The clicked button has already toggled itself, so clicking the checked one would leave it
    // unchecked; clearing all three and checking the sender puts that right.
    if (auto* button = qobject_cast<QToolButton*>(sender)) button->setChecked(true);
    // Stored as 0 for left, 1 for centre and -1 for right, the values Update switches on.
    prefs->fTextJust = sender == leftButton_ ? kLeft : sender == centerButton_ ? kCenter : kRight;
    Changed();
}

void PlxSettingsTextController::changeTextColor(QObject* sender) {
    if (!preferences()) return;
    preferences()->SetTextColor(ChosenColor(*textm_, sender));
    Changed();
}

void PlxSettingsTextController::changeBackgroundColor(QObject* sender) {
    if (!preferences()) return;
    preferences()->SetTextBackgroundColor(ChosenColor(*backm_, sender));
    Changed();
}

void PlxSettingsTextController::changeLinkColor(QObject* sender) {
    if (!preferences()) return;
    preferences()->SetTextLinkColor(ChosenColor(*linkm_, sender));
    Changed();
}

void PlxSettingsTextController::setDateFormat(int index) {
    // Any index but 1 and 2, such as the -1 Qt uses for no item, takes the first entry, so the
    // array is never read outside its bounds.
    std::string const format = index == 1 || index == 2 ? kDateFormats[index] : kDateFormats[0];
    if (hypertext()) AttributeInfo(hypertext()).SetDefault(kDateFormatAttribute, format);
    Changed();
}

int PlxSettingsTextController::paragraphSpacing() const {
    return preferences() ? preferences()->fParagraphSpacing : 0;
}

void PlxSettingsTextController::setParagraphSpacing(int spacing) {
    if (!preferences()) return;
    // The spin box allows only 0 to 100, which fits the field; a caller from code gets no such
    // limit here.
    preferences()->fParagraphSpacing = static_cast<int16_t>(spacing);
    Changed();
}

// Any value but zero counts as on, while the setter writes only 0 or 1.
bool PlxSettingsTextController::wikiLinks() const {
    return preferences() && preferences()->fShowWikiLinks != 0;
}

void PlxSettingsTextController::setWikiLinks(bool on) {
    if (preferences()) preferences()->fShowWikiLinks = on ? 1 : 0;
}

bool PlxSettingsTextController::textLinkFrames() const {
    return preferences() && preferences()->fTextLinkFrames != 0;
}

void PlxSettingsTextController::setTextLinkFrames(bool on) {
    if (preferences()) preferences()->fTextLinkFrames = on ? 1 : 0;
}

bool PlxSettingsTextController::coloredTextLinks() const {
    return preferences() && preferences()->fAlwaysShowTextLinks != 0;
}

void PlxSettingsTextController::setColoredTextLinks(bool on) {
    if (preferences()) preferences()->fAlwaysShowTextLinks = on ? 1 : 0;
}

bool PlxSettingsTextController::smartQuotes() const {
    return preferences() && preferences()->fSmartQuotes != 0;
}

void PlxSettingsTextController::setSmartQuotes(bool on) {
    if (!preferences()) return;
    preferences()->fSmartQuotes = on ? 1 : 0;
    Changed();
}

}  // namespace plx
