#pragma once

// A document's settings window: the general, text, map, outline, accounts and colour-scheme
// panes behind a toolbar, the general one shown first. Every pane writes the document's
// preferences as its controls change. The document's view manager makes one on first use and
// forgets it when it closes; the next opening makes a fresh window with fresh panes.
//
// Ctrl+S in the window saves its document, as in the document's own windows.
//
// Main thread only.

#include "app/PlxToolWindowController.h"

namespace plx {

class PlxSettingsColorSchemeController;
class PlxSettingsGeneralViewController;
class PlxSettingsMapController;
class PlxSettingsOutlineController;
class PlxSettingsTextController;
class PlxSettingsViewController;

class PlxSettingsWindowController : public PlxToolWindowController {
    Q_OBJECT
public:
    // The toolbar items' identifiers.
    static constexpr char kGeneral[] = "general";
    static constexpr char kText[] = "text";
    static constexpr char kMap[] = "map";
    static constexpr char kOutline[] = "outline";
    static constexpr char kAccounts[] = "accounts";
    static constexpr char kColorSchemes[] = "colorSchemes";

    explicit PlxSettingsWindowController(QWidget* parent = nullptr);
    ~PlxSettingsWindowController() override;

    // The document's settings window: made for the hypertext, loaded, shown and raised. It owns
    // itself (platform/qt/TopLevelWindow.h).
    static PlxSettingsWindowController* Open(Hypertext* hypertext);

    void generalPane();
    void textPane();
    void mapPane();
    void outlinePane();
    void accountsPane();
    void colorSchemePane();

    PlxSettingsGeneralViewController* generalPrefs() const { return general_; }
    PlxSettingsTextController* textPrefs() const { return text_; }
    PlxSettingsMapController* mapPrefs() const { return map_; }
    PlxSettingsOutlineController* outlinePrefs() const { return outline_; }
    PlxSettingsViewController* accountPrefs() const { return accounts_; }
    PlxSettingsColorSchemeController* colorPrefs() const { return color_; }

protected:
    void WindowDidLoad() override;
    void WindowWillClose() override;

private:
    // Children of the window; dropped as it closes.
    PlxSettingsGeneralViewController* general_ = nullptr;
    PlxSettingsTextController* text_ = nullptr;
    PlxSettingsMapController* map_ = nullptr;
    PlxSettingsOutlineController* outline_ = nullptr;
    PlxSettingsViewController* accounts_ = nullptr;
    PlxSettingsColorSchemeController* color_ = nullptr;
};

}  // namespace plx
