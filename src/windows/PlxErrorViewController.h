#pragma once

// The document's list of problems in a popover beside the window's error button, and the button's
// look kept in step with the list: with errors it shows its image and is enabled, without it
// shows none and is disabled. One exists per document (its view manager keeps it).
//
// The list shown is the one of the document's hypertext of the moment: a read (open, revert)
// installs a new hypertext with a new list, and the controller lets go of the old one, rows and
// popover included, the next time it looks. The list holds the controller only weakly, through
// a small relay that may be released on any thread; the relay hands every change to the main
// queue, where it reaches the controller only while the controller lives.
//
// Every window of the document has its error button; each one handed to UpdateErrorButton keeps
// following the list (not only the last one, which would leave the other windows' buttons
// showing a stale state).
//
// The table keeps the errors its rows showed when it was last reloaded, so Dismiss dismisses the
// error the selected row showed even when the list has changed since.
//
// Update may be called on any thread (the list tells it of changes from the worker); it does its
// work later on the main queue. Everything else: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "action/PlxError.h"

class QAbstractButton;
class QPushButton;
class QTableWidget;
class QWidget;

namespace plx {

class Hypertext;
class PlxDocument;

namespace platform {
class Popover;
}

class PlxErrorViewController final {
public:
    // The cells' identifier, as the layout names it.
    static constexpr char kCellIdentifier[] = "ErrorView";
    // Where the controller finds the list it shows; null for none.
    using ListSource = std::function<std::shared_ptr<PlxErrorList>()>;

    // Shows the list of the document's hypertext of the moment, and hears of its changes.
    explicit PlxErrorViewController(PlxDocument& document);
    // Shows the hypertext's list while the hypertext lives (none: an empty list of its own).
    explicit PlxErrorViewController(Hypertext* hypertext);
    ~PlxErrorViewController();
    PlxErrorViewController(PlxErrorViewController const&) = delete;
    PlxErrorViewController& operator=(PlxErrorViewController const&) = delete;

    // The list shown now.
    PlxErrorList& Errors() { return *List(); }

    // Shows the popover to the left of the error button; with no button, against an empty
    // rectangle at the top left of `window`. Already shown: nothing.
    void Show(QWidget* window = nullptr);
    bool IsShown() const;
    // Any thread: the button and the table follow the list, later, on the main queue.
    void Update();
    // The button takes the look of the list, and keeps it as the list changes; the popover
    // opens beside the button handed over last (that is still there).
    void UpdateErrorButton(QAbstractButton* button);
    QAbstractButton* ErrorButton() const;
    void Add(PlxErrorList::ErrorRef const& error);
    void Reset();
    void Recheck();
    // The document closes: the list is told and the popover closes.
    void WillClose();
    // A window of the document closes: a popover shown against it closes, and its button is
    // forgotten.
    void WindowWillClose(QWidget& window);
    // The selected row's error is dismissed for good; then the table reloads.
    void Dismiss();
    void Locate();

    // The table (made on first use), its Dismiss button, and what its rows show.
    QTableWidget& Table();
    QPushButton& DismissButton();
    int NumberOfRows();
    std::string RowMessage(int row);
    std::string RowName(int row);
    void ReloadTable();

private:
    class Relay;

    explicit PlxErrorViewController(ListSource source);
    // The list shown now; `switched` tells whether it is another one than last time (whose rows
    // and popover have then been let go).
    std::shared_ptr<PlxErrorList> List(bool* switched = nullptr);
    void UpdateNow();
    void LoadView();
    void ShowListIn(QAbstractButton& button);

    ListSource source_;
    std::shared_ptr<Relay> relay_;
    std::weak_ptr<PlxErrorList> attached_;
    std::shared_ptr<PlxErrorList> ownList_;  // shown when the source has none
    // The error buttons of the document's windows, the one handed over last at the end.
    std::vector<QPointer<QAbstractButton>> buttons_;
    QPointer<QWidget> anchorWindow_;  // the window the popover was last shown in
    std::unique_ptr<platform::Popover> popover_;
    QPointer<QTableWidget> table_;
    QPointer<QPushButton> dismissButton_;
    std::vector<PlxErrorList::ErrorRef> rows_;  // the error each row shows
};

}  // namespace plx
