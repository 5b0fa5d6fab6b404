#pragma once

// Choosing one attribute with two pop-ups the owner provides, categories and attributes (SMenu
// models, shown however the owner likes), and optionally a search field whose text the owner
// hands to FindAttributeNamed. The owner fills the pop-ups with UpdateCategoryButton and
// UpdateAttributeButton and reports the user's picks with CategoryHasChanged and
// AttributeHasChanged; neither rebuilds the other pop-up.
//
// Main thread only.

#include <string>
#include <vector>

#include "widgets/AttributePicker.h"

namespace plx {

class SMenu;

class PlxAttributePicker {
public:
    void SetModel(Hypertextable* model) { model_ = model; }
    void SetCategoryButton(SMenu* menu) { categoryButton_ = menu; }
    void SetAttributeButton(SMenu* menu) { attributeButton_ = menu; }

    Hypertext* GetHypertext() const { return model_ ? model_->GetHypertext() : nullptr; }
    // "User" when the document has user attributes, else "General".
    std::string DefaultCategory() const;
    std::string FindCategoryFor(std::string const& name) const;
    void UpdateCategoryButton();
    void UpdateAttributeButton();
    void CategoryHasChanged();
    void AttributeHasChanged();
    void FindAttributeNamed(std::string const& text);
    // The names that begin with the whole text; `selected` 0 when exactly one, else -1.
    std::vector<std::string> Completions(std::string const& text, int* selected) const;

    std::string const& Category() const { return category_; }
    void SetCategory(std::string category) { category_ = std::move(category); }
    std::string const& AttributeString() const { return attribute_; }
    void SetAttribute(std::string attribute) { attribute_ = std::move(attribute); }

private:
    Hypertextable* model_ = nullptr;
    SMenu* categoryButton_ = nullptr;
    SMenu* attributeButton_ = nullptr;
    std::string category_;
    std::string attribute_;
};

}  // namespace plx
