#pragma once

// The HTML export pane: for the selected notes, whether they and their children are exported,
// whether their text is marked up and its HTML quoted, their export file name, extension and
// template, the markup written around paragraphs, styles and lists; for the document, its export
// folder and its macros.
//
// Tabs "export" (the switches, names, template, folder), "markup" (paragraphs, before and after,
// lists) and "style" (character styles, macros). The pane keeps no state of its own: every
// refresh reads the document again.
//
// These writes go straight to the notes (one change batch each) and the document, and are not
// undoable, like the actions pane's: markup typed and retyped would otherwise fill the Edit menu.
// Check boxes act at once; the other edits do nothing while the inspector is closing.
//
// Main thread only.

#include <array>
#include <memory>
#include <string>

#include "inspectors/InspectorPaneController.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace plx {

class ExportChooser;
class MacroList;

class InspectorHTMLController : public InspectorPaneController {
public:
    enum class Tab : int { kExport = 0, kMarkup = 1, kStyle = 2 };
    // The pairs of markup fields: an opening and a closing text, each an attribute of the notes.
    enum class MarkupPair : int {
        kFirstParagraph = 0,
        kParagraph,
        kIndentedParagraph,
        kBeforeAfter,
        kBold,
        kItalic,
        kUnderline,
        kStrike,
        kUnorderedList,
        kOrderedList,
        kListItem,
    };
    static constexpr int kMarkupPairs = 11;
    static constexpr char const* kNewMacro = "newMacro";
    static constexpr char const* kTemplateAttribute = "HTMLExportTemplate";

    // The chooser asks for the export folder; none: the program's folder panel.
    explicit InspectorHTMLController(std::unique_ptr<ExportChooser> chooser = nullptr);
    ~InspectorHTMLController() override;

    // The attribute a pair's field edits: the end attribute for the closing field, the start
    // attribute otherwise.
    static char const* MarkupAttribute(MarkupPair pair, bool closing);

    void Update() override;
    void BuildTemplateMenu();
    // The last name of the first selected note's export folder; empty without a document or a
    // selection.
    std::string ExportFolderLabel() const;

    // Actions.
    void ChangeExport();
    void ChangeExportChildren();
    void ChangeMarkupText();
    void ChangeQuoteHTML();
    void ChangeFileName();
    void ChangeFileExtension();
    void ChangeTemplate();
    void ChangeExportFolder();
    // The sender is the pair's opening or closing field.
    void ChangeMarkup(MarkupPair pair, QLineEdit const* sender);
    void ChooseMacro();
    void ChangedMacro();
    void CreateMacro();
    void RenameMacro();
    void DeleteMacro();
    void UpdateMacros();

    QCheckBox* ExportButton() const { return exportButton_; }
    QCheckBox* ExportChildrenButton() const { return exportChildrenButton_; }
    QCheckBox* MarkupTextButton() const { return markupTextButton_; }
    QCheckBox* QuoteHTMLButton() const { return quoteHTMLButton_; }
    QLineEdit* FileNameField() const { return fileNameField_; }
    QLineEdit* FileExtensionField() const { return fileExtensionField_; }
    platform::PopUpButton* TemplateButton() const { return templateButton_; }
    QPushButton* ExportFolderButton() const { return exportFolderButton_; }
    QLineEdit* OpenField(MarkupPair pair) const { return openFields_[Index(pair)]; }
    QLineEdit* CloseField(MarkupPair pair) const { return closeFields_[Index(pair)]; }
    QLineEdit* MacroName() const { return macroName_; }
    QLineEdit* MacroText() const { return macroText_; }
    platform::PopUpButton* MacroButton() const { return macroButton_; }
    QToolButton* MacroActionButton() const { return macroActionButton_; }

private:
    static size_t Index(MarkupPair pair) { return static_cast<size_t>(pair); }
    MacroList* Macros() const;
    // Sets the selected notes' boolean from a check box, at once and in any case.
    void ChangeBoolean(char const* attribute, QCheckBox const* button, bool negated);
    void UpdateMarkupFields(NodeVector const& notes);
    void SelectMacro(std::string const& name);

    std::unique_ptr<ExportChooser> chooser_;
    QCheckBox* exportButton_ = nullptr;
    QCheckBox* exportChildrenButton_ = nullptr;
    QCheckBox* markupTextButton_ = nullptr;
    QCheckBox* quoteHTMLButton_ = nullptr;
    QLineEdit* fileNameField_ = nullptr;
    QLineEdit* fileExtensionField_ = nullptr;
    platform::PopUpButton* templateButton_ = nullptr;
    QPushButton* exportFolderButton_ = nullptr;
    std::array<QLineEdit*, kMarkupPairs> openFields_{};
    std::array<QLineEdit*, kMarkupPairs> closeFields_{};
    QLineEdit* macroName_ = nullptr;
    QLineEdit* macroText_ = nullptr;
    platform::PopUpButton* macroButton_ = nullptr;
    QToolButton* macroActionButton_ = nullptr;
};

}  // namespace plx
