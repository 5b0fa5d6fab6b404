/*
 * Shows a small popover for editing one column's attribute, width and format, and reports to a
 * delegate when it closes. Beneath fills the fields from the stored values and opens the popover;
 * OK, Return in the attribute field, Delete and Escape merely set a flag where needed and close
 * it. All of them end in DidClose, the one place where the fields are read back and the delegate
 * is told. While the popover is open the editor holds a shared reference to itself, which DidClose
 * gives up.
 */
#include "views/outline/ColumnEditor.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <climits>

#include "attributes/AttributeInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/PostCall.h"

namespace plx {
namespace {

// A field's whole number as a field reads one: leading blanks skipped, digits up to the first
// other character, 0 when it begins with none.
int IntegerValue(std::string const& text) {
    // Examples: "12.5" gives 12, "  40pt" gives 40, and "abc" or an empty text gives 0.
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return 0;
    char const* first = text.data() + start;
    char const* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so the plus is stepped over first.
    if (*first == '+') ++first;
    long long value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (end == first) return 0;
    // On overflow from_chars leaves the value at 0, so the sign in the text picks the limit.
    // Numbers that fit a long long but not an int, such as 99999999999, are clamped on the next
    // line instead.
    if (error == std::errc::result_out_of_range) return text[start] == '-' ? INT_MIN : INT_MAX;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QString Q(std::string const& text) { return QString::fromStdString(text); }

}  // namespace

// The popover's content: Escape is the editor's cancel, told apart from every other close.
class ColumnEditor::Content : public QWidget {
public:
    explicit Content(ColumnEditor& editor) : editor_(editor) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            // Escape is consumed here and not passed to the base class, so it has no second effect
            // on a parent widget.
            event->accept();
            editor_.Cancel();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    ColumnEditor& editor_;
};

// The object must be owned by a shared_ptr from the start, because Beneath calls shared_from_this.
std::shared_ptr<ColumnEditor> ColumnEditor::Make() {
    return std::shared_ptr<ColumnEditor>(new ColumnEditor());
}

ColumnEditor::~ColumnEditor() = default;

QLineEdit* ColumnEditor::AttributeField() const { return attributeField_.data(); }
QLineEdit* ColumnEditor::WidthField() const { return widthField_.data(); }
QLineEdit* ColumnEditor::FormatField() const { return formatField_.data(); }
QLabel* ColumnEditor::FormatLabel() const { return formatLabel_.data(); }

// Builds the widgets once; later calls return at the existing popover and keep them. The layouts
// give the fields and buttons to the content widget, which then moves into the popover.
void ColumnEditor::Load() {
    if (popover_) return;
    auto content = std::make_unique<Content>(*this);
    auto* layout = new QVBoxLayout(content.get());
    auto* form = new QFormLayout;
    attributeField_ = new QLineEdit;
    attributeField_->setObjectName("attribute");
    widthField_ = new QLineEdit;
    widthField_->setObjectName("width");
    formatField_ = new QLineEdit;
    formatField_->setObjectName("format");
    // The caption follows isDate_ as it stands when the widgets are built.
    formatLabel_ = new QLabel(Q(platform::Localized(isDate_ ? "Format" : "Decimals")));
    form->addRow(Q(platform::Localized("Attribute")), attributeField_);
    form->addRow(Q(platform::Localized("Width")), widthField_);
    form->addRow(formatLabel_, formatField_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(Q(platform::Localized("Delete Column")));
    remove->setObjectName("delete");
    auto* accept = new QPushButton(Q(platform::Localized("OK")));
    accept->setObjectName("accept");
    accept->setDefault(true);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(accept);
    layout->addLayout(buttons);

    // The model and the completer are children of the content widget, so they are destroyed along
    // with it.
    candidates_ = new QStringListModel(content.get());
    auto* completer = new QCompleter(candidates_, content.get());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    attributeField_->setCompleter(completer);

    // The editor outlives its widgets: the popover it owns holds them.
    QObject::connect(attributeField_, &QLineEdit::textEdited, attributeField_,
                     [this](QString const& text) { UpdateCompletions(text.toStdString()); });
    QObject::connect(accept, &QPushButton::clicked, accept, [this] { Edited(); });
    QObject::connect(remove, &QPushButton::clicked, remove, [this] { DeleteColumn(); });
    QObject::connect(attributeField_, &QLineEdit::returnPressed, attributeField_,
                     [this] { Edited(); });

    popover_ = std::make_unique<platform::Popover>(std::move(content));
    popover_->SetDidClose([this] { DidClose(); });
    isCancelled_ = false;
}

void ColumnEditor::Beneath(SRect const& rect, QWidget& view) {
    platform::AssertMainThread();
    Load();
    // The fields are refilled even when the popover is already open, which replaces text typed so
    // far. Setting text from code does not emit textEdited, so no completion list is triggered.
    attributeField_->setText(Q(attribute_));
    widthField_->setText(QString::number(width_));
    formatField_->setText(Q(format_));
    if (popover_->IsShown()) return;
    // Keeps the editor alive while the popover is open, even if the caller drops its own
    // reference. It is taken before Show so that the editor is already held when the popover
    // appears.
    self_ = shared_from_this();
    popover_->Show(ToQRectF(rect).toAlignedRect(), view, platform::PopoverEdge::kBottom);
    attributeField_->setFocus();
    attributeField_->selectAll();
}

// Nothing is saved here: closing leads to DidClose, which reads the fields.
void ColumnEditor::Edited() {
    if (popover_) popover_->Close();
}

void ColumnEditor::DeleteColumn() {
    // Set before closing, so the delegate already finds it when DidClose hands over the editor.
    askToDelete_ = true;
    if (popover_) popover_->Close();
}

void ColumnEditor::Cancel() {
    // Must also precede Close, since DidClose checks it to decide whether the delegate is told.
    isCancelled_ = true;
    if (popover_) popover_->Close();
}

std::vector<std::string> ColumnEditor::Completions(std::string const& partial,
                                                   int* selected) const {
    std::vector<std::string> names = AttributeInfo(hypertext_).AttributesStartingWith(partial);
    // Row 0 is preselected only when exactly one name matches; with none or several the result is
    // -1. Callers that do not need it may pass null.
    if (selected) *selected = names.size() == 1 ? 0 : -1;
    return names;
}

void ColumnEditor::UpdateCompletions(std::string const& typed) {
    if (!candidates_ || !attributeField_) return;
    int selected = -1;
    QStringList list;
    for (std::string const& name : Completions(typed, &selected)) list << Q(name);
    // An empty result is stored too, so that old suggestions do not linger, and only then does the
    // method return.
    candidates_->setStringList(list);
    QCompleter* completer = attributeField_->completer();
    if (!completer || list.isEmpty()) return;
    // The prefix goes first, because the current row counts within the completions for that
    // prefix.
    completer->setCompletionPrefix(Q(typed));
    if (selected >= 0) completer->setCurrentRow(selected);
}

void ColumnEditor::DidClose() {
    // Read whatever closed the popover: the fields hold what was typed.
    if (attributeField_) attribute_ = attributeField_->text().toStdString();
    if (widthField_) width_ = IntegerValue(widthField_->text().toStdString());
    if (formatField_) format_ = formatField_->text().toStdString();
    // A cancel suppresses only the report; the values above have been read all the same. The
    // delegate is held weakly, so one that is gone is simply not called.
    if (!isCancelled_) {
        if (std::shared_ptr<IColumnEditorDelegate> delegate = delegate_.lock())
            delegate->ColumnEditorClosed(*this);
    }
    // The popover is still closing: the editor goes once its event has been handled.
    if (std::shared_ptr<ColumnEditor> self = std::move(self_); self && QCoreApplication::instance())
        platform::PostCall(*QCoreApplication::instance(), [self] {});
}

}  // namespace plx
