#pragma once

// What the tests of an item view's keys, drops, zoom and menus share: a command layer that writes
// down what reaches it, and a map showing `container` with item views installed for its notes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MapTestKit.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeSelection.h"
#include "model/NodeVector.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PDragInfo.h"
#include "support/PlxMapTestApi.h"

namespace plx::mapkit {

class RecordingCommands : public PlxMapCommands {
public:
    RecordingCommands(PlxMap* map, Log& log) : PlxMapCommands(*map), log_(log) {}
    bool HasColumns() const override { return columns; }
    void Indent(PlxTextField*) override { log_.push_back("indent"); }
    void Outdent(PlxTextField*) override { log_.push_back("outdent"); }
    void NextColumn(PlxTextField*) override { log_.push_back("next column"); }
    void PreviousColumn(PlxTextField*) override { log_.push_back("previous column"); }
    void CancelOperation() override { log_.push_back("cancel"); }
    void Import(platform::PDragInfo const&, Node* father, Node* elder) override {
        log_.push_back("import into " + Name(father) + " after " + Name(elder));
    }
    void DisplayHoverExpressionFor(LayoutInfo* info) override {
        log_.push_back("hover " + info->Name());
    }
    void HideHoverExpressionFor(LayoutInfo* info) override {
        log_.push_back("hide hover " + info->Name());
    }
    bool IgnoreClicks() const override { return ignoreClicks; }
    void FocusOn(Node* container) override {
        log_.push_back("focus on " + Name(container));
        PlxMapCommands::FocusOn(container);
    }
    void EditSummaryTable() override { log_.push_back("edit summary table"); }

    bool columns = false;
    bool ignoreClicks = false;

private:
    Log& log_;
};

// The note's record, visible and in use at the frame.
inline LayoutInfo* InUseRecord(PlxMap& map, Node* note, SRect const& frame) {
    LayoutInfo* info = map.InfoFor(note, CanCreate::kYes);
    info->SetVisible(true);
    info->SetInUse(true);
    info->SetFrame(frame);
    return info;
}

inline MapItemController* ControllerOf(LayoutInfo* info) {
    return dynamic_cast<MapItemController*>(info->GetController().get());
}

// A layout policy for the view types where Tab indents.
class IndentingLayoutPolicy : public RecordingLayoutPolicy {
public:
    using RecordingLayoutPolicy::RecordingLayoutPolicy;
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<IndentingLayoutPolicy>(Tag(), 0, nullptr);
    }
    bool CanIndent() const override { return true; }
};

class ItemFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        policies->makers[1] = [] {
            return ViewState::Policies{
                std::make_unique<PlainDrawingPolicy>(),
                std::make_unique<IndentingLayoutPolicy>("outline", 0, nullptr)};
        };
        Show(container);
        map->SetUndoManager(&undo);
        auto recording = std::make_unique<RecordingCommands>(map, commandLog);
        commands = recording.get();
        test::PlxMapTestApi(*map).SetCommands(std::move(recording));
    }
    void TearDown() override {
        map->SetUndoManager(nullptr);
        undo.RemoveAllActions();
        MapFixture::TearDown();
    }
    // The note's record, in use at the frame, with its item view installed.
    LayoutInfo* Place(Node* note, SRect const& frame) {
        LayoutInfo* info = InUseRecord(*map, note, frame);
        map->ItemManager().Install(info);
        return info;
    }
    static MapItemController* ControllerOf(LayoutInfo* info) { return mapkit::ControllerOf(info); }
    static MapItemView* ViewOf(LayoutInfo* info) {
        MapItemController* controller = ControllerOf(info);
        return controller ? controller->MapItem() : nullptr;
    }

    platform::UndoManager undo;
    // What reached the command layer.
    Log commandLog;
    RecordingCommands* commands = nullptr;  // owned by the map
};

inline SRect ItemBox(double x, double y, double w, double h) { return SRect(x, y, x + w, y + h); }

// A selector over the document's own selection marks of a fixed set of notes.
class DocumentSelector : public PlxMapSelector {
public:
    DocumentSelector(PlxMap* map, std::vector<Node*> notes)
        : PlxMapSelector(*map), notes_(std::move(notes)) {}
    NodeVector SelectedNotes() const override {
        NodeVector selected;
        for (Node* note : notes_) {
            if (NodeSelection(note).IsSelected()) selected.push_back(note);
        }
        return selected;
    }
    void SetSelection(NodeVector const& notes) override {
        for (Node* note : notes_) NodeSelection(note).Deselect();
        for (Node const* note : notes) NodeSelection(note).Select(true);
    }
    void Select(Node* note, Extend extend) override {
        if (extend == Extend::kNo)
            SetSelection(NodeVector(note));
        else
            NodeSelection(note).Select(true);
    }
    // Two neighbours: the range from the anchor is the anchor and the note.
    void RangeSelect(LayoutInfo* info) override { NodeSelection(info->GetNode()).Select(true); }

private:
    std::vector<Node*> notes_;
};

}  // namespace plx::mapkit
