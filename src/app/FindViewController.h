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
// Dragging the popover away into a window of its own is the tear-off's work, made elsewhere and
// installed (SetTearOffMaker); without one the popover stays a popover. The torn-off window
// forwards the document's change notices to ChangeReceiver(): notices of notes, content,
// selection and deletion re-run the search, once per turn of the main queue however many came;
// the deletion of the searched container, which is told on the thread that hides it, closes the
// torn-off window from the main queue.
//
// Main thread only, except the change receiver's questions and WillDelete (see TChangeable).

#include <QRectF>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/FindViewModel.h"
#include "model/ChangeFacet.h"
#include "platform/qt/CellTable.h"

class QCheckBox;
class QKeyEvent;
class QMenu;
class QWidget;

namespace plx {

class PlxFindViewCell;
class PlxSearchField;
class TChangeable;

namespace platform {
class Popover;
}

class FindViewController;

// The tear-off of a find popover: what the controller asks of the window it was torn off into.
class FindTearOff {
public:
    virtual ~FindTearOff() = default;
    virtual bool HasDetachedWindow() const = 0;
    virtual void CloseDetachedWindow() = 0;
};

class FindViewController : public platform::CellTableSource {
public:
    using TearOffMaker = std::function<std::unique_ptr<FindTearOff>(FindViewController&)>;
    using ChooseWithoutView = std::function<void(Node* note)>;

    static constexpr char kFindCell[] = "FindCell";
    // The facets that re-run the search: node, content, selection, deletion.
    static constexpr ChangeFacet kSearchFacets =
        kChangedNode | kChangedContent | kChangedSelection | kDeletedNode;

    FindViewController();
    ~FindViewController() override;
    FindViewController(FindViewController const&) = delete;
    FindViewController& operator=(FindViewController const&) = delete;

    // Process-wide: what tears popovers off (none: they stay popovers).
    static void SetTearOffMaker(TearOffMaker maker);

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
    void SelectionDidChange(platform::CellTable& table) override;
    void ChooseRow(int row);
    // The table's double click.
    void Locate();
    // Return and Escape close the popover; true when the key was taken.
    bool KeyDown(QKeyEvent const& event);
    // The contextual menu of the row clicked (-1: the selected row): "Text Window" for a note.
    void MenuNeedsUpdate(QMenu& menu, int clickedRow);
    void TextWindow(int row);

    // --- The tear-off. ---
    static QRectF TearOffContentRect() { return QRectF(0, 0, 300, 300); }
    // Hands the model to the controller of the torn-off window and sets it up like a fresh
    // popover.
    void WillTearOff(FindViewController& detached);
    std::string WindowTitle() const;
    // The torn-off window closes: its recent searches become the document's.
    void WindowWillClose(bool detachedWindow);
    void PopoverDidClose();
    // What the torn-off window hands the document's change notices to.
    std::shared_ptr<TChangeable> ChangeReceiver() const;

    // --- Parts. ---
    FindViewModel* Model() const { return model_.get(); }
    std::shared_ptr<FindViewModel> SharedModel() const { return model_; }
    PlxLocatable* Locator() const { return model_ ? model_->Locator() : nullptr; }
    Node* GetNode() const { return model_ ? model_->Parent() : nullptr; }
    Hypertext* GetHypertext() const { return model_ ? model_->GetHypertext() : nullptr; }
    platform::Popover& GetPopover() const { return *popover_; }
    QWidget& View() const;
    platform::CellTable& ResultView() const { return *resultView_; }
    PlxSearchField& SearchField() const { return *searchField_; }
    QCheckBox& CaseSensitiveButton() const { return *caseSensitiveButton_; }
    QCheckBox& AliasButton() const { return *aliasButton_; }
    FindTearOff* TearOffController() const { return tearOff_.get(); }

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

    std::shared_ptr<FindViewModel> model_;
    std::unique_ptr<platform::Popover> popover_;
    platform::CellTable* resultView_ = nullptr;  // owned by the popover's content
    PlxSearchField* searchField_ = nullptr;      // likewise
    QCheckBox* caseSensitiveButton_ = nullptr;   // likewise
    QCheckBox* aliasButton_ = nullptr;           // likewise
    std::unique_ptr<FindTearOff> tearOff_;
    ChooseWithoutView chooser_;
    std::shared_ptr<Changes> changes_;
    // The container last searched from, for the thread that tells of deletions.
    std::shared_ptr<std::atomic<Node const*>> searchedParent_ =
        std::make_shared<std::atomic<Node const*>>(nullptr);
    bool findAgainPosted_ = false;
    std::shared_ptr<FindViewController*> life_;
};

}  // namespace plx
