/*
 * Fills a combo box from a menu model and turns the user's choice into an action. The model's
 * change handler calls Rebuild, which remakes the rows; the combo's activated signal calls Choose,
 * which selects and clicks the item in the model, whose click handler sends the action.
 */
#include "platform/qt/PopUpButton.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

#include "platform/core/MainQueue.h"

namespace plx::platform {

PopUpButton::PopUpButton(std::unique_ptr<SMenu> model, QWidget* parent)
    : QComboBox(parent), model_(model ? std::move(model) : std::make_unique<SMenu>()) {
    AssertMainThread();
    setFocusPolicy(Qt::StrongFocus);
    model_->SetChangeHandler([this] { Rebuild(); });
    model_->SetClickHandler([this] { Responder::SendAction(action_, target_.Get(), *this, this); });
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Choose(index); });
    Rebuild();
}

PopUpButton::~PopUpButton() {
    // The handlers capture this button, so the model lets go of them before the members are torn
    // down.
    model_->SetChangeHandler(nullptr);
    model_->SetClickHandler(nullptr);
}

void PopUpButton::SetIconPainter(IconPainter painter) {
    iconPainter_ = std::move(painter);
    Rebuild();
}

void PopUpButton::Rebuild() {
    if (rebuilding_) return;
    rebuilding_ = true;
    // Clearing and filling move the current index; listeners must not take that for a change.
    QSignalBlocker const quiet(this);
    clear();
    auto* items = qobject_cast<QStandardItemModel*>(model());
    auto const& menu = model_->Items();
    for (std::size_t i = 0; i < menu.size(); ++i) {
        MenuItem const& item = menu[i];
        int const row = count();
        if (item.separator) {
            insertSeparator(row);
            continue;
        }
        QIcon icon;
        if (item.icon && iconPainter_) icon = iconPainter_(*item.icon);
        addItem(icon, QString::fromStdString(item.title));
        if (!items) continue;
        QStandardItem* shown = items->item(row);
        if (!shown) continue;
        Qt::ItemFlags flags = shown->flags();
        shown->setFlags(item.enabled ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
        if (item.italic) {
            QFont slanted = font();
            slanted.setItalic(true);
            shown->setFont(slanted);
        }
    }
    // Filling an empty combo selects its first item, so the model's choice is set last; -1 clears
    // it.
    setCurrentIndex(model_->GetCurrentItem());
    setEnabled(model_->ControlEnabled());
    rebuilding_ = false;
    // Its width follows the items, and the layout around it must hear of that now.
    updateGeometry();
}

QSize PopUpButton::minimumSizeHint() const {
    return QComboBox::minimumSizeHint().boundedTo(sizeHint());
}

void PopUpButton::Choose(int index) {
    // After a user's choice the combo already shows the refused item, so its index is put back to
    // the model's.
    if (!model_->IsEnabled(index) || model_->Items()[std::size_t(index)].separator) {
        setCurrentIndex(model_->GetCurrentItem());
        return;
    }
    model_->SetCurrentItem(index);
    model_->Click();
}

}  // namespace plx::platform
