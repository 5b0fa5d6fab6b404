#pragma once

// The link roadmap: for one note, the links that arrive at it (inbound) and those that leave it
// (outbound), as two lists side by side in a popover beside the note's item view. A double click
// on a row travels along the link: the note at its other end becomes the note shown, and the map
// shows that note's container, scrolls to it and selects it. A check box decides whether links
// inherited from prototypes are listed (a document setting).
//
// The roadmap holds its note by identity and looks it up in the map's document before every
// reload, travel and switch: a note deleted meanwhile (or a map gone) shows nothing.
//
// The rows are the map services' link rows (the link browser's rows: the other end's name,
// badge and icon, the anchor text and the type) when the map has a maker for them, else plain
// text.
//
// The view is built in code. Its popover is a Qt popup (platform::Popover); `Open` keeps the
// roadmap alive while its popover is shown. Dragged off, the popover becomes a window of its own
// (PlxTearOffController): the view moves into it, and the roadmap then lives as long as that
// window, which reloads the lists at every change of the document and closes with its note.
//
// Main thread only.

#include <QAbstractTableModel>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapview/Tearable.h"
#include "model/LinkBundle.h"

class QCheckBox;
class QLabel;
class QTableView;
class QWidget;

namespace plx {

namespace platform {
class Popover;
}

class Hypertext;
class ILinkRow;
class Link;
class Node;
class PlxMap;
class PlxTearOffController;
class RoadmapController;

// Which way a list runs from the roadmap's note.
enum class RoadmapDirection { kOutbound, kInbound };

// One list's rows: the outbound links, without web links. Each row shows the note at the link's
// other end, or "(web link)" and the address.
class OutboundRoadmapController : public QAbstractTableModel {
public:
    explicit OutboundRoadmapController(RoadmapController& controller);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    virtual RoadmapDirection Direction() const { return RoadmapDirection::kOutbound; }
    // The links listed for the note (the model lock held).
    virtual LinkBundle Links(Node* note, bool withPrototypes) const;
    // "Outbound Links (2)".
    std::string Title() const;
    // Takes the rows from the roadmap's note again; none without one.
    void Reload();
    std::string RowText(int row) const;
    // The note the row's link leads to from the roadmap's note; null outside the list.
    Node* OtherEnd(int row) const;
    // While the rows are drawn by row widgets the table's own text stays empty under them.
    void SetDrawnByRows(bool drawn) { drawnByRows_ = drawn; }

protected:
    virtual std::string TitleWord() const { return "Outbound Links"; }

private:
    struct Row {
        std::string text;
        Node* other = nullptr;  // not owned; looked up again before use
    };
    RoadmapController& controller_;
    std::vector<Row> rows_;
    bool drawnByRows_ = false;
};

// The inbound links; rows lead to the links' sources.
class InboundRoadmapController : public OutboundRoadmapController {
public:
    using OutboundRoadmapController::OutboundRoadmapController;
    RoadmapDirection Direction() const override { return RoadmapDirection::kInbound; }
    LinkBundle Links(Node* note, bool withPrototypes) const override;

protected:
    std::string TitleWord() const override { return "Inbound Links"; }
};

class RoadmapController : public Tearable {
public:
    RoadmapController();
    ~RoadmapController() override;

    // Opens a roadmap of the note beside the anchor view (the map view when null) and keeps it
    // while its popover is shown; `closed` runs when the popover has closed. One at a time.
    static RoadmapController* Open(Node* note, QWidget* anchor, PlxMap* map,
                                   std::function<void()> closed = {});
    // The roadmap `Open` keeps; null when none is open.
    static RoadmapController* Current();
    static void CloseCurrent();

    // The map in which travelling happens (and whose document holds the note).
    void SetMapView(PlxMap* map);
    PlxMap* MapView() const { return map_; }
    // Prepares the lists for the note and shows the popover beside the anchor (when it is in a
    // visible window; tests drive the roadmap without one).
    void For(Node* note, QWidget* anchor);
    // Shows the note: its name, both lists and their titles.
    void SetNode(Node* note);
    // The note shown; null when none, or when it is no longer in the map's document.
    Node* GetNode() const override;
    Hypertext* GetHypertext() const override;

    LinkBundle OutboundLinks() const;
    LinkBundle InboundLinks() const;
    bool ShowPrototypeLinks() const;
    // The check box's action: the document remembers its state, then the lists reload.
    void ShowPrototypeLinksChanged();
    // Travels along the row's link of that list (a row below 0: nothing).
    void FollowLink(RoadmapDirection direction, int row);
    // Reloads both lists.
    void ItemHasMoved();

    // The torn-off window's content, 555 by 272 points.
    static constexpr QRect kTearOffContentRect{0, 0, 555, 272};
    static std::string Kind() { return "Roadmap"; }

    // Tearable: the window the popover tears off into (made with the popover).
    ChangeableWindow* DetachedWindow() const override;
    platform::Popover* GetPopover() const override { return popover_.get(); }
    std::optional<QRect> TearOffContentRect() const override { return kTearOffContentRect; }
    void WillTearOff() override;
    PlxTearOffController* TearOffController() const { return tearOffController_.get(); }

    QWidget* View() const { return view_; }
    QLabel* NameField() const { return nameField_; }
    QTableView* OutboundTable() const { return outboundTable_; }
    QTableView* InboundTable() const { return inboundTable_; }
    // The row widgets of a list; empty when its rows are plain text.
    std::vector<ILinkRow*> const& Rows(RoadmapDirection direction) const {
        return direction == RoadmapDirection::kInbound ? inboundRows_ : outboundRows_;
    }
    QCheckBox* PrototypeLinkButton() const { return prototypeLinkButton_; }
    OutboundRoadmapController& OutboundController() { return outbound_; }
    InboundRoadmapController& InboundController() { return inbound_; }

private:
    OutboundRoadmapController& ControllerFor(RoadmapDirection direction);
    void Reload();
    // Puts a row widget on each row of the table, when the map makes them.
    void FillRows(QTableView& table, OutboundRoadmapController& list, std::vector<ILinkRow*>& rows);
    // Selected rows draw their texts light.
    static void RestyleRows(QTableView& table, std::vector<ILinkRow*> const& rows);

    OutboundRoadmapController outbound_;
    InboundRoadmapController inbound_;
    QPointer<PlxMap> map_;
    Node* node_ = nullptr;  // not owned; looked up again before use
    std::unique_ptr<platform::Popover> popover_;
    std::shared_ptr<PlxTearOffController> tearOffController_;
    QPointer<ChangeableWindow> detachedWindow_;
    bool tornOff_ = false;
    // The view, once it has moved into the torn-off window.
    QPointer<QWidget> viewInWindow_;
    std::unique_ptr<QWidget> ownedView_;
    QWidget* view_ = nullptr;  // owned by the popover once shown, else by the roadmap
    QLabel* nameField_ = nullptr;
    QTableView* outboundTable_ = nullptr;
    QTableView* inboundTable_ = nullptr;
    QCheckBox* prototypeLinkButton_ = nullptr;
    // The row widgets now on each table; owned by the tables.
    std::vector<ILinkRow*> inboundRows_;
    std::vector<ILinkRow*> outboundRows_;
};

}  // namespace plx
