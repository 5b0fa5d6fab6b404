/*
 * Fills the check boxes, colour pop-ups and slider from the preferences and writes each user
 * change straight back. A control's signal runs its setter, which stores one field and calls
 * Changed; Changed ends in Update, which shows the stored values again with the slider's and
 * boxes' signals held back. Without preferences the setters store nothing and the flag getters
 * answer false.
 */
#include "app/PlxSettingsOutlineController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSlider>

#include "document/Prefs.h"
#include "widgets/ColorControls.h"
#include "widgets/ColorMenus.h"

namespace plx {

namespace {

// The slider's range: no leading at its right end.
constexpr int kMostLeading = 10;

}  // namespace

PlxSettingsOutlineController::PlxSettingsOutlineController(QWidget* parent)
    : PlxSettingsViewController(parent),
      dark_(new QCheckBox(tr("Darken outline colours"), this)),
      black_(new QCheckBox(tr("Black outline text"), this)),
      underline_(new QCheckBox(tr("Underline aliases"), this)),
      m_(new ColorControls(nullptr, this)),
      leadingSlider_(new QSlider(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("PlxSettingsOutlineController"));
    leadingSlider_->setRange(0, kMostLeading);
    auto* form = new QFormLayout(this);
    form->addRow(QString(), dark_);
    form->addRow(QString(), black_);
    form->addRow(QString(), underline_);
    form->addRow(tr("Prototypes:"), m_);
    form->addRow(tr("Row spacing:"), leadingSlider_);
    connect(dark_, &QCheckBox::toggled, this, [this](bool on) { setDarkOutlineColors(on); });
    connect(black_, &QCheckBox::toggled, this, [this](bool on) { setBlackOutlineText(on); });
    connect(underline_, &QCheckBox::toggled, this,
            [this](bool on) { setShouldUnderlineAliases(on); });
    m_->SetChanged([this](QObject* sender) { changePrototypeHighlightColor(sender); });
    connect(leadingSlider_, &QSlider::valueChanged, this, [this] { changeOutlineLeading(); });
    // Comes last because it measures the layout, so the rows must already be in the form.
    FixSize(480);
}

PlxSettingsOutlineController::~PlxSettingsOutlineController() = default;

void PlxSettingsOutlineController::Update() {
    Prefs* prefs = preferences();
    if (!prefs) return;
    // The menus are built from the document, which the constructor does not receive, so they wait
    // for the first Update that has preferences.
    if (!menusMade_) {
        // Every choice stays: "normal" included.
        m_->Menus().ReInitialize(hypertext());
        menusMade_ = true;
    }
    m_->Menus().Set(prefs->fPrototypeHighlightColorString);
    // Unblocked, setValue would run changeOutlineLeading from inside Update. A stored leading of 3
    // puts the slider at 10 - 3 = 7; a leading of 12 shows at the left end, yet stays stored until
    // the slider moves.
    QSignalBlocker quietSlider(leadingSlider_);
    leadingSlider_->setValue(leadingSlider_->maximum() - prefs->fOutlineLeading);
    for (auto [box, on] :
         {std::pair{dark_, darkOutlineColors()}, std::pair{black_, blackOutlineText()},
          std::pair{underline_, shouldUnderlineAliases()}}) {
        // A box that changes state here would otherwise emit toggled and store the flag again.
        QSignalBlocker quiet(box);
        box->setChecked(on);
    }
}

void PlxSettingsOutlineController::changePrototypeHighlightColor(QObject* sender) {
    if (!preferences()) return;
    preferences()->SetPrototypeHighlightColor(ChosenColor(*m_, sender));
    Changed();
}

void PlxSettingsOutlineController::changeOutlineLeading() {
    if (!preferences()) return;
    // The inverse of the sum in Update: position 7 stores 10 - 7 = 3.
    preferences()->fOutlineLeading =
        static_cast<int16_t>(leadingSlider_->maximum() - leadingSlider_->value());
    Changed();
}

// The field is a reference into the preferences, so callers check that these exist first.
void PlxSettingsOutlineController::SetFlag(uint8_t& field, bool on) {
    field = on ? 1 : 0;
    Changed();
}

bool PlxSettingsOutlineController::darkOutlineColors() const {
    return preferences() && preferences()->fDarkenOutlineColors != 0;
}

void PlxSettingsOutlineController::setDarkOutlineColors(bool on) {
    if (preferences()) SetFlag(preferences()->fDarkenOutlineColors, on);
}

bool PlxSettingsOutlineController::blackOutlineText() const {
    return preferences() && preferences()->fBlackOutlineText != 0;
}

void PlxSettingsOutlineController::setBlackOutlineText(bool on) {
    if (preferences()) SetFlag(preferences()->fBlackOutlineText, on);
}

bool PlxSettingsOutlineController::shouldUnderlineAliases() const {
    return preferences() && preferences()->ShouldUnderlineAliases();
}

void PlxSettingsOutlineController::setShouldUnderlineAliases(bool on) {
    if (preferences()) SetFlag(preferences()->fUnderlineAliases, on);
}

}  // namespace plx
