#pragma once

// The explode popover: how the selected note's text is broken (at paragraphs or at a delimiter,
// which may be deleted), how each new note's title is found, whether it leaves the text, whether
// the text is left out, and an action for the new notes; a live sample shows any one piece's
// title and text and how many notes will be made. The document remembers the last delimiter
// ("ExplodeDelimiter").
//
// One controller per opening, owned by its popover; it goes when the popover closes. Main thread
// only.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "import/PlxExploder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace plx {

namespace platform {
class Popover;
class UndoManager;
}  // namespace platform

class Node;
class PlxCodeField;

class ExplodeController : public QWidget {
public:
    static constexpr char const* kCountFormat = "%ld of %ld notes";

    ExplodeController();
    ~ExplodeController() override;

    // Opens a popover at the view's right edge for the note (the view may be null: nothing is
    // shown, the controller is still filled, as tests use it). Answers the controller, owned by
    // the popover.
    static ExplodeController* Open(Node* note, QWidget* view, platform::UndoManager* undo);
    // The popover shown now, if any.
    static ExplodeController* Shown();

    void For(Node* note, QWidget* view);
    void Update();
    // Explodes the note and closes the popover; nothing when the exploder is not valid.
    void Explode();
    void BreakAtDelimiter();
    void BreakAtParagraph();
    void ChangeCurrentSample(int64_t sample);

    // What tests and the screenshot read.
    PlxExploder& Exploder() { return exploder_; }
    QLineEdit& DelimiterField() const { return *delimiterField_; }
    QCheckBox& DeleteDelimiterButton() const { return *deleteDelimiterButton_; }
    QRadioButton& AtDelimiterButton() const { return *atDelimiter_; }
    QRadioButton& AtParagraphButton() const { return *atParagraph_; }
    QComboBox& TitleControl() const { return *titleControl_; }
    QCheckBox& RemoveTitleButton() const { return *removeTitleButton_; }
    QCheckBox& OmitTextButton() const { return *omitTextButton_; }
    QPushButton& ExplodeButton() const { return *explodeButton_; }
    QLabel& SampleTitle() const { return *sampleTitle_; }
    QLabel& SampleText() const { return *sampleText_; }
    QLabel& SampleCount() const { return *sampleCountField_; }
    QSpinBox& SampleStepper() const { return *sampleStepper_; }
    PlxCodeField& ActionField() const { return *actionField_; }
    int64_t CurrentSample() const { return currentSample_; }
    // The delimiter controls are shown (breaking at the delimiter).
    bool TransientControlsShown() const;

private:
    void HideTransientControls();
    void ShowTransientControls();

    platform::Popover* popover_ = nullptr;  // owns this controller
    QLineEdit* delimiterField_;
    QCheckBox* deleteDelimiterButton_;
    QRadioButton* atParagraph_;
    QRadioButton* atDelimiter_;
    QComboBox* titleControl_;
    QCheckBox* removeTitleButton_;
    QCheckBox* omitTextButton_;
    QPushButton* explodeButton_;
    QLabel* sampleTitle_;
    QLabel* sampleText_;
    QLabel* sampleCountField_;
    QSpinBox* sampleStepper_;
    PlxCodeField* actionField_;
    Node* node_ = nullptr;                      // not owned
    platform::UndoManager* undoManager_ = nullptr;  // not owned
    int64_t currentSample_ = 0;
    PlxExploder exploder_;
};

}  // namespace plx
