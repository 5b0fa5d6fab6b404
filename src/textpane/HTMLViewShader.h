#pragma once

// The overlay over the HTML view of the text tabs: a grey cover saying that no note or several
// notes are selected, or, for one note without a usable HTML export template, asking for one
// with a pop-up of the document's templates. Choosing one sets the note's HTMLExportTemplate as
// one "Change Template" step and asks the HTML view to show the note again, which hides the
// overlay when the note now renders. The pop-up lists the document's template notes by path,
// with "none" to clear the template (TemplateMenu fills it).
//
// The message is drawn only when the cover leaves it a box 100 points wide, at 12 points in a
// box under 200 points, at 15 under 300, else at 18. From Hide on the overlay lets the mouse
// through to the view beneath.
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <string>

#include "model/NodeVector.h"
#include "platform/qt/Responder.h"
#include "widgets/OpacityFade.h"

class QLabel;

namespace plx {

namespace platform {
class PopUpButton;
class UndoManager;
}  // namespace platform

class Node;

// What the overlay asks of the HTML view it covers.
class IHTMLView {
public:
    virtual ~IHTMLView() = default;
    // Shows the notes' HTML, or the overlay again.
    virtual void UpdateFor(NodeVector const& notes) = 0;
};

class HTMLViewShader : public QWidget, public platform::Responder {
public:
    static constexpr char const* kChangeTemplate = "changeTemplate:";

    explicit HTMLViewShader(QWidget* parent = nullptr);
    ~HTMLViewShader() override;

    // The HTML view that owns the overlay; not owned.
    void SetController(IHTMLView* controller) { controller_ = controller; }
    IHTMLView* Controller() const { return controller_; }
    void SetUndoManager(platform::UndoManager* undo) { undo_ = undo; }

    // No or several notes: the grey and the count, without the pop-up.
    void Shade(QWidget* over, int count);
    // One note without a usable template: the question and the pop-up.
    void NeedsTemplate(QWidget* over, Node* note);
    void DoShade(QWidget* over);
    void BuildTemplateMenu(Node* note);
    // The pop-up's choice becomes the chosen note's template.
    void ChangeTemplate();
    void HideTemplateButton(bool hide);
    void Hide();

    std::string const& GetMessage() const { return message_; }
    void SetMessage(std::string message);
    Node* ChosenNode() const { return chosenNode_; }
    double Alpha() const { return fade_.Alpha(); }
    platform::PopUpButton& TemplateButton() const { return *templateButton_; }
    QLabel& TemplateButtonLabel() const { return *templateButtonLabel_; }
    // The message's size in points for the overlay's width; 0 when no message is drawn.
    static double MessageSize(double width);

    QWidget* ResponderWidget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceTemplateButton();

    IHTMLView* controller_ = nullptr;        // not owned
    platform::UndoManager* undo_ = nullptr;  // not owned
    std::string message_;
    Node* chosenNode_ = nullptr;  // not owned; only while the pop-up is offered
    QLabel* templateButtonLabel_;
    platform::PopUpButton* templateButton_;
    OpacityFade fade_{*this, 0.0};
};

}  // namespace plx
