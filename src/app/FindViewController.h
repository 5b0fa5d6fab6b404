#pragma once

// The find popover: a search field, "Case sensitive" and "Include aliases" check boxes and the
// result table of a FindViewModel (a heading row above the notes the view can show and above the
// others). Choosing a note shows it in the view; a double click on a note the view cannot show
// focuses the view on the note's container first, as one undoable "Focus View" step. Return or
// Escape in the table closes the popover; a search that finds nothing opens none.
//
// It is opened by the find bar with ready-made options (Options) and by other callers with a
// plain string and a note (Find). Without a view, choosing a note closes the popover and hands
// the note to the chooser the opener gave (SetChooseWithoutView), which shows it in its window.
//
// The popover can be dragged away into a window of its own (PlxTearOffController): a second
// controller, made for the window and owned by it, runs it on the same model, so the window
// lives on after the popover's controller has gone. The window hands the document's change
// notices to that controller's ChangeReceiver(): notices of notes, content, selection and
// deletion re-run the search, once per turn of the main queue however many came; the deletion of
// the searched container, which is told on the thread that hides it, closes the window from the
// main queue. Closing the window stores its recent searches in the document.
//
// The results are drawn on PlxFindTableRowView rows, kept under "FindRow".
//
// Main thread only, except the change receiver's questions and WillDelete (see TChangeable).

#include <QPointer>
#include <QRect>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/FindViewModel.h"
#include "mapview/Tearable.h"
#include "model/ChangeFacet.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/CellTable.h"

class QCheckBox;
class QKeyEvent;
class QMenu;
class QWidget;

namespace plx {

class ChangeableWindow;
class PlxFindViewCell;
class PlxSearchField;
class PlxTearOffController;
class TChangeable;

namespace platform {
class Popover;
}

class FindViewController : public platform::CellTableSource, public Tearable {
public:
    using ChooseWithoutView = std::function<void(Node* note)>;
    // A popover, which can be torn off, or the controller that runs a torn-off window.
    enum class Role { kPopover, kTornOff };

    static constexpr char kFindCell[] = "FindCell";
    static constexpr QRect kTearOffContentRect{0, 0, 300, 300};
    // The facets that re-run the search: node, content, selection, deletion.
    static constexpr ChangeFacet kSearchFacets =
        kChangedNode | kChangedContent | kChangedSelection | kDeletedNode;

    explicit FindViewController(Role role = Role::kPopover);
    ~FindViewController() override;

    // --- Opening. ---
    // Searches names and texts for the string from the note's document, without a view; shows
    // the popover on the anchor's right edge when something is found. Whether it is showing.
    bool Find(std::string const& text, QWidget& anchor, Node* note);
    // The same with ready-made options.
    void Options(std::unique_ptr<PlxFindOptions> options, QWidget& anchor);
    void SetChooseWithoutView(ChooseWithoutView chooser) { chooser_ = std::move(chooser); }

    // --- Searching again. ---
    void FindAgain();
    // The search field's action.
    void Search();
    void CaseSensitive();
    void FindAliases();

    // --- The table. ---
    int NumberOfRows(platform::CellTable& table) override;
    std::unique_ptr<QWidget> ViewFor(platform::CellTable& table, std::string const& column,
                                     int row) override;
    bool ShouldSelectRow(platform::CellTable& table, int row) override;
    // The row behind the cells: a PlxFindTableRowView, reused under "FindRow".
    std::unique_ptr<platform::TableRowView> RowViewFor(platform::CellTable& table,
                                                        int row) override;
    void SelectionDidChange(platform::CellTable& table) override;
    void ChooseRow(int row);
    // The table's double click.
    void Locate();
    // Return and Escape close the popover; true when the key was taken.
    bool KeyDown(QKeyEvent const& event);
    // The contextual menu of the row clicked (-1: the selected row): "Text Window" for a note.
    void MenuNeedsUpdate(QMenu& menu, int clickedRow);
    void TextWindow(int row);

    // --- The tear-off (Tearable). ---
    ChangeableWindow* DetachedWindow() const override;
    platform::Popover* GetPopover() const override { return popover_.get(); }
    Node* GetNode() const override { return model_ ? model_->Parent() : nullptr; }
    Hypertext* GetHypertext() const override { return model_ ? model_->GetHypertext() : nullptr; }
    std::optional<QRect> TearOffContentRect() const override { return kTearOffContentRect; }
    // Makes the controller of the torn-off window (WillTearOff(detached)), puts its view into the
    // window, titles it and gives the window its change receiver, which owns that controller.
    void WillTearOff() override;
    void PopoverDidClose() override;
    // Hands the model to the controller of the torn-off window and sets it up like a fresh
    // popover.
    void WillTearOff(FindViewController& detached);
    std::string WindowTitle() const;
    // A window closes: the locator's find string is cleared; when it is the torn-off window, its
    // recent searches become the document's.
    void FindWindowWillClose(bool detachedWindow);
    // What the torn-off window hands the document's change notices to.
    std::shared_ptr<TChangeable> ChangeReceiver() const;
    // Whether the popover was torn off into a window that is still open; closing it.
    bool HasDetachedWindow() const;
    void CloseDetachedWindow();
    // The controller that runs the torn-off window, while it is open.
    FindViewController* DetachedController() const;

    // --- Parts. ---
    FindViewModel* Model() const { return model_.get(); }
    std::shared_ptr<FindViewModel> SharedModel() const { return model_; }
    PlxLocatable* Locator() const { return model_ ? model_->Locator() : nullptr; }
    QWidget& View() const;
    platform::CellTable& ResultView() const { return *resultView_; }
    PlxSearchField& SearchField() const { return *searchField_; }
    QCheckBox& CaseSensitiveButton() const { return *caseSensitiveButton_; }
    QCheckBox& AliasButton() const { return *aliasButton_; }
    PlxTearOffController* TearOffController() const { return tearOffController_.get(); }

private:
    class Changes;
    friend class Changes;

    void LoadView();
    void Prepare(std::string const& findString);
    void ShowIn(QWidget& anchor);
    // The row a menu or command acts on: the clicked one, else the selected one.
    int RowFor(int clickedRow) const;
    // Runs FindAgain on the next turn of the main queue, once for any number of calls before it.
    void ScheduleFindAgain();
    void ParentWillBeDeleted();
    // The torn-off window this controller runs: its recent searches go with it.
    void RunIn(ChangeableWindow& window);

    std::shared_ptr<FindViewModel> model_;
    Role role_;
    std::unique_ptr<platform::Popover> popover_;
    // Owned by the popover's content, or by the torn-off window it moved into, which may go first.
    QPointer<platform::CellTable> resultView_;
    PlxSearchField* searchField_ = nullptr;      // likewise
    QCheckBox* caseSensitiveButton_ = nullptr;   // likewise
    QCheckBox* aliasButton_ = nullptr;           // likewise
    std::shared_ptr<PlxTearOffController> tearOffController_;
    // Until the tear-off the popover's controller deletes it; from then on it owns itself.
    QPointer<ChangeableWindow> detachedWindow_;
    bool tornOff_ = false;
    // The controller made for the torn-off window, while the window that owns it keeps it.
    std::weak_ptr<FindViewController*> detached_;
    // The window a torn-off controller runs, and its closing.
    QPointer<ChangeableWindow> hostWindow_;
    platform::Observation hostWillClose_;
    ChooseWithoutView chooser_;
    std::shared_ptr<Changes> changes_;
    // The container last searched from, for the thread that tells of deletions.
    std::shared_ptr<std::atomic<Node const*>> searchedParent_ =
        std::make_shared<std::atomic<Node const*>>(nullptr);
    bool findAgainPosted_ = false;
    std::shared_ptr<FindViewController*> life_;
};

}  // namespace plx
