/*
 * Shows one attribute of a note in a text field and writes edits back with undo. ForNode remembers
 * the note, its document and its id beside the text it shows; DoClick and Commit then reach the
 * note only through LiveNode, which looks the id up again first. Commit runs from the field's
 * action, from Tab and Backtab and when the field gives up the keyboard, and its comparison with
 * shown_ keeps one edit from being written twice.
 */
#include "views/outline/ColumnView.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/SFontMeasure.h"
#include "editing/UndoableAttributeBundle.h"
#include "foundation/DateTranslator.h"
#include "foundation/STime.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Responder.h"

namespace plx {
namespace {

// The record keeps its cells through this: the widget belongs to the item view, which may go
// first (its Qt children go with it), and a handle of a widget that has gone does nothing.
class ColumnCellHandle : public IColumnView {
public:
    explicit ColumnCellHandle(ColumnView* cell) : cell_(cell) {}
    // The QPointer turns null once Qt has destroyed the widget with its parent, so this deletes
    // only a widget that still exists.
    ~ColumnCellHandle() override { delete cell_.data(); }
    ColumnCellHandle(ColumnCellHandle const&) = delete;
    ColumnCellHandle& operator=(ColumnCellHandle const&) = delete;

    // A next cell of another kind, or none, ends the chain here.
    void SetNextKeyView(IKeyView* next) override {
        auto* handle = dynamic_cast<ColumnCellHandle*>(next);
        if (cell_) cell_->SetNextCell(handle ? handle->cell_.data() : nullptr);
    }
    void RemoveFromSuperview() override {
        if (!cell_) return;
        cell_->Clear();
        // The handle owns the widget from now on.
        std::unique_ptr<QWidget> owned = cell_->RemoveFromSuperview();
        // Without the release, the unique_ptr would delete the widget at the end of this function
        // and leave the handle empty.
        static_cast<void>(owned.release());
        cell_->setParent(nullptr);
    }
    bool DoClick() override { return cell_ && cell_->DoClick(); }
    ColumnView* Cell() const { return cell_.data(); }

private:
    QPointer<ColumnView> cell_;
};

}  // namespace

ColumnView::ColumnView(QRectF const& frame, QWidget* parent) : PlxTextField(frame, parent) {
    SetDrawsBackground(false);
    SetTruncatesLastLine(true);
    SetDelegate(this);
    SetAction([this](PlxTextField&) { Commit(); });
}

// The base class is destroyed after this part of the object, so it must not keep a delegate
// pointer into it.
ColumnView::~ColumnView() { SetDelegate(nullptr); }

// The item view takes ownership of the widget and the record gets only a handle. The cell stays
// empty until ForNode fills it, and has no undo manager when the item view belongs to no map.
ColumnView* ColumnView::Make(LayoutInfo* info, int column, platform::PView* itemView) {
    platform::AssertMainThread();
    if (!info || !itemView) return nullptr;
    auto owned = std::make_unique<ColumnView>();
    ColumnView* cell = owned.get();
    cell->SetColumn(column);
    if (auto* item = dynamic_cast<MapItemView*>(itemView))
        if (PlxMap* map = item->MapView()) cell->SetUndoManager(map->UndoManager());
    itemView->AddSubview(std::move(owned));
    info->AddColumnView(column, std::make_shared<ColumnCellHandle>(cell));
    return cell;
}

ColumnView* ColumnView::Of(IColumnView const* cell) {
    auto const* handle = dynamic_cast<ColumnCellHandle const*>(cell);
    return handle ? handle->Cell() : nullptr;
}

void ColumnView::ForNode(LayoutInfo const* info, PColor const& color, std::string const& attribute,
                         std::string const& format) {
    platform::AssertMainThread();
    Node* note = info ? info->GetNode() : nullptr;
    if (!note || info->IsSeparator()) {
        Clear();
        return;
    }
    // LiveNode compares these three with each other, so they are set together.
    node_ = note;
    document_ = note->GetHypertext();
    noteID_ = note->GetQuarnewellID();
    attribute_ = attribute;

    SetDrawsBackground(false);
    SFont font = info->OutlineFont(kTextSize);
    // In proportion to the scale: 32 gives 14 points, 64 gives 28.
    font.SetSize(static_cast<float>(info->Scale() * kTextSize / 32.0));
    SetFont(paint::AsNSFont(font));
    SetTextColor(color);

    AttributeInfo const attributes(note);
    // No value means a type without text, and the cell hides; an empty string is a real value and
    // shows an empty field. A boolean's cell hides too but keeps its note, so DoClick can toggle
    // it.
    std::optional<std::string> text;
    if (attributes.IsNumberAttribute(attribute)) {
        text = FormatNumeric(note->GetDouble(attribute), format);
    } else if (attributes.IsDateAttribute(attribute)) {
        text = FormatDate(note->GetDate(attribute), format);
    } else if (attributes.IsStringAttribute(attribute) || attributes.IsSetAttribute(attribute) ||
               attributes.IsListAttribute(attribute) || attributes.IsIntervalAttribute(attribute)) {
        text = note->GetString(attribute);
    }
    // Commit compares with this formatted text. A value of 3.14159 shown as 3.1 is therefore not
    // rounded in the note unless the user changes the text.
    shown_ = text.value_or(std::string());
    SetText(shown_);
    setVisible(text.has_value());
    SetEditable(text.has_value() && attributes.AttributeIsEditable(attribute));
}

void ColumnView::Clear() {
    // Forgotten first, so that a Commit set off by the calls below finds no note and writes
    // nothing.
    node_ = nullptr;
    document_ = nullptr;
    noteID_ = 0;
    shown_.clear();
    SetText(std::string());
    SetEditable(false);
    setVisible(false);
}

// For example "" gives 1, " 3" gives 3, "2.5" gives 2, "-4" and "abc" give 0, and "25" gives 20.
int ColumnView::DecimalsOf(std::string const& format) {
    std::size_t start = 0;
    while (start < format.size() && (format[start] == ' ' || format[start] == '\t' ||
                                     format[start] == '\n' || format[start] == '\r'))
        ++start;
    if (start == format.size()) return 1;
    char const* first = format.data() + start;
    char const* last = format.data() + format.size();
    // std::from_chars takes a minus sign but no plus sign.
    if (*first == '+') ++first;
    long long decimals = 0;
    auto [end, error] = std::from_chars(first, last, decimals);
    if (end == first) return 0;
    // Digits beyond what a number holds ask for as many as there can be.
    if (error == std::errc::result_out_of_range) return decimals < 0 ? 0 : kMaxDecimals;
    // Clamped before narrowing, so a count too large for an int cannot wrap.
    return static_cast<int>(std::clamp<long long>(decimals, 0, kMaxDecimals));
}

std::string ColumnView::FormatNumeric(double value, std::string const& format) {
    int const decimals = DecimalsOf(format);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(DateTranslator::CurrentLocale(), UNUM_DECIMAL, status));
    if (U_FAILURE(status) || !formatter) return std::string();
    formatter->setGroupingUsed(true);
    // An equal minimum and maximum both pads and rounds: with 2 decimals, 1234.5 reads 1,234.50 in
    // a US English locale.
    formatter->setMinimumFractionDigits(decimals);
    formatter->setMaximumFractionDigits(decimals);
    icu::UnicodeString text;
    formatter->format(value, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string ColumnView::FormatDate(STime const& time, std::string const& format) {
    return time.AsExportString(format == "2" ? std::string("l") : format);
}

Node* ColumnView::LiveNode() const {
    // The stored pointer is only compared here; it is not followed until the document has returned
    // the same note for the id.
    if (!node_ || !document_ || document_->FindNode(noteID_) != node_) return nullptr;
    return node_->IsHidden() ? nullptr : node_;
}

bool ColumnView::DoClick() {
    platform::AssertMainThread();
    Node* note = LiveNode();
    if (!note) return false;
    if (AttributeInfo(note).IsBooleanAttribute(attribute_)) {
        // Recorded while the note still holds its old value.
        UndoableAttribute::UndoFor(NodeVector(note), undo_, attribute_,
                                   platform::Localized("Change Value"));
        note->SetBoolean(attribute_, !note->GetBoolean(attribute_));
        // The check mark is painted with the row, not by this hidden cell, so the item view has to
        // repaint.
        if (platform::PView* item = Superview()) item->SetNeedsDisplay();
        return false;
    }
    if (!IsEditable()) return false;
    return platform::Responder::MakeFirstResponder(window(), this);
}

void ColumnView::Commit() {
    platform::AssertMainThread();
    Node* note = LiveNode();
    if (!note || !IsEditable() || Text() == shown_) return;
    UndoableAttribute::UndoFor(NodeVector(note), undo_, attribute_,
                               platform::Localized("Change Value"));
    note->Set(attribute_, Text());
    // A second Commit for the same edit, as when Tab is followed by the loss of focus, now finds
    // nothing to write.
    shown_ = Text();
}

void ColumnView::SetNextCell(ColumnView* next) {
    // Moving A's link from B to C clears B's way back, but only if it still leads to A; a link B
    // has since got from another cell stays.
    if (next_ && next_->previous_ == this) next_->previous_ = nullptr;
    next_ = next;
    if (next) next->previous_ = this;
}

void ColumnView::MoveFocus(ColumnView* to) {
    Commit();
    QWidget* shown = window();
    // Only the direct neighbour is tried: if it is not editable, the item view takes the keyboard,
    // not the cell after it.
    if (to && to->IsEditable()) {
        platform::Responder::MakeFirstResponder(shown, to);
    } else {
        // The end of the chain: editing ends where the row is.
        platform::PView* item = Superview();
        platform::Responder::MakeFirstResponder(shown, item);
    }
}

void ColumnView::InsertTab() { MoveFocus(next_.data()); }
void ColumnView::InsertBacktab() { MoveFocus(previous_.data()); }

bool ColumnView::DoCommand(PlxTextField&, FieldCommand command) {
    switch (command) {
        case FieldCommand::kInsertTab:
            InsertTab();
            return true;
        case FieldCommand::kInsertBacktab:
            InsertBacktab();
            return true;
        default:
            return false;
    }
}

bool ColumnView::ResignFirstResponder() {
    // Read before the base class gives up the keyboard, which may end the editing. If it refuses,
    // nothing is committed.
    bool const wasEditing = IsEditing();
    if (!PlxTextField::ResignFirstResponder()) return false;
    if (wasEditing) Commit();
    return true;
}

}  // namespace plx
