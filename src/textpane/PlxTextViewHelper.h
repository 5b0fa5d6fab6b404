#pragma once

// The base of the text view's helper objects: the view they work on (not owned; the view owns
// its helpers), its document and the range of its whole text.
//
// Main thread only.

#include <QPointer>

#include "platform/core/AttributedString.h"

class QTextDocument;

namespace plx {

class PlxTextView;

class PlxTextViewHelper {
public:
    explicit PlxTextViewHelper(PlxTextView& view);
    virtual ~PlxTextViewHelper();
    PlxTextViewHelper(PlxTextViewHelper const&) = delete;
    PlxTextViewHelper& operator=(PlxTextViewHelper const&) = delete;

    // Null once the view has gone.
    PlxTextView* TextView() const { return view_.data(); }
    void SetTextView(PlxTextView* view) { view_ = view; }
    QTextDocument* TextStorage() const;
    platform::TextRange All() const;

private:
    QPointer<PlxTextView> view_;
};

}  // namespace plx
