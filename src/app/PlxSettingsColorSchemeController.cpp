/*
 * Lists the colour schemes and lets the user preview one and apply it to the document. A change of
 * the list's selection runs select(), which updates the description, the sample and the Apply
 * button; clicking Apply looks the selection up again and applies that scheme. List rows and the
 * scheme vector share one order, which is what turns a row into a scheme.
 */
#include "app/PlxSettingsColorSchemeController.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/PlxColorScheme.h"
#include "app/PlxColorSchemeView.h"

namespace plx {

PlxSettingsColorSchemeController::PlxSettingsColorSchemeController(QWidget* parent)
    : PlxSettingsViewController(parent),
      schemeList_(new QListWidget(this)),
      descriptionField_(new QLabel(this)),
      sample_(new PlxColorSchemeView(this)),
      applyButton_(new QPushButton(tr("Apply"), this)) {
    setObjectName(QStringLiteral("PlxSettingsColorSchemeController"));
    descriptionField_->setWordWrap(true);
    descriptionField_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sample_->setFixedSize(220, 160);
    schemeList_->setFixedWidth(220);
    auto* grid = new QGridLayout(this);
    grid->addWidget(schemeList_, 0, 0);
    grid->addWidget(sample_, 0, 1);
    grid->addWidget(descriptionField_, 1, 0, 1, 2);
    grid->addWidget(applyButton_, 2, 1, Qt::AlignRight);
    // Keeps room for the description, so the row does not collapse while no scheme is selected.
    grid->setRowMinimumHeight(1, 48);
    // Each scheme moves into a shared pointer, because select() hands the sample one. The rows
    // added next follow this order and must keep to it.
    for (std::unique_ptr<PlxColorScheme>& scheme : PlxColorScheme::colorSchemes())
        schemes_.push_back(std::shared_ptr<PlxColorScheme>(std::move(scheme)));
    for (std::shared_ptr<PlxColorScheme> const& scheme : schemes_)
        schemeList_->addItem(QString::fromStdString(scheme->name()));
    connect(schemeList_, &QListWidget::itemSelectionChanged, this,
            [this] { select(selectedScheme()); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { applyColorScheme(); });
    manageApplyButton();
    FixSize(480);
}

// The list is a child widget, deleted by the QWidget base after schemes_ has been destroyed. A
// selection signal at that point would make selectedScheme() read the dead vector.
PlxSettingsColorSchemeController::~PlxSettingsColorSchemeController() {
    // The list is no longer heard from while the pane goes.
    schemeList_->disconnect(this);
}

PlxColorScheme* PlxSettingsColorSchemeController::selectedScheme() const {
    QList<QListWidgetItem*> const selected = schemeList_->selectedItems();
    if (selected.isEmpty()) return nullptr;
    int const row = schemeList_->row(selected.front());
    return row >= 0 && row < numberOfRows() ? schemes_[std::size_t(row)].get() : nullptr;
}

// Finds the existing owner of a raw pointer; wrapping the pointer in a new shared_ptr would delete
// the scheme twice. A null or unknown scheme gives null.
std::shared_ptr<PlxColorScheme> PlxSettingsColorSchemeController::Shared(
    PlxColorScheme* scheme) const {
    for (std::shared_ptr<PlxColorScheme> const& each : schemes_)
        if (each.get() == scheme) return each;
    return nullptr;
}

// Null empties the description and passes the sample no scheme. The button follows the list's
// selection, not this argument.
void PlxSettingsColorSchemeController::select(PlxColorScheme* scheme) {
    descriptionField_->setText(scheme ? QString::fromStdString(scheme->description()) : QString());
    sample_->setScheme(Shared(scheme));
    manageApplyButton();
}

void PlxSettingsColorSchemeController::manageApplyButton() {
    applyButton_->setEnabled(selectedScheme() != nullptr);
}

void PlxSettingsColorSchemeController::applyColorScheme() {
    if (PlxColorScheme* scheme = selectedScheme()) scheme->applyTo(hypertext());
}

}  // namespace plx
