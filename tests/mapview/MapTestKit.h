#pragma once

// What the map view's tests share: policies, a controller, a coordinator, helpers and a link
// animator that write down what reaches them, a map view whose visible rectangle the test sets,
// and a document with a shown container, a child, a grandchild and a selected note.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapChanges.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxMapValet.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/Responder.h"
#include "support/DocumentFixture.h"
#include "support/MapTestServices.h"
#include "support/WidgetApplication.h"
#include "windows/ViewState.h"

namespace plx::mapkit {

using Log = std::vector<std::string>;

// Matches a whole line at any position, so it tells nothing about order or repetition; compare the
// whole log for those.
inline bool Logged(Log const& log, std::string const& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

inline std::string Name(Node const* note) { return note ? NodeFacade(note).Name() : "none"; }

// Arranges nothing: the three layout steps only log, so frames stay as the test set them.
class RecordingLayoutPolicy : public LayoutPolicy {
public:
    RecordingLayoutPolicy(std::string tag, double margin, Log* log)
        : tag_(std::move(tag)), margin_(margin), log_(log) {}
    // The clone writes to the same log, but duringLayout is not carried over: a hook set on the
    // original does not run in its clones.
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<RecordingLayoutPolicy>(tag_, margin_, log_);
    }
    void Prepare(PlxMapItemHolder*, LayoutHolder*, Node* parent) override {
        Note("prepare " + Name(parent));
    }
    void Layout(PlxMapItemHolder*, LayoutHolder*, Node* parent) override {
        Note("layout " + Name(parent));
        // The hook runs after the "layout" line is written, so whatever it logs follows that line.
        if (duringLayout) duringLayout();
    }
    void Finish(PlxMapItemHolder*, LayoutHolder*, Node* parent) override {
        Note("finish " + Name(parent));
    }
    // The margin is the total for both sides: with 128, a frame of 228 by 178 has a body of 100 by
    // 50, inset by 64.
    double ViewMargin() const override { return margin_; }
    std::string const& Tag() const { return tag_; }

    std::function<void()> duringLayout;

private:
    void Note(std::string line) {
        // A null log is allowed and turns recording off.
        if (log_) log_->push_back(std::move(line));
    }
    std::string tag_;
    double margin_;
    Log* log_;
};

// Clone is the only override, so drawing behaves as DrawingPolicy does by itself.
class PlainDrawingPolicy : public DrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<PlainDrawingPolicy>();
    }
};

// The policies of the six view types, as the map and view issues will give them: margins 128
// for the map, 32 for the timeline, 0 for the others.
inline void FillPolicyTable(ViewState::PolicyTable& table, Log* log) {
    struct Row {
        char const* tag;
        double margin;
    };
    // A row's position is its slot in table.makers, so the order of the rows matters as much as
    // their margins.
    static Row const rows[6] = {{"map", 128},   {"outline", 0},   {"chart", 0},
                                {"browser", 0}, {"timeline", 32}, {"treemap", 0}};
    for (std::size_t i = 0; i < 6; ++i) {
        Row const row = rows[i];
        // The maker is called after this loop has ended, so it holds its own copy of the row. The
        // log stays a bare pointer and must outlive the table. Each call builds a new pair of
        // policies.
        table.makers[i] = [row, log] {
            return ViewState::Policies{
                std::make_unique<PlainDrawingPolicy>(),
                std::make_unique<RecordingLayoutPolicy>(row.tag, row.margin, log)};
        };
    }
}

// Logs how many notes are selected, not which: two notes give "text pane 2".
class RecordingCoordinator : public IMapCoordinator {
public:
    explicit RecordingCoordinator(Log& log) : log_(log) {}
    void TextWillClose() override { log_.push_back("text will close"); }
    void UpdateTextPane(NodeVector const& selected) override {
        log_.push_back("text pane " + std::to_string(selected.size()));
    }

private:
    Log& log_;
};

// The identifier starts each line, so several items can share a log: segment 2 of an item "view"
// gives "view segment 2".
class RecordingToolbarItem : public IToolbarItem {
public:
    RecordingToolbarItem(std::string id, Log& log) : id_(std::move(id)), log_(log) {}
    std::string Identifier() const override { return id_; }
    void SelectSegment(int index) override {
        log_.push_back(id_ + " segment " + std::to_string(index));
    }

private:
    std::string id_;
    Log& log_;
};

// Acts as both the responder and the controller of the map. The public fields are its answers to
// the map's questions and may be changed in the middle of a test; its coordinator writes to the
// same log.
class RecordingController : public platform::Responder, public IMapViewController {
public:
    explicit RecordingController(Log& log) : log_(log), coordinator_(log) {}
    platform::Responder& AsResponder() override { return *this; }
    IMapCoordinator* Coordinator() override { return &coordinator_; }
    PlxMap* MapView() const override { return mapView; }
    bool IsTest() const override { return isTest; }
    bool WindowIsVisible() const override { return windowVisible; }
    Node* Dragging() const override { return dragging; }
    void WillUpdateLayout() override { log_.push_back("will update layout"); }
    void DidUpdateLayout() override { log_.push_back("did update layout"); }
    void UpdateBackdrop() override { log_.push_back("backdrop"); }
    void UpdateBackdrop(BackdropFocus focus) override {
        log_.push_back(focus == BackdropFocus::kActive ? "backdrop active" : "backdrop inactive");
    }
    void UseAttributeBrowser(bool use) override {
        log_.push_back(use ? "browser shown" : "browser hidden");
    }
    void ViewStateHasChanged(IViewState* state) override {
        log_.push_back(state ? "view state changed" : "view state changed to none");
        // The scroll position is overwritten while the notification is still running, which lets a
        // test see how the map copes with a state changed under it.
        if (state && moveScrollOnChange) state->SetScrollPos(SPoint(999, 999));
    }
    void WillDelete(Node const*) override { log_.push_back("controller will delete"); }
    // Hands out bare pointers: whoever fills toolbar keeps the items and must keep them alive.
    std::vector<IToolbarItem*> ToolbarItems() override { return toolbar; }

    // The map view it answers for; none unless a test sets it.
    PlxMap* mapView = nullptr;
    bool isTest = true;
    bool windowVisible = true;
    bool moveScrollOnChange = false;
    Node* dragging = nullptr;
    std::vector<IToolbarItem*> toolbar;

private:
    Log& log_;
    RecordingCoordinator coordinator_;
};

// Close logs and then does the real closing, whereas ManageViewsForNode and Recycle only log, so
// the base class's handling of views does not run through them.
class RecordingItemManager : public PlxMapItemManager {
public:
    RecordingItemManager(PlxMap* map, Log& log) : PlxMapItemManager(*map), log_(log) {}
    ~RecordingItemManager() override { log_.push_back("item manager gone"); }
    void Close() override {
        log_.push_back("item manager closed");
        PlxMapItemManager::Close();
    }
    void ManageViewsForNode(Node* parent, SRect const&) override {
        log_.push_back("manage views " + Name(parent));
    }
    // Reads the record's name, so info must not be null.
    void Recycle(LayoutInfo* info) override { log_.push_back("recycle " + info->Name()); }

private:
    Log& log_;
};

class RecordingValet : public PlxMapValet {
public:
    RecordingValet(PlxMap* map, Log& log) : PlxMapValet(*map), log_(log) {}
    ~RecordingValet() override { log_.push_back("valet gone"); }
    // Replaces the base class's reordering; the item order is left as it was.
    void RestoreItemOrder() override { log_.push_back("restore item order"); }

private:
    Log& log_;
};

// Adds only a line at destruction; selecting works as in PlxMapSelector.
class RecordingSelector : public PlxMapSelector {
public:
    RecordingSelector(PlxMap* map, Log& log) : PlxMapSelector(*map), log_(log) {}
    ~RecordingSelector() override { log_.push_back("selector gone"); }

private:
    Log& log_;
};

class RecordingLinkAnimator : public ILinkAnimator {
public:
    explicit RecordingLinkAnimator(Log& log) : log_(log) {}
    ~RecordingLinkAnimator() override { log_.push_back("link animator gone"); }
    void WillClose() override { log_.push_back("link animator will close"); }
    // Counted rather than logged, so scale changes add no lines to a log that is compared whole.
    void ScaleHasChanged() override { ++scaleChanges; }

    int scaleChanges = 0;

private:
    Log& log_;
};

// A map view whose visible rectangle the test sets.
class TestMap : public PlxMap {
public:
    using PlxMap::PlxMap;
    // Scrolling or resizing the widget does not change this answer; a test that scrolls has to set
    // port as well.
    SRect PortRect() const override { return port; }
    SRect port{0, 0, 400, 300};
};

// A document, a window-less map view showing `container`, with `child` and `grandchild` below
// it and `other` beside it; the policy table filled and the map made with view states.
class MapFixture : public test::DocumentFixture {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is constructed.
        test::WidgetApplication();
        test::DocumentFixture::SetUp();
        // Without animation a zoom completes inside the call that starts it, so tests can check
        // the result at once.
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        FillPolicyTable(*policies, &log);
        container = Make("container");
        child = Make("child", container, 1, 1);
        grandchild = Make("grandchild", child);
        other = Make("other");
        window = std::make_unique<QWidget>();
        map = new TestMap(QRectF(0, 0, 400, 300), window.get(), test::ViewStateServices(policies));
        controller = std::make_unique<RecordingController>(log);
        map->SetViewController(controller.get());
        // The controller is attached first, so it is in place when the document arrives. The log
        // is not cleared here and may already hold lines when the test body starts.
        map->SetDocument(doc.get());
    }
    void TearDown() override {
        // Deletes the map too, while the controller it points to and the document still exist; the
        // map pointer dangles from here on.
        window.reset();
        controller.reset();
        // Runs work still queued before the document is torn down.
        platform::MainQueue::Get().RunUntilIdle();
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        test::DocumentFixture::TearDown();
    }

    // The map's notes are drawn by a new Policy from here on, laid out as before.
    template <class Policy>
    void DrawMapWith() {
        // Copies the old maker before its slot is overwritten. The new maker calls that copy;
        // through a reference to the slot it would call itself without end.
        auto layout = (*policies)[ViewType::kMap];
        (*policies)[ViewType::kMap] = [layout] {
            ViewState::Policies policies = layout();
            // Only the drawing policy is exchanged, so the layout policy keeps its margin and its
            // log.
            policies.drawing = std::make_unique<Policy>();
            return policies;
        };
        // Leaving the map view type and returning makes the map take its policies from the changed
        // table.
        map->BeOutline();
        map->BeMap();
    }
    // Shows the container and forgets what that logged.
    void Show(Node* shown) {
        map->SetParent(shown);
        // Also drops what SetUp logged, so the log then starts with the test's own actions.
        log.clear();
    }
    LayoutInfo* Record(Node* note, bool visible, bool inside = false) {
        LayoutInfo* info = map->InfoFor(note, CanCreate::kYes);
        info->SetVisible(visible);
        info->SetInside(inside);
        // Called once both flags are set, so the map does not react to a half-changed record. The
        // frame is left for the test to set.
        map->LayoutHasChanged();
        return info;
    }

    // Declared first and so destroyed last among these members, after the policy makers and the
    // controller that point to it.
    Log log;
    std::shared_ptr<ViewState::PolicyTable> policies = std::make_shared<ViewState::PolicyTable>();
    Node* container = nullptr;
    Node* child = nullptr;
    Node* grandchild = nullptr;
    Node* other = nullptr;
    std::unique_ptr<QWidget> window;
    TestMap* map = nullptr;  // owned by the window
    std::unique_ptr<RecordingController> controller;
};

}  // namespace plx::mapkit
