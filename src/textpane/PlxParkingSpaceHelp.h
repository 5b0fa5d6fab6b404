#pragma once

// The small popover a parking well shows when it is clicked or a link is parked in it: what the
// well holds, how to use it, and, when it holds a link, a destination field (note names offered
// as the user types) with a Link button that finishes the parked link in the link popover
// without any dragging. The destination is read as a plain path or name, never evaluated: the
// field takes what the user types, and a path expression could run actions.
//
// One belongs to each well, made on first use. The help works on its own copy of the parked
// record: naming a destination here never changes what the well holds.
//
// Main thread only.

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plx {

namespace platform {
class Popover;
}

class Hypertext;
class LinkRecord;
class Node;
class PlxParkingSpaceView;

class PlxParkingSpaceHelp {
public:
    PlxParkingSpaceHelp();
    ~PlxParkingSpaceHelp();
    PlxParkingSpaceHelp(PlxParkingSpaceHelp const&) = delete;
    PlxParkingSpaceHelp& operator=(PlxParkingSpaceHelp const&) = delete;

    // Refreshes from what the well holds now.
    void For(PlxParkingSpaceView& well);
    // Shows the popover below the well (once).
    void ShowBelow(PlxParkingSpaceView& well);
    bool IsShown() const;
    void Close();

    // The note the destination field names, or null.
    Node* ChosenDestination() const;
    // The Link button: opens the link popover for the parked link to the chosen note.
    void LinkTo();

    QWidget* View() const { return view_.data(); }
    std::string Contents() const;
    std::string HelpText() const;
    QLineEdit* Destination() const { return destination_.data(); }
    QPushButton* LinkButton() const { return linkButton_.data(); }
    LinkRecord const* Link() const { return link_.get(); }

private:
    void SetExplanation();
    void DestinationChanged();

    QPointer<PlxParkingSpaceView> well_;
    std::unique_ptr<LinkRecord> link_;
    Hypertext* hypertext_ = nullptr;  // not owned
    bool isTextParkingSpace_ = false;
    // The popover owns the view once it is made.
    std::unique_ptr<QWidget> ownedView_;
    std::unique_ptr<platform::Popover> popover_;
    QPointer<QWidget> view_;
    QPointer<QLabel> contents_;
    QPointer<QLabel> help_;
    QPointer<QLineEdit> destination_;
    QPointer<QPushButton> linkButton_;
};

}  // namespace plx
