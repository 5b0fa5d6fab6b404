#pragma once

// The properties and quickstamp pane: the selected notes' prototype, the flags that make notes
// prototypes, templates, separators, locked or sticky, and, as a quickstamp, any one attribute of
// all selected notes set to a typed value, with where the first selected note's value comes from
// (its own value, which prototype, or the default). Every change covers all selected notes and is
// one undo step.
//
// Tabs: "prototype", "quickstamp", "info", "more". Main thread only.

#include <memory>
#include <string>

#include "inspectors/InspectorPaneController.h"
#include "widgets/AttributePicker.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plx {

class PlxAttributePicker;

class InspectorQuickstampController : public InspectorPaneController, public Hypertextable {
public:
    // A prototype chain is followed this far before it counts as a cycle.
    static constexpr int kInheritanceSteps = 20;

    InspectorQuickstampController();
    ~InspectorQuickstampController() override;

    Hypertext* GetHypertext() const override { return InspectorPaneController::GetHypertext(); }
    void Update() override;
    void BecomeActive() override;

    // Where the note's value of the attribute comes from: "assigned to this note", "inherited
    // from " and a prototype's display name, "default value" or "inheritance cycle"; empty
    // without a note.
    static std::string InheritanceOf(Node const* note, std::string const& attribute);

    // Actions.
    void SetValue();
    void ApplyQuickstamp();
    void CopyValue();
    void CopyDefaultValue();
    void ChangePrototype();
    void ChangeIsPrototype();
    void ChangeIsTemplate();
    void ChangeIsSeparator();
    void ChangeLock();
    void ChangeSticky();
    void ChosenAttributeKind();
    void ChosenAttributeName();
    void FindAttribute();

    // Refreshes.
    void UpdatePrototypeMenu();
    void UpdateAttributeKind();
    void UpdateAttributeName();
    void UpdateValue();
    void UpdateDefault();
    std::string ChosenAttribute() const;
    // Chooses the attribute as the pop-ups would.
    void ChooseAttribute(std::string const& name);

    platform::PopUpButton* AttributeKind() const { return attributeKind_; }
    platform::PopUpButton* AttributeName() const { return attributeName_; }
    QLineEdit* SearchField() const { return searchField_; }
    QLineEdit* ValueLabel() const { return valueLabel_; }
    QLineEdit* TextField() const { return textField_; }
    QLabel* InheritanceLabel() const { return inheritanceLabel_; }
    QLabel* DefaultLabel() const { return defaultLabel_; }
    QLabel* DefaultValueLabel() const { return defaultValueLabel_; }
    QPushButton* DefaultButton() const { return defaultButton_; }
    platform::PopUpButton* PrototypeButton() const { return prototypeButton_; }
    QCheckBox* IsPrototypeButton() const { return isPrototypeButton_; }
    QCheckBox* IsTemplateButton() const { return isTemplateButton_; }
    QCheckBox* IsSeparatorButton() const { return isSeparatorButton_; }
    QCheckBox* LockButton() const { return lockButton_; }
    QCheckBox* StickyButton() const { return stickyButton_; }

private:
    void ExplainInheritance(std::string const& text);
    void PostFlag(QCheckBox* box, char const* attribute, char const* actionName);

    platform::PopUpButton* attributeKind_ = nullptr;
    platform::PopUpButton* attributeName_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QLineEdit* valueLabel_ = nullptr;
    QLineEdit* textField_ = nullptr;
    QLabel* inheritanceLabel_ = nullptr;
    QLabel* defaultLabel_ = nullptr;
    QLabel* defaultValueLabel_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* dupButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    platform::PopUpButton* prototypeButton_ = nullptr;
    QCheckBox* isPrototypeButton_ = nullptr;
    QCheckBox* isTemplateButton_ = nullptr;
    QCheckBox* isSeparatorButton_ = nullptr;
    QCheckBox* lockButton_ = nullptr;
    QCheckBox* stickyButton_ = nullptr;
    std::unique_ptr<PlxAttributePicker> picker_;
};

}  // namespace plx
