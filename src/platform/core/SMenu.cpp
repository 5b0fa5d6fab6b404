#include "platform/core/SMenu.h"

namespace plx {

int SMenu::IndexOf(std::string const& title) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].separator && items_[i].title == title) return int(i);
    return -1;
}

void SMenu::Add(std::string const& title, long tag) {
    if (ReplacesSameTitle()) {
        int old = IndexOf(title);
        if (old >= 0) {
            items_.erase(items_.begin() + old);
            if (current_ == old)
                current_ = -1;
            else if (current_ > old)
                --current_;
        }
    }
    MenuItem item;
    item.title = title;
    item.tag = tag;
    items_.push_back(std::move(item));
    Changed();
}

void SMenu::AddSeparator() {
    MenuItem item;
    item.separator = true;
    item.enabled = false;
    items_.push_back(std::move(item));
    Changed();
}

void SMenu::Clear() {
    items_.clear();
    current_ = -1;
    Changed();
}

void SMenu::Select(std::string const& title) {
    int i = IndexOf(title);
    if (i >= 0) SetCurrentItem(i);
}

void SMenu::Enable(int index, bool flag) {
    if (!Valid(index)) return;
    items_[index].enabled = flag;
    Changed();
}

void SMenu::Italic(int index) {
    if (!Valid(index)) return;
    items_[index].italic = true;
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
    for (auto& item : items_) item.checked = false;
    if (Valid(index)) items_[index].checked = true;
    SMenu::SetCurrentItem(index);
}

}  // namespace plx
