#pragma once

// The document's list of problems in a popover beside the window's error button, and the button's
// look kept in step with the list: with errors it shows its image and is enabled, without it
// shows none and is disabled. One exists per document; it watches the hypertext's error list.
//
// The table keeps the errors its rows showed when it was last reloaded, so Dismiss dismisses the
// error the selected row showed even when the list has changed since.
//
// Update may be called on any thread (the list tells it of changes from the worker); it does its
// work later on the main queue. Everything else: main thread only.

#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "action/PlxError.h"

class QAbstractButton;
class QTableWidget;
class QWidget;

namespace plx {

class Hypertext;

namespace platform {
class Popover;
}

class PlxErrorViewController final : public ErrorListObserver {
public:
    // The cells' identifier, as the layout names it.
    static constexpr char kCellIdentifier[] = "ErrorView";

    // Watches the hypertext's error list (none: an empty list of its own).
    explicit PlxErrorViewController(Hypertext* hypertext);
    ~PlxErrorViewController() override;
    PlxErrorViewController(PlxErrorViewController const&) = delete;
    PlxErrorViewController& operator=(PlxErrorViewController const&) = delete;

    PlxErrorList& Errors() { return *list_; }

    // Shows the popover to the left of the error button; with no button, against an empty
    // rectangle at the top left of `window`. Already shown: nothing.
    void Show(QWidget* window = nullptr);
    bool IsShown() const;
    void Update() override;
    void UpdateErrorButton(QAbstractButton* button);
    void Add(PlxErrorList::ErrorRef const& error);
    void Reset();
    void Recheck();
    void WillClose();
    // The selected row's error is dismissed for good; then the table reloads.
    void Dismiss();
    void Locate();

    // The table (made on first use) and what its rows show.
    QTableWidget& Table();
    int NumberOfRows() const;
    std::string RowMessage(int row);
    std::string RowName(int row);
    void ReloadTable();

private:
    void LoadView();

    // Where the queued updates look whether this controller still lives.
    std::shared_ptr<PlxErrorViewController*> alive_;
    std::unique_ptr<PlxErrorList> ownList_;
    PlxErrorList* list_ = nullptr;
    QPointer<QAbstractButton> errorButton_;
    std::unique_ptr<platform::Popover> popover_;
    QPointer<QTableWidget> table_;
    std::vector<PlxErrorList::ErrorRef> rows_;  // the error each row shows
};

}  // namespace plx
