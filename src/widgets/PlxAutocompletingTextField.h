#pragma once

// Text fields that offer completions after every change the user makes: the field finds the
// partial word before the caret, asks Completions for it and shows the list under the field; a
// chosen item replaces the partial word. The completion that inserting an item causes does not
// start another (IsCompleting). Subclasses answer Completions and may use the two hooks.
//
// PlxAutocompletingPhraseField keeps a range the owner sets (Before); the search field is the
// same field in a search look.
//
// Main thread only.

#include <QLineEdit>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/AttributedString.h"

class QCompleter;
class QStringListModel;

namespace plx {

class PlxAutocompletingTextField : public QLineEdit {
public:
    explicit PlxAutocompletingTextField(QWidget* parent = nullptr);
    ~PlxAutocompletingTextField() override;

    bool IsCompleting() const { return isCompleting_; }
    void SetIsCompleting(bool flag) { isCompleting_ = flag; }
    // The completions of the partial word at `word` of the text; `selected` the item to
    // preselect (-1 for none). None here.
    virtual std::vector<std::string> Completions(std::u16string const& text,
                                                 platform::TextRange word, int* selected);
    // The partial word that ends at the caret.
    virtual platform::TextRange PartialWordRange() const;
    // What the user's change does: asks for completions unless one is under way.
    void TextDidChange();
    // The items last offered (tests).
    std::vector<std::string> const& Offered() const { return offered_; }
    // As if the user chose the offered item.
    void ChooseOffered(int index);

protected:
    virtual void WillComplete() {}
    virtual void DidComplete() {}
    // Whether the character belongs to a word being completed.
    virtual bool IsWordCharacter(char16_t c) const;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Complete();
    void Insert(QString const& item);

    bool isCompleting_ = false;
    QCompleter* completer_ = nullptr;
    QStringListModel* model_ = nullptr;
    std::vector<std::string> offered_;
    platform::TextRange offeredFor_;
};

class PlxAutocompletingPhraseField : public PlxAutocompletingTextField {
public:
    using PlxAutocompletingTextField::PlxAutocompletingTextField;
    platform::TextRange Before() const { return before_; }
    void SetBefore(platform::TextRange range) { before_ = range; }

private:
    platform::TextRange before_;
};

class PlxAutocompletingSearchField : public PlxAutocompletingTextField {
public:
    explicit PlxAutocompletingSearchField(QWidget* parent = nullptr);
};

}  // namespace plx
