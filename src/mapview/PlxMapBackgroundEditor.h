#pragma once

// The popover in which the user sets the background of the shown container: its two colours, its
// pattern, its fill picture and the fill's opacity. Each change is one undoable attribute change
// of the container, and the backdrop follows at once. "Use as Default" copies the container's
// settings into the document's defaults (the document is then edited); "Reset" removes them from
// the container as one undoable step.
//
// The colour controls are given to the editor (InstallColorControls puts the widgets' own in its
// form); without them colour messages are not its own. The editor edits the container that was
// shown when it opened, checked against the document before every change.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "graphics/PColor.h"
#include "platform/qt/Responder.h"

class QComboBox;
class QSlider;
class QWidget;

namespace plx {

namespace platform {
class PopUpButton;
class Popover;
}  // namespace platform

class Hypertext;
class Node;
class PlxMap;

// The controls of one colour: a pop-up of named colours (with "custom"), a pop-up of modifiers
// and a colour well.
class IColorMenus {
public:
    virtual ~IColorMenus() = default;
    virtual void ReInitialize(Hypertext* document) = 0;
    virtual void Set(std::string const& text) = 0;
    virtual std::string Get() const = 0;
    // Whether the control is one of these, and whether it is the well.
    virtual bool Owns(void const* control) const = 0;
    virtual bool IsWell(void const* control) const = 0;
    virtual PColor WellColor() const = 0;
    // The pop-up shows "custom", the modifier pop-up its empty item.
    virtual void ShowCustom() = 0;
};

class PlxMapBackgroundEditor {
public:
    static constexpr char const* kNormal = "normal";
    static constexpr char const* kNone = "none";

    PlxMapBackgroundEditor();
    ~PlxMapBackgroundEditor();
    PlxMapBackgroundEditor(PlxMapBackgroundEditor const&) = delete;
    PlxMapBackgroundEditor& operator=(PlxMapBackgroundEditor const&) = delete;

    // The pattern table: the stored values and the pop-up's titles, place by place ("-" is a
    // separator).
    static std::vector<std::string> const& Patterns();
    static std::vector<std::string> const& PatternMenu();
    static std::string Pattern(int place);
    // The title for a stored value; the value itself when the table has no such value.
    static std::string PatternMenuFor(std::string const& value);

    // Opens the editor for the container over the map view (the popover shows when the view is in
    // a window; tests drive the editor without it).
    void For(Node* container, PlxMap& map);
    void SetColorMenus(std::unique_ptr<IColorMenus> first, std::unique_ptr<IColorMenus> second);
    // The background colour's and the accent colour's controls, as rows of the form.
    void InstallColorControls();
    // Sets every control from the container.
    void Update();
    Node* GetNode() const { return node_; }
    QWidget* View() const { return view_; }
    QComboBox* PatternButton() const { return patternButton_; }
    QComboBox* FillButton() const;
    QSlider* FillOpacitySlider() const { return fillOpacitySlider_; }
    platform::Popover* GetPopover() const { return popover_.get(); }

    bool IsMine(void const* sender) const;
    void ChangeBColor(void const* sender);
    void ChangeColor2(void const* sender);
    void ChangePattern();
    void ChangeFill();
    void ChangeFillOpacity();
    void UseAsDefault();
    void ResetToDefault();

    // One setting stored with an undo record under the name: "normal" removes the container's
    // own value, "none" stores the empty text.
    void PostAttributeAction(std::string const& attribute, std::string const& value,
                             std::string const& undoName);
    void PostAttributeAction(std::string const& attribute, double value,
                             std::string const& undoName);
    Hypertext* GetHypertext() const;

private:
    // The container, while the document still holds it; null otherwise.
    Node* LiveNode() const;
    void ChangeColor(IColorMenus* menus, void const* sender, char const* attribute,
                     char const* undoName);
    void UpdateBackdrop();

    std::unique_ptr<IColorMenus> m_;
    std::unique_ptr<IColorMenus> mm_;
    std::unique_ptr<platform::Popover> popover_;
    Node* node_ = nullptr;
    platform::Responder::Weak<PlxMap> map_;
    QWidget* view_ = nullptr;  // owned by the popover once shown, else by the editor
    std::unique_ptr<QWidget> ownedView_;
    QComboBox* patternButton_ = nullptr;
    platform::PopUpButton* fillButton_ = nullptr;
    QSlider* fillOpacitySlider_ = nullptr;
    // Where the keyboard starts when the editor opens.
    QWidget* firstControl_ = nullptr;
    bool updating_ = false;
};

}  // namespace plx
