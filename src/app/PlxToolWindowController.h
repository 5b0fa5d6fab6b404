#pragma once

// A window of several panes behind a toolbar: one pane shows at a time, and the window takes the
// pane's height, its top edge staying where it was. Panes are installed once, in order; each
// reads and writes the preferences of the window's document (or the application's, without
// one).
//
// The window owns its panes (they are its children) and itself (platform/qt/TopLevelWindow.h).
// Whoever made it hears of its closing through the closed hook, after the shown pane was told.
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QToolBar;

namespace plx {

class Hypertext;
class PlxDocument;
class PlxSettingsViewController;

class PlxToolWindowController : public QWidget {
    Q_OBJECT
public:
    explicit PlxToolWindowController(QWidget* parent = nullptr);
    ~PlxToolWindowController() override;

    // The document whose preferences the panes edit; before the window loads.
    void For(Hypertext* hypertext) { hypertext_ = hypertext; }
    Hypertext* hypertext() const { return hypertext_; }
    // Makes the panes (WindowDidLoad) once.
    void LoadWindow();
    bool IsLoaded() const { return loaded_; }

    // Adds a pane: it edits the window's preferences, sits at the top of the content area and
    // becomes current for a moment, long enough to fill its controls.
    void Install(PlxSettingsViewController* pane);
    // Makes an installed pane the shown one; the pane already shown changes nothing.
    void Show(PlxSettingsViewController* pane);
    void Reveal(PlxSettingsViewController* pane, PlxSettingsViewController* shown);
    void Position(PlxSettingsViewController* pane);
    // The content area becomes exactly as tall as the pane; the top edge stays.
    void ExpandToFit(PlxSettingsViewController* pane);

    // The document object of the window's document; none without one.
    PlxDocument* document() const;
    QToolBar* toolbar() const { return toolbar_; }
    QWidget* content() const { return content_; }
    PlxSettingsViewController* currentPane() const;
    std::vector<PlxSettingsViewController*> const& installedPanes() const { return installed_; }

    // Adds a toolbar item with the identifier (its object name) that shows the pane.
    QAction* AddToolbarItem(QString const& identifier, QString const& title,
                            PlxSettingsViewController* pane);
    // Checks the toolbar item of that identifier.
    void SelectToolbarItem(QString const& identifier);
    QString SelectedToolbarItem() const;

    using Closed = std::function<void()>;
    void SetClosed(Closed closed) { closed_ = std::move(closed); }

protected:
    virtual void WindowDidLoad();
    // The window closes: subclasses drop their panes first.
    virtual void WindowWillClose();
    void closeEvent(QCloseEvent* event) override;

private:
    Hypertext* hypertext_ = nullptr;
    QToolBar* toolbar_;
    QActionGroup* items_;
    QWidget* content_;
    QPointer<PlxSettingsViewController> current_;
    std::vector<PlxSettingsViewController*> installed_;
    Closed closed_;
    bool loaded_ = false;
    bool closing_ = false;
};

}  // namespace plx
