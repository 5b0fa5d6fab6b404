#pragma once

// The value cell of the key-attribute table: one note's value of one attribute, edited as its
// type calls for. Strings, sets and lists have a value menu (MenuButton) and completion; Booleans
// a checkbox; colours a swatch (34 points) beside the text; dates a calendar button, files a
// folder button with a small menu and file drops, URLs a web button (30 points each); fonts the
// shared font panel. Text, menu, checkbox, colour, date and drop edits file an attribute undo
// record with the table's undo manager first ("Undo Change Attribute", "Undo Drop File"); font
// and browse edits file none. Text, menu and checkbox edits move the table to the next row.
//
// The menu's candidates and the completions come from the same list, gathered from the document
// when one of them first asks after the cell shows a value.
//
// A read-only attribute's field is selectable, not editable. A date chosen in the date popover
// goes to the note and attribute the cell showed when the popover opened, while the document
// still holds that note. Files and URLs open through the URL gate (platform::Workspace).
//
// Main thread only.

#include <QFrame>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "attributes/AttributeType.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/DatePicker.h"
#include "platform/qt/Responder.h"
#include "widgets/ValuePickers.h"

class QCheckBox;
class QLineEdit;
class QToolButton;
class QMenu;

namespace plx {

class Attribute;
class AttributeView;
class MenuButton;
class Node;
class STime;

namespace platform {
class ColorWell;
}

class ValueCellView : public QFrame, public platform::Responder {
public:
    static constexpr char const* kIdentifier = "KeyValue";
    // Posted by the date popover with the cell as object: "seconds" (since 1970) for a chosen
    // date; without it, the popover has closed.
    static constexpr char const* kDatePicked = platform::kDatePicked;
    using DatePicker = decltype(ValuePickers::date);
    using FileChooser = decltype(ValuePickers::file);

    // Its calendar button opens `pickers.date` (empty: nothing opens) and it browses for files
    // through `pickers.file` (empty: Qt's file dialog); its table gives it its own.
    explicit ValueCellView(QWidget* parent = nullptr, ValuePickers pickers = {});
    ~ValueCellView() override;

    void ShowAttribute(std::string const& attribute, Node* note, int row, AttributeView* table);
    void SetLabel(std::string const& text);
    void AdjustFieldPositions();

    // Called by the table.
    void WasSelected();
    void WillDeselect();
    void Edit();

    // Questions.
    AttributeType::Type Type() const;
    bool HasValueMenu() const;
    bool ReadOnly() const;
    bool Immediate() const;
    std::string AttributeValue() const;
    std::string KeyAttributeFont() const;
    bool IsEditing() const { return isEditing_; }
    Node* GetNode() const { return node_; }
    std::string const& Attribute() const { return attrib_; }
    int Row() const { return row_; }
    int SwatchWidth() const;
    int SideButtonWidth() const;
    // The shown text.
    std::string Text() const;

    // Completions of what the field holds: the whole text for strings, the word being typed
    // (from the last ";") for sets and lists; nothing for other types.
    std::vector<std::string> Completions(std::string const& text);
    // The candidates, gathered on first use.
    std::set<std::string> const& Candidates();

    // Commits, as the controls send them.
    void ChangeTextValue();
    void ChangeValue();
    void ChangeBoolean();
    void ChangeColor();
    void ChangeFont();
    void ChangeStringValue(std::string const& text);
    void ChangeSetValue(std::string const& text);
    void Calendar();
    void BrowseFile();
    void OpenFile();
    void Reveal();
    void ViewInBrowser();
    void InsertShortDate(bool withTime);
    // A drop on a file attribute: the first item's "public.file-url" text.
    bool PerformDrop(std::string const& fileUrl);
    std::unique_ptr<QMenu> FileButtonMenu();

    QLineEdit& Field() const { return *field_; }
    QCheckBox& Checkbox() const { return *checkbox_; }
    platform::ColorWell& Swatch() const { return *swatch_; }
    QToolButton& SideButton() const { return *sideButton_; }
    MenuButton& ValueMenu() const { return *menuButton_; }

    QWidget* ResponderWidget() override { return this; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsUnchanged(std::string const& text) const;
    void RegisterUndo(std::string const& name);
    void RegisterUndo(std::string const& name, Node* note, std::string const& attribute);
    void NextRow();
    void PickDate(platform::Notification const& notification, Node* note,
                  std::string const& attribute);
    // Only the given observation, when one is given: a later opening keeps its own.
    void StopObservingDates(platform::NotificationCenter::ObserverId only = 0);

    QLineEdit* field_ = nullptr;
    QCheckBox* checkbox_ = nullptr;
    platform::ColorWell* swatch_ = nullptr;
    QToolButton* sideButton_ = nullptr;
    MenuButton* menuButton_ = nullptr;
    ValuePickers pickers_;
    AttributeView* table_ = nullptr;
    Node* node_ = nullptr;
    int row_ = -1;
    std::string attrib_;
    bool isEditing_ = false;
    bool dragging_ = false;
    bool candidatesGathered_ = false;
    std::set<std::string> candidates_;
    platform::NotificationCenter::ObserverId dateObserver_ = 0;
};

}  // namespace plx
