/*
 * Connects a line edit to a QCompleter that only displays and reports, while the field itself
 * decides what to offer and how to insert it. A user edit runs TextDidChange, which brackets
 * Complete with the two hooks. Complete stores the items together with the range they were made
 * for, and Insert later replaces that range. isCompleting_ guards the whole path against starting
 * again from within.
 */
#include "widgets/PlxAutocompletingTextField.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

#include "platform/core/MainQueue.h"

namespace plx {

PlxAutocompletingTextField::PlxAutocompletingTextField(QWidget* parent) : QLineEdit(parent) {
    platform::AssertMainThread();
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    // Completions has already chosen the items, so the completer must not filter them again by its
    // own prefix.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // The completer is attached with setWidget, not QLineEdit::setCompleter, which would replace
    // the whole text with the chosen item instead of just the partial word.
    completer_->setWidget(this);
    connect(completer_, qOverload<QString const&>(&QCompleter::activated), this,
            [this](QString const& item) { Insert(item); });
    // textEdited fires for the user's edits but not for setText, so text set by the program opens
    // no list.
    connect(this, &QLineEdit::textEdited, this, [this] { TextDidChange(); });
}

PlxAutocompletingTextField::~PlxAutocompletingTextField() = default;

std::vector<std::string> PlxAutocompletingTextField::Completions(std::u16string const&,
                                                                 platform::TextRange,
                                                                 int* selected) {
    if (selected) *selected = -1;
    return {};
}

bool PlxAutocompletingTextField::IsWordCharacter(char16_t c) const {
    return QChar(c).isLetterOrNumber() || c == u'_';
}

platform::TextRange PlxAutocompletingTextField::PartialWordRange() const {
    std::u16string const text = this->text().toStdU16String();
    // The caret and the string both count UTF-16 units, so they can be compared directly. With
    // "a+foo" and the caret at 5, the loop stops at the "+" and gives location 2, length 3. Text
    // after the caret is never included.
    std::size_t const end = std::min<std::size_t>(std::size_t(cursorPosition()), text.size());
    std::size_t start = end;
    while (start > 0 && IsWordCharacter(text[start - 1])) --start;
    return platform::TextRange{start, end - start};
}

void PlxAutocompletingTextField::TextDidChange() {
    if (isCompleting_) return;
    isCompleting_ = true;
    WillComplete();
    Complete();
    DidComplete();
    isCompleting_ = false;
}

void PlxAutocompletingTextField::Complete() {
    std::u16string const text = this->text().toStdU16String();
    platform::TextRange const word = PartialWordRange();
    int selected = -1;
    offered_ = Completions(text, word, &selected);
    // Kept because the choice arrives later, when the caret may no longer be where it was.
    offeredFor_ = word;
    QStringList items;
    for (std::string const& item : offered_) items << QString::fromStdString(item);
    model_->setStringList(items);
    if (items.isEmpty()) {
        completer_->popup()->hide();
        return;
    }
    completer_->complete();
    if (selected >= 0 && selected < items.size())
        completer_->popup()->setCurrentIndex(model_->index(selected));
}

void PlxAutocompletingTextField::ChooseOffered(int index) {
    if (index < 0 || index >= int(offered_.size())) return;
    Insert(QString::fromStdString(offered_[std::size_t(index)]));
}

void PlxAutocompletingTextField::Insert(QString const& item) {
    // Inserting changes the text again: that change completes nothing.
    bool const was = isCompleting_;
    isCompleting_ = true;
    QString text = this->text();
    int const start = int(offeredFor_.location);
    int const length = int(offeredFor_.length);
    // The text may have become shorter since the offer: a start beyond its end inserts nothing,
    // and the length is cut to what is left. For "x=fo" with the range 2, 2, the item "format"
    // gives "x=format" with the caret at 8.
    if (start <= text.size()) {
        text.replace(start, std::min(length, int(text.size()) - start), item);
        setText(text);
        setCursorPosition(start + int(item.size()));
    }
    // Restores the earlier value instead of false, because the flag may have been set from outside
    // through SetIsCompleting.
    isCompleting_ = was;
}

void PlxAutocompletingTextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
}

PlxAutocompletingSearchField::PlxAutocompletingSearchField(QWidget* parent)
    : PlxAutocompletingTextField(parent) {
    setClearButtonEnabled(true);
    setPlaceholderText(QStringLiteral("Search"));
}

}  // namespace plx
