/*
 * Draws a grey cover with a message over another widget and lets the user pick an export template
 * for one note. Shade and NeedsTemplate both go through DoShade, which lays the overlay over the
 * widget and fades it in; Hide fades it out and hides it when the fade ends. chosenNode_ ties the
 * steps together: NeedsTemplate sets it, ChangeTemplate writes the choice to that note and sends
 * it back to the controller, and Shade and Hide clear it, after which a choice does nothing.
 */
#include "textpane/HTMLViewShader.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "drawing/links/DocumentHold.h"
#include "editing/UndoableAttributeBundle.h"
#include "export/TemplateMenu.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/PlxTemplateNotes.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PopUpButton.h"
#include "textpane/TextPaneShader.h"

namespace plx {

namespace {

QColor const kCover(0xE4, 0xE4, 0xE4);
constexpr char kTemplateAttribute[] = "HTMLExportTemplate";
constexpr char kNone[] = "none";

}  // namespace

HTMLViewShader::HTMLViewShader(QWidget* parent)
    : QWidget(parent),
      templateButtonLabel_(new QLabel(this)),
      templateButton_(new platform::PopUpButton(nullptr, this)) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("htmlViewShader"));
    templateButtonLabel_->setText(QString::fromStdString(platform::Localized("Template:")));
    templateButton_->SetAction(kChangeTemplate);
    templateButton_->SetTarget(this);
    SetAction(kChangeTemplate, [this](QObject*) { ChangeTemplate(); });
    HideTemplateButton(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setHidden(true);
}

HTMLViewShader::~HTMLViewShader() = default;

// Ten points on each side are taken off before the steps are compared: a width of 219 leaves 199
// and gives 12, a width of 220 leaves 200 and gives 15. Below 120 the result is 0, which
// paintEvent takes as no message.
double HTMLViewShader::MessageSize(double width) {
    double const box = width - 20.0;
    if (box < 100.0) return 0.0;
    if (box < 200.0) return 12.0;
    if (box < 300.0) return 15.0;
    return 18.0;
}

void HTMLViewShader::SetMessage(std::string message) {
    message_ = std::move(message);
    update();
}

void HTMLViewShader::DoShade(QWidget* over) {
    if (over && over != this) {
        if (over->parentWidget() && parentWidget() != over->parentWidget())
            setParent(over->parentWidget());
        setGeometry(over->geometry());
    }
    // Qt hides a widget when its parent changes, so showing it has to come after the move above.
    // Raising it puts it over its siblings, the covered view among them.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setHidden(false);
    raise();
    if (fade_.Alpha() < 0.5 || fade_.Fading())
        fade_.FadeTo(1.0, platform::AnimationContext::kDefaultDuration);
}

void HTMLViewShader::Shade(QWidget* over, int count) {
    platform::AssertMainThread();
    DoShade(over);
    chosenNode_ = nullptr;
    SetMessage(count <= 0 ? platform::Localized("HTML: No selected note")
                          : TextPaneShader::Message(count));
    HideTemplateButton(true);
}

void HTMLViewShader::NeedsTemplate(QWidget* over, Node* note) {
    platform::AssertMainThread();
    DoShade(over);
    // The menu is filled before the button is shown, because showing places the button by its size
    // hint.
    BuildTemplateMenu(note);
    HideTemplateButton(false);
    chosenNode_ = note;
    bool const none = !note || PlxTemplateNotes(note).Get().empty();
    SetMessage(platform::Localized(
        none ? "This document has no HTML Export Templates."
             : "This note has no HTML Export Template. Would you like to select one?"));
}

void HTMLViewShader::BuildTemplateMenu(Node* note) {
    if (!note) return;
    chosenNode_ = note;
    DocumentHold hold(note->GetHypertext());
    SMenu& menu = templateButton_->Model();
    TemplateMenu const templates(note, &menu, kTemplateAttribute,
                                 platform::Localized(TemplateMenu::kPrompt));
    // The prompt heads the pop-up and stays chosen until a template is.
    menu.Insert(templates.Prompt(), 0);
    // A path that names no existing template note falls back to the prompt at item 0, which
    // ChangeTemplate ignores.
    std::string const current = NodeFacade(note).GetString(kTemplateAttribute);
    if (templates.TemplateNoteExists(current))
        menu.Select(current);
    else
        menu.SetCurrentItem(0);
    templateButton_->Rebuild();
}

void HTMLViewShader::ChangeTemplate() {
    platform::AssertMainThread();
    Node* note = chosenNode_;
    if (!note) return;
    int const index = templateButton_->Model().GetCurrentItem();
    // The prompt names no template.
    if (index <= 0) return;
    std::string name = templateButton_->Model().GetString(index);
    // The entry "none" is stored as an empty string, so the update below finds no template and the
    // question comes back.
    if (name == kNone) name.clear();
    {
        // The batch ends with this scope, before the controller reads the note again. The undo
        // step is recorded while the note still holds its former template.
        StChanges changes(note->GetHypertext());
        UndoableAttribute::UndoFor(NodeVector(note), undo_, kTemplateAttribute,
                                   platform::Localized("Change Template"));
        NodeFacade(note).SetString(kTemplateAttribute, name);
    }
    if (controller_) controller_->UpdateFor(NodeVector(note));
}

void HTMLViewShader::HideTemplateButton(bool hide) {
    templateButton_->setHidden(hide);
    templateButtonLabel_->setHidden(hide);
    if (!hide) PlaceTemplateButton();
}

// The mouse is let through and the note forgotten at once, while the cover is still fading. The
// widget itself is hidden only at the end of the fade.
void HTMLViewShader::Hide() {
    platform::AssertMainThread();
    chosenNode_ = nullptr;
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (isHidden()) return;
    fade_.FadeTo(0.0, platform::AnimationContext::kDefaultDuration, [this] {
        HideTemplateButton(true);
        setHidden(true);
    });
}

void HTMLViewShader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceTemplateButton();
}

void HTMLViewShader::PlaceTemplateButton() {
    // Under the message, centred: the label and then the pop-up.
    int const width = std::min(260, std::max(120, this->width() - 40));
    // With an overlay 400 wide the pop-up gets its limit of 260. A label 60 wide then starts at
    // (400 - 260 - 60 - 6) / 2 = 37 and the pop-up at 103, leaving 37 on the right as well.
    int const labelWidth = templateButtonLabel_->sizeHint().width();
    int const left = (this->width() - width - labelWidth - 6) / 2;
    int const top = this->height() / 2 + 40;
    templateButtonLabel_->setGeometry(left, top, labelWidth, templateButton_->sizeHint().height());
    templateButton_->setGeometry(left + labelWidth + 6, top, width,
                                 templateButton_->sizeHint().height());
}

// The opacity applies to the cover and the message alike, so they fade together. An overlay too
// narrow for text still paints its cover.
void HTMLViewShader::paintEvent(QPaintEvent*) {
    double const alpha = fade_.Alpha();
    if (alpha <= 0.0) return;
    QPainter painter(this);
    painter.setOpacity(alpha);
    painter.fillRect(rect(), kCover);
    double const size = MessageSize(width());
    if (size <= 0.0) return;
    QRectF const box = QRectF(rect()).adjusted(10.0, 25.0, -10.0, -25.0);
    TextPaneShader::DrawMessage(painter, box, message_, size);
}

}  // namespace plx
