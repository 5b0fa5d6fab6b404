#pragma once

// The attribute browser's view controller: owns the model, the table's data source and delegate
// and the pickers of the control panel; answers the panel's controls, the cells' edit
// notifications, the window's commands while it is first responder, and the window's requests
// (through IAttributeBrowser). The window around it is reached through IAttributeBrowserHost,
// whose neutral default is a browser without a window: nothing is handed on.
//
// Cell edits are announced process-wide; a controller applies only those of cells of its own
// table, so two browsers (two windows on one document) never apply each other's.
//
// Main thread only.

#include <QPointer>

#include <memory>
#include <string>
#include <string_view>

#include "browser/PlxAttributeBrowser.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "browser/PlxTableHeaderView.h"
#include "browser/PlxTableView.h"
#include "drawing/layout/IconPolicy.h"
#include "mapview/IMapWindowParts.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/Responder.h"
#include "widgets/AttributePicker.h"
#include "widgets/PlxAttributePicker.h"

class QAbstractButton;
class QLabel;

namespace plx {

class ExportChooser;
class InfoPopover;
class PlxAttributeBrowser;
class PlxAttributeBrowserCellView;
class PlxAttributeBrowserDataSource;
class PlxAttributeBrowserTableDelegate;
class PlxMap;
class PlxTableView;

namespace platform {
class PopUpButton;
}

// The window around a browser: the neutral default has none.
class IAttributeBrowserHost {
public:
    virtual ~IAttributeBrowserHost() = default;
    // The window's map view, which the browser stands in for; null without one.
    virtual PlxMap* MapView() const { return nullptr; }
    virtual platform::UndoManager* UndoManager() const;
    // The tab and the map view take the browser's settings.
    virtual void UpdateViewState(IViewState const& /*state*/) {}
    // The tab bar and the window show the state anew.
    virtual void ViewStateHasChanged(IViewState* /*state*/) {}
    virtual void WillChangeSelection() {}
    // The text pane shows the selected note.
    virtual void DidChangeSelection() {}
    virtual ILinkTracking* Tracking() const { return nullptr; }
    // A window command the browser passes on ("becomeMap:", "nextTab:", "textWindow:" ...).
    virtual bool Perform(std::string_view /*command*/, QObject* /*sender*/) { return false; }
    virtual std::shared_ptr<ExportChooser> Chooser() const;
};

class PlxAttributeBrowserController : public platform::Responder,
                                      public IAttributeBrowser,
                                      public IAttributeBrowserController,
                                      public TableHeaderDelegate,
                                      public AttributePickerDelegate {
public:
    static constexpr char const* kDragFlavor = "com.morlenby.plenthorn.tableDrag";
    static constexpr double kClosedPanelHeight = 54;
    static constexpr double kOpenPanelHeight = 130;

    // A controller with its view loaded; a null host is the neutral one. Its cells draw their
    // notes' icons with `icons` (empty: none).
    static std::unique_ptr<PlxAttributeBrowserController> CreateBrowserFor(
        std::unique_ptr<IAttributeBrowserHost> host, IconPolicyMaker icons = {});
    explicit PlxAttributeBrowserController(std::unique_ptr<IAttributeBrowserHost> host = nullptr,
                                           platform::NotificationCenter* center = nullptr,
                                           IconPolicyMaker icons = {});
    ~PlxAttributeBrowserController() override;
    PlxAttributeBrowserController(PlxAttributeBrowserController const&) = delete;
    PlxAttributeBrowserController& operator=(PlxAttributeBrowserController const&) = delete;

    // --- Hosting ---
    QWidget* View() override;
    platform::Responder& AsResponder() override { return *this; }
    void ForViewState(IViewState* state) override;
    void DoChanges() override;
    Node* NodeAt(SPoint const& point, PlxMap& map) override;
    // The note of the table row under the point of the view; null outside rows and on groups.
    Node* NodeAt(QPointF const& point, QWidget const& view);
    void WillClose() override;
    PlxAttributeBrowserDataSource& GetDataSource();
    PlxAttributeBrowserTableDelegate& GetTableDelegate();
    IAttributeBrowserHost* Host() const { return host_.get(); }

    // --- State and table ---
    PlxAttributeBrowserModel* Model() const { return model_.get(); }
    IViewState* ViewState() const { return model_->ViewState(); }
    Node* GetNode() const;
    PlxAttributeBrowser* AttributeBrowser() const { return view_.data(); }
    PlxTableView* TableView() const { return table_.data(); }
    ILinkTracking* Tracking() const { return host_->Tracking(); }
    IconPolicyMaker const& IconPolicy() const { return icons_; }
    void SetupColumns();
    void SetupAttribute();
    void SetupQuery();
    void SetupAction();
    void SetupSortDirection();
    void UpdateContainer();
    void UpdateCategories();
    void UpdateAttributes();
    void UpdateSummary();
    void SelectRow(long row);
    void SelectNode(Node* note);
    void Select(NodeVector const& notes);
    void WillChangeSelection() { host_->WillChangeSelection(); }
    void DidChangeSelection() { host_->DidChangeSelection(); }

    // --- What the model, the column manager and the popovers ask ---
    std::weak_ptr<void> Life() const override { return life_; }
    void UpdateViewState() override;
    void Update() override;
    void ClearSelection() override;
    platform::UndoManager* UndoManager() const override { return host_->UndoManager(); }
    platform::CellTable* Table() const override;
    Hypertext* GetHypertext() const override { return model_->GetHypertext(); }
    std::string ColumnString() const override { return model_->ColumnString(); }
    void SetColumnString(std::string const& columns) override;
    std::string GetQuery() const override { return model_->Query(); }
    std::string GetQueryLabel() const override { return model_->QueryLabel(); }
    void SetQuery(std::string const& query, std::string const& label) override;
    std::string GetAction() const override { return model_->Action(); }
    std::string GetActionLabel() const override { return model_->ActionLabel(); }
    void SetAction(std::string const& action, std::string const& label) override;

    // --- The control panel ---
    void ChosenCategory();
    void ChosenAttribute();
    void ChosenSortCategory();
    void ChosenSortAttribute();
    void ChosenContainer();
    void ChosenSummaryAttribute();
    void ChosenSummaryMethod();
    void ChangeSorting();
    void DiscloseControls();
    void EditQuery();
    void EditAction();
    double ControlPanelHeight() const;

    // --- Columns ---
    void RightClick(PlxTableHeaderView& header) override;
    void ChangedColumn(PlxTableHeaderView& header) override;
    void AttributePickerChanged(AttributePicker& picker) override;
    AttributePicker* ColumnPicker() const { return picker_.data(); }

    // --- Commands ---
    void GetInfo();
    void Roadmap();
    void ExportAttributeBrowser();
    void DoubleClick();
    void IgnoreMouseDuringPopover();
    void PopoverDismissed();
    InfoPopover* Info() const { return info_.get(); }

    // The panel's controls, as the view made them.
    platform::PopUpButton& CategoryButton() const { return *categoryButton_; }
    platform::PopUpButton& AttributeButton() const { return *attributeButton_; }
    platform::PopUpButton& ContainerButton() const { return *containerButton_; }
    platform::PopUpButton& SortCategoryButton() const { return *sortCategoryButton_; }
    platform::PopUpButton& SortAttributeButton() const { return *sortAttributeButton_; }
    platform::PopUpButton& SummaryAttributeButton() const { return *summaryAttributeButton_; }
    platform::PopUpButton& SummaryMethodButton() const { return *summaryMethodButton_; }
    QAbstractButton& DisclosureButton() const { return *disclosureButton_; }
    QAbstractButton& SortDirectionButton() const { return *sortDirectionButton_; }
    QAbstractButton& QueryButton() const { return *queryButton_; }
    QAbstractButton& ActionButton() const { return *actionButton_; }

    bool AcceptsFirstResponder() const override { return true; }
    QWidget* ResponderWidget() override;

private:
    // Builds the view and its controls, then wires them (the view's loading).
    void LoadView();
    void AwakeFromNib();
    void ObserveCells();
    // The cell of the notification when it is one of this table's; null otherwise.
    PlxAttributeBrowserCellView* OwnCell(platform::Notification const& notification) const;
    void CheckboxClick(platform::Notification const& notification);
    void Edited(platform::Notification const& notification);
    void ChangeColor(platform::Notification const& notification);
    void EditedList(platform::Notification const& notification);
    void UrlButton(platform::Notification const& notification);
    void AddActions();
    std::string SelectedTitle(platform::PopUpButton const& button) const;
    // A cell's field has the keys and takes typing.
    bool IsEditingCell() const;

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::unique_ptr<IAttributeBrowserHost> host_;
    platform::NotificationCenter& center_;
    IconPolicyMaker icons_;
    bool allowAnimation_ = false;
    // A reload asked for while a cell was being typed in.
    bool reloadPending_ = false;
    std::shared_ptr<PlxAttributeBrowserModel> model_;
    QPointer<PlxAttributeBrowser> view_;
    QPointer<PlxTableView> table_;
    QPointer<QWidget> controlPanel_;
    QPointer<QWidget> sortingRow_;
    platform::PopUpButton* categoryButton_ = nullptr;
    platform::PopUpButton* attributeButton_ = nullptr;
    platform::PopUpButton* containerButton_ = nullptr;
    platform::PopUpButton* sortCategoryButton_ = nullptr;
    platform::PopUpButton* sortAttributeButton_ = nullptr;
    platform::PopUpButton* summaryAttributeButton_ = nullptr;
    platform::PopUpButton* summaryMethodButton_ = nullptr;
    QAbstractButton* disclosureButton_ = nullptr;
    QAbstractButton* sortDirectionButton_ = nullptr;
    QAbstractButton* queryButton_ = nullptr;
    QAbstractButton* actionButton_ = nullptr;
    QLabel* queryLabel_ = nullptr;
    QLabel* actionLabel_ = nullptr;
    std::unique_ptr<PlxAttributeBrowserDataSource> dataSource_;
    std::unique_ptr<PlxAttributeBrowserTableDelegate> tableDelegate_;
    QPointer<AttributePicker> picker_;
    std::unique_ptr<PlxAttributePicker> sortAttributePicker_;
    std::unique_ptr<PlxAttributePicker> attributePicker_;
    std::unique_ptr<InfoPopover> info_;
    std::vector<platform::Observation> cellObservations_;
    platform::Observation popoverObservation_;
};

}  // namespace plx
