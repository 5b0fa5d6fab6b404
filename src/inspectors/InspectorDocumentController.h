#pragma once

// The document pane: what the document declares rather than what its notes hold. Five tabs:
// "system" (the built-in attributes: default, suggested values, documentation, key attribute of
// the selected notes, search by name), "user" (the document's own attributes: create, rename,
// type, describe, delete), "colors" (the colour table), "links" (the link types) and "stamps"
// (named actions applied to the selected notes; rows reorder by dragging).
//
// Every edit here changes the document's declarations directly (registry, colour table, link
// types, stamp list), or the selected notes' KeyAttributes, and is not undoable.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inspectors/InspectorPaneController.h"
#include "platform/qt/CellTable.h"
#include "platform/qt/Responder.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plx {

namespace platform {
class ColorWell;
class PopUpButton;
}  // namespace platform

class Attribute;
class Colors;
class LinkType;
class PlxCodeField;

class InspectorDocumentController : public InspectorPaneController,
                                    public platform::CellTableSource {
public:
    enum class Tab : int { kSystem = 0, kUser = 1, kColors = 2, kLinks = 3, kStamps = 4 };
    // Commands of the pull-downs; 0 is each pull-down's title.
    enum class UserCommand : int { kDelete = 1, kCreate = 2 };
    enum class ColorCommand : int { kDelete = 1, kCreate = 2 };
    enum class LinkCommand : int { kDelete = 1, kDeleteUnused = 2, kCreate = 3 };

    static constexpr char const* kNewAttribute = "NewAttribute";
    static constexpr char const* kNewColor = "new color";
    static constexpr char const* kNewLink = "new link";
    static constexpr char const* kUserCategory = "User";
    static constexpr char const* kGeneralCategory = "General";
    // The application's resource of attribute documentation.
    static constexpr char const* kDocumentationResource = "Attributes.txt";

    InspectorDocumentController();
    ~InspectorDocumentController() override;

    // It edits the document, whose name the inspector's label then shows.
    bool HasNameLabel() const override { return false; }
    void Update() override;

    // Plain readings.
    // Suggested values are offered for string, set and list attributes only.
    static bool HasSuggestedValues(int type);
    // The first line of the name's section of the documentation text ("%%Name" line, then the
    // description, sections parted by "---"); empty when there is none.
    static std::string DocumentationIn(std::string const& text, std::string const& name);
    // The names beginning with the search text, and which of them to offer first (-1: none).
    struct Completions {
        std::vector<std::string> names;
        int selected = -1;
    };
    Completions CompletionsFor(std::string const& text) const;

    // --- System tab. ---
    void UpdateAttributeKind();
    void UpdateAttributeName();
    void UpdateDefault();
    void UpdateSuggestedValues();
    void UpdateKeyAttribute();
    void UpdateAttributeType(Attribute const* attribute);
    void UpdateDocFieldFor(std::string const& name);
    Colors* ColorTable() const;
    void ChangeKind();
    void ChangeAttribute();
    void ChangeDefault();
    void ChangeSuggested();
    void ToggleKeyAttribute();
    void FindAttribute();

    // --- User tab. ---
    void UpdateUserAttributes();
    void UpdateUserAttributeName(Attribute const* attribute);
    void ManageKeyAttributesButtonFor(Attribute const* attribute);
    std::string SelectedAttributeName() const;
    // Never null: an unknown name answers an attribute that is not valid.
    Attribute* SelectedAttribute() const;
    std::string const& CurrentAttributeName() const { return currentAttributeName_; }
    void SetCurrentAttributeName(std::string const& name) { currentAttributeName_ = name; }
    void SelectUserAttribute();
    void RenameUserAttribute();
    void EditedUserAttributeName();
    void ChangeDescription();
    void ChangeUserAttributeType();
    void ChangeUserAttributeDefault();
    void ChangeUserAttributeSuggestion();
    void ChangeUserAttributeSequential();
    void UserAttributeAction(int command);
    void ToggleUserKeyAttribute();
    bool ValidateUserAttributeName();
    void DoRenameUserAttribute();

    // --- Colours tab. ---
    void UpdateColor();
    void ChangeSelectedColor();
    // From the hexadecimal field when `fromField`, else from the swatch.
    void ChangeColor(bool fromField);
    void ChangeColorHidden();
    void RenameColor();
    void ColorMenu(int command);

    // --- Link types tab. ---
    void UpdateLinkTypes();
    void BuildLinkTypeMenu(SMenu& menu);
    void SelectLinkType();
    void ModifyLinkType();
    void ChangeConnector();
    void RenameLinkType();
    void LinkMenu(int command);

    // --- Stamps tab. ---
    void UpdateStampControls();
    void TableViewSelectionDidChange();
    void RenameSelectedStamp();
    void ActionForSelectedStamp();
    void AddStamp();
    void DeleteStamp();
    void PerformStamp();
    void UpdateStampMenu();

    // The table's rows and their drags (rows move inside the table only).
    int NumberOfRows(platform::CellTable& table) override;
    std::unique_ptr<QWidget> ViewFor(platform::CellTable& table, std::string const& column,
                                     int row) override;
    void SelectionDidChange(platform::CellTable& table) override;
    std::unique_ptr<QMimeData> PasteboardWriterForRow(platform::CellTable& table, int row) override;
    bool ValidateRowDrop(platform::CellTable& table, platform::TableDrop const& drop) override;
    bool AcceptRowDrop(platform::CellTable& table, platform::TableDrop const& drop) override;
    // The name shown in a row of the table; empty without a document.
    std::string StampNameAt(int row) const;

    // Controls.
    platform::PopUpButton* AttributeKindButton() const { return attributeKindButton_; }
    platform::PopUpButton* AttributeNameButton() const { return attributeNameButton_; }
    QLineEdit* DefaultValueField() const { return defaultValueField_; }
    QLineEdit* SuggestedValueField() const { return suggestedValueField_; }
    QLabel* TypeField() const { return typeField_; }
    QLabel* IntrinsicField() const { return intrinsicField_; }
    QLabel* DocField() const { return docField_; }
    QCheckBox* KeyAttributeButton() const { return keyAttributeButton_; }
    QLineEdit* SearchField() const { return searchField_; }
    platform::PopUpButton* ColorButton() const { return colorButton_; }
    platform::ColorWell* Swatch() const { return swatch_; }
    QLineEdit* ColorField() const { return colorField_; }
    QLineEdit* ColorNameField() const { return colorNameField_; }
    QCheckBox* ColorHiddenButton() const { return colorHiddenButton_; }
    platform::PopUpButton* ColorActionButton() const { return colorActionButton_; }
    platform::PopUpButton* LinkTypeButton() const { return linkTypeButton_; }
    platform::PopUpButton* ConnectorButton() const { return connectorButton_; }
    QLineEdit* LinkNameField() const { return linkNameField_; }
    QLineEdit* LinkLabelField() const { return linkLabelField_; }
    platform::ColorWell* LinkColorButton() const { return linkColorButton_; }
    QCheckBox* LinkVisibleButton() const { return linkVisibleButton_; }
    QCheckBox* LinkLabeledButton() const { return linkLabeledButton_; }
    QCheckBox* LinkBoldButton() const { return linkBoldButton_; }
    QCheckBox* LinkBroadButton() const { return linkBroadButton_; }
    QCheckBox* LinkDottedButton() const { return linkDottedButton_; }
    QCheckBox* LinkDashedButton() const { return linkDashedButton_; }
    QCheckBox* LinkLinearButton() const { return linkLinearButton_; }
    platform::PopUpButton* LinkActionButton() const { return linkActionButton_; }
    platform::CellTable* StampTable() const { return stampTable_; }
    QLineEdit* StampName() const { return stampName_; }
    PlxCodeField* StampAction() const { return stampAction_; }
    platform::PopUpButton* UserAttributeButton() const { return userAttributeButton_; }
    platform::PopUpButton* UserAttributeTypeButton() const { return userAttributeTypeButton_; }
    QLineEdit* UserAttributeNameField() const { return userAttributeNameField_; }
    QLineEdit* UserAttributeDefaultValueField() const { return userAttributeDefaultValueField_; }
    QLineEdit* UserAttributeSuggestedValueField() const {
        return userAttributeSuggestedValueField_;
    }
    QLineEdit* UserAttributeDescriptionField() const { return userAttributeDescriptionField_; }
    QLabel* UserAttributeErrorField() const { return userAttributeErrorField_; }
    QCheckBox* UserAttributeSequentialButton() const { return userAttributeSequentialButton_; }
    platform::PopUpButton* UserAttributeActionButton() const { return userAttributeActionButton_; }
    QCheckBox* UserKeyAttributeButton() const { return userKeyAttributeButton_; }

    // The opacity a field was last faded to (1 shown, 0 hidden).
    static double FadedOpacity(QWidget const* field);

private:
    void BuildSystemTab();
    void BuildUserTab();
    void BuildColorsTab();
    void BuildLinksTab();
    void BuildStampsTab();
    // A pop-up whose item 0 is its title: a choice sends the chosen index and the title shows
    // again.
    platform::PopUpButton* MakePullDown(QWidget* parent, std::function<void(int)> command);
    void SetPullDownItems(platform::PopUpButton* button, std::vector<std::string> const& items);
    void Fade(QWidget* field, double opacity);
    // Toggles the name in the KeyAttributes of every selected note.
    void ToggleKeyAttributeOfSelection(std::string const& name);
    bool HasValidRegistry() const;
    int SelectedStampRow() const;
    // After the list changed under the selection: the table and the fields again.
    void ReloadStamps();
    void ShowLinkType(LinkType const& type);

    platform::PopUpButton* attributeKindButton_ = nullptr;
    platform::PopUpButton* attributeNameButton_ = nullptr;
    QLineEdit* defaultValueField_ = nullptr;
    QLineEdit* suggestedValueField_ = nullptr;
    QLabel* typeField_ = nullptr;
    QLabel* intrinsicField_ = nullptr;
    QLabel* docField_ = nullptr;
    QCheckBox* keyAttributeButton_ = nullptr;
    QLineEdit* searchField_ = nullptr;

    platform::PopUpButton* colorButton_ = nullptr;
    platform::ColorWell* swatch_ = nullptr;
    QLineEdit* colorField_ = nullptr;
    QLineEdit* colorNameField_ = nullptr;
    QCheckBox* colorHiddenButton_ = nullptr;
    platform::PopUpButton* colorActionButton_ = nullptr;

    platform::PopUpButton* linkTypeButton_ = nullptr;
    platform::PopUpButton* connectorButton_ = nullptr;
    QLineEdit* linkNameField_ = nullptr;
    QLineEdit* linkLabelField_ = nullptr;
    platform::ColorWell* linkColorButton_ = nullptr;
    QCheckBox* linkVisibleButton_ = nullptr;
    QCheckBox* linkBoldButton_ = nullptr;
    QCheckBox* linkLabeledButton_ = nullptr;
    QCheckBox* linkDottedButton_ = nullptr;
    QCheckBox* linkDashedButton_ = nullptr;
    QCheckBox* linkLinearButton_ = nullptr;
    QCheckBox* linkBroadButton_ = nullptr;
    platform::PopUpButton* linkActionButton_ = nullptr;

    platform::CellTable* stampTable_ = nullptr;
    QLineEdit* stampName_ = nullptr;
    PlxCodeField* stampAction_ = nullptr;

    platform::PopUpButton* userAttributeButton_ = nullptr;
    platform::PopUpButton* userAttributeTypeButton_ = nullptr;
    QLineEdit* userAttributeNameField_ = nullptr;
    QLineEdit* userAttributeDefaultValueField_ = nullptr;
    QLineEdit* userAttributeSuggestedValueField_ = nullptr;
    QLineEdit* userAttributeDescriptionField_ = nullptr;
    QLabel* userAttributeErrorField_ = nullptr;
    QCheckBox* userAttributeSequentialButton_ = nullptr;
    platform::PopUpButton* userAttributeActionButton_ = nullptr;
    QCheckBox* userKeyAttributeButton_ = nullptr;
    std::string currentAttributeName_;

    // Receives the colour wells' "changeColor:".
    platform::Responder wells_;
};

}  // namespace plx
