/*
 * Keeps a most-recent-first list of searches behind a line edit and builds the field's menu afresh
 * from a template at each request. Pressing Return and choosing a recent search take one path, the
 * returnPressed signal, whose handler records the text and then runs the installed action. The
 * template supplies titles and tags; the list supplies the entries.
 */
#include "app/PlxSearchField.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>

#include "app/PlxSearchMenuTemplate.h"

namespace plx {

PlxSearchField::PlxSearchField(QWidget* parent) : QLineEdit(parent) {
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // Recorded before the action runs, so an action that reads RecentSearches() finds this
        // text in front.
        Remember(Text());
        if (action_) action_();
    });
}

PlxSearchField::~PlxSearchField() = default;

void PlxSearchField::SetRecentSearches(std::vector<std::string> searches) {
    if (searches.size() > kMaxRecents) searches.resize(kMaxRecents);
    recents_ = std::move(searches);
}

void PlxSearchField::Remember(std::string const& text) {
    if (text.empty()) return;
    // Removing the equal entry first moves a repeated search forward: remembering b in {a, b, c}
    // gives {b, a, c}.
    std::erase(recents_, text);
    recents_.insert(recents_.begin(), text);
    if (recents_.size() > kMaxRecents) recents_.resize(kMaxRecents);
}

void PlxSearchField::SetSearchMenuTemplate(std::unique_ptr<QMenu> menu) {
    template_ = std::move(menu);
}

std::unique_ptr<QMenu> PlxSearchField::SearchMenu() {
    auto menu = std::make_unique<QMenu>(template_ ? template_->title() : QString());
    if (!template_) return menu;
    for (QAction* item : template_->actions()) {
        if (item->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        // An item whose tag is none of these three is left out of the menu.
        switch (SearchMenuTag(PlxSearchMenuTemplate::TagOf(*item))) {
            case SearchMenuTag::kRecentsTitle:
                if (!recents_.empty()) menu->addAction(item->text())->setEnabled(false);
                break;
            case SearchMenuTag::kRecents:
                for (std::string const& recent : recents_) {
                    QString const text = QString::fromStdString(recent);
                    connect(menu->addAction(text), &QAction::triggered, this, [this, text] {
                        setText(text);
                        // setText alone does not raise this signal, so it is emitted here to run
                        // the search.
                        emit returnPressed();
                    });
                }
                break;
            case SearchMenuTag::kClearRecents: {
                QAction* clear = menu->addAction(item->text());
                clear->setEnabled(!recents_.empty());
                connect(clear, &QAction::triggered, this, [this] { recents_.clear(); });
                break;
            }
        }
    }
    return menu;
}

void PlxSearchField::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu = SearchMenu();
    menu->exec(event->globalPos());
}

}  // namespace plx
