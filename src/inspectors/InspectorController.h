#pragma once

// The application's one inspector: a tool window, built in code and shown without taking focus,
// that edits the selected notes of the front document, and that document's settings, through
// seven panes a bar of segments switches between. Documents reach it as their DocumentInspector
// (src/app/ installs it); every document registers its change adapter, and the front document's
// window points it at its hypertext and lends it its undo manager, on which the window's Undo and
// Redo act.
//
// The window and the panes are made on the first request for the window. Nothing is refreshed
// while the user does not want the inspector shown (ShouldBeVisible), except in tests that set
// Testing. The position is kept in the preferences of each document as it is saved.
//
// Main thread only, except IsLayoutNeededFor, which a document's change run may ask from a worker
// that holds the document's model lock: it reads the model alone, never a control.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "document/DocumentInspector.h"
#include "graphics/SPoint.h"
#include "inspectors/InspectorLayout.h"
#include "inspectors/RunProgress.h"
#include "model/ChangeFacet.h"

class QLabel;
class QTabBar;

namespace plx {

namespace platform {
class UndoManager;
}

class ActionInspectorController;
class AppearanceController;
class ChangeableView;
class InspectorDocumentController;
class InspectorHTMLController;
class InspectorPaneController;
class InspectorQuickstampController;
class InspectorWindow;
class NameInspectorController;
class Node;
class PlxInspectorController;

namespace test {
class InspectorControllerTestApi;
}

// What the inspector's panes are made with, from the folders above this one.
struct InspectorServices {
    // The strip the statistics pane shows agent and rule runs on (empty: a plain bar).
    RunProgress::Maker runProgress;
    // Rebuilds the Stamps menus of the windows showing the hypertext, all of them for null
    // (empty: no menu is rebuilt).
    std::function<void(Hypertext* hypertext)> stampMenus;
};

class InspectorController : public DocumentInspector {
public:
    explicit InspectorController(InspectorServices services = {});
    ~InspectorController() override;
    InspectorController(InspectorController const&) = delete;
    InspectorController& operator=(InspectorController const&) = delete;

    // The one inspector, made on first use; it lives until the program ends.
    static InspectorController* SharedInspector();
    // The same, made with these services when none is made yet (the program makes it so as it
    // starts; one already made, or a test's, is answered as it is).
    static InspectorController* MakeShared(InspectorServices services);
    // The program is ending: the made inspector goes while its window still can.
    static void EndShared();

    // DocumentInspector.
    void ForHypertext(Hypertext* hypertext) override;
    void InspectHypertext(Hypertext* hypertext) override;
    void Inspect(std::string const& pane, Hypertext* hypertext) override;
    bool WindowIsVisible() const override;
    void OrderOut() override;
    void CancelEditing() override;
    void DontInspect() override;
    void SetUndoManager(platform::UndoManager* undo) override;
    void Update() override;
    void UpdateStampMenu(Hypertext* hypertext) override;
    Changeable* GetChangeable() override;
    void PrepareToSave(Hypertext* saving) override;
    void PrepareToQuit() override;

    // The show and hide command.
    void Inspect();
    // The user closed the window.
    void WillClose();

    // Panes.
    void UsePane(int segment);
    void UseInspector(InspectorSegment segment);
    void UseInspector(InspectorSegment segment, int tab);
    void Show(InspectorPaneController* pane);
    InspectorPaneController* CurrentPane() const { return currentPane_.load(); }
    InspectorPaneController* PaneOf(InspectorSegment segment) const;
    // The seven in the order their documents are set; empty before the window has loaded.
    std::array<InspectorPaneController*, kInspectorSegments> Panes() const;
    InspectorQuickstampController* QuickStamp() const { return quickStamp_.get(); }
    AppearanceController* Appearance() const { return appearance_.get(); }
    NameInspectorController* NameInspector() const { return nameInspector_.get(); }
    ActionInspectorController* ActionInspector() const { return actionInspector_.get(); }

    // The change protocol, through the adapter the documents hold.
    bool IsLayoutNeededFor(Node const* note, ChangeFacet facets);
    void Redraw();

    bool HasHypertext() const;
    Hypertext* GetHypertext() const { return hypertext_; }
    Node* Root() const;
    platform::UndoManager* GetUndoManager() const;
    bool ShouldBeVisible() const { return shouldBeVisible_; }
    bool Testing() const { return testing_; }
    void SetTesting(bool flag) { testing_ = flag; }

    // The window, made (with the panes) on the first request.
    QWidget* Window();
    bool WindowLoaded() const { return window_ != nullptr; }
    QString NameLabelText() const;
    double NameLabelOpacity() const { return nameLabelOpacity_; }
    QString WindowTitle() const;
    int SelectedSegment() const;

    // What the name label reads for the selection: one note's display name, else the count
    // followed by " notes".
    std::string SelectionDescription() const;
    void UpdateWindowTitle();
    void SetHeight();
    void RestorePosition();

private:
    class ChangeTarget;
    friend class InspectorWindow;
    // Puts a test's inspector in the shared one's place.
    friend class test::InspectorControllerTestApi;

    // The inspector SharedInspector answers (not owned; null: none yet).
    static InspectorController*& SharedSlot();

    void WindowDidLoad();
    void Install(InspectorPaneController* pane);
    void DescribeSelectedNotes(std::string const& description);
    void ChangePane();
    void Undo();
    void Redo();

    QPointer<QWidget> window_;
    QLabel* nameLabel_ = nullptr;
    QTabBar* bar_ = nullptr;
    double nameLabelOpacity_ = 1.0;
    // Declared after the window's pointer and destroyed before the window goes.
    std::unique_ptr<InspectorDocumentController> documentInspector_;
    std::unique_ptr<InspectorQuickstampController> quickStamp_;
    std::unique_ptr<AppearanceController> appearance_;
    std::unique_ptr<NameInspectorController> nameInspector_;
    std::unique_ptr<ActionInspectorController> actionInspector_;
    std::unique_ptr<InspectorHTMLController> htmlInspector_;
    std::unique_ptr<PlxInspectorController> plxInspector_;
    InspectorServices services_;
    std::weak_ptr<platform::UndoManager> undoManager_;
    bool shouldBeVisible_ = false;
    bool testing_ = false;
    std::shared_ptr<ChangeTarget> target_;
    std::unique_ptr<ChangeableView> changeable_;
    // Read by change runs on a worker.
    std::atomic<InspectorPaneController*> currentPane_{nullptr};
    std::atomic<Hypertext*> hypertextForWorkers_{nullptr};
    Hypertext* hypertext_;
};

}  // namespace plx
