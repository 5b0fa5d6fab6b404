#pragma once

// The map's text style, cleanup and outline expansion commands: the font panel's choice applied
// to the selected notes' titles, the selected note's text reset to its standard size or font,
// the four cleanups of the shown container, hoisting a note, and opening and closing rows.
//
// Expand only opens and Collapse only closes: rows already so stay out of the change and out of
// its undo record (toggling both ways would have Collapse open a closed row). Every command is
// disabled while no container is shown.
//
// Main thread only.

#include <QFont>

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

class LayoutInfo;

// The font panel's choice for the selected notes' titles: NameFont, NameBold and the view's
// text-size percentage scaled by the new point size over the drawn one ("Change Font"). The
// sender is the font panel (a FontConverter); any other sender changes nothing.
class PlxMapViewControllerFontAction : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "changeFont:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    // For a valid record. The size is left alone when the drawn point size is not above 0.
    void ChangeFontFor(LayoutInfo* info, QFont const& font, int traits);
};

// The base of the two resets of the selected note's text; registers nothing.
class PlxMapViewControllerTextActions : public PlxMapViewControllerAction {
public:
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    // Exactly one note selected.
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

protected:
    enum class Reset { kSize, kFont };
    virtual Reset What() const = 0;
    virtual char const* UndoName() const = 0;
};

// Every run with a font keeps its face at the note's standard text size; colours and paragraph
// styles stay.
class PlxMapViewControllerStandardSizeAction : public PlxMapViewControllerTextActions {
public:
    static constexpr std::string_view kSelector = "standardSize:";
    using PlxMapViewControllerTextActions::PlxMapViewControllerTextActions;
    std::string_view SelectorString() const override { return kSelector; }

protected:
    Reset What() const override { return Reset::kSize; }
    char const* UndoName() const override { return "Standard Size Text"; }
};

// Every run with a font takes the note's TextFont at its standard size; colours and paragraph
// styles go.
class PlxMapViewControllerStandardFontAction : public PlxMapViewControllerTextActions {
public:
    static constexpr std::string_view kSelector = "standardFont:";
    using PlxMapViewControllerTextActions::PlxMapViewControllerTextActions;
    std::string_view SelectorString() const override { return kSelector; }

protected:
    Reset What() const override { return Reset::kFont; }
    char const* UndoName() const override { return "Standard Font Text"; }
};

// The cleanups of the shown container, on the map only ("Cleanup").
class PlxMapViewControllerCleanup : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "cleanup:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

protected:
    enum class Shape { kGrid, kRow, kColumn, kBox };
    virtual Shape Arrangement() const { return Shape::kGrid; }
};

#define PLX_CLEANUP_COMMAND(Class, selector, shape)                            \
    class Class : public PlxMapViewControllerCleanup {                         \
    public:                                                                    \
        static constexpr std::string_view kSelector = selector;                \
        using PlxMapViewControllerCleanup::PlxMapViewControllerCleanup;        \
        std::string_view SelectorString() const override { return kSelector; } \
                                                                               \
    protected:                                                                 \
        Shape Arrangement() const override { return shape; }                   \
    };

PLX_CLEANUP_COMMAND(PlxMapViewControllerCleanupToRow, "cleanupToRow:", Shape::kRow)
PLX_CLEANUP_COMMAND(PlxMapViewControllerCleanupToColumn, "cleanupToColumn:", Shape::kColumn)
PLX_CLEANUP_COMMAND(PlxMapViewControllerCleanupToBox, "cleanupToBox:", Shape::kBox)

#undef PLX_CLEANUP_COMMAND

// The selected note becomes the shown container.
class PlxMapViewControllerHoistAction : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "hoist:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Opens the selected closed rows that have children ("Expand").
class PlxMapViewControllerExpand : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "expand:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    virtual char const* UndoString() const { return "Expand"; }

protected:
    // The selected rows this command changes.
    virtual NodeVector Changing() const;
};

// Closes the selected open rows ("Collapse").
class PlxMapViewControllerCollapse : public PlxMapViewControllerExpand {
public:
    static constexpr std::string_view kSelector = "collapse:";
    using PlxMapViewControllerExpand::PlxMapViewControllerExpand;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    char const* UndoString() const override { return "Collapse"; }

protected:
    NodeVector Changing() const override;
};

// Every row under the shown container opens; no undo.
class PlxMapViewControllerExpandAll : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "expandAll:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Every row under the shown container closes; selected rows hidden by that leave the selection.
// No undo.
class PlxMapViewControllerCollapseAll : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "collapseAll:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Strikes the selected notes' names through when none is struck; otherwise, all or some struck,
// clears every one ("Strike Through").
class PlxMapViewControllerStrikeThrough : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "strikeThrough:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

}  // namespace plx
