#pragma once

// The link popover: the one dialog through which a link is finished before it enters the
// document. It shows the link's ends, type, web address, guard and (expanded) target, title and
// CSS class, lets the user choose an alias's original at either end and swap the ends of a web
// link, and hands the finished record back to the creator that opened it: Done asks it to make
// the link (one "Create Link" step, the creator's), Park asks it to park the link in a well.
// Closing it any other way changes nothing.
//
// Every opening makes a fresh controller; it lives while its popover is shown and holds its
// creator until then. The controller never changes the document itself, except that a typed
// link type new to the document is added when Done or Park reads it.
//
// Main thread only.

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "editing/WebLinkCreator.h"
#include "model/LinkRecord.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace plx {

namespace platform {
class Popover;
class PopUpButton;
class UndoManager;
}  // namespace platform

class LinkTypes;
class Node;
struct MapServices;

class WebLinkController {
public:
    static constexpr int kWidth = 381;
    static constexpr int kExpandedHeight = 295;
    static constexpr int kCollapsedHeight = 195;

    WebLinkController();
    ~WebLinkController();
    WebLinkController(WebLinkController const&) = delete;
    WebLinkController& operator=(WebLinkController const&) = delete;

    // Makes the map's link popovers these (its link drags, its parking wells).
    static void Provide(MapServices& services);
    // Opens a fresh popover for the record; it lives until it closes. Returns it (for tests).
    static WebLinkController* Open(WebLinkCreatorRef creator, LinkRecord const& record,
                                   platform::UndoManager* undo, bool allowWebLink = false);
    // The popover opened last, while it is open.
    static WebLinkController* Current();

    void SetAllowWebLink(bool allow) { allowWebLink_ = allow; }
    // Fills the popover from the record and shows it by the creator's view; a creator gone
    // makes nothing.
    void Launch(WebLinkCreatorRef creator, LinkRecord const& record, platform::UndoManager* undo);

    // --- The controls' actions. ---
    void Done();
    void ParkLink();
    void Swap();
    void Expand(bool expanded);
    void ChangedLinkType();

    // The clipboard's text when web links are allowed and it holds one of the address markers;
    // empty otherwise.
    std::string UrlFromClipboard() const;
    // The type the user chose: the typed name, or the menu's selection; a typed name new to the
    // document is added to it.
    std::string ChosenLinkType(LinkTypes* types);

    // --- What tests read. ---
    QWidget* View() const { return view_.data(); }
    LinkRecord const* Record() const { return link_.get(); }
    bool IsExpanded() const { return expanded_; }
    bool IsShown() const;
    QLineEdit* SourceField() const { return sourceField_; }
    QLineEdit* DestField() const { return destField_; }
    QLineEdit* UrlField() const { return urlField_; }
    QLineEdit* TargetField() const { return targetField_; }
    QLineEdit* TitleField() const { return titleField_; }
    QLineEdit* ClassField() const { return classField_; }
    QLineEdit* GuardField() const { return guardField_; }
    QLineEdit* TypeField() const { return typeField_; }
    platform::PopUpButton* TypeButton() const { return typeButton_; }
    QComboBox* SourceAliasButton() const { return sourceAliasButton_; }
    QComboBox* DestAliasButton() const { return destAliasButton_; }
    QPushButton* ParkingButton() const { return parkingButton_; }
    QToolButton* SwapButton() const { return swapButton_; }
    QToolButton* DisclosureButton() const { return disclosureButton_; }

private:
    void Build();
    void BuildLinkTypeMenu(LinkTypes* types, std::string const& name);
    void UpdateLinkTypeField();
    void UrlChanged();
    // Sets the record's texts from the fields (the URL unless `withUrl` is false).
    void TakeTexts(bool withUrl);
    // Done and Park alike: with the document held, the chosen type is read (and shown in the
    // menu), `finish` completes the record, and a type other than "text" becomes the source's
    // last used one.
    void UnderChosenType(
        std::function<void(Node* source, LinkTypes* types, std::string const& name)> const& finish);
    void Finish();

    WebLinkCreatorRef creatorRef_;
    // Held until Done or the popover closes.
    std::shared_ptr<WebLinkCreator> linkPane_;
    std::unique_ptr<LinkRecord> link_;
    platform::UndoManager* undoer_ = nullptr;  // not owned
    bool allowWebLink_ = false;
    bool expanded_ = false;
    std::unique_ptr<QWidget> ownedView_;  // until the popover takes it
    std::unique_ptr<platform::Popover> popover_;
    QPointer<QWidget> view_;
    QLineEdit* sourceField_ = nullptr;
    QLineEdit* destField_ = nullptr;
    QLabel* destLabel_ = nullptr;
    QLineEdit* urlField_ = nullptr;
    QLabel* urlLabel_ = nullptr;
    QLineEdit* targetField_ = nullptr;
    QLabel* targetLabel_ = nullptr;
    QLineEdit* titleField_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLineEdit* classField_ = nullptr;
    QLabel* classLabel_ = nullptr;
    QLineEdit* guardField_ = nullptr;
    QLineEdit* typeField_ = nullptr;
    platform::PopUpButton* typeButton_ = nullptr;
    QComboBox* sourceAliasButton_ = nullptr;
    QComboBox* destAliasButton_ = nullptr;
    QToolButton* disclosureButton_ = nullptr;
    QToolButton* swapButton_ = nullptr;
    QPushButton* parkingButton_ = nullptr;
    QPushButton* doneButton_ = nullptr;
};

}  // namespace plx
