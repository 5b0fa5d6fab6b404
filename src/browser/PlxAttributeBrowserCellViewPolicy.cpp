/*
 * Decides what a cell shows for one row and column, and puts the model's values into its controls.
 * Choose picks a class from the row and column the maker holds; Setup then runs the same steps for
 * each kind: it stamps row and attribute on the cell, applies the elements from Shown, closes open
 * edits and calls Fill. Row, column and model are read through the maker each time, so they are
 * there only while it is attached. Fill comes last because it may override what Setup did, as the
 * URL and first column cells do.
 */
#include "browser/PlxAttributeBrowserCellViewPolicy.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "browser/PlxAttributeBrowserCellView.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "browser/PlxCellViewMaker.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SFontMeasure.h"
#include "foundation/ArgList.h"
#include "graphics/SFont.h"
#include "mapdraw/PlxIconView.h"
#include "platform/qt/CellTable.h"
#include "platform/qt/ColorWell.h"

namespace plx {

namespace {

// The plain and group sizes are points, given to setPointSizeF, while the name size goes to the
// model's FontForRow. The widths are pixels for setFixedWidth.
constexpr double kCellPlainSize = 13;
constexpr double kCellGroupSize = 24;
constexpr double kCellNameSize = 12;
constexpr int kCellIconWidth = 16;
constexpr int kCellUrlButtonWidth = 16;
constexpr int kCellGroupInfoWidth = 128;

PColor CellGrey() { return PColor::Gray(8); }
PColor CellUrlColor() { return PColor(0, 0x3333, 0x7777); }

QFont CellSystemFont(double size) {
    QFont font = QApplication::font();
    font.setPointSizeF(size);
    return font;
}

// Changes only the Text role in a copy of the field's palette, so the other colours stay as they
// are.
void StyleCellField(QLineEdit& field, QFont const& font, PColor const& color) {
    field.setFont(font);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Text, ToQColor(color));
    field.setPalette(palette);
}

void SetCellText(QLineEdit& field, std::string const& text) {
    field.setText(QString::fromStdString(text));
    // setText leaves the cursor at the end, which would scroll a long text to its tail; position 0
    // shows its beginning.
    field.setCursorPosition(0);
}

}  // namespace

// The order of the tests matters: a group row gets the header policy in the first column too, and
// the name column is settled before the type of its attribute is asked. Without a model only the
// header, first column and plain policies can result.
std::unique_ptr<PlxAttributeBrowserCellViewPolicy> PlxAttributeBrowserCellViewPolicy::Choose(
    PlxAttributeBrowserCellView& cell, PlxCellViewMaker& maker) {
    PlxAttributeBrowserModel const* const model = maker.Model();
    std::string const& column = maker.Identifier();
    if ((model && model->IsGroupRow(maker.Row())) || column.empty())
        return std::make_unique<GroupHeaderCellViewPolicy>(cell, &maker);
    if (maker.IsFirstColumn()) return std::make_unique<FirstColumnCellViewPolicy>(cell, &maker);
    if (model) {
        if (model->IsBooleanAttribute(column))
            return std::make_unique<BooleanCellViewPolicy>(cell, &maker);
        if (model->IsColorAttribute(column))
            return std::make_unique<ColorCellViewPolicy>(cell, &maker);
        if (model->IsListAttribute(column))
            return std::make_unique<ListCellViewPolicy>(cell, &maker);
        if (model->IsURLAttribute(column))
            return std::make_unique<URLCellViewPolicy>(cell, &maker);
    }
    return std::make_unique<PlxAttributeBrowserCellViewPolicy>(cell, &maker);
}

bool PlxAttributeBrowserCellViewPolicy::IsFirstColumn() const {
    return maker_ && maker_->IsFirstColumn();
}
long PlxAttributeBrowserCellViewPolicy::Row() const { return maker_ ? maker_->Row() : -1; }
PlxAttributeBrowserModel* PlxAttributeBrowserCellViewPolicy::Model() const {
    return maker_ ? maker_->Model() : nullptr;
}
std::string PlxAttributeBrowserCellViewPolicy::Identifier() const {
    return maker_ ? maker_->Identifier() : std::string();
}

// Without a maker this writes row -1 and an empty attribute. Setup returns before calling it in
// that case, so a detached policy leaves the cell's last row and attribute in place.
void PlxAttributeBrowserCellViewPolicy::Reset() {
    result_->SetRow(Row());
    result_->SetAttribute(Identifier());
}

void PlxAttributeBrowserCellViewPolicy::Setup() {
    if (!maker_) return;
    Reset();
    Elements const shown = Shown();
    PlxAttributeBrowserCellView& cell = *result_;
    cell.TextField().setVisible(shown.text);
    cell.Checkbox().setVisible(shown.checkbox);
    cell.ColorWell().setVisible(shown.colorWell);
    cell.TokenField().setVisible(shown.tokenField);
    // Hidden for each kind, since a reused cell may still show it; the first column's Fill brings
    // it back for the selected row.
    cell.LinkWidgetView().hide();
    cell.GroupInfoField().setVisible(shown.groupInfo);
    cell.SetIconWidth(shown.iconWidth);
    cell.SetUrlButtonWidth(shown.urlButtonWidth);
    cell.SetGroupInfoWidth(shown.groupInfoWidth);
    // A cell taken back from the table may still be in an edit's state.
    cell.TextField().setReadOnly(true);
    cell.TokenField().setReadOnly(true);
    Fill();
}

void PlxAttributeBrowserCellViewPolicy::Fill() {
    QLineEdit& field = Result().TextField();
    StyleCellField(field, CellSystemFont(kCellPlainSize), CellGrey());
    if (PlxAttributeBrowserModel const* model = Model())
        SetCellText(field, model->TextForRow(Row(), Identifier()));
}

// --- Group headers ---

PlxAttributeBrowserCellViewPolicy::Elements GroupHeaderCellViewPolicy::Shown() const {
    Elements shown;
    shown.groupInfo = true;
    shown.groupInfoWidth = kCellGroupInfoWidth;
    return shown;
}

void GroupHeaderCellViewPolicy::Fill() {
    PlxAttributeBrowserCellView& cell = Result();
    StyleCellField(cell.TextField(), CellSystemFont(kCellGroupSize), CellGrey());
    StyleCellField(cell.GroupInfoField(), CellSystemFont(kCellGroupSize), CellGrey());
    PlxAttributeBrowserModel const* const model = Model();
    if (!model) return;
    // The label itself: asked with no attribute, the engine answers the empty text.
    SetCellText(cell.TextField(), model->TextForRow(Row()));
    SetCellText(cell.GroupInfoField(), model->GroupInfoForRow(Row()));
}

// --- The first column ---

PlxAttributeBrowserCellViewPolicy::Elements FirstColumnCellViewPolicy::Shown() const {
    Elements shown;
    shown.iconWidth = kCellIconWidth;
    return shown;
}

void FirstColumnCellViewPolicy::Fill() {
    PlxAttributeBrowserCellView& cell = Result();
    PlxAttributeBrowserModel const* const model = Model();
    if (!model) return;
    long const row = Row();
    cell.Icon().SetNode(model->NodeForRow(row));
    cell.Icon().update();
    // This is a copy, so setting the strike-out does not touch the font that AsNSFont answered
    // with.
    QFont font = paint::AsNSFont(model->FontForRow(row, kCellNameSize))->font;
    font.setStrikeOut(model->StrikeThroughForRow(row));
    StyleCellField(cell.TextField(), font, model->ColorForRow(row));
    SetCellText(cell.TextField(), model->TextForRow(row));
    // The selection is read at the moment of filling, so the widget reflects the row selected
    // then.
    if (Maker() && Maker()->TableView().SelectedRow() == row) cell.LinkWidgetView().Reveal();
}

// --- Booleans ---

PlxAttributeBrowserCellViewPolicy::Elements BooleanCellViewPolicy::Shown() const {
    Elements shown;
    shown.text = false;
    shown.checkbox = true;
    return shown;
}

void BooleanCellViewPolicy::Fill() {
    PlxAttributeBrowserModel const* const model = Model();
    // Without a model the box is unchecked, not left as the cell's last use had it.
    bool const on = model && model->BooleanForRow(Row(), Identifier());
    Result().Checkbox().setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// --- URLs ---

PlxAttributeBrowserCellViewPolicy::Elements URLCellViewPolicy::Shown() const {
    Elements shown;
    shown.urlButtonWidth = kCellUrlButtonWidth;
    return shown;
}

void URLCellViewPolicy::Fill() {
    PlxAttributeBrowserCellView& cell = Result();
    QFont font = CellSystemFont(kCellPlainSize);
    font.setUnderline(true);
    StyleCellField(cell.TextField(), font, CellUrlColor());
    PlxAttributeBrowserModel const* const model = Model();
    std::string const url = model ? model->TextForRow(Row(), Identifier()) : std::string();
    SetCellText(cell.TextField(), url);
    // Setup has already given the button its width; with an empty URL it is hidden all the same,
    // as there is nothing to open. This line sets the visibility anew whenever the cell is filled
    // as a URL again.
    cell.UrlButton().setVisible(!url.empty());
}

// --- Colours ---

PlxAttributeBrowserCellViewPolicy::Elements ColorCellViewPolicy::Shown() const {
    Elements shown;
    shown.text = false;
    shown.colorWell = true;
    return shown;
}

void ColorCellViewPolicy::Fill() {
    PlxAttributeBrowserModel const* const model = Model();
    if (!model) return;
    PColor const color = model->ColorForRow(Row(), Identifier());
    // Fills the same well model that ColorWellValue reads back, channel for channel.
    Result().ColorWell().Model().SetColor(
        platform::WellColor{color.Red(), color.Green(), color.Blue(), 1});
}

// --- Lists ---

PlxAttributeBrowserCellViewPolicy::Elements ListCellViewPolicy::Shown() const {
    Elements shown;
    shown.text = false;
    shown.tokenField = true;
    return shown;
}

void ListCellViewPolicy::Fill() {
    PlxAttributeBrowserModel const* const model = Model();
    if (!model) return;
    // The model's text is split at ";" and shown with ",": "red;blue" appears as "red,blue". After
    // an edit ListValue joins the items with ";" again, so the model gets the form it gave out.
    ArgList const items(model->TextForRow(Row(), Identifier()), ';');
    SetCellText(Result().TokenField(), items.ToString(","));
}

}  // namespace plx
