#pragma once

// Offers to create the attributes a key-attribute list names that the document does not
// declare: one row per name the checker accepts, with a checkbox (create it) and a type pop-up.
// When the popover closes, each ticked name becomes a user attribute of the chosen type in
// "User" (no undo record), and the picker drops the names that still do not exist.
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "attributes/AttributeType.h"
#include "platform/qt/CellTable.h"

class QCheckBox;
class QLabel;

namespace plx {

class Hypertext;
class KeyAttributePicker;
class PlxUnknownAttributePopover;

namespace platform {
class PopUpButton;
}

struct UnknownAttributeSpec {
    std::string name;
    bool create = false;
    int32_t type = 0;
};

class PlxUnknownAttributeCell : public QWidget {
public:
    static constexpr char const* kIdentifier = "UnknownAttribute";

    explicit PlxUnknownAttributeCell(QWidget* parent = nullptr);
    void Show(PlxUnknownAttributePopover* delegate, int row, UnknownAttributeSpec const& spec);
    int Row() const { return row_; }
    std::string const& Attribute() const { return attribute_; }
    QCheckBox& CreateButton() const { return *createButton_; }
    platform::PopUpButton& TypeButton() const { return *typeButton_; }

private:
    PlxUnknownAttributePopover* delegate_ = nullptr;
    int row_ = -1;
    std::string attribute_;
    QCheckBox* createButton_ = nullptr;
    platform::PopUpButton* typeButton_ = nullptr;
    bool showing_ = false;
};

class PlxUnknownAttributePopover : public QWidget, private platform::CellTableSource {
public:
    explicit PlxUnknownAttributePopover(QWidget* parent = nullptr);
    ~PlxUnknownAttributePopover() override;

    // Shows a new popover for the picker's unknown names beneath the anchor (the offer of a
    // key-attribute picker made without one of its own).
    static void Offer(KeyAttributePicker& picker, Hypertext* document,
                      std::vector<std::string> const& names, QWidget* anchor);
    // The type a pop-up position creates; string outside 0 to 9.
    static AttributeType::Type TypeAt(int32_t position);

    void SetHypertext(Hypertext* document) { hypertext_ = document; }
    void ForAttributes(std::vector<std::string> const& names);
    void SetPicker(KeyAttributePicker* picker);
    std::vector<UnknownAttributeSpec> const& Specs() const { return specs_; }
    void ChangeCreate(PlxUnknownAttributeCell& cell);
    void ChangeType(PlxUnknownAttributeCell& cell);
    // Creates the ticked attributes, then lets the picker drop the unknown names.
    void PopoverWillClose();
    platform::CellTable& Table() const { return *table_; }

private:
    int NumberOfRows(platform::CellTable& table) override;
    std::unique_ptr<QWidget> ViewFor(platform::CellTable& table, std::string const& column,
                                     int row) override;

    std::vector<UnknownAttributeSpec> specs_;
    platform::CellTable* table_ = nullptr;
    Hypertext* hypertext_ = nullptr;
    QPointer<QWidget> picker_;
    KeyAttributePicker* pickerObject_ = nullptr;
};

}  // namespace plx
