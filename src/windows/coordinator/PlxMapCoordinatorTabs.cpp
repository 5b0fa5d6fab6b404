/*
 * Restores a window's saved frame and tabs from a document, keeps restored frames usable on the
 * present screens, and passes tab commands on to the window's tab bar. The restoring methods all
 * end in RestoreTabsFor, which places the window first, then fills the bar, and only after that
 * shows the ruler or hides the bar. ApplyFrame sends the frame through UsableFrame, which works on
 * numbers alone and takes the screens as an argument. The bar is held weakly and looked up afresh
 * by each operation, so null is an ordinary case throughout. OpenTab falls back on the view pane
 * when the bar cannot open the named view itself.
 */
#include "windows/coordinator/PlxMapCoordinatorTabs.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "mapview/IViewState.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/WithMap.h"
#include "model/HypertextConstructionHelp.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "windows/VaskelView.h"
#include "windows/ViewState.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorViewPane.h"

namespace plx {

namespace {

// The view type a URL or a menu names; none for any other name.
ViewType TypeNamed(std::string const& name) {
    // The names come from ViewState::ViewTypeString, so a name matches only when it is exactly the
    // string of one of these six types, case included.
    for (ViewType type : {ViewType::kMap, ViewType::kOutline, ViewType::kChart,
                          ViewType::kAttributeBrowser, ViewType::kTimeline, ViewType::kTreemap})
        if (ViewState::ViewTypeString(type) == name) return type;
    return ViewType::kNone;
}

std::vector<SRect> ScreenRects() {
    std::vector<SRect> rects;
    for (QScreen const* screen : QGuiApplication::screens()) {
        QRect const r = screen->availableGeometry();
        // The far edges are left plus width and top plus height because QRect::right() and
        // bottom() lie one less: a screen 1920 wide at 0 ends at 1920 here, not at 1919.
        rects.emplace_back(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    return rects;
}

// Where a frame's edge goes so that as much of it as fits lies between low and high.
double Within(double start, double length, double low, double high) {
    // This test has to come first: a length of 500 between 0 and 400 would otherwise end at 400 -
    // 500 = -100, before low. A length that does fit is only pushed back as far as needed: start
    // 1800 and length 600 between 0 and 1920 give 1320.
    if (length >= high - low) return low;
    if (start < low) return low;
    if (start + length > high) return high - length;
    return start;
}

}  // namespace

PlxMapCoordinatorTabs* PlxMapCoordinatorTabs::Of(PlxMapCoordinator* coordinator) {
    // Tabs() hands out the interface, so a part of another class gives null here, just as no
    // coordinator does.
    return coordinator ? dynamic_cast<PlxMapCoordinatorTabs*>(coordinator->Tabs()) : nullptr;
}

VaskelView* PlxMapCoordinatorTabs::TabBarOf(PlxMapCoordinator* coordinator) {
    PlxMapCoordinatorTabs* tabs = Of(coordinator);
    return tabs ? tabs->TabBar() : nullptr;
}

void PlxMapCoordinatorTabs::RestoreTabsForDocument(Hypertext* document,
                                                   std::string const& windowId) {
    int64_t index = 0;
    auto const [end, error] =
        std::from_chars(windowId.data(), windowId.data() + windowId.size(), index);
    // The whole string has to be the number: "12" gives 12, while "12x", an empty string and a
    // number too large for int64_t all give the first window. A negative number passes here and
    // becomes 0 in RestoreTabsFor.
    if (error != std::errc() || end != windowId.data() + windowId.size()) index = 0;
    RestoreTabsForDocument(document, index);
}

bool PlxMapCoordinatorTabs::RestoreTabsForDocument(Hypertext* document, int64_t windowId) {
    return RestoreTabsFor(document, windowId);
}

bool PlxMapCoordinatorTabs::RestoreTabsForNode(Node* note, int64_t windowId) {
    if (!note) return false;
    return RestoreTabsFor(note->GetHypertext(), windowId);
}

bool PlxMapCoordinatorTabs::RestoreTabsFor(Hypertext* document, int64_t windowId) {
    std::shared_ptr<HypertextConstructionHelp> help =
        HypertextConstructionHelp::ForHypertext(document);
    // Without the document's construction help not even the frame is applied.
    if (!help) return false;
    // Where long has 32 bits, as on Windows, a larger index would change its value in the cast, so
    // one that does not fit means window 0, as a negative one does.
    long const index = windowId < 0 || windowId > std::numeric_limits<long>::max()
                           ? 0
                           : static_cast<long>(windowId);
    // A document that saved no frame asks for the default one, which may not fit this screen.
    SRect const requested = help->RequestedWindowFrame(index);
    // The frame is applied before the tabs are looked up, so the window is placed even when this
    // method returns false further down. Only a frame equal to the default one is fitted by
    // DefaultFrame; ApplyFrame adjusts either kind again through UsableFrame.
    ApplyFrame(requested == HypertextConstructionHelp::kDefaultFrame ? DefaultFrame(ScreenRects())
                                                                     : requested);
    XMLItem const* tabs = help->RequestedTab(index);
    if (!tabs) return false;
    RestoreTabs(tabs);
    // A saved "tabs" without a single tab restores nothing to show: the window shows its
    // container itself, and the bar makes its first tabs from that.
    if (VaskelView* bar = TabBar(); bar && bar->TabCount() == 0) return false;
    // The ruler and the bar's visibility are settled only once there are tabs to show; each early
    // return above leaves both as they were.
    if (help->RequestedRuler()) {
        WithMap(MapView(), [](PlxMap& map) {
            if (!map.RulerIsVisible()) map.ShowRuler();
        });
    }
    if (HypertextFacade(document).HiddenTabBar()) {
        if (VaskelView* bar = TabBar()) bar->Hide();
    }
    return true;
}

SRect PlxMapCoordinatorTabs::UsableFrame(SRect frame, std::vector<SRect> const& screens) {
    // Width and height are tested besides the edges: a left of -1e308 and a right of 1e308 are
    // both finite, yet the distance between them overflows to infinity.
    bool const finite = std::isfinite(frame.Left()) && std::isfinite(frame.Top()) &&
                        std::isfinite(frame.Right()) && std::isfinite(frame.Bottom()) &&
                        std::isfinite(frame.Width()) && std::isfinite(frame.Height());
    if (!finite || frame.IsEmpty()) return SRect();
    // Growing moves only the right and bottom edges: 300 by 200 at (50, 60) becomes 600 by 400 at
    // (50, 60). The search for a screen below then works with the grown size.
    if (frame.Width() < kMinimumWidth) frame.SetRight(frame.Left() + kMinimumWidth);
    if (frame.Height() < kMinimumHeight) frame.SetBottom(frame.Top() + kMinimumHeight);
    if (screens.empty()) return frame;
    // The screen the frame belongs to: the one it overlaps most, else the nearest.
    SRect const* home = nullptr;
    double most = 0;
    double nearest = std::numeric_limits<double>::infinity();
    bool overlapping = false;
    for (SRect const& screen : screens) {
        if (screen.Overlaps(frame)) {
            double const width =
                std::min(screen.Right(), frame.Right()) - std::max(screen.Left(), frame.Left());
            double const height =
                std::min(screen.Bottom(), frame.Bottom()) - std::max(screen.Top(), frame.Top());
            // The first overlapping screen replaces any nearest one found before it, and from then
            // on distances no longer count. A frame from 1500 to 2300 across screens meeting at
            // 1920 covers 420 of the first and 380 of the second, so at equal heights it belongs
            // to the first. Equal areas keep the earlier screen.
            if (!overlapping || width * height > most) {
                most = width * height;
                home = &screen;
            }
            overlapping = true;
        } else if (!overlapping) {
            double const dx = screen.Center().x - frame.Center().x;
            double const dy = screen.Center().y - frame.Center().y;
            // The squared distance between the centres is enough, since it is only compared with
            // others.
            double const distance = dx * dx + dy * dy;
            if (distance < nearest) {
                nearest = distance;
                home = &screen;
            }
        }
    }
    // No screen is chosen only when every distance failed to come out below infinity, as with
    // coordinates so huge that their squares overflow; the frame then stays as it is.
    if (!home) return frame;
    bool const larger = frame.Width() > home->Width() || frame.Height() > home->Height();
    // A frame that fits its screen's size and overlaps it stays put even when part of it hangs
    // over the edge.
    if (overlapping && !larger) return frame;
    double const width = std::min(frame.Width(), home->Width());
    double const height = std::min(frame.Height(), home->Height());
    // The size is cut to the screen before the position is worked out, so the result lies wholly
    // on it. On a screen of 1920 by 1080 at the origin, a frame of 2500 by 900 at (100, 300)
    // becomes 1920 by 900 at (0, 180).
    double const left = Within(frame.Left(), width, home->Left(), home->Right());
    double const top = Within(frame.Top(), height, home->Top(), home->Bottom());
    return SRect(left, top, left + width, top + height);
}

SRect PlxMapCoordinatorTabs::DefaultFrame(std::vector<SRect> const& screens) {
    SRect const frame = HypertextConstructionHelp::kDefaultFrame;
    if (screens.empty()) return frame;
    SRect const& screen = screens.front();
    // The default frame's left edge serves as the margin on all four sides; its own top is not
    // used. Hence the size may be at most the screen's less twice the margin.
    double const margin = frame.Left();
    double const width = std::min(frame.Width(), screen.Width() - 2 * margin);
    double const height = std::min(frame.Height(), screen.Height() - 2 * margin);
    // A screen too small for the margin: the window takes it all.
    if (width <= 0 || height <= 0) return screen;
    double const left = screen.Left() + margin;
    double const top = screen.Top() + margin;
    return SRect(left, top, left + width, top + height);
}

void PlxMapCoordinatorTabs::ApplyFrame(SRect const& saved) const {
    SRect const frame = UsableFrame(saved, ScreenRects());
    // Empty means that the saved frame was unusable; the window then keeps the geometry it has.
    if (frame.IsEmpty()) return;
    QWidget* window = Window();
    if (!window) return;
    QRectF const rect(frame.Left(), frame.Top(), frame.Width(), frame.Height());
    // The rectangle is widened to whole coordinates, never cut: 10.5 to 610.5 becomes 10 to 611.
    // setGeometry places the client area, without the window's title bar and borders.
    window->setGeometry(rect.toAlignedRect());
}

void PlxMapCoordinatorTabs::RestoreTabs(XMLItem const* tabs) {
    if (VaskelView* bar = TabBar()) bar->TabFromXML(tabs);
}

void PlxMapCoordinatorTabs::ExportTabs(std::ostringstream& out) const {
    VaskelView* bar = TabBar();
    if (!bar) return;
    // The selection the map shows is the one saved with its tab, also where it changed without
    // the map's notices (undo and redo set the document's selection directly).
    WithMap(MapView(), [bar](PlxMap& map) {
        NodeVector const shown = map.Selector().SelectedNotes();
        // The map's state and the bar's tab are separate copies, so both receive the same
        // selection. This has to happen before ToXML, or the old selection would be written.
        if (IViewState* state = map.ViewState()) state->SetSelection(shown);
        bar->UpdateSelection(shown);
    });
    bar->ToXML(out);
}

bool PlxMapCoordinatorTabs::CanOpenTabs() const {
    VaskelView const* bar = TabBar();
    return bar && !bar->IsFull();
}

void PlxMapCoordinatorTabs::OpenTab(std::string const& named, Node* note) {
    VaskelView* bar = TabBar();
    if (!bar || !note) return;
    std::string view = named;
    ViewType type = TypeNamed(view);
    PlxMap const* shown = MapView();
    if (type != ViewType::kNone &&
        !ViewState::TableOf(shown ? shown->ViewState() : nullptr).IsBuilt(type)) {
        // Type and name change together: the type goes to the bar's OpenTab, while the name picks
        // the Become call further down.
        type = ViewType::kMap;
        view = ViewState::ViewTypeString(type);
    }
    // A name that matches no type skips this and always makes a new tab, which then keeps the view
    // it opened with.
    if (type != ViewType::kNone && bar->OpenTab(type, note)) return;
    bar->NewTab();
    // The new tab gets its container before the view is switched, so the Become call below already
    // works on the note.
    WithMap(MapView(), [note](PlxMap& map) { map.SetParentSafely(note); });
    PlxMapCoordinator* coordinator = Coordinator();
    auto* pane =
        coordinator ? dynamic_cast<PlxMapCoordinatorViewPane*>(coordinator->ViewPane()) : nullptr;
    if (!pane) return;
    if (view == "outline")
        pane->BecomeOutline();
    else if (view == "chart")
        pane->BecomeChart();
    else if (view == "timeline")
        pane->BecomeTimeline();
    else if (view == "treemap")
        pane->BecomeTreemap();
    else if (view == "map")
        pane->BecomeMap();
}

void PlxMapCoordinatorTabs::NewTab() {
    if (VaskelView* bar = TabBar()) bar->NewTab();
}

void PlxMapCoordinatorTabs::NextTab() {
    if (VaskelView* bar = TabBar()) bar->NextTab();
}

void PlxMapCoordinatorTabs::PreviousTab() {
    if (VaskelView* bar = TabBar()) bar->PreviousTab();
}

void PlxMapCoordinatorTabs::ToggleVaskelBar() {
    VaskelView* bar = TabBar();
    if (!bar) return;
    if (bar->IsHidden())
        bar->Show();
    else
        bar->Hide();
}

void PlxMapCoordinatorTabs::AdjustTabBarMenuItem(QAction& item) const {
    VaskelView* bar = TabBar();
    if (!bar) return;
    item.setText(bar->IsHidden() ? QObject::tr("Show Tabs") : QObject::tr("Hide Tabs"));
}

void PlxMapCoordinatorTabs::UpdateTabs() {
    if (VaskelView* bar = TabBar()) bar->RedrawTabs();
}

void PlxMapCoordinatorTabs::UpdateCurrentThumbnail() {
    if (VaskelView* bar = TabBar()) bar->UpdateCurrentThumbnail();
}

SPoint PlxMapCoordinatorTabs::CurrentScrollPosition() const {
    if (VaskelView* bar = TabBar()) return bar->CurrentScrollPosition();
    // With neither a bar nor a map view the answer is a default SPoint.
    return WithMap(MapView(), SPoint(), [](PlxMap& map) { return map.ScrollPos(); });
}

void PlxMapCoordinatorTabs::WillDelete(Node const* note) {
    if (VaskelView* bar = TabBar()) bar->WillDelete(note);
}

void PlxMapCoordinatorTabs::WillClose() {
    if (VaskelView* bar = TabBar()) bar->WillClose();
}

}  // namespace plx
