#pragma once

// The base of every pane of the settings window. A pane edits one preferences object in place,
// field by field, as its controls change: there is no apply or cancel step. Most changes are
// announced as a preferences change of the document's root note (Changed), so that the
// document's views redraw with them; the pane then shows the stored values again (Update).
//
// A pane without a document edits the application's preferences, and its notices reach no note.
// Neither the preferences nor the document are owned: the settings window lives no longer than
// its document.
//
// Main thread only.

#include <QWidget>

#include <string>

namespace plx {

class ColorControls;
class Hypertext;
class Prefs;

class PlxSettingsViewController : public QWidget {
    Q_OBJECT
public:
    explicit PlxSettingsViewController(QWidget* parent = nullptr);
    ~PlxSettingsViewController() override;

    Prefs* preferences() const { return preferences_; }
    void setPreferences(Prefs* preferences) { preferences_ = preferences; }
    Hypertext* hypertext() const { return hypertext_; }
    void setHypertext(Hypertext* hypertext) { hypertext_ = hypertext; }

    // Fills the controls from the preferences; nothing here.
    virtual void Update();
    // The window closes while this pane is shown; nothing here.
    virtual void WillClose();
    // A setting was stored: records a preferences change of the root note, then Update.
    virtual void Changed();

protected:
    // Gives the pane the size its layout asks for (at least `width` wide); the window sizes
    // itself to it.
    void FixSize(int width);
    // The colour text a colour action stores: the menus' choice, or for the well its colour as
    // "#rrggbb", the pop-ups then showing "custom" and no modifier.
    static std::string ChosenColor(ColorControls& controls, QObject const* sender);

private:
    Prefs* preferences_ = nullptr;
    Hypertext* hypertext_ = nullptr;
};

}  // namespace plx
