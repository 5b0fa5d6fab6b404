#pragma once

// Menus that the logic fills (attribute, colour, link-type and file menus) without knowing the
// toolkit. SMenu behaves like a pop-up button's menu: adding a title that is already present
// first removes the old item, and the current item is the selected one. ContextualMenu behaves
// like a plain menu: titles may repeat and the current item carries a check mark. The interface
// library mirrors these models into Qt widgets; tests read them directly.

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
    bool italic = false;
    bool checked = false;
    std::shared_ptr<const MenuIcon> icon;
};

class SMenu {
public:
    SMenu() = default;
    virtual ~SMenu() = default;

    virtual int GetCount() const { return int(items_.size()); }
    virtual bool Has(std::string const& title) const { return IndexOf(title) >= 0; }
    virtual int IndexOf(std::string const& title) const;
    virtual void Add(std::string const& title) { Add(title, 0); }
    virtual void Add(std::string const& title, long tag);
    virtual void AddSeparator();
    virtual void Clear();
    // Selects the first item with that title; nothing when there is none.
    virtual void Select(std::string const& title);
    virtual void Disable(int index) { Enable(index, false); }
    virtual void Enable(int index, bool flag);
    virtual void Italic(int index);
    virtual int GetCurrentItem() const { return current_; }
    virtual void SetCurrentItem(int index);
    // The title of an item, or "" for an index outside the menu.
    virtual std::string GetString(int index) const;
    virtual long GetTag(int index) const;
    virtual void SetIcon(int index, std::shared_ptr<const MenuIcon> icon);

    std::vector<MenuItem> const& Items() const { return items_; }
    // Called after every change, so a view can mirror the model.
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

protected:
    bool Valid(int index) const { return index >= 0 && index < int(items_.size()); }
    void Changed() {
        if (onChange_) onChange_();
    }
    virtual bool ReplacesSameTitle() const { return true; }

    std::vector<MenuItem> items_;
    int current_ = -1;

private:
    std::function<void()> onChange_;
};

class ContextualMenu : public SMenu {
public:
    void SetCurrentItem(int index) override;

protected:
    bool ReplacesSameTitle() const override { return false; }
};

}  // namespace plx
