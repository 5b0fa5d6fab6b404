/*
 * Edits a query or an action, with its label, in a popover whose texts are written back when it
 * closes. For() builds the fields once, takes the controller, fills the fields and shows the
 * popover; the close callback then stores the texts and detaches. The object holds a shared
 * reference to itself from showing until that detach. The action variant keeps this flow and
 * replaces the virtual steps that set captions, read the texts and write them back.
 */
#include "browser/PlxQueryPopover.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "browser/PlxAttributeBrowserModel.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/PostCall.h"
#include "widgets/PlxCodeField.h"

namespace plx {

namespace {

QString Q(std::string const& text) { return QString::fromStdString(text); }

}  // namespace

std::shared_ptr<PlxQueryPopover> PlxQueryPopover::Make() {
    return std::make_shared<PlxQueryPopover>();
}

PlxQueryPopover::PlxQueryPopover() = default;

PlxQueryPopover::~PlxQueryPopover() {
    // The callback captures a raw pointer to this object, so it is cleared before the popover
    // member is destroyed; otherwise a late close could call into a half-destroyed object.
    if (popover_) popover_->SetDidClose({});
}

void PlxQueryPopover::LoadView() {
    // A second call keeps the existing fields, so For() can be used again on the same object.
    if (popover_) return;
    auto content = std::make_unique<QWidget>();
    content->setObjectName("PlxQueryPopover");
    auto* layout = new QVBoxLayout(content.get());
    label_ = new QLabel(Q(platform::Localized("Query")));
    label_->setObjectName("label");
    query_ = new PlxCodeField;
    query_->setObjectName("query");
    query_->setMinimumWidth(320);
    queryLabel_ = new QLineEdit;
    queryLabel_->setObjectName("queryLabel");
    queryLabel_->setPlaceholderText(Q(platform::Localized("a readable description of this query")));
    // Adding the fields to the layout makes the content widget their parent. The popover takes
    // that widget, and the raw field pointers are valid as long as it lives.
    layout->addWidget(label_);
    layout->addWidget(query_);
    layout->addWidget(queryLabel_);
    popover_ = std::make_unique<platform::Popover>(std::move(content));
}

void PlxQueryPopover::For(IAttributeBrowserController* controller, QWidget& view) {
    platform::AssertMainThread();
    // The order matters: the captions and initial values write to the fields, and the values come
    // from the controller, so both must be in place first.
    LoadView();
    controller_ = controller;
    AdaptLabelsAndTooltips();
    popover_->SetDidClose([this] { PopoverDidClose(); });
    SetInitialValues();
    // If already shown, the popover has just taken the new controller and texts, and its self
    // reference is still held.
    if (popover_->IsShown()) return;
    // Needs an object owned by a shared_ptr, as Make() returns; otherwise shared_from_this()
    // throws.
    self_ = shared_from_this();
    popover_->Show(view.rect(), view, platform::PopoverEdge::kBottom);
    query_->setFocus();
}

void PlxQueryPopover::SetInitialValues() {
    if (controller_) Load(controller_->GetQuery(), controller_->GetQueryLabel());
}

void PlxQueryPopover::Load(std::string const& text, std::string const& label) {
    query_->setText(Q(text));
    // Without a controller the code field gets no document.
    query_->SetHypertext(controller_ ? controller_->GetHypertext() : nullptr);
    queryLabel_->setText(Q(label));
}

// Empty before the view is loaded, when the field does not exist yet.
std::string PlxQueryPopover::QueryText() const {
    return query_ ? query_->text().toStdString() : std::string();
}

std::string PlxQueryPopover::LabelText() const {
    return queryLabel_ ? queryLabel_->text().toStdString() : std::string();
}

void PlxQueryPopover::PopoverDidClose() {
    // The texts must be handed over before Detach(), which clears the controller.
    if (controller_) controller_->SetQuery(QueryText(), LabelText());
    Detach();
}

void PlxQueryPopover::Detach() {
    // Moving self_ out breaks the object's cycle with itself, and the posted call holds the last
    // of that reference until the event loop runs it. With no application object the reference is
    // dropped when this function ends, so callers should not touch members afterwards. A second
    // call finds self_ empty and posts nothing.
    controller_ = nullptr;
    // The popover is still closing: this goes once its event has been handled.
    if (std::shared_ptr<PlxQueryPopover> self = std::move(self_); self && QCoreApplication::instance())
        platform::PostCall(*QCoreApplication::instance(), [self] {});
}

std::shared_ptr<PlxActionPopover> PlxActionPopover::Make() {
    return std::make_shared<PlxActionPopover>();
}

void PlxActionPopover::AdaptLabelsAndTooltips() {
    Label()->setText(Q(platform::Localized("Action")));
    Query()->setPlaceholderText(Q(platform::Localized("Example: $Color=\"red\"")));
    QueryLabel()->setPlaceholderText(Q(platform::Localized("a readable description of this action")));
}

void PlxActionPopover::SetInitialValues() {
    if (IAttributeBrowserController* const controller = Controller())
        Load(controller->GetAction(), controller->GetActionLabel());
}

// Replaces the base version without calling it, so it must detach itself; otherwise the self
// reference would keep the object alive.
void PlxActionPopover::PopoverDidClose() {
    if (IAttributeBrowserController* const controller = Controller())
        controller->SetAction(QueryText(), LabelText());
    Detach();
}

}  // namespace plx
