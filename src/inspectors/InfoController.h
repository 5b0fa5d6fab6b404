#pragma once

// A note's Get Info: a popover beside the note with the list of the nine panels (GetInfoPanels)
// on one side and the chosen panel on the other, under the note's display name. Each Get Info
// makes a new controller for one note; nothing reuses it once its popover has closed. The
// panel chosen last is the document's GetInfoPane, so the next Get Info in the document opens
// on it. The popover can be dragged off into a window of its own (PlxTearOffController), which
// its InfoTearOffController then shows and which follows the note until it closes.
//
// The note is held by identity and found again in its document before every use: once it is
// gone (deleted, hidden by an agent, inside a deleted container, its document closed) the popover
// or window closes. While shown, the controller hears its document's change notices: every change
// refreshes it (name and panel), and a deletion, which may come on a worker, has the note looked
// for again on the main thread.
//
// Main thread only, except the change questions and WillDelete (any thread, under the model lock),
// which touch nothing but what is fixed while the controller is registered.

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "mapview/InfoPopover.h"
#include "mapview/TChangeable.h"
#include "mapview/Tearable.h"
#include "widgets/PlxCommonWordsInfoController.h"
#include "widgets/PlxInfoPanelController.h"
#include "widgets/ValuePickers.h"

namespace plx {

namespace platform {
class Popover;
class UndoManager;
}  // namespace platform

class ChangeableView;
class GetInfoPanels;
class InfoTearOffController;
class PlxDocument;
class PlxMap;
class PlxTearOffController;

class InfoController : public InfoPopover, public Tearable, public TChangeable, public InfoHost {
public:
    // The popover's content beside a panel: the list and the margins.
    static constexpr int kListWidth = 170;
    // A torn-off window is at least this wide, and this much taller than the data pane.
    static constexpr int kTearOffMinimumWidth = 600;
    static constexpr int kTearOffExtraHeight = 60;
    // Below this (in either direction) the data pane does not resize the panel.
    static constexpr int kSmallestPanel = 200;
    static constexpr char const* kKind = "Get Info";
    // The list's rows.
    enum class Row { kAgent = 0, kAttributes = 1 };

    // A popover's controller, with its tear-off window's controller kept ready; a click on a word
    // of either's common-words cloud finds it through `words` (empty: nothing), and either's value
    // cells open `pickers` (empty: nothing, or Qt's file dialog).
    explicit InfoController(PlxCommonWordsInfoController::WordFinder words = {},
                            ValuePickers pickers = {});
    ~InfoController() override;

    // InfoPopover: for:in: and the agent editor.
    void SetMapView(PlxMap* map) override;
    void ShowFor(Node* note, QWidget* relativeTo) override;
    bool PopoverShown() const override;
    void EditAgent() override;

    // Shows the note's name and refreshes the panel; closes when the note is gone.
    void Update();

    // InfoHost (and Tearable): the note while its document holds it, else null.
    Node* GetNode() const override;
    Hypertext* GetHypertext() const override;
    platform::UndoManager* UndoManager() const override;
    void Close() override;
    void Select(Node* note) override;

    // The list.
    int SelectedPanel() const;
    PlxInfoPanelController* PaneForRow(int row) const;
    void InstallPaneForRow(int row);
    void RememberPane(int row);
    int IndexOfPanelWithName(std::string const& name) const;
    void Install(PlxInfoPanelController* panel);
    void ChooseInitialPane();
    // The data pane changed size.
    void Resized();
    virtual void UpdateWindowTitle() {}

    // Tearable.
    ChangeableWindow* DetachedWindow() const override;
    platform::Popover* GetPopover() const override { return popover_.get(); }
    void WillTearOff() override;
    void PopoverDidClose() override;
    std::optional<QRect> TearOffContentRect() const override;
    void WindowWillClose(ChangeableWindow& window) override;

    // TChangeable.
    bool IsLayoutNeededFor(Node const*, ChangeFacet) override { return true; }
    bool IsUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    bool IsTextUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    void ItemHasMoved() override { Update(); }
    void UpdateGeometry() override { Update(); }
    void Redraw() override {}
    void RedrawText() override {}
    void DocumentHasChanged() override {}
    void ItemOrderHasChanged() override {}
    std::string Kind() const override { return kKind; }
    void WillDelete(Node const* note) override;

    // The parts, for the frame and for tests.
    QWidget* View() const { return view_; }
    QLabel* NameField() const { return nameField_; }
    QWidget* DataPane() const { return dataPane_; }
    QListWidget* PaneList() const { return paneList_; }
    GetInfoPanels* Panels() const { return panels_.get(); }
    // What the common-words panel finds a clicked word with.
    PlxCommonWordsInfoController::WordFinder const& WordFinder() const { return words_; }
    ValuePickers const& Pickers() const { return pickers_; }
    PlxInfoPanelController* CurrentPanel() const { return currentPanel_; }
    InfoTearOffController* DetachedController() const { return detachedController_.get(); }
    PlxTearOffController* TearOffController() const { return tearOffController_.get(); }
    bool TearingOff() const { return tearingOff_; }
    PlxMap* MapView() const;

protected:
    enum class Role { kPopover, kTearOff };
    InfoController(Role role, PlxCommonWordsInfoController::WordFinder words, ValuePickers pickers);

    // The note becomes the one shown (null: none).
    void SetNote(Node* note);
    // Makes the view (once) inside `parent`, then the registry.
    void LoadView(QWidget* parent);
    void AwakeFromNib();
    void ReloadList();
    // A registry afresh, for the note shown now (its panels read it as they are made).
    void MakePanels();
    // Lets the panels go: the registry's WillClose, then the registry.
    void ReleasePanels();
    // The note has gone: what shows it closes.
    virtual void CloseForGoneNote();
    // Registers with the note's document for its change notices; Unregister undoes it.
    void Register();
    void Unregister();

    // Set while the list is filled or selected by the controller itself.
    bool filling_ = false;

private:
    void ListSelectionChanged();

    Role role_;
    PlxCommonWordsInfoController::WordFinder words_;
    ValuePickers pickers_;
    // The note, by identity, and where to find it again.
    Node const* node_ = nullptr;
    Hypertext* hypertext_ = nullptr;
    std::weak_ptr<PlxDocument> document_;
    bool hadDocument_ = false;

    QPointer<PlxMap> mapView_;
    QPointer<QWidget> view_;
    QPointer<QLabel> nameField_;
    QPointer<QWidget> dataPane_;
    QPointer<QListWidget> paneList_;
    std::unique_ptr<QObject> resizeWatch_;
    QPointer<PlxInfoPanelController> currentPanel_;
    std::unique_ptr<GetInfoPanels> panels_;
    std::unique_ptr<platform::Popover> popover_;
    std::shared_ptr<InfoTearOffController> detachedController_;
    std::shared_ptr<PlxTearOffController> tearOffController_;
    // The popover's own adapter among its document's views while it is shown.
    std::unique_ptr<ChangeableView> changeable_;
    Hypertext* registeredWith_ = nullptr;
    bool tearingOff_ = false;
};

}  // namespace plx
