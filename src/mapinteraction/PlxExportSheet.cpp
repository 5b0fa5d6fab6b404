/*
 * Collects export settings in a window-modal sheet and passes them to a text exporter when the
 * user accepts. Each control writes its change straight into the model, so accepting only has to
 * copy the model and close. The exporter is attached before the sheet opens, and finishes its
 * preparation from a zero timer after the sheet has closed; if that succeeds, it goes to the
 * queued callback. The outline sheet reuses all this with fewer formats and a numbering choice,
 * and the opener picks between the two sheets.
 */
#include "mapinteraction/PlxExportSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "export/TextExporter.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Runs parallel to the titles below: entry i here is stored as the data of the item showing title
// i. The outline sheet keeps just the first three entries, so the styled and plain text formats
// must stay in front.
constexpr char const* kExportFormats[] = {PlxExportModel::kRTF, PlxExportModel::kDoc,
                                    PlxExportModel::kText, PlxExportModel::kOPML,
                                    PlxExportModel::kScrivener};
constexpr char const* kExportFormatTitles[] = {"Rich Text (RTF)", "Word document (doc)", "Plain text",
                                         "OPML", "OPML for Scrivener"};

// The parent owns the box. QSpinBox clamps to its range, so a starting value of 300 would become
// 288.
QSpinBox* ExportSizeBox(QWidget* parent, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 288);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" pt"));
    return box;
}

}  // namespace

PlxExportSheet::PlxExportSheet(QWidget* window)
    : QDialog(window),
      format_(new QComboBox(this)),
      scope_(new QComboBox(this)),
      form_(new QFormLayout),
      includeTitles_(new QCheckBox(QStringLiteral("Include note titles"), this)),
      titleSizeLabel_(new QLabel(QStringLiteral("Title size:"), this)),
      titleSize_(ExportSizeBox(this, int(PlxExportModel().titleSize))),
      subsectionLabel_(new QLabel(QStringLiteral("Smaller per level:"), this)),
      subsectionSize_(ExportSizeBox(this, int(PlxExportModel().subsectionSize))) {
    setObjectName(QStringLiteral("PlxExportSheet"));
    setWindowTitle(QStringLiteral("Export"));
    setWindowModality(Qt::WindowModal);
    // Closing also destroys the sheet, so work that runs later must not refer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    for (size_t i = 0; i < std::size(kExportFormats); ++i)
        format_->addItem(QString::fromLatin1(kExportFormatTitles[i]), QString::fromLatin1(kExportFormats[i]));
    scope_->addItem(QStringLiteral("Whole document"), qlonglong(ExportScope::kDocument));
    // The scope travels as a qlonglong in the item's data, and the handler below reads it back
    // with toLongLong.
    scope_->addItem(QStringLiteral("Selected notes"), qlonglong(ExportScope::kSelection));
    includeTitles_->setChecked(model_.includeTitles);
    for (QWidget* control : std::initializer_list<QWidget*>{
             includeTitles_, titleSizeLabel_, titleSize_, subsectionLabel_, subsectionSize_}) {
        QSizePolicy policy = control->sizePolicy();
        // A hidden control keeps its place in the layout, so the sheet does not jump when the
        // format changes.
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }

    form_->addRow(QStringLiteral("Format:"), format_);
    form_->addRow(QStringLiteral("Export:"), scope_);
    form_->addRow(QString(), includeTitles_);
    form_->addRow(titleSizeLabel_, titleSize_);
    form_->addRow(subsectionLabel_, subsectionSize_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(buttons);

    // The handlers are connected after the boxes are filled, so adding items does not trigger
    // them. This one stores the format first, because UpdateFormat reads it from the model.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] {
        model_.exportKind = format_->currentData().toString().toStdString();
        UpdateFormat();
    });
    connect(scope_, &QComboBox::currentIndexChanged, this,
            [this] { model_.exportScope = scope_->currentData().toLongLong(); });
    connect(includeTitles_, &QCheckBox::toggled, this, [this](bool on) {
        model_.includeTitles = on;
        ChangeIncludeTitles();
    });
    connect(titleSize_, &QSpinBox::valueChanged, this, [this](int v) { model_.titleSize = v; });
    connect(subsectionSize_, &QSpinBox::valueChanged, this,
            [this](int v) { model_.subsectionSize = v; });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { CloseSheet(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { CancelOperation(); });
    // Every sheet starts as rich text.
    model_.exportKind = PlxExportModel::kRTF;
    // The first item became current when it was added, so this call emits no signal; the model's
    // kind therefore has to be set directly above.
    format_->setCurrentIndex(0);
}

PlxExportSheet::~PlxExportSheet() = default;

PlxExportSheet* PlxExportSheet::DisplaySheet(QWidget* window,
                                             std::shared_ptr<TextExporter> exporter) {
    platform::AssertMainThread();
    auto* sheet = new PlxExportSheet(window);  // deleted when closed
    sheet->Attach(std::move(exporter));
    // Returns at once, unlike exec(), so the caller gets the pointer while the sheet is still
    // open. It is valid only until the sheet closes.
    sheet->open();
    return sheet;
}

void PlxExportSheet::ShowSizeControls(bool show) {
    for (QWidget* control : {static_cast<QWidget*>(titleSizeLabel_),
                             static_cast<QWidget*>(titleSize_),
                             static_cast<QWidget*>(subsectionLabel_),
                             static_cast<QWidget*>(subsectionSize_)})
        control->setVisible(show);
}

bool PlxExportSheet::SizeControlsShown() const {
    // isHidden() reports explicit hiding only, so the answer also holds before the sheet itself is
    // on screen, when isVisible() would be false.
    return !titleSize_->isHidden() && !subsectionSize_->isHidden();
}

bool PlxExportSheet::IncludeTitlesShown() const { return !includeTitles_->isHidden(); }

void PlxExportSheet::UpdateFormat() {
    ExportFormat const format = model_.Format();
    // The outline formats drop every title control, plain text keeps the checkbox without the
    // sizes, and the remaining formats show them all.
    if (format == ExportFormat::kOPML || format == ExportFormat::kScrivener) {
        ShowSizeControls(false);
        includeTitles_->setVisible(false);
    } else if (format == ExportFormat::kText) {
        ShowSizeControls(false);
        includeTitles_->setVisible(true);
    } else {
        ShowSizeControls(true);
        includeTitles_->setVisible(true);
    }
}

void PlxExportSheet::ChangeIncludeTitles() { ShowSizeControls(includeTitles_->isChecked()); }

void PlxExportSheet::CloseSheet() {
    // Everything needed later is taken out of the members before done() closes the sheet. Moving
    // the exporter out also means that a second call finds none and starts no second export.
    std::shared_ptr<TextExporter> exporter = std::move(exporter_);
    PlxExportModel const model = model_;
    auto queued = queued_;
    done(QDialog::Accepted);
    if (!exporter) return;
    // The save panel opens once the sheet has gone, not inside its button's click.
    QTimer::singleShot(0, [exporter, model, queued] {
        // The callback runs only when the preparation succeeds and a callback was set; the
        // captured exporter pointer keeps the exporter alive until then.
        if (exporter->FinishPreparation(model) && queued) queued(exporter);
    });
}

void PlxExportSheet::CancelOperation() {
    // The sheet gives up its share of the exporter before closing, so a cancelled export is not
    // held until the sheet is destroyed.
    exporter_.reset();
    done(QDialog::Rejected);
}

void PlxExportSheet::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same path as the Cancel button, so the exporter is released here too.
    if (event->key() == Qt::Key_Escape) {
        CancelOperation();
        return;
    }
    QDialog::keyPressEvent(event);
}

PlxOutlineSheet::PlxOutlineSheet(QWidget* window)
    : PlxExportSheet(window), style_(new QComboBox(this)) {
    // The base constructor has already run, so this name and the title replace the ones it set.
    setObjectName(QStringLiteral("PlxOutlineSheet"));
    setWindowTitle(QStringLiteral("Export Outline"));
    // The outline writes styled text only: OPML and Scrivener are not offered.
    while (format_->count() > 3) format_->removeItem(format_->count() - 1);
    style_->addItem(QStringLiteral("Harvard (I. A. 1. a.)"), qlonglong(OutlineStyle::kHarvard));
    style_->addItem(QStringLiteral("Bullets"), qlonglong(OutlineStyle::kBullets));
    style_->addItem(QStringLiteral("Numbers"), qlonglong(OutlineStyle::kNumbers));
    style_->addItem(QStringLiteral("Plain"), qlonglong(OutlineStyle::kPlain));
    // Titles and sizes are the notes' own in an outline.
    for (int row = Form().rowCount() - 1; row >= 2; --row) Form().setRowVisible(row, false);
    // Added after the loop, which hides rows 2 to 4 of the base's five; as row 5 it stays visible
    // beside the format and the scope.
    Form().addRow(QStringLiteral("Numbering:"), style_);
    Model().outline = true;
    connect(style_, &QComboBox::currentIndexChanged, this,
            [this] { Model().outlineType = style_->currentData().toLongLong(); });
}

PlxOutlineSheet* PlxOutlineSheet::DisplaySheet(QWidget* window,
                                               std::shared_ptr<TextExporter> exporter) {
    platform::AssertMainThread();
    // A static function is not virtual: the outline sheet needs its own version to build the
    // derived type, with the same order of attaching and opening.
    auto* sheet = new PlxOutlineSheet(window);  // deleted when closed
    sheet->Attach(std::move(exporter));
    sheet->open();
    return sheet;
}

PlxExportSheetOpener::PlxExportSheetOpener(
    QWidget* over, bool outline, std::function<void(std::shared_ptr<Exporter> const&)> queued)
    : over_(over), outline_(outline), queued_(std::move(queued)) {}

void PlxExportSheetOpener::Show(std::shared_ptr<TextExporter> const& exporter) {
    // The sheet is modal to the top-level window that holds the widget, or has no parent when
    // there is no widget.
    QWidget* window = over_ ? over_->window() : nullptr;
    PlxExportSheet* sheet = outline_ ? PlxOutlineSheet::DisplaySheet(window, exporter)
                                     : PlxExportSheet::DisplaySheet(window, exporter);
    // Setting the callback after opening is early enough: open() does not wait for the user, and
    // CloseSheet reads the callback only when the sheet is accepted.
    sheet->SetQueued(queued_);
}

}  // namespace plx
