#pragma once

// The base of every pane of the inspector window: the document it inspects, the selected notes,
// the document's preferences and undo manager, moving text between controls and strings without
// disturbing a field the user is typing in, and the two ways an edit made in a pane reaches the
// notes: an attribute change of all selected notes recorded as one undo step, or an undoable
// action.
//
// A pane builds its controls in code into its view, which the inspector's window takes into its
// content when the pane is installed. One gesture is one change: a text field acts when Return
// is pressed or editing ends (only when its text was changed), a slider when it is let go, a
// pop-up or a check box when it is chosen or clicked, a colour control when a colour is chosen.
// Nothing acts while the pane itself writes its controls.
//
// Main thread only, except IsLayoutNeededFor (see there).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include <unicode/locid.h>

#include "model/ChangeFacet.h"
#include "model/NodeVector.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QSlider;
class QTabWidget;
class QWidget;

namespace plx {

namespace platform {
class PopUpButton;
class UndoManager;
}  // namespace platform

class Hypertext;
class InspectorController;
class LAction;
class Node;
class Prefs;
class SMenu;

class InspectorPaneController {
public:
    // The name is the pane's class name; its view carries it as object name.
    explicit InspectorPaneController(std::string name);
    virtual ~InspectorPaneController();
    InspectorPaneController(InspectorPaneController const&) = delete;
    InspectorPaneController& operator=(InspectorPaneController const&) = delete;

    std::string const& Name() const { return name_; }
    // The pane's view: owned by the pane until the inspector's window takes it.
    QWidget* View() const { return view_; }
    // Hands the view to a new parent, which owns it from then on.
    void PutViewInto(QWidget* parent);
    // The pane's tabs; null for a pane without tabs.
    QTabWidget* TabView() const { return tabView_; }

    Hypertext* GetHypertext() const { return hypertext_; }
    void SetHypertext(Hypertext* hypertext) { hypertext_ = hypertext; }
    InspectorController* Inspector() const { return inspector_; }
    void SetInspector(InspectorController* inspector) { inspector_ = inspector; }
    bool CanDiscardPendingEdits() const { return canDiscardPendingEdits_; }

    // Hooks, empty here.
    virtual void Update() {}
    virtual void DidInstall() { ++installs_; }
    virtual void DidUninstall() { ++uninstalls_; }
    virtual void BecomeActive() {}
    // Asked by a document's change run, possibly on a worker that holds the model lock: answers
    // from the model alone, never from a control.
    virtual bool IsLayoutNeededFor(Node const* note, ChangeFacet facets);
    // False for panes that edit the document rather than notes.
    virtual bool HasNameLabel() const { return true; }
    int Installs() const { return installs_; }
    int Uninstalls() const { return uninstalls_; }

    // Document and selection.
    NodeVector SelectedCells() const;
    Node* SelectedCell() const;
    bool HasHypertext() const;
    Prefs* Preferences() const;
    platform::UndoManager* UndoManager() const;
    bool IsCurrentPane() const;
    bool IsClosing() const;
    // The pane follows a new document: fields being typed in are overwritten by the refresh.
    void DidSetHypertext();
    void MakeFirstResponder(QWidget* responder);

    // Controls.
    static std::string GetText(QWidget const* control);
    static bool GetCheckbox(QAbstractButton const* button);
    void SetCheckbox(QAbstractButton* button, bool on);
    // Not while the user types in the control (see ActiveLabel).
    void SetLabel(QWidget* control, std::string const& text);
    // The number in the user's locale, with its grouping separators; always written.
    void SetLabelWithInteger(QWidget* control, long number);
    static std::string FormatInteger(long number, icu::Locale const& locale);
    // A pop-up's entries ("-" a separator), and choosing one by title: a title no entry has
    // chooses none.
    static void FillWith(SMenu& menu, std::vector<std::string> const& titles);
    static void SelectTitle(SMenu& menu, std::string const& title);
    // Fills a pop-up's menu through `fill`, the button shown again once at the end rather than
    // after every entry (menus of all attributes are long).
    static void Refill(platform::PopUpButton* button, std::function<void(SMenu&)> const& fill);
    // The user is typing in the control: it has the window's focus and the pane is not following
    // a new document.
    bool ActiveLabel(QWidget const* control) const;

    // Edits of all selected notes, each one undo step under the action name, filed before any
    // note changes. As text, "normal" removes the notes' own value and "none" stores the empty
    // string.
    void PostAttributeAction(std::string const& attribute, std::string const& value,
                             std::string const& actionName);
    void PostAttributeIntAction(std::string const& attribute, long value,
                                std::string const& actionName);
    void PostAttributeFloatAction(std::string const& attribute, double value,
                                  std::string const& actionName);
    void PostAttributeBooleanAction(std::string const& attribute, bool value,
                                    std::string const& actionName);
    void PostAction(std::unique_ptr<LAction> action, std::string const& actionName);

    static constexpr char const* kNormal = "normal";
    static constexpr char const* kNone = "none";

protected:
    // Makes the tabs, titled in order, as the view's first child.
    void MakeTabs(std::initializer_list<char const*> titles);
    QWidget* TabAt(int index) const;

    // Controls that act once per gesture (see the header's opening) and never while Writing.
    QLineEdit* MakeField(QWidget* parent, std::function<void()> action);
    // Gives a field of another kind the same behaviour.
    void ActOnEdit(QLineEdit* field, std::function<void()> action);
    QCheckBox* MakeCheckbox(QWidget* parent, char const* title, std::function<void()> action);
    platform::PopUpButton* MakePopUp(QWidget* parent, std::function<void()> action);
    QSlider* MakeSlider(QWidget* parent, int minimum, int maximum, std::function<void()> action);
    // Writes into controls without their actions firing.
    class Writing {
    public:
        explicit Writing(InspectorPaneController& pane) : pane_(pane), was_(pane.writing_) {
            pane_.writing_ = true;
        }
        ~Writing() { pane_.writing_ = was_; }
        Writing(Writing const&) = delete;
        Writing& operator=(Writing const&) = delete;

    private:
        InspectorPaneController& pane_;
        bool was_;
    };
    bool IsWriting() const { return writing_; }

private:
    void Post(std::string const& attribute, std::string const& actionName,
              std::function<void(NodeVector&)> const& change);

    std::string name_;
    QPointer<QWidget> view_;
    std::unique_ptr<QWidget> ownedView_;
    QTabWidget* tabView_ = nullptr;
    Hypertext* hypertext_ = nullptr;
    InspectorController* inspector_ = nullptr;
    bool canDiscardPendingEdits_ = false;
    bool writing_ = false;
    int installs_ = 0;
    int uninstalls_ = 0;
};

}  // namespace plx
