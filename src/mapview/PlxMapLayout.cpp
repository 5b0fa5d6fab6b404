/*
 * Drives the layout policy over one map view, either through a whole pass or through one of two
 * cheaper placements that may decline. Work on the layout map is done under the document's model
 * lock, taken first, with the walking mark raised inside it. The map view is told of a result only
 * after both are released. UpdateLayout chooses between the immediate and the animated variant by
 * asking CannotAnimate; the animated one leaves the policy's Finish to a completion block that
 * looks everything up again.
 */
#include "mapview/PlxMapLayout.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"

namespace plx {

namespace {

// Runs the block holding the document's model lock, when the view shows a document: the pass
// takes it once rather than once per note.
template <class Block>
void UnderModelLock(Hypertext* document, Block const& block) {
    if (!document) {
        block();
        return;
    }
    ModelHold hold(document->Lock());
    block();
}

// Marks the map view's layout map as being walked: deleted notes' records wait until it ends.
class Walking {
public:
    // Marks nest: an inner one finds the mark already up and its destructor puts back true, so
    // only the outermost lowers it. The outermost also calls GetLayout while the mark is still
    // down, for its effect alone, since the result is dropped.
    explicit Walking(PlxMap& map) : map_(map), was_(map.WalkingLayout()) {
        if (!was_) map_.GetLayout();
        map_.SetWalkingLayout(true);
    }
    ~Walking() { map_.SetWalkingLayout(was_); }
    Walking(Walking const&) = delete;
    Walking& operator=(Walking const&) = delete;

private:
    PlxMap& map_;
    bool was_;
};

}  // namespace

bool PlxMapLayout::Closing() const {
    PlxMap& map = Map();
    return map.Closing();
}

void PlxMapLayout::UpdateGeometry() {
    if (platform::IsMainThread()) {
        UpdateLayout();
        return;
    }
    PlxMap& map = Map();
    // The view may be gone before the main queue reaches the block, which then does nothing.
    // Otherwise the second call to UpdateGeometry finds itself on the main thread and runs the
    // pass.
    platform::Responder::Weak<PlxMap> weak(&map);
    platform::MainQueue::Get().Async([weak] {
        if (auto* live = weak.Get()) live->MapLayout().UpdateGeometry();
    });
}

void PlxMapLayout::UpdateLayout() {
    platform::AssertMainThread();
    PlxMap& map = Map();
    if (!GetLayoutPolicy() || Closing()) return;
    UnderModelLock(map.GetHypertext(), [&] {
        Walking walking(map);
        IMapViewController* controller = ViewController();
        if (controller) controller->WillUpdateLayout();
        map.GetLayout()->Apply([](LayoutInfo* info) { info->SetInUse(false); });
        if (CannotAnimate())
            UpdateLayoutWithoutAnimation();
        else
            UpdateLayoutWithAnimation();
        // The controller is asked for again instead of reusing the pointer fetched before the
        // policy ran.
        if ((controller = ViewController())) controller->DidUpdateLayout();
    });
    // After an animated pass this call does not wait for the animations; the completion block
    // makes it again once Finish has run.
    map.LayoutHasChanged();
}

bool PlxMapLayout::UpdateMovedNotes(NodeVector const& notes) {
    if (!platform::IsMainThread() || notes.empty()) return false;
    PlxMap& map = Map();
    LayoutPolicy* policy = GetLayoutPolicy();
    // Placing notes this way shows no animation, so it is declined whenever a whole pass would
    // animate.
    if (!policy || Closing() || !CannotAnimate()) return false;
    bool placed = false;
    UnderModelLock(map.GetHypertext(), [&] {
        // Asked about when their change closed: a worker may have deleted one since.
        for (Node const* note : notes)
            if (!map.DocumentHolds(note)) return;
        // Reached only when the document holds all the notes. The return above leaves just the
        // block with placed still false, so a single deleted note hands the batch over to a whole
        // pass.
        Walking walking(map);
        IMapViewController* controller = ViewController();
        if (controller) controller->WillUpdateLayout();
        placed = policy->LayOutMoved(&map, &map, map.Parent(), notes);
    });
    if (placed) map.NotesMoved(notes);
    return placed;
}

bool PlxMapLayout::MoveWithPort() {
    if (!platform::IsMainThread()) return false;
    PlxMap& map = Map();
    LayoutPolicy* policy = GetLayoutPolicy();
    if (!policy || Closing()) return false;
    bool moved = false;
    SPoint by;
    UnderModelLock(map.GetHypertext(), [&] {
        Walking walking(map);
        if (IMapViewController* controller = ViewController()) controller->WillUpdateLayout();
        moved = policy->PortResized(&map, &map, map.Parent(), &by);
    });
    // The policy fills in the shift through its last argument, and it is read only when the policy
    // reports success.
    if (moved) map.NotesShifted(by);
    return moved;
}

// The answer steers two methods: UpdateLayout picks its variant by it, and UpdateMovedNotes works
// only when it is true. An override therefore affects both.
bool PlxMapLayout::CannotAnimate() const {
    IMapViewController* controller = ViewController();
    if (!controller || controller->IsTest()) return true;
    PlxMap& map = Map();
    if (map.SuspendAnimation()) return true;
    if (!controller->WindowIsVisible()) return true;
    LayoutPolicy* policy = GetLayoutPolicy();
    return !policy || policy->DontAnimate();
}

void PlxMapLayout::UpdateLayoutWithoutAnimation() {
    PlxMap& map = Map();
    LayoutPolicy* policy = GetLayoutPolicy();
    if (!policy) return;
    platform::AnimationContext::Current().SetDuration(0);
    Node* parent = map.Parent();
    policy->Prepare(&map, &map, parent);
    policy->Layout(&map, &map, parent);
    policy->Finish(&map, &map, parent);
}

void PlxMapLayout::UpdateLayoutWithAnimation() {
    PlxMap& map = Map();
    LayoutPolicy* policy = GetLayoutPolicy();
    if (!policy) return;
    Node* parent = map.Parent();
    platform::Responder::Weak<PlxMap> weak(&map);
    // The first block captures by reference, so it must run before RunAnimationGroup returns; it
    // then works under the lock and mark UpdateLayout holds. The completion block runs when those
    // are released, so it takes both anew and fetches the policy in force by then.
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext&) {
            policy->Prepare(&map, &map, parent);
            policy->Layout(&map, &map, parent);
        },
        [weak, parent] {
            auto* live = weak.Get();
            if (!live || live->DocumentHasBeenClosed()) return;
            LayoutPolicy* current = live->GetLayoutPolicy();
            if (!current) return;
            UnderModelLock(live->GetHypertext(), [&] {
                Walking walking(*live);
                current->Finish(live, live, parent);
            });
            live->RedrawItems();
            live->LayoutHasChanged();
        });
}

void PlxMapLayout::ResetLayout() {
    PlxMap& map = Map();
    if (Closing()) return;
    UnderModelLock(map.GetHypertext(), [&] {
        Walking walking(map);
        LayoutMap* layout = map.GetLayout();
        // Views are recycled before the reset, while Apply can still reach the records that own up
        // to them.
        layout->Apply([&map](LayoutInfo* info) { map.RecycleView(info); });
        layout->Reset();
    });
    map.LayoutHasChanged();
}

}  // namespace plx
