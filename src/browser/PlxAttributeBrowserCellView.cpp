/*
 * Builds one row of child controls in the constructor, and from then on only shows, hides, resizes
 * and reads them. Setup leaves the choice of what shows to the policy given to SetPolicy, and does
 * nothing before there is one. User actions run the other way: a control's signal or action calls
 * a small method, which calls Post, and observers find the cell in the notification's object and
 * read the new value from it. The line edits start read-only, and EditName opens them for typing.
 */
#include "browser/PlxAttributeBrowserCellView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "browser/PlxAttributeBrowserCellViewPolicy.h"
#include "foundation/Parser.h"
#include "mapdraw/PlxIconView.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/Workspace.h"

namespace plx {

PlxAttributeBrowserCellView::PlxAttributeBrowserCellView(QRectF const& frame,
                                                         platform::NotificationCenter* center,
                                                         IconPolicyMaker const& icons)
    : center_(center ? *center : platform::NotificationCenter::Default()) {
    platform::AssertMainThread();
    setGeometry(frame.toRect());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);

    icon_ = new PlxIconView(QRectF(0, 0, 16, 16), this, icons);
    textField_ = new QLineEdit(this);
    textField_->setFrame(false);
    textField_->setReadOnly(true);
    textField_->setStyleSheet("QLineEdit { background: transparent; }");
    checkbox_ = new QCheckBox(this);
    colorWell_ = new platform::ColorWell(this);
    // The well and the link widget report to this object as their target: the well through the
    // kChangeColor action registered below, the link widget through LinkWidget of
    // ILinkWidgetTarget.
    colorWell_->SetTarget(this);
    tokenField_ = new QLineEdit(this);
    tokenField_->setFrame(false);
    tokenField_->setReadOnly(true);
    tokenField_->setStyleSheet("QLineEdit { background: transparent; }");
    urlButton_ = new QToolButton(this);
    urlButton_->setText(QString::fromUtf8("\u2192"));
    urlButton_->setAutoRaise(true);
    linkWidget_ = new PlxLinkWidgetView(QRectF(0, 0, 16, 16), this);
    linkWidget_->setFixedWidth(16);
    linkWidget_->SetTarget(this);
    groupInfoField_ = new QLineEdit(this);
    groupInfoField_->setFrame(false);
    groupInfoField_->setReadOnly(true);
    groupInfoField_->setStyleSheet("QLineEdit { background: transparent; }");

    layout->addWidget(icon_);
    layout->addWidget(textField_, 1);
    layout->addWidget(checkbox_);
    layout->addWidget(colorWell_);
    layout->addWidget(tokenField_, 1);
    layout->addWidget(urlButton_);
    layout->addWidget(linkWidget_);
    layout->addWidget(groupInfoField_);
    // These setters dereference the widgets, so they can run only once those exist. Width 0 keeps
    // the three elements out until a policy asks for them.
    SetIconWidth(0);
    SetUrlButtonWidth(0);
    SetGroupInfoWidth(0);

    QObject::connect(urlButton_, &QToolButton::clicked, this, [this] { ClickedURL(); });
    // The clicked signal comes from a click and not from setCheckState, so a policy that fills the
    // cell posts no edit.
    QObject::connect(checkbox_, &QCheckBox::clicked, this, [this] { ClickedCheckbox(); });
    SetAction(platform::ColorWell::kChangeColor, [this](QObject*) { ChangedColor(); });
    // Only an edit the user began ends with a notification; the fields are read-only otherwise.
    QObject::connect(textField_, &QLineEdit::editingFinished, this, [this] {
        if (!textField_->isReadOnly()) Edited();
    });
    QObject::connect(tokenField_, &QLineEdit::editingFinished, this, [this] {
        if (!tokenField_->isReadOnly()) ChangedList();
    });
}

// Defined here, where the policy's full type is included: unique_ptr needs it to delete the
// policy, and the header only declares it.
PlxAttributeBrowserCellView::~PlxAttributeBrowserCellView() = default;

void PlxAttributeBrowserCellView::Setup() {
    if (policy_) policy_->Setup();
}

void PlxAttributeBrowserCellView::Post(char const* name) {
    platform::Notification note;
    note.name = name;
    note.object = this;
    center_.Post(note);
}

void PlxAttributeBrowserCellView::ClickedURL() { Post(kURLNotification); }
void PlxAttributeBrowserCellView::ClickedCheckbox() { Post(kCheckboxNotification); }
void PlxAttributeBrowserCellView::ChangedColor() { Post(kColorNotification); }
void PlxAttributeBrowserCellView::Edited() { Post(kTextEditedNotification); }
void PlxAttributeBrowserCellView::ChangedList() { Post(kListEditedNotification); }
void PlxAttributeBrowserCellView::LinkWidget(PlxLinkWidgetView*) { Post(kLinkNotification); }

bool PlxAttributeBrowserCellView::CheckboxValue() const {
    return checkbox_->checkState() != Qt::Unchecked;
}

PColor PlxAttributeBrowserCellView::ColorWellValue() const {
    platform::WellColor const& color = colorWell_->Model().Color();
    return PColor(color.red, color.green, color.blue);
}

std::string PlxAttributeBrowserCellView::TextValue() const {
    return textField_->text().toStdString();
}

// Cuts the text at each separator and keeps what is left after trimming: "a, b;;New York" gives
// "a", "b" and "New York", the empty piece between the semicolons being dropped. The start may
// equal the text's size, where substr is still legal, so an empty text takes one pass and yields
// nothing. The last piece moves the start to size + 1, which ends the loop.
std::vector<std::string> PlxAttributeBrowserCellView::ListItems(std::string const& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t const end = text.find_first_of(",;", start);
        std::size_t const stop = end == std::string::npos ? text.size() : end;
        std::string item = Parser::Trim(std::string_view(text).substr(start, stop - start));
        if (!item.empty()) items.push_back(std::move(item));
        start = stop + 1;
    }
    return items;
}

std::string PlxAttributeBrowserCellView::ListValue() const {
    std::string joined;
    for (std::string const& item : ListItems(tokenField_->text().toStdString())) {
        // Items are never empty, so an empty result so far means this is the first one: "a, b"
        // reads back as "a;b".
        if (!joined.empty()) joined += ';';
        joined += item;
    }
    return joined;
}

bool PlxAttributeBrowserCellView::OpenURL() const {
    std::string const url = Parser::Trim(TextValue());
    return !url.empty() && platform::Workspace::OpenURL(url);
}

void PlxAttributeBrowserCellView::EditName() {
    // Each field is tested by itself, so one that the policy left out stays read-only. isHidden
    // looks at the field's own flag and does not depend on the cell being on screen.
    if (!textField_->isHidden()) {
        textField_->setReadOnly(false);
        textField_->setFocus(Qt::OtherFocusReason);
        textField_->selectAll();
    }
    if (!tokenField_->isHidden()) {
        tokenField_->setReadOnly(false);
        tokenField_->setFocus(Qt::OtherFocusReason);
        tokenField_->selectAll();
    }
}

void PlxAttributeBrowserCellView::SetWidth(QWidget& element, int width, int& stored) {
    stored = width;
    element.setFixedWidth(width);
}

void PlxAttributeBrowserCellView::SetIconWidth(int width) {
    SetWidth(*icon_, width, iconWidth_);
    // The icon has no shown state of its own: at 0 it leaves the row, its spacing with it.
    icon_->setVisible(width > 0);
}
void PlxAttributeBrowserCellView::SetUrlButtonWidth(int width) {
    SetWidth(*urlButton_, width, urlButtonWidth_);
}
void PlxAttributeBrowserCellView::SetGroupInfoWidth(int width) {
    SetWidth(*groupInfoField_, width, groupInfoWidth_);
}

// The former policy is destroyed here, so a pointer obtained from Policy() must not be used past
// this call.
void PlxAttributeBrowserCellView::SetPolicy(
    std::unique_ptr<PlxAttributeBrowserCellViewPolicy> policy) {
    policy_ = std::move(policy);
}

}  // namespace plx
