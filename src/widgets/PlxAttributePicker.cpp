/*
 * Keeps a chosen category and attribute in step with two menus it does not own. The Update methods
 * fill a menu from the document and select the stored choice, while the HasChanged methods copy
 * the menu's choice back. The attribute menu is built from category_, so the category has to be
 * settled first. Either menu may be absent.
 */
#include "widgets/PlxAttributePicker.h"

#include "attributes/AttributeInfo.h"
#include "platform/core/SMenu.h"

namespace plx {

std::string PlxAttributePicker::DefaultCategory() const {
    Hypertext* document = GetHypertext();
    return document && AttributeInfo(document).HasUserAttributes() ? "User" : "General";
}

std::string PlxAttributePicker::FindCategoryFor(std::string const& name) const {
    if (name.empty()) return DefaultCategory();
    Hypertext* document = GetHypertext();
    return document ? AttributeInfo(document).CategoryForAttribute(name) : "General";
}

void PlxAttributePicker::UpdateCategoryButton() {
    Hypertext* document = GetHypertext();
    if (!categoryButton_) return;
    categoryButton_->Clear();
    if (document) AttributeInfo(document).BuildCategoriesMenu(*categoryButton_);
    // A category already set is kept. Otherwise it comes from the attribute, and if that yields
    // nothing, from the default, which is never empty.
    if (category_.empty()) category_ = FindCategoryFor(attribute_);
    if (category_.empty()) category_ = DefaultCategory();
    categoryButton_->Select(category_);
}

void PlxAttributePicker::UpdateAttributeButton() {
    Hypertext* document = GetHypertext();
    if (!attributeButton_) return;
    attributeButton_->Clear();
    if (document) AttributeInfo(document).BuildMenu(*attributeButton_, category_);
    // After a change of category the old attribute may not be in the new menu. The first real item
    // then takes its place, and attribute_ is read back from the menu so that both agree.
    if (attribute_.empty() || !attributeButton_->Has(attribute_)) {
        // The first item that is a name (menus may begin with a separator).
        for (int i = 0; i < attributeButton_->GetCount(); ++i) {
            if (attributeButton_->Items()[std::size_t(i)].separator) continue;
            attributeButton_->SetCurrentItem(i);
            break;
        }
        attribute_ = attributeButton_->Current();
    } else {
        attributeButton_->Select(attribute_);
    }
}

void PlxAttributePicker::CategoryHasChanged() {
    // Only the stored category changes here; the attribute menu still lists the old category until
    // the owner calls UpdateAttributeButton.
    if (categoryButton_) category_ = categoryButton_->Current();
}

void PlxAttributePicker::AttributeHasChanged() {
    if (attributeButton_) attribute_ = attributeButton_->Current();
}

void PlxAttributePicker::FindAttributeNamed(std::string const& text) {
    Hypertext* document = GetHypertext();
    if (text.empty() || !document) return;
    AttributeInfo const info(document);
    std::vector<std::string> const names = info.AttributeNamesStartingWith(text);
    if (names.empty()) return;
    // The first match wins, and without a match the present choice stays untouched.
    std::string const& name = names.front();
    category_ = info.CategoryForAttribute(name);
    if (!category_.empty() && categoryButton_) categoryButton_->Select(category_);
    // Refills the menu for the new category. This may set attribute_ to the menu's first item, so
    // the wanted name is selected afterwards and then read back.
    UpdateAttributeButton();
    if (attributeButton_) attributeButton_->Select(name);
    AttributeHasChanged();
}

std::vector<std::string> PlxAttributePicker::Completions(std::string const& text,
                                                         int* selected) const {
    Hypertext* document = GetHypertext();
    std::vector<std::string> found;
    // Unlike in FindAttributeNamed, an empty text is passed on to the lookup.
    if (document) found = AttributeInfo(document).AttributeNamesStartingWith(text);
    if (selected) *selected = found.size() == 1 ? 0 : -1;
    return found;
}

}  // namespace plx
