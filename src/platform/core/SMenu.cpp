/*
 * Keeps an ordered list of items and the index of the selected one, and reports edits to the
 * change handler. Methods that add at the end build an item and hand it to Append, while two
 * virtual hooks let a subclass decide whether an equal title is replaced and which command an
 * added item carries. Removing or inserting an item also adjusts the selected index, so it follows
 * its item or becomes -1.
 */
#include "platform/core/SMenu.h"

namespace plx {

void SMenu::Clear() {
    items_.clear();
    current_ = -1;
    Changed();
}

int SMenu::IndexOf(std::string const& title) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].separator && items_[i].title == title) return int(i);
    return -1;
}

// Sends no change notice itself: Add and Insert put the new item in and notify afterwards, so a
// view is not told of the half-done state. With item 2 selected, removing item 0 leaves 1
// selected; removing the selected item leaves -1.
void SMenu::RemoveSameTitle(std::string const& title) {
    int const old = IndexOf(title);
    if (old < 0) return;
    items_.erase(items_.begin() + old);
    if (current_ == old)
        current_ = -1;
    else if (current_ > old)
        --current_;
}

void SMenu::Append(MenuItem item) {
    items_.push_back(std::move(item));
    Changed();
}

void SMenu::Add(std::string const& title) {
    if (ReplacesSameTitle()) RemoveSameTitle(title);
    MenuItem item;
    item.title = title;
    item.action = AddedAction();
    Append(std::move(item));
}

void SMenu::AddAllowingDuplicates(std::string const& title) {
    MenuItem item;
    item.title = title;
    item.action = AddedAction();
    Append(std::move(item));
}

void SMenu::Add(std::string const& title, long tag) {
    Add(title);
    items_.back().tag = tag;
}

void SMenu::Insert(std::string const& title, int index) {
    if (ReplacesSameTitle()) RemoveSameTitle(title);
    // Clamped after the removal, which may have shortened the list: inserting A at 3 into A, B, C
    // first leaves B, C, so the index becomes 2 and A goes last.
    if (index < 0) index = 0;
    if (index > int(items_.size())) index = int(items_.size());
    MenuItem item;
    item.title = title;
    items_.insert(items_.begin() + index, std::move(item));
    // An item selected at or after the index has moved up by one; -1 fails the test, since the
    // index is at least 0 here.
    if (current_ >= index) ++current_;
    Changed();
}

void SMenu::Remove(int index) {
    if (!Valid(index)) return;
    items_.erase(items_.begin() + index);
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
    Changed();
}

void SMenu::AddSeparator() {
    MenuItem item;
    item.separator = true;
    item.enabled = false;
    Append(std::move(item));
}

void SMenu::Select(std::string const& title) {
    int const i = IndexOf(title);
    if (i >= 0) SetCurrentItem(i);
}

void SMenu::Enable(int index, bool flag) {
    if (!Valid(index)) return;
    items_[index].enabled = flag;
    Changed();
}

bool SMenu::IsEnabled(int index) const { return Valid(index) && items_[index].enabled; }

void SMenu::Click() const {
    if (onClick_) onClick_();
}

void SMenu::Italic(int index) {
    if (!Valid(index)) return;
    items_[index].italic = true;
    Changed();
}

void SMenu::AutoenableItems(bool flag) {
    autoenables_ = flag;
    Changed();
}

void SMenu::EnableControl(bool flag) {
    if (flag == controlEnabled_) return;
    controlEnabled_ = flag;
    Changed();
}

void SMenu::SetCurrentItem(int index) {
    current_ = Valid(index) ? index : -1;
    Changed();
}

std::string SMenu::GetString(int index) const { return Valid(index) ? items_[index].title : ""; }

long SMenu::GetTag(int index) const { return Valid(index) ? items_[index].tag : 0; }

void SMenu::SetIcon(int index, std::shared_ptr<const MenuIcon> icon) {
    if (!Valid(index)) return;
    items_[index].icon = std::move(icon);
    Changed();
}

void ContextualMenu::SetCurrentItem(int index) {
    if (!Valid(index)) return;
    items_[index].checked = true;
    Changed();
}

}  // namespace plx
