/*
 * Reaches the view through a guarded pointer, so the document turns null and the range falls back
 * to its default once the view is destroyed.
 */
#include "textpane/PlxTextViewHelper.h"

#include "textpane/PlxTextView.h"

namespace plx {

PlxTextViewHelper::PlxTextViewHelper(PlxTextView& view) : view_(&view) {}

PlxTextViewHelper::~PlxTextViewHelper() = default;

QTextDocument* PlxTextViewHelper::TextStorage() const {
    return view_ ? view_->document() : nullptr;
}

platform::TextRange PlxTextViewHelper::All() const {
    return view_ ? view_->All() : platform::TextRange{};
}

}  // namespace plx
