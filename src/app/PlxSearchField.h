#pragma once

// The search field of find: a line of text whose Return runs its action and puts the text at the
// front of its recent searches (kept once each, at most kMaxRecents), and whose menu, made from
// the search menu template, lists them under their heading, chooses one, or clears them all.
//
// Main thread only.

#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace plx {

class PlxSearchField : public QLineEdit {
public:
    static constexpr size_t kMaxRecents = 10;

    explicit PlxSearchField(QWidget* parent = nullptr);
    ~PlxSearchField() override;

    std::string Text() const { return text().toStdString(); }
    void SetText(std::string const& text) { setText(QString::fromStdString(text)); }
    std::vector<std::string> const& RecentSearches() const { return recents_; }
    void SetRecentSearches(std::vector<std::string> searches);
    // Runs when Return is pressed, after the text has joined the recent searches.
    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    // Installs the template (PlxSearchMenuTemplate::Menu) the field's menu is made from.
    void SetSearchMenuTemplate(std::unique_ptr<QMenu> menu);
    // The field's menu as it stands: the template with the recent searches in place.
    std::unique_ptr<QMenu> SearchMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Remember(std::string const& text);

    std::vector<std::string> recents_;
    std::function<void()> action_;
    std::unique_ptr<QMenu> template_;
};

}  // namespace plx
