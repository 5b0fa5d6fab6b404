#pragma once

// Menus that the logic fills (attribute, colour, fill, badge, prototype, link-type and file
// menus) without knowing the toolkit. Code that builds menus is written once against SMenu and
// works with either kind:
//   - SMenu behaves like a pop-up button's menu: Add of a title that is already present first
//     removes the old item, so titles stay unique; the current item is the selected one; the
//     items carry no command of their own, the pop-up sends its action (Click) when one is chosen.
//   - ContextualMenu behaves like a free-standing menu (a contextual menu, a submenu): titles may
//     repeat, items that Add appends send the menu's selector ("contextual:" unless SetSelector
//     chose another), the current item is only shown by its check mark (setting one checks it
//     and leaves the others as they are), and there is no selection: GetCurrentItem answers 0,
//     Current "", and Select and Click change nothing.
//
// Indices count every item, separators included. Operations on an index outside the menu do
// nothing (GetString answers "", IsEnabled false). The interface mirrors these models into Qt
// (platform/qt/MenuMirror as a QMenu, platform/qt/PopUpButton as a QComboBox); tests read them
// directly. Main thread only, like the controls they stand for.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plx {

// An item's image, drawn by whoever shows the menu (a colour swatch, a badge …).
class MenuIcon {
public:
    virtual ~MenuIcon() = default;
};

struct MenuItem {
    std::string title;
    long tag = 0;
    bool separator = false;
    bool enabled = true;
    // Shown slanted; the title itself stays as it is.
    bool italic = false;
    bool checked = false;
    // The command the item sends when chosen; empty for items that act through their pop-up.
    std::string action;
    std::shared_ptr<const MenuIcon> icon;
};

class SMenu {
public:
    // The selector of a contextual menu's items unless SetSelector chose another.
    static constexpr char const* kContextualSelector = "contextual:";

    SMenu() = default;
    virtual ~SMenu() = default;
    SMenu(SMenu const&) = delete;
    SMenu& operator=(SMenu const&) = delete;

    virtual void Clear();
    // Appends an item; on a pop-up an item of the same title is removed first.
    virtual void Add(std::string const& title);
    // Appends an item, keeping any of the same title.
    virtual void AddAllowingDuplicates(std::string const& title);
    // Selects the first item with that title; a title no item bears keeps the selection.
    virtual void Select(std::string const& title);
    virtual int GetCount() const { return int(items_.size()); }
    // The selected item, -1 when none is.
    virtual int GetCurrentItem() const { return current_; }
    // The selected item's title, "" when none is selected.
    virtual std::string Current() const { return GetString(GetCurrentItem()); }
    // The title of an item, or "" for an index outside the menu.
    virtual std::string GetString(int index) const;
    // The first item with that title, -1 when there is none; separators have no title to find.
    virtual int IndexOf(std::string const& title) const;
    // Inserts an item at the index (the end when the index is past it); on a pop-up an item of
    // the same title elsewhere is removed first. The item sends no command of its own.
    virtual void Insert(std::string const& title, int index);
    virtual void Remove(int index);
    virtual void AddSeparator();
    virtual void SetIcon(int index, std::shared_ptr<const MenuIcon> icon);
    // Selects the item at the index; -1 (or any index outside the menu) clears the selection.
    virtual void SetCurrentItem(int index);
    // Add, and the new item carries the tag.
    virtual void Add(std::string const& title, long tag);
    // Retitling is left to the builders, which clear and fill again: nothing here.
    virtual void SetText(int /*index*/, std::string const& /*title*/) {}
    virtual bool Has(std::string const& title) const { return IndexOf(title) >= 0; }
    // A negative index is ignored, so callers may pass IndexOf of a title that may be missing.
    virtual void Enable(int index, bool flag);
    virtual bool IsEnabled(int index) const;
    virtual void Disable(int index) { Enable(index, false); }
    // Sends the pop-up's action, as if the user had chosen the selected item.
    virtual void Click() const;
    virtual void Italic(int index);
    // The command of the items later Adds append: contextual menus only.
    virtual void SetSelector(std::string const& /*selector*/) {}
    // Whether the items are enabled by asking who would take their command (on at first).
    virtual void AutoenableItems(bool flag);
    bool AutoenablesItems() const { return autoenables_; }
    virtual bool IsContextual() const { return false; }
    // Whether the control showing the menu may be used at all (a pop-up greyed out as a whole).
    void EnableControl(bool flag);
    bool ControlEnabled() const { return controlEnabled_; }

    virtual long GetTag(int index) const;
    std::vector<MenuItem> const& Items() const { return items_; }
    // Called after every change, so a view can mirror the model.
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    // What Click does: the view that shows the pop-up sends its action.
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

protected:
    bool Valid(int index) const { return index >= 0 && index < int(items_.size()); }
    void Changed() {
        if (onChange_) onChange_();
    }
    virtual bool ReplacesSameTitle() const { return true; }
    // The command an added item sends.
    virtual std::string AddedAction() const { return {}; }
    // Removes the item of that title other than at `keep`, keeping the selection on its item.
    void RemoveSameTitle(std::string const& title);
    void Append(MenuItem item);

    std::vector<MenuItem> items_;
    int current_ = -1;

private:
    bool autoenables_ = true;
    bool controlEnabled_ = true;
    std::function<void()> onChange_;
    std::function<void()> onClick_;
};

class ContextualMenu : public SMenu {
public:
    void Select(std::string const&) override {}
    int GetCurrentItem() const override { return 0; }
    std::string Current() const override { return {}; }
    // Checks the item; the others keep their check marks.
    void SetCurrentItem(int index) override;
    void Click() const override {}
    void SetSelector(std::string const& selector) override { selector_ = selector; }
    std::string const& Selector() const { return selector_; }
    bool IsContextual() const override { return true; }

protected:
    bool ReplacesSameTitle() const override { return false; }
    std::string AddedAction() const override { return selector_; }

private:
    std::string selector_ = kContextualSelector;
};

}  // namespace plx
