/*
 * Builds the candidate pop-up for a value field and turns the user's pick into one action message.
 * A mouse press calls Menu, which lets the owner refresh the candidates, and shows the result
 * through a MenuMirror. The mirror reports an index to Choose, which passes the matching item to
 * Chosen, and that sets value_ before the target is told. Hovering only switches revealed_, which
 * paintEvent obeys.
 */
#include "widgets/MenuButton.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

#include "foundation/ArgList.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/MenuMirror.h"

namespace plx {

namespace {
constexpr char kNone[] = "none";
constexpr char kNormalTitle[] = "normal";
constexpr char kResetAction[] = "resetMenu:";
constexpr char kMenuAction[] = "menu:";
}  // namespace

MenuButton::MenuButton(QWidget* parent) : QToolButton(parent) {
    platform::AssertMainThread();
    setText(QStringLiteral("\u25BE"));
    setAutoRaise(true);
}

// Defined here because shown_ holds a MenuMirror, which the header only declares; deleting it
// needs the full type.
MenuButton::~MenuButton() = default;

void MenuButton::SetValues(std::set<std::string> values) {
    candidates_.SetValues(std::move(values));
    currentValue_.clear();
}

void MenuButton::SetValues(std::set<std::string> values, std::string currentValue) {
    // This overload empties currentValue_, so the new current value has to be stored after it.
    SetValues(std::move(values));
    currentValue_ = std::move(currentValue);
}

std::unique_ptr<ContextualMenu> MenuButton::Menu() {
    // Runs before anything is read, since the handler may call SetValues and so replace both the
    // candidates and the current value.
    if (willPopUp_) willPopUp_();
    auto menu = std::make_unique<ContextualMenu>();
    menu->SetSelector(kResetAction);
    menu->Add(kNone);
    menu->Add(kNormalTitle);
    menu->AddSeparator();
    menu->SetSelector(kMenuAction);
    ArgList const current(currentValue_);
    long count = 0;
    candidates_.SortAndApply([&](std::string const& candidate) {
        // A positive limit n offers n + 1 candidates: the value cells' limit counts so.
        if (menuLimit_ > 0 && count > menuLimit_) return;
        ++count;
        menu->Add(candidate);
        // The item just added is the last one, hence GetCount() - 1.
        if (std::find(current.begin(), current.end(), candidate) != current.end())
            menu->SetCurrentItem(menu->GetCount() - 1);
    });
    return menu;
}

void MenuButton::Choose(int index) {
    // The menu is built again, so the owner's handler runs once more and the index counts in the
    // new list: 0 is "none", 1 "normal", 2 the separator, 3 the first candidate. The index matches
    // what the user saw only if the handler yields the same candidates both times.
    std::unique_ptr<ContextualMenu> const menu = Menu();
    if (index < 0 || index >= menu->GetCount()) return;
    MenuItem const& item = menu->Items()[std::size_t(index)];
    if (item.separator || !item.enabled) return;
    Chosen(item.title, item.action == kResetAction);
}

void MenuButton::Chosen(std::string const& title, bool reset) {
    value_ = title;
    // Only the two fixed items are translated. A candidate that happens to be spelled "none"
    // arrives with reset false and is sent as that text.
    if (reset) {
        if (value_ == kNone) value_.clear();
        if (value_ == kNormalTitle) value_ = kNormal;
    }
    SendAction(action_, target_.Get(), *this, this);
}

void MenuButton::Reveal(bool flag) {
    if (revealed_ == flag) return;
    revealed_ = flag;
    update();
}

void MenuButton::paintEvent(QPaintEvent* event) {
    if (revealed_) QToolButton::paintEvent(event);
}

void MenuButton::mousePressEvent(QMouseEvent* event) {
    std::unique_ptr<ContextualMenu> menu = Menu();
    // The mirror is kept until the next click: the menu's choice arrives after this returns.
    shown_ = std::make_unique<platform::MenuMirror>(
        std::move(menu), [this](int index, std::string const&) { Choose(index); });
    shown_->Menu().popup(mapToGlobal(QPoint(0, height())));
    // The base class is not called, so QToolButton's own press and click handling does not start.
    event->accept();
}

void MenuButton::enterEvent(QEnterEvent* event) {
    Reveal(true);
    QToolButton::enterEvent(event);
}

void MenuButton::leaveEvent(QEvent* event) {
    Reveal(false);
    QToolButton::leaveEvent(event);
}

}  // namespace plx
