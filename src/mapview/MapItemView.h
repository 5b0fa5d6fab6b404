#pragma once

// The view of one shown note inside the map view, at its record's frame. It paints nothing of its
// own: the drawing policy paints the note into its body, after the shadow in its margin. It carries
// the note's name, subtitle and caption fields and the helpers that place, format and hit-test
// them. Item views are pooled: installed for a record, recycled when the note leaves the visible
// area, installed again for another.
//
// A recycled view forgets its record (the note may be deleted while the view waits in the pool)
// and draws and hit-tests nothing until it is installed again.
//
// Ownership: the map's layout owns the record; the item's controller owns the view; the view owns
// its helpers, which hold it weakly, and its fields (Qt children).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "graphics/SRect.h"
#include "mapview/IViewState.h"
#include "platform/qt/PView.h"
#include "widgets/PlxTextField.h"

namespace plx {

class DrawingPolicy;
class LayoutPolicy;
class MapItemController;
class LayoutMap;
class IMapItemFormatter;
class KeptItemLooks;
class MapItemCaptionFormatter;
class MapItemGeometry;
class MapItemPart;
class MapItemShadow;
class Node;
class PlxMap;
class TextLayoutCache;
class MapItemView : public platform::PView, public ITextFieldDelegate {
public:
    // The margin of a view that shows no note.
    static constexpr double kDefaultMargin = 32.0;
    // The name field's text while the view waits in the pool.
    static constexpr char const* kRecycledString = "-recycled-";
    // A resize by at most this distance (of the sizes as points) keeps the fields where they are.
    static constexpr double kAdjustDistance = 1.0;
    // The tracking area reaches this far beyond the body.
    static constexpr double kTrackingInset = 8.0;

    explicit MapItemView(QWidget* parent = nullptr);
    ~MapItemView() override;

    // --- Life cycle. ---
    // Where a recycled view waits for its next note: set aside (hidden, kept in its map, no
    // subview), or left shown among its map's subviews, for a pass of its map that hands it to a
    // note coming into sight, without hiding and showing it in between.
    enum class Recycling { kSetAside, kStaysShown };
    void WillInstall(LayoutInfo* info);
    void WillBeRecycled(Recycling how = Recycling::kSetAside);
    // A view recycled to stay shown that its pass gave to no note: set aside after all, hidden
    // or parked (PView::SetAside).
    void SetAsideInMap(platform::PView::Aside how = platform::PView::Aside::kHidden);
    void WillClose();
    static std::string RecycledString() { return kRecycledString; }
    MapItemController* Controller() const { return controller_; }
    // The controller sets itself; it owns the view.
    void SetController(MapItemController* controller) { controller_ = controller; }

    // Null until the first installation and after recycling.
    LayoutInfo* Info() const { return info_; }

    // --- Geometry. ---
    // Sets the frame; re-adjusts the fields when the size changed by more than kAdjustDistance.
    void SetItemFrame(SRect const& frame);
    // The record's frame, when it differs from the current one.
    void SetViewFrame(LayoutInfo const* info);
    // Places the fields and refreshes the title blur, unless the map shows no view type yet.
    void Adjust();
    // What places an item view's fields: its map's services give it (none: nothing).
    using FieldAdjuster = std::function<void(MapItemView&)>;
    SRect BodyRect() const;
    SRect TitleBarRect() const;
    std::unique_ptr<MapItemPart> PartHitBy(SPoint const& point) const;
    // kDefaultMargin without a record or note, else the map's margin.
    virtual double Margin() const;
    QWidget* HitTest(QPointF const& point) override;
    void UpdateTrackingAreas() override;
    void ResetCursorRects() override;
    int TrackingArea() const { return trackingArea_; }

    // --- Values. ---
    void ValuesHaveChanged() { UpdateValues(); }
    bool CanUpdateValues() const;
    // Whether updating the values goes on to place the fields with the map's adjuster, which then
    // shows or hides each of them.
    bool PlacesFields() const;
    // kAfresh reads the note again. kKeptServes, for a view coming into sight, takes the look
    // its map kept for the note when nothing it was worked out from has changed since.
    enum class Fill { kAfresh, kKeptServes };
    void UpdateValues(Fill fill = Fill::kAfresh);
    // What a look was worked out from, besides the map's layout, after which the map forgets
    // every look it kept: the note's values (LayoutInfo::ValuesStamp), the drawing policy, the
    // note's size, scale and selection.
    struct LookKey {
        LayoutInfo::ValuesStamp values;
        DrawingPolicy const* policy = nullptr;
        double width = 0;
        double height = 0;
        double scale = 0;
        bool selected = false;
        bool operator==(LookKey const&) const = default;
    };
    // What a fill left a view showing of a note on a map: its fields, and what placing them
    // wrote on the record.
    struct KeptLook {
        LookKey key;
        PlxTextField::Look name;
        PlxTextField::Look subtitle;
        PlxTextField::Look caption;
        SRect bodyRect;
        SRect titleRect;
        double titleHeight = 0;
        double subtitleHeight = 0;
    };
    // The name field goes to the subtitle when it shows, else to the caption, which goes back.
    void OrderFieldsForTab();
    // Installed out of sight, the view is filled when it comes into sight (the item manager's
    // pass), at its first paint, or at any refill before: a scroll installs views in a margin
    // around what it shows, and most go again unseen.
    enum class Values { kFilled, kOwed };
    void OweValues() { values_ = Values::kOwed; }
    bool OwesValues() const { return values_ == Values::kOwed; }
    void ChangedScale();
    // What a refill (UpdateValues) reads of the note in several places, read once while it lasts:
    // nothing a refill does writes the note. Empty slots are read when first asked.
    struct RefillValues {
        std::optional<std::string> subtitle;
        std::optional<double> subtitleTextSize;
        std::optional<std::string> caption;
    };
    // Null outside a refill.
    RefillValues* Refill() const { return refill_; }

    // --- The click cycle: the part under the mouse-down (the body when none) takes the drags
    // and the mouse-up; a click no part takes goes up the responder chain. ---
    void MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    // --- Title editing: the name field shows the note's plain name and takes the keyboard. ---
    void UpdateTitleForEditing();
    // The caret takes the field's text colour (the formatter's).
    void UpdateInsertionPointColor(PlxTextField& field);
    void BeginEditingName();
    // Which of the item's texts is being edited, and what ending an edit does to the note; the
    // map's services make it (none: edits end with nothing more).
    class Editing {
    public:
        virtual ~Editing() = default;
        virtual void SetEditingName(bool flag) = 0;
        virtual void SetEditingColumn(bool flag) = 0;
        // An edit finished or was cancelled; the view has the keys again. What it does to the
        // note (an empty new note is deleted again) happens after the event.
        virtual void Edited() = 0;
        virtual void WillBeRecycled() = 0;
    };
    using EditingMaker = std::function<std::unique_ptr<Editing>(MapItemView&)>;
    // Made on first use, by the maker of the map the view is in; null without one.
    Editing* GetEditing();

    // --- Attribute columns of outline rows: the map's policies answer. ---
    bool HasColumns() const;
    int ColumnCount() const;
    // The column's rectangle within the record's body.
    SRect ColumnRect(LayoutInfo const* info, int column) const;
    // Starts editing the record's cell of the column, numbered from 1, when it has one.
    void EditColumn(int column);

    // --- Field commands (the view is its name field's delegate). Tab and Shift-Tab indent and
    // outdent, or move between columns, where the map can indent; elsewhere Tab shows the
    // subtitle and goes on to the field. Return commits the field and ends editing; Escape is the
    // controller's. Backspace in an empty name field deletes the note when it is empty. ---
    bool DoCommand(PlxTextField& field, FieldCommand command) override;
    // Deletes this note alone, as one "Delete" step, when it has no text and no children; says
    // whether it did. The view may be recycled by the time this returns: callers touch nothing of
    // it afterwards.
    bool DeleteIfEmpty();

    // --- Zoom. Zooming in makes this note the shown container once the view has grown and faded
    // out, keeping the container's scroll position in it; zooming out shows the shown container's
    // parent at its kept scroll position. Each is one "Focus View" step. ---
    void ZoomIn();
    void ZoomOut();
    // The name of the step the zoom registers.
    static constexpr char const* kFocusViewAction = "Focus View";

    // --- Drops onto the note: handed to the controller, which answers. ---
    platform::DragOperation DraggingEntered(platform::PDragInfo const& info) override;
    platform::DragOperation DraggingUpdated(platform::PDragInfo const& info) override;
    void DraggingExited(platform::PDragInfo const* info) override;
    bool PerformDragOperation(platform::PDragInfo const& info) override;

    // --- Hover: entering the tracking area shows the note's hover text, leaving it hides it. ---
    void MouseEntered(platform::PEvent const& event) override;
    void MouseExited(platform::PEvent const& event) override;
    // No menu while the map is read. Otherwise the part under the mouse answers, selecting the
    // note first (the "Select" step the map's selector files); most parts leave it to the view's
    // own menu of note commands (NoteMenu).
    QMenu* MenuForEvent(platform::PEvent const& event) override;
    // The note commands, each sent along the chain from this view to the map's command registry
    // and validated as menu items are: Cut, Copy, Delete, Rename, New Child, Open in Text Window,
    // Get Info, and the prototype menu of the note as it is now.
    QMenu* NoteMenu();

    // A valid record of a locked note.
    bool IsLocked() const;
    // The end of a part's drag, for the drawing policy.
    void DoMouseUp(platform::PEvent const& event, MapItemPart* part);
    // Get Info for the note, through the controller.
    void GetInfo();
    // Escape while the item view has the keyboard goes to its controller.
    void KeyDown(platform::PEvent const& event) override;

    // --- Focus. ---
    bool AcceptsFirstResponder() const override { return true; }
    bool BecomeFirstResponder() override;
    bool ResignFirstResponder() override;

    // --- Collaborators. ---
    // The map view the item is shown in: its superview; null outside a map.
    virtual PlxMap* MapView() const;
    // The map's drawing policy; null outside a map.
    virtual DrawingPolicy* GetDrawingPolicy() const;
    // The map's layout policy; null outside a map.
    LayoutPolicy* GetLayoutPolicy() const;
    // The map's view type; none outside a map.
    virtual ViewType GetViewType() const;
    // The note being dragged on the map, if any.
    virtual Node* DraggedNote() const;
    virtual LayoutMap* Layout() const;

    MapItemGeometry* Geometry() const { return geometry_.get(); }
    MapItemCaptionFormatter* CaptionFormatter() const { return captionFormatter_.get(); }
    MapItemShadow* ShadowHelper() const { return shadow_.get(); }
    // The fields find and keep their laid-out texts there (none: each keeps its last).
    void SetTextLayouts(std::shared_ptr<TextLayoutCache> const& layouts);
    PlxTextField* NameField() const { return name_; }
    PlxTextField* SubtitleField() const { return subtitle_; }
    PlxTextField* CaptionField() const { return caption_; }
    bool HasMoved() const { return hasMoved_; }
    void SetHasMoved(bool moved) { hasMoved_ = moved; }
    MapItemPart* DraggedPart() const { return draggedPart_.get(); }
    // The part replaced may be the one handling the event (a promotion hands its gesture over):
    // it is kept until the gesture ends.
    void SetDraggedPart(std::unique_ptr<MapItemPart> part);
    // Hands the part over to another view's gesture.
    std::unique_ptr<MapItemPart> TakeDraggedPart();

    // What layout records ask of the view.
    IItemView& AsItemView() { return itemView_; }

    // Paints the shadow and then the note through the drawing policy, as the map's drawing does
    // with the map's reading mode, key-window state and bounds. Nothing without a record, policy
    // or layout map.
    enum class Reading { kNo, kYes };
    enum class KeyWindow { kNo, kYes };
    void PaintItem(QPainter& painter, Reading reading, KeyWindow key, SRect const& mapBounds);

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

    // Fills the name and subtitle fields through the formatter of the map's services.
    virtual void FormatTexts();
    // Places the fields with the installed adjuster; without one they stay where they are.
    virtual void AdjustFields();
    // Whether a field is being edited in place; never without a formatter.
    virtual bool IsEditing() const;

private:
    class ItemViewAnswer : public IItemView {
    public:
        explicit ItemViewAnswer(MapItemView& view) : view_(view) {}
        void ValuesHaveChanged() override { view_.ValuesHaveChanged(); }
        void SetNeedsDisplay() override { view_.SetNeedsDisplay(); }
        SRect Frame() const override;
        void SetFrame(SRect const& frame) override { view_.SetItemFrame(frame); }
        double Opacity() const override { return view_.Opacity(); }
        void SetOpacity(double opacity) override { view_.SetOpacity(opacity); }
        void RemoveFromSuperview() override;

    private:
        MapItemView& view_;
    };

    void RegisterDragTypes();
    void ReleaseFromSuperview();
    // Where the map keeps its notes' looks: a map view's, for a view whose fill places its
    // fields; none otherwise. Asked once CanUpdateValues holds.
    KeptItemLooks* KeptLooks() const;
    LookKey LookKeyNow() const;
    // Shows the look when it was kept at the key; says whether it did.
    bool ShowKept(KeptLook const* kept, LookKey const& key);
    void KeepLook(KeptItemLooks& looks, LookKey const& key) const;
    // Grows the view, then shows its note in the map.
    void ZoomInOn(PlxMap& map);

    bool hasMoved_ = false;
    // Recycled to stay shown in its map and not installed since: its map's item manager fills it
    // once it is placed, as it does a view set aside.
    bool handedOn_ = false;
    Values values_ = Values::kFilled;
    // The superview as a map, for the superview of that serial (MapView).
    mutable std::uint64_t mapSerial_ = 0;
    mutable PlxMap* map_ = nullptr;
    MapItemController* controller_ = nullptr;
    LayoutInfo* info_ = nullptr;
    RefillValues* refill_ = nullptr;
    PlxTextField* name_ = nullptr;
    PlxTextField* subtitle_ = nullptr;
    PlxTextField* caption_ = nullptr;
    std::unique_ptr<MapItemCaptionFormatter> captionFormatter_;
    std::unique_ptr<IMapItemFormatter> formatter_;
    std::unique_ptr<MapItemShadow> shadow_;
    std::unique_ptr<MapItemGeometry> geometry_;
    std::unique_ptr<MapItemPart> draggedPart_;
    std::vector<std::unique_ptr<MapItemPart>> replacedParts_;
    std::unique_ptr<Editing> editing_;
    // The map the held press began in: a view that goes before its mouse-up ends the map's drag.
    platform::Responder::Weak<PlxMap> dragMap_;
    int trackingArea_ = 0;
    ItemViewAnswer itemView_{*this};
};

}  // namespace plx
