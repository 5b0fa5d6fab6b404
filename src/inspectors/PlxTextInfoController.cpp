/*
 * Loads the panel's note into a read-only text view at each refresh, or empties the view when
 * there is no note.
 */
#include "inspectors/PlxTextInfoController.h"

#include <QVBoxLayout>

#include "model/ModelLock.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"
#include "textpane/PlxTextView.h"

namespace plx {

PlxTextInfoController::PlxTextInfoController(InfoHost* host, QWidget* parent)
    : PlxInfoPanelController(host, parent) {
    setObjectName(QStringLiteral("PlxTextInfoController"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    textView_ = new PlxTextView(this);
    textView_->setReadOnly(true);
    layout->addWidget(textView_);
}

PlxTextInfoController::~PlxTextInfoController() = default;

void PlxTextInfoController::Update() {
    platform::AssertMainThread();
    Node* note = GetNode();
    if (!note) {
        textView_->Clear();
        return;
    }
    {
        // Held over the whole load, so the text and its links come from the same state of the
        // note; the links go in last, once the text is there.
        ModelHold hold(note->Lock());
        textView_->PrepareTextPane(note);
        textView_->Clear();
        textView_->LoadText(note);
        textView_->AddLinksFor(note);
    }
    // Shown to read and copy from: the text stays the note's to change elsewhere.
    textView_->setReadOnly(true);
    // Set after setReadOnly, which in Qt's text editors replaces these flags and would drop
    // selection by keyboard.
    textView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace plx
