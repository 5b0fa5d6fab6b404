/*
 * Binds the map settings form to the document's preferences. The widgets' signals lead to setters
 * that write one preference each, and Update() shows the stored values again. Font, colours,
 * pattern and adornment opacity are announced through Changed(); link label size, the two
 * after-action choices and the interior scale are stored without it. Several controls show a
 * position rather than the stored value, so their item order and offsets must stay in step with
 * the preferences.
 */
#include "app/PlxSettingsMapController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/Prefs.h"
#include "drawing/paint/PlatformFont.h"
#include "mapview/PlxMapBackgroundEditor.h"
#include "platform/qt/FontPanel.h"
#include "widgets/ColorControls.h"
#include "widgets/ColorMenus.h"

namespace plx {

namespace {

// The points of each map label size choice, as the link-label pop-up lists them.
constexpr int kLabelPoints[] = {9, 10, 11, 12, 14, 18};

// The titles' order matters: the setters turn an item's index into the stored value.
QComboBox* PopUp(std::initializer_list<QString> titles, QWidget* parent) {
    auto* popUp = new QComboBox(parent);
    for (QString const& title : titles) popUp->addItem(title);
    return popUp;
}

}  // namespace

PlxSettingsMapController::PlxSettingsMapController(QWidget* parent)
    : PlxSettingsViewController(parent),
      fontButton_(new QPushButton(this)),
      patternButton_(new QComboBox(this)),
      m_(new ColorControls(nullptr, this)),
      mm_(new ColorControls(nullptr, this)),
      linkLabelPopup_(new QComboBox(this)),
      expandPopup_(
          PopUp({tr("Leave notes as they are"), tr("Expand horizontally"), tr("Expand vertically"),
                 tr("Expand proportionately"), tr("Shrink to fit")},
                this)),
      afterLinkingPopup_(
          PopUp({tr("Keep the source selected"), tr("Select the destination")}, this)),
      interiorScaleValue_(new QLineEdit(this)),
      opaqueAdornmentButton_(new QCheckBox(tr("Opaque adornments"), this)) {
    setObjectName(QStringLiteral("PlxSettingsMapController"));
    std::vector<std::string> const& titles = patternMenu();
    // Runs over two parallel tables, the shown titles and the stored patterns. A "-" becomes a
    // separator that takes up an index of its own, so a combo index is also an index into
    // patterns(). Skipping a dash would shift each later pattern by one.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (patterns()[i] == "-")
            patternButton_->insertSeparator(int(i));
        else
            patternButton_->addItem(QString::fromStdString(titles[i]));
    }
    // Adds the sizes in table order, because the preference keeps the position in this list and
    // not the points.
    for (int points : kLabelPoints) linkLabelPopup_->addItem(QString::number(points));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Font:"), fontButton_);
    form->addRow(tr("Background:"), m_);
    form->addRow(tr("Second colour:"), mm_);
    form->addRow(tr("Pattern:"), patternButton_);
    form->addRow(tr("Link labels:"), linkLabelPopup_);
    form->addRow(tr("After editing a name:"), expandPopup_);
    form->addRow(tr("After linking:"), afterLinkingPopup_);
    form->addRow(tr("Interior scale:"), interiorScaleValue_);
    form->addRow(QString(), opaqueAdornmentButton_);
    connect(fontButton_, &QPushButton::clicked, this, [this] { setFont(); });
    // The colour controls report through a callback instead of a Qt signal, and pass on the sender
    // that ChosenColor needs.
    m_->SetChanged([this](QObject* sender) { changeColor(sender); });
    mm_->SetChanged([this](QObject* sender) { changeColor2(sender); });
    connect(patternButton_, &QComboBox::activated, this,
            [this](int index) { setBackgroundPattern(index); });
    connect(linkLabelPopup_, &QComboBox::activated, this,
            [this](int index) { changeLinkLabelSize(index); });
    connect(expandPopup_, &QComboBox::activated, this, [this](int index) { setExpandMode(index); });
    connect(afterLinkingPopup_, &QComboBox::activated, this,
            [this](int index) { setAfterLinkingSelect(index); });
    // The field shows the scale itself while the setter takes tenths, so a typed 1.5 is passed as
    // 15. Text that is not a number is replaced by the stored value.
    connect(interiorScaleValue_, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        double const scale = interiorScaleValue_->text().toDouble(&ok);
        if (ok)
            setInteriorScale(scale * 10);
        else
            ShowInteriorScale();
    });
    connect(opaqueAdornmentButton_, &QCheckBox::toggled, this,
            [this](bool on) { setOpaqueAdornments(on ? 1 : 0); });
    FixSize(480);
}

PlxSettingsMapController::~PlxSettingsMapController() = default;

namespace {

// The map background's own patterns: the document background table up to its plots.
std::vector<std::string> BackgroundPart(std::vector<std::string> const& table) {
    // The search starts at the third entry, so a dash in the first two places does not end the
    // part, and the table must have at least two entries. For example {a, -, b, c, -, d} gives {a,
    // -, b, c}. With no later dash the whole table is kept.
    auto const plots = std::find(table.begin() + 2, table.end(), "-");
    return std::vector<std::string>(table.begin(), plots);
}

}  // namespace

std::vector<std::string> const& PlxSettingsMapController::patterns() {
    // Cut once, at the first call, and kept for the whole run, so the returned reference stays
    // valid.
    static std::vector<std::string> const stored =
        BackgroundPart(PlxMapBackgroundEditor::Patterns());
    return stored;
}

std::vector<std::string> const& PlxSettingsMapController::patternMenu() {
    static std::vector<std::string> const titles =
        BackgroundPart(PlxMapBackgroundEditor::PatternMenu());
    return titles;
}

std::string PlxSettingsMapController::patternMenuFor(std::string const& stored) {
    return PlxMapBackgroundEditor::PatternMenuFor(stored);
}

std::string PlxSettingsMapController::backgroundPattern() const {
    return preferences() ? patternMenuFor(preferences()->fMapBackgroundPattern) : std::string();
}

void PlxSettingsMapController::setBackgroundPattern(int index) {
    // The upper bound guards the table lookup below; a negative index, meaning no selection, is
    // dropped as well.
    if (!preferences() || index < 0 || index >= int(patterns().size())) return;
    preferences()->fMapBackgroundPattern = patterns()[std::size_t(index)];
    // Brings the pop-up along when the call comes from code. It does not call back here, since
    // activated is not emitted for changes made by code.
    patternButton_->setCurrentIndex(index);
    Changed();
}

void PlxSettingsMapController::Update() {
    Prefs* prefs = preferences();
    if (!prefs) return;
    // This size is the map font's, in points; the link label choice below is kept in fMapLabelSize
    // as a list position.
    fontButton_->setText(QString::fromStdString(prefs->fMapFont + " " +
                                                std::to_string(prefs->GetMapLabelSize()) + "pt"));
    QSignalBlocker quietPattern(patternButton_);
    QString const title = QString::fromStdString(backgroundPattern());
    // The lookup goes by title, as backgroundPattern() has already turned the stored pattern into
    // its menu title.
    int const index = patternButton_->findText(title);
    if (index >= 0) {
        patternButton_->setEditable(false);
        patternButton_->setCurrentIndex(index);
    } else {
        // A value the list does not hold shows as itself.
        patternButton_->setEditable(true);
        // The order matters here. The edit text exists only once the box is editable, and clearing
        // the index also clears that text, so the title goes in last.
        patternButton_->setCurrentIndex(-1);
        patternButton_->setEditText(title);
    }
    // The menus are set up once, at the first Update that finds preferences, and before the stored
    // colours are set in them.
    if (!menusMade_) {
        for (ColorControls* controls : {m_, mm_}) {
            controls->Menus().ReInitialize(hypertext());
            controls->Menus().CannotBeNormal();
            controls->Menus().CannotBeTransparent();
        }
        menusMade_ = true;
    }
    m_->Menus().Set(prefs->fMapBackgroundColorString);
    mm_->Menus().Set(prefs->fMapBackgroundColorString2);
    QSignalBlocker quietLabels(linkLabelPopup_);
    // Positions 0 to 5 match the six label sizes: a stored 4 shows 14, while a stored 7 shows no
    // selection.
    linkLabelPopup_->setCurrentIndex(
        prefs->fMapLabelSize >= 0 && prefs->fMapLabelSize <= 5 ? prefs->fMapLabelSize : -1);
    QSignalBlocker quietExpand(expandPopup_);
    // expandMode() is already counted from zero, so a stored 1 selects the first item and a stored
    // 0 becomes -1, no selection.
    expandPopup_->setCurrentIndex(
        expandMode() >= 0 && expandMode() < expandPopup_->count() ? expandMode() : -1);
    QSignalBlocker quietAfter(afterLinkingPopup_);
    afterLinkingPopup_->setCurrentIndex(afterLinkingSelect() >= 0 &&
                                                afterLinkingSelect() < afterLinkingPopup_->count()
                                            ? afterLinkingSelect()
                                            : -1);
    // setChecked emits toggled on a change, which would write the preference back and announce a
    // change the user did not make.
    QSignalBlocker quietOpaque(opaqueAdornmentButton_);
    opaqueAdornmentButton_->setChecked(opaqueAdornments() != 0);
    // Shown as stored: only a change by the user rounds the scale to tenths.
    ShowInteriorScale();
}

// Shows two decimals, and 0.00 without preferences. A stored 0.62 therefore appears as 0.62,
// although typing it would store 0.6.
void PlxSettingsMapController::ShowInteriorScale() {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", preferences() ? preferences()->fInteriorScaleNew : 0);
    interiorScaleValue_->setText(QString::fromLatin1(text));
}

// Without preferences this is Qt's default font. Otherwise it is made from the stored family and
// size, neither bold nor italic.
QFont PlxSettingsMapController::MapFont() const {
    Prefs const* prefs = preferences();
    if (!prefs) return QFont();
    return PlatformFont::Make(prefs->fMapFont, prefs->GetMapLabelSize(), false, false)->font;
}

void PlxSettingsMapController::setFont() {
    platform::FontPanel& panel = platform::FontPanel::Shared();
    // The panel is shared, so its earlier choice is cleared before this pane's font is put in.
    panel.ClearChoice();
    panel.SetSelectedFont(MapFont(), platform::MultipleFonts::kNo);
    // Takes the focus from the scale field if it has it; a QLineEdit emits editingFinished on
    // losing focus, so a typed scale is stored first.
    setFocus();
    panel.OrderFront(window(), [this] { changeFont(); });
}

void PlxSettingsMapController::changeFont() {
    Prefs* prefs = preferences();
    if (!prefs) return;
    // The panel's choice is applied to the current map font, and only the family and size of the
    // result are kept.
    QFont const chosen = platform::FontPanel::Shared().ConvertFont(MapFont());
    prefs->fMapFont = chosen.family().toStdString();
    // The cast drops the fraction: 12.75 points is stored as 12.
    prefs->SetMapLabelSize(static_cast<int>(chosen.pointSizeF()));
    Changed();
}

void PlxSettingsMapController::changeColor(QObject* sender) {
    if (!preferences()) return;
    preferences()->SetMapBackgroundColor(ChosenColor(*m_, sender));
    Changed();
}

void PlxSettingsMapController::changeColor2(QObject* sender) {
    if (!preferences()) return;
    preferences()->SetMapBackgroundColor2(ChosenColor(*mm_, sender));
    Changed();
}

void PlxSettingsMapController::changeLinkLabelSize(int index) {
    // Stores the position, so choosing 14 points stores 4.
    if (preferences() && index >= 0) preferences()->fMapLabelSize = static_cast<int16_t>(index);
}

int PlxSettingsMapController::expandMode() const {
    // The preference counts from one and the pop-up from zero: a stored 3 is item 2, "Expand
    // vertically". Without preferences the first item is reported.
    return preferences() ? preferences()->fExpandMode - 1 : 0;
}

void PlxSettingsMapController::setExpandMode(int mode) {
    if (preferences()) preferences()->fExpandMode = static_cast<int16_t>(mode + 1);
}

int PlxSettingsMapController::afterLinkingSelect() const {
    return preferences() ? preferences()->fAfterLinkingSelect - 1 : 0;
}

void PlxSettingsMapController::setAfterLinkingSelect(int select) {
    // Adds back the one that the getter takes off: "Select the destination" is item 1 and is
    // stored as 2.
    if (preferences()) preferences()->fAfterLinkingSelect = static_cast<int16_t>(select + 1);
}

float PlxSettingsMapController::interiorScale() const {
    // Given in tenths, the unit setInteriorScale takes: a stored 1.5 gives 15.
    return preferences() ? static_cast<float>(preferences()->fInteriorScaleNew * 10) : 0.0F;
}

void PlxSettingsMapController::setInteriorScale(double tenths) {
    if (!preferences()) return;
    // Whole tenths; a typed 1.55 is taken as 15.5 tenths, rounded to the nearest.
    preferences()->fInteriorScaleNew = static_cast<float>(std::lround(tenths)) * 0.1;
    // Shows the rounded result, so a typed 1.55 turns into 1.60. setText does not emit
    // editingFinished, so this does not come back here.
    ShowInteriorScale();
}

int PlxSettingsMapController::opaqueAdornments() const {
    // Any nonzero stored value reads as 1.
    return preferences() && preferences()->fOpaqueAdornments != 0 ? 1 : 0;
}

void PlxSettingsMapController::setOpaqueAdornments(int opaque) {
    if (!preferences()) return;
    // Only the low byte is kept, to fit the preference; the check box passes 0 or 1.
    preferences()->fOpaqueAdornments = static_cast<uint8_t>(opaque & 0xff);
    Changed();
}

}  // namespace plx
