#pragma once

// Choosing a set of attribute names: a popover with the document's attribute categories in one
// table, the chosen category's attributes with a checkbox each in another, and the chosen names in
// a field of ";"-separated names with completion. AttributePicker's value is the names joined
// with ";" and each change reaches its delegate; KeyAttributePicker's value is a note's
// KeyAttributes, written straight into the note (no undo record, no change notices, though the
// document is marked edited), and names the document does not declare are offered for creation
// when it closes.
//
// Main thread only.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ArgList.h"
#include "platform/qt/CellTable.h"

class QCheckBox;
class QLineEdit;

namespace plx {

class Hypertext;
class Node;

namespace platform {
class Popover;
}

// Told when the category table's selection changes.
class CategoryUser {
public:
    virtual ~CategoryUser() = default;
    virtual void DidChangeCategory() = 0;
};

class Updateable {
public:
    virtual ~Updateable() = default;
    virtual void Update() = 0;
};

class PlxPickable {
public:
    virtual ~PlxPickable() = default;
    virtual std::string CurrentValue() const = 0;
};

class AttributePickerCellDelegate : public Updateable, public PlxPickable {
public:
    virtual void SetCurrentValue(std::string const& text) = 0;
};

// Answers the document it works on.
class Hypertextable {
public:
    virtual ~Hypertextable() = default;
    virtual Hypertext* GetHypertext() const = 0;
};

class AttributePicker;

class AttributePickerDelegate {
public:
    virtual ~AttributePickerDelegate() = default;
    virtual void AttributePickerChanged(AttributePicker& picker) = 0;
};

// The category table's rows: the document's categories.
class CategoryTableController : public platform::CellTableSource {
public:
    static constexpr char const* kIdentifier = "categories";

    void SetCategories(std::vector<std::string> categories) { categories_ = std::move(categories); }
    std::vector<std::string> const& Categories() const { return categories_; }
    void SetController(CategoryUser* controller) { controller_ = controller; }

    int NumberOfRows(platform::CellTable& table) override;
    std::unique_ptr<QWidget> ViewFor(platform::CellTable& table, std::string const& column,
                                     int row) override;
    void SelectionDidChange(platform::CellTable& table) override;

private:
    CategoryUser* controller_ = nullptr;
    std::vector<std::string> categories_;
};

// One attribute with its checkbox: ticked when the delegate's value holds the name; a click
// toggles the name in the value.
class KeyAttributePickerCell : public QWidget {
public:
    static constexpr char const* kIdentifier = "KeyAttribute";

    explicit KeyAttributePickerCell(QWidget* parent = nullptr);
    void SetDelegate(AttributePickerCellDelegate* delegate) { delegate_ = delegate; }
    void ForAttribute(std::string const& attribute, Node* note);
    bool ObjectValue() const { return IsKeyAttribute(attrib_); }
    // The value passed is not read: the click toggles.
    void SetObjectValue(bool);
    bool IsKeyAttribute(std::string const& name) const;
    std::string const& Attribute() const { return attrib_; }
    QCheckBox& Checkbox() const { return *checkbox_; }

private:
    QCheckBox* checkbox_ = nullptr;
    Node* node_ = nullptr;
    AttributePickerCellDelegate* delegate_ = nullptr;
    std::string attrib_;
};

// The attribute table's rows: the chosen category's attributes.
class AttributePickerController : public platform::CellTableSource, public Updateable {
public:
    void SetNode(Node* note) { node_ = note; }
    void SetDelegate(AttributePickerCellDelegate* delegate) { delegate_ = delegate; }
    void SetAttributes(ArgList attributes) { attributes_ = std::move(attributes); }
    ArgList const& Attributes() const { return attributes_; }

    int NumberOfRows(platform::CellTable& table) override;
    std::unique_ptr<QWidget> ViewFor(platform::CellTable& table, std::string const& column,
                                     int row) override;
    void Update() override;

private:
    Node* node_ = nullptr;
    AttributePickerCellDelegate* delegate_ = nullptr;
    ArgList attributes_;
};

class AttributePicker : public QWidget, public CategoryUser, public AttributePickerCellDelegate {
public:
    explicit AttributePicker(QWidget* parent = nullptr);
    ~AttributePicker() override;

    void SetDelegate(AttributePickerDelegate* delegate) { delegate_ = delegate; }
    // Takes the note and shows the popover below the anchor (ForBeneath) or to its left (ForIn).
    // The popover then owns the picker, which must have been made with new and have no parent.
    void ForBeneath(Node* note, QWidget* anchor);
    void ForIn(Node* note, QWidget* anchor);
    // Takes the note and fills the tables without showing anything (tests, and the two above).
    void SetNode(Node* note);
    Node* GetNode() const { return node_; }
    Hypertext* GetHypertext() const;

    std::string CurrentValue() const override { return currentValue_; }
    void SetCurrentValue(std::string const& text) override;
    void Update() override { UpdateTokenField(); }
    void UpdateTokenField();

    std::string ChosenCategory() const;
    void DidChangeCategory() override;
    std::string CategoryWithIndex(int row);
    void SelectCategoryWithIndex(int row);
    // The typed text (placeholders dropped): an exact attribute name selects its category and
    // scrolls to it.
    void SelectChosenAttribute(std::string const& typed);
    void ScrollAttributeListTo(std::string const& name);
    static std::string RemovePlaceholders(std::string const& text);
    // As if the user typed the text into the field.
    void TextDidChange(std::string const& text);
    // The names that begin with the substring and are not chosen yet; `selected` is 0 when
    // exactly one remains, else -1.
    std::vector<std::string> Completions(std::string const& substring, int* selected) const;

    QLineEdit& TokenField() const { return *tokenField_; }
    platform::CellTable& CategoryTable() const { return *categoryTable_; }
    platform::CellTable& AttributeTable() const { return *attributeTable_; }
    platform::Popover* GetPopover() const { return popover_; }

protected:
    // Before the popover closes.
    virtual void PopoverWillClose() {}
    void Show(Node* note, QWidget* anchor, bool beneath);
    void Announce();
    QWidget* Anchor() const { return anchor_; }

private:
    std::string currentValue_;
    QLineEdit* tokenField_ = nullptr;
    platform::CellTable* categoryTable_ = nullptr;
    platform::CellTable* attributeTable_ = nullptr;
    AttributePickerDelegate* delegate_ = nullptr;
    CategoryTableController categoryTableController_;
    AttributePickerController attributePickerController_;
    Node* node_ = nullptr;
    QWidget* anchor_ = nullptr;
    platform::Popover* popover_ = nullptr;
    bool showingText_ = false;
};

class KeyAttributePicker : public AttributePicker {
public:
    // Offers the undeclared names for creation beneath the anchor; the offer calls
    // RemoveUnusedAttributes when it closes.
    using UnknownAttributes =
        std::function<void(KeyAttributePicker& picker, Hypertext* document,
                           std::vector<std::string> const& names, QWidget* anchor)>;

    // Its undeclared names are offered through `offer`, which whoever makes the picker hands it
    // (empty: PlxUnknownAttributePopover::Offer).
    explicit KeyAttributePicker(QWidget* parent = nullptr, UnknownAttributes offer = {});

    std::string CurrentValue() const override;
    void SetCurrentValue(std::string const& text) override;
    void ResetToInheritedValue();
    void RemoveUnusedAttributes();
    // The names of the list the document does not declare, in list order.
    std::vector<std::string> UnknownNames() const;
    void PopoverWillClose() override;

private:
    UnknownAttributes offer_;
};

}  // namespace plx
