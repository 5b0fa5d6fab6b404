#include "windows/StampMenuValet.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

#include <utility>

#include "action/Stamp.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

QAction* AddStampMenuItem(QMenu& menu, QString const& title, char const* action,
                          StampMenuValet::Chosen const& chosen) {
    QAction* item = menu.addAction(title);
    item->setProperty(StampMenuValet::kActionProperty, QString::fromLatin1(action));
    if (chosen) {
        std::string const name = action;
        std::string const text = title.toStdString();
        QObject::connect(item, &QAction::triggered, item,
                         [chosen, name, text] { chosen(name, text); });
    }
    return item;
}

}  // namespace

StampMenuValet::StampMenuValet(QMenu* stampMenu, Chosen chosen)
    : menu_(stampMenu), chosen_(std::move(chosen)) {}

void StampMenuValet::Update(Hypertext* hypertext) {
    platform::AssertMainThread();
    hypertext_ = hypertext;
    if (!menu_) return;
    menu_->clear();
    AddStampMenuItem(*menu_, QCoreApplication::translate("StampMenuValet", "Inspect stamps…"),
                     kInspectStamps, chosen_);
    QAction* quick = AddStampMenuItem(
        *menu_, QCoreApplication::translate("StampMenuValet", "Quickstamp"), kQuickstamp, chosen_);
    quick->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    menu_->addSeparator();
    AddStamps();
}

void StampMenuValet::AddStamps() {
    if (!hypertext_) return;
    ModelHold hold(hypertext_->Lock());
    StampList const* stamps = hypertext_->GetStamps();
    if (!stamps) return;
    stamps->Apply([this](Stamp const& stamp) {
        if (stamp.Invalid()) return;
        AddStampMenuItem(*menu_, QString::fromStdString(stamp.NSName()), kApplyStamp, chosen_);
    });
}

}  // namespace plx
