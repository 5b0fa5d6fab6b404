/*
 * Exercises a window's coordinator against a real map view and real notes, while the hint view,
 * backdrop, text tabs and window helpers around it are recorders that append lines to one shared
 * log. CoordinatorTest gives the coordinator makers for its helpers, binds it to a controller and
 * the map, and then hands it the views it talks to. Tests usually clear the log after that and
 * compare the lines that follow. Where a real helper is needed, a test builds another coordinator
 * from different makers. On the way down the map lets go of its controller before the controller
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QScrollArea>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

#include "mapview/BreadcrumbView.h"
#include "mapview/HoverController.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeDeleter.h"
#include "platform/qt/PView.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorHints.h"
#include "windows/coordinator/PlxMapCoordinatorHover.h"
#include "windows/coordinator/PlxMapCoordinatorParts.h"
#include "windows/coordinator/PlxMapCoordinatorPrinting.h"
#include "windows/coordinator/PlxMapCoordinatorTabs.h"
#include "windows/coordinator/PlxMapCoordinatorText.h"
#include "windows/coordinator/PlxMapCoordinatorViewPane.h"
#include "windows/coordinator/PlxMapCoordinatorViewState.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::Logged;
using mapkit::MapFixture;

// A controller that hands out its map view and the coordinator it holds.
class CoordinatedController : public mapkit::RecordingController {
public:
    // mapView is a member of the base, so it can't go in the initializer list.
    CoordinatedController(Log& log, PlxMap* map) : RecordingController(log) { mapView = map; }
    // Looked up on each call, so a test may replace or reset the coordinator and callers get the
    // new one, or null, from then on.
    IMapCoordinator* Coordinator() override { return coordinator.get(); }

    // Destroyed before the RecordingController base, which therefore still exists while the
    // helpers write their closing lines.
    std::unique_ptr<PlxMapCoordinator> coordinator;
};

// Window helpers that write down when they are made and closed.
template <class Base>
class RecordingPart : public Base {
public:
    RecordingPart(PlxMapCoordinator* coordinator, std::string name, Log& log)
        : Base(coordinator), name_(std::move(name)), log_(log) {
        // Logged in the constructor, so the order of the "make" lines is the order in which the
        // coordinator calls its makers.
        log_.push_back("make " + name_);
    }
    // Not marked override, so the template also compiles for a Base that declares no such method.
    // The tabs, view state and view pane recorders override it and forward here.
    void WillClose() { log_.push_back(name_ + " will close"); }

protected:
    std::string name_;
    Log& log_;
};

class RecordingTabs : public RecordingPart<IMapCoordinatorTabs> {
public:
    using RecordingPart::RecordingPart;
    // The qualified name matters: a plain WillClose() would call this override again without end.
    void WillClose() override { RecordingPart::WillClose(); }
};
class RecordingViewState : public RecordingPart<IMapCoordinatorViewState> {
public:
    using RecordingPart::RecordingPart;
    void WillClose() override { RecordingPart::WillClose(); }
};
class RecordingViewPane : public RecordingPart<IMapCoordinatorViewPane> {
public:
    using RecordingPart::RecordingPart;
    void WillClose() override { RecordingPart::WillClose(); }
};
class RecordingErrors : public RecordingPart<IMapCoordinatorErrors> {
public:
    using RecordingPart::RecordingPart;
};

class RecordingHintView : public platform::Responder, public IHintView {
public:
    explicit RecordingHintView(Log& log) : log_(log) {}
    platform::Responder& AsResponder() override { return *this; }
    bool IsHidden() const override { return hidden; }
    void SetHidden(bool flag) override {
        hidden = flag;
        log_.push_back(flag ? "hint hidden" : "hint shown");
    }
    double Opacity() const override { return opacity; }
    // Jumps to the final opacity and drops the completion callback. A test that finds the view
    // hidden after a fade-out thus shows that hiding does not depend on the callback being run.
    void AnimateOpacity(double to, std::function<void()>) override {
        opacity = to;
        // The cast cuts off decimals: 1.0 is logged as "hint opacity 1", and 0.5 would be logged
        // as 0. Tests that care about the exact value read the opacity field.
        log_.push_back("hint opacity " + std::to_string(static_cast<int>(to)));
    }
    void SetViewType(int type) override { log_.push_back("hint type " + std::to_string(type)); }
    void WillClose() override { log_.push_back("hint will close"); }

    // Open to the tests, which set both fields directly to start from a hidden, half faded or
    // fully shown view.
    bool hidden = true;
    double opacity = 0;

private:
    Log& log_;
};

class RecordingBackdrop : public platform::Responder, public IBackdrop {
public:
    explicit RecordingBackdrop(Log& log) : log_(log) {}
    platform::Responder& AsResponder() override { return *this; }
    void Set(Node* container) override {
        log_.push_back("backdrop set " + mapkit::Name(container));
    }
    void SetHasFocus(bool focus) override { log_.push_back(focus ? "focus" : "no focus"); }
    void SetMessage(std::string const& message) override { log_.push_back("say " + message); }
    void SetDontDraw(bool flag) override { log_.push_back(flag ? "dont draw" : "draw"); }
    void Redraw() override { log_.push_back("backdrop redraw"); }
    void WillClose() override { log_.push_back("backdrop will close"); }

private:
    Log& log_;
};

class RecordingTextTabs : public ITextTabs {
public:
    explicit RecordingTextTabs(Log& log) : log_(log) {}
    // Writes one line for the whole call, such as "text for child", with a further name for each
    // further note. An empty list gives just "text for".
    void UpdateFor(NodeVector const& notes) override {
        std::string line = "text for";
        for (Node* note : notes) line += " " + mapkit::Name(note);
        log_.push_back(line);
    }
    void WillClose() override { log_.push_back("text tabs will close"); }
    bool RulerIsVisible() const override { return ruler; }
    // Flips the state like a real toggle, so a caller that doesn't ask RulerIsVisible first would
    // hide the ruler on its second call.
    void ToggleRuler() override {
        ruler = !ruler;
        log_.push_back("toggle ruler");
    }

    void SelectTextTab(int index) override { log_.push_back("text tab " + std::to_string(index)); }

    bool ruler = false;

private:
    Log& log_;
};

class CoordinatorTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        PlxMapCoordinator::WindowParts parts;
        parts.tabs = [this](PlxMapCoordinator* c) {
            return std::make_unique<RecordingTabs>(c, "tabs", log);
        };
        parts.viewState = [this](PlxMapCoordinator* c) {
            return std::make_unique<RecordingViewState>(c, "view state", log);
        };
        parts.viewPane = [this](PlxMapCoordinator* c) {
            return std::make_unique<RecordingViewPane>(c, "view pane", log);
        };
        parts.errors = [this](PlxMapCoordinator* c) {
            return std::make_unique<RecordingErrors>(c, "errors", log);
        };
        windowed = std::make_unique<CoordinatedController>(log, map);
        windowed->coordinator = std::make_unique<PlxMapCoordinator>(std::move(parts));
        // By now the controller already holds the coordinator, so windowed->Coordinator() answers
        // correctly if it is asked during the binding.
        windowed->coordinator->ForMapController(windowed.get());
        map->SetViewController(windowed.get());
        hint = std::make_unique<RecordingHintView>(log);
        backdrop = std::make_unique<RecordingBackdrop>(log);
        // The hint view and backdrop stay the fixture's own and are passed as bare pointers; the
        // text tabs below are handed over for good. A test may therefore destroy the backdrop
        // while the coordinator lives.
        Coordinator().SetHintView(hint.get());
        Coordinator().SetBackdrop(backdrop.get());
        Coordinator().UseTextTabs(std::make_unique<RecordingTextTabs>(log));
    }
    void TearDown() override {
        // The map was given a bare pointer to the controller, so it is cleared before the next
        // line destroys the controller. The hint view and backdrop are still alive at that point
        // and can take closing calls.
        map->SetViewController(nullptr);
        windowed.reset();
        MapFixture::TearDown();
    }
    PlxMapCoordinator& Coordinator() { return *windowed->coordinator; }
    // Filters the log but keeps its order and its repeats; the order inside wanted has no effect.
    // A log of "make tabs", "hint hidden", "make errors" with the two "make" lines wanted in
    // reverse still gives "make tabs", "make errors".
    std::vector<std::string> Only(std::vector<std::string> const& wanted) const {
        std::vector<std::string> kept;
        for (std::string const& line : log)
            if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) kept.push_back(line);
        return kept;
    }

    std::unique_ptr<CoordinatedController> windowed;
    std::unique_ptr<RecordingHintView> hint;
    std::unique_ptr<RecordingBackdrop> backdrop;
};

// --- Making and closing ---

TEST_F(CoordinatorTest, WindowHelpersAreMadeInOrder) {
    // The order is the coordinator's own: SetUp assigns the view pane maker before the errors
    // maker, yet errors is made first.
    EXPECT_EQ(Only({"make tabs", "make view state", "make errors", "make view pane"}),
              (std::vector<std::string>{"make tabs", "make view state", "make errors",
                                        "make view pane"}));
}

TEST_F(CoordinatorTest, ClosingClosesPaneHintsAndViewStateThenLetsTheViewsGo) {
    log.clear();
    Coordinator().Closing();
    // Compares the whole log, so it also proves what is absent: closing does not close the tabs
    // helper, and the text tabs are let go without a closing line.
    EXPECT_EQ(log, (std::vector<std::string>{"view pane will close", "hint will close",
                                             "backdrop will close", "view state will close"}));
    EXPECT_EQ(Coordinator().TextTabs(), nullptr);
    EXPECT_EQ(Coordinator().HintView(), nullptr);
    EXPECT_EQ(Coordinator().Backdrop(), nullptr);
}

TEST_F(CoordinatorTest, DestructionClosesViewStateTabsAndPane) {
    log.clear();
    // Detached first, so the map holds no controller whose coordinator is gone.
    map->SetViewController(nullptr);
    windowed->coordinator.reset();
    // The pane closes last here, while Closing() closes it first. Other lines the destructor
    // causes are filtered out and not checked.
    EXPECT_EQ(Only({"view state will close", "tabs will close", "view pane will close"}),
              (std::vector<std::string>{"view state will close", "tabs will close",
                                        "view pane will close"}));
}

TEST_F(CoordinatorTest, TheMapViewClosingClosesTheTextTabs) {
    log.clear();
    Coordinator().TextWillClose();
    EXPECT_TRUE(Logged(log, "text tabs will close"));
    // The text tabs are told to close and then dropped, unlike in Closing(), which drops them
    // silently.
    EXPECT_EQ(Coordinator().TextTabs(), nullptr);
}

// A helper asks its coordinator each time: once that has gone, it answers nothing.
TEST_F(CoordinatorTest, AHelperOfAGoneCoordinatorAnswersNothing) {
    Show(container);
    // Made by hand on the stack, so it outlives the coordinator that is destroyed further down.
    PlxMapCoordinatorHelper helper(&Coordinator());
    EXPECT_EQ(helper.MapView(), map);
    EXPECT_EQ(helper.Parent(), container);
    EXPECT_EQ(helper.Root(), root);
    EXPECT_EQ(helper.MapViewPortRect(), map->PortRect());
    map->SetViewController(nullptr);
    windowed->coordinator.reset();
    EXPECT_EQ(helper.Coordinator(), nullptr);
    EXPECT_EQ(helper.MapView(), nullptr);
    EXPECT_EQ(helper.GetHypertext(), nullptr);
    EXPECT_EQ(helper.ViewState(), nullptr);
    EXPECT_EQ(helper.TextTabs(), nullptr);
    // A rectangle can't be null, so the answer without a coordinator is the default one.
    EXPECT_EQ(helper.MapViewPortRect(), SRect());
}

TEST_F(CoordinatorTest, TheScrollPositionComesFromTheTabsHelper) {
    // RecordingTabs does not override the scroll position, so this is the answer of the helper's
    // base class.
    EXPECT_EQ(Coordinator().CurrentScrollPosition(), SPoint()) << "the neutral one";
    PlxMapCoordinator::WindowParts parts;
    parts.tabs = [](PlxMapCoordinator* c) { return std::make_unique<PlxMapCoordinatorTabs>(c); };
    PlxMapCoordinator second(std::move(parts));
    second.ForMapController(windowed.get());
    // The real tabs helper reports the left and top of the visible port: (30, 40, 430, 340) gives
    // (30, 40).
    map->port = SRect(30, 40, 430, 340);
    EXPECT_EQ(second.CurrentScrollPosition(), SPoint(30, 40));
}

// Accepts the keyboard focus, which gives the tests a place outside the map to put it first.
class FocusableView : public platform::PView {
public:
    using PView::PView;
    bool AcceptsFirstResponder() const override { return true; }
};

// The keyboard focus goes to the map view when no selected note has an item view.
struct FocusCase {
    char const* label;
    bool select;
};

class SwitchToMapTest : public CoordinatorTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(SwitchToMapTest, FocusesTheMapViewWithoutAnItemView) {
    // The recording view pane would not move the focus, so the coordinator is replaced by one with
    // the real pane helper.
    PlxMapCoordinator::WindowParts parts;
    parts.viewPane = [](PlxMapCoordinator* c) {
        return std::make_unique<PlxMapCoordinatorViewPane>(c);
    };
    windowed->coordinator = std::make_unique<PlxMapCoordinator>(std::move(parts));
    windowed->coordinator->ForMapController(windowed.get());
    Show(container);
    if (GetParam().select) map->Selector().Select(child);
    // Without parking the focus here first, the test could pass merely because the map already had
    // it. The window owns the view as its parent.
    auto* elsewhere = new FocusableView(QRectF(0, 0, 10, 10), window.get());
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(window.get(), elsewhere));
    Coordinator().SwitchToMapView();
    EXPECT_EQ(platform::Responder::FirstResponder(window.get()), map);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchToMapTest,
                         ::testing::Values(FocusCase{"NothingSelected", false},
                                           FocusCase{"SelectedWithoutItemView", true}),
                         [](auto const& info) { return std::string(info.param.label); });

// --- Hints ---

enum class Start { kHidden, kFadingIn, kShown };

// A starting state, one request and the expected result. The visible field is about the window,
// not the hint view.
struct HintCase {
    char const* label;
    bool visible;
    Start start;
    Hints asked;
    bool hiddenAfter;
    double opacityAfter;
};

class HintsTest : public CoordinatorTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintsTest, FadesInAndOutButLeavesAFadeInToFinish) {
    HintCase const& c = GetParam();
    windowed->windowVisible = c.visible;
    // Turns the start into the two fields: kHidden gives hidden at 0.0, kFadingIn gives not hidden
    // at 0.5, and kShown gives not hidden at 1.0.
    hint->hidden = c.start == Start::kHidden;
    hint->opacity = c.start == Start::kShown ? 1.0 : c.start == Start::kFadingIn ? 0.5 : 0.0;
    Coordinator().Hints()->ShowHints(c.asked);
    EXPECT_EQ(hint->hidden, c.hiddenAfter);
    // Exact comparison is fine, since 0.0, 0.5 and 1.0 have exact binary forms and no arithmetic
    // is done on them.
    EXPECT_EQ(hint->opacity, c.opacityAfter);
}

// In an invisible window only the hidden flag changes: InvisibleHide starts at opacity 1.0 and
// keeps it. In a visible one the opacity moves as well. HideWhileFadingIn must leave both alone,
// so it ends not hidden and at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintsTest,
    ::testing::Values(HintCase{"InvisibleShow", false, Start::kHidden, Hints::kShow, false, 0.0},
                      HintCase{"InvisibleHide", false, Start::kShown, Hints::kHide, true, 1.0},
                      HintCase{"FadeIn", true, Start::kHidden, Hints::kShow, false, 1.0},
                      HintCase{"FadeOut", true, Start::kShown, Hints::kHide, true, 0.0},
                      HintCase{"HideWhileFadingIn", true, Start::kFadingIn, Hints::kHide, false,
                               0.5},
                      HintCase{"HideWhileHidden", true, Start::kHidden, Hints::kHide, true, 0.0}),
    [](auto const& info) { return std::string(info.param.label); });

// Two switches build the scene: showRoot picks the root or a new container, and withChild says
// whether the shown note has children.
struct WantsCase {
    char const* label;
    bool showRoot;
    bool withChild;
    bool wants;
};

class WantsHintsTest : public CoordinatorTest, public ::testing::WithParamInterface<WantsCase> {};

TEST_P(WantsHintsTest, OnlyAnEmptyRootAsksForHints) {
    WantsCase const& c = GetParam();
    Node* shown = c.showRoot ? root : Make("empty");
    // The fixture's root starts with other and container below it, so both must go before it
    // counts as empty.
    if (c.showRoot && !c.withChild) {
        for (Node* note : {other, container}) NodeDeleter(note).Delete();
    }
    if (!c.showRoot && c.withChild) Make("inside", shown);
    Show(shown);
    EXPECT_EQ(Coordinator().Hints()->WantsHints(), c.wants);
}

INSTANTIATE_TEST_SUITE_P(Cases, WantsHintsTest,
                         ::testing::Values(WantsCase{"EmptyRoot", true, false, true},
                                           WantsCase{"RootWithChildren", true, true, false},
                                           WantsCase{"EmptyContainer", false, false, false}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(CoordinatorTest, BackdropRequestsPassToTheBackdrop) {
    PlxMapCoordinatorHints& hints = *Coordinator().Hints();
    log.clear();
    hints.NeedsBackdrop(false);
    hints.UpdateBackdrop(container, false);
    hints.Tell("abc");
    // NeedsBackdrop gives the first line. UpdateBackdrop gives the next two, focus before
    // container, and Tell gives the last two, so the message is set before the redraw.
    EXPECT_EQ(log, (std::vector<std::string>{"dont draw", "no focus", "backdrop set container",
                                             "say abc", "backdrop redraw"}));
    backdrop.reset();
    hints.Tell("gone");  // a backdrop that went is not reached
    // Still the line left by the earlier Tell: the second one has added nothing.
    EXPECT_EQ(log.back(), "backdrop redraw");
}

// --- Text ---

TEST_F(CoordinatorTest, TheRulerIsShownButNeverHidden) {
    log.clear();
    Coordinator().Text()->ShowRuler();
    Coordinator().Text()->ShowRuler();
    // The text tabs offer only a toggle, so the second ShowRuler has to see that the ruler is
    // visible and do nothing. Two toggles would hide it again.
    EXPECT_EQ(log, std::vector<std::string>{"toggle ruler"});
    EXPECT_TRUE(Coordinator().Text()->RulerIsVisible());
}

// What the map view asks of the coordinator for the ruler reaches the text part.
TEST_F(CoordinatorTest, TheMapsRulerAndTabRequestsReachTheTextPart) {
    // Goes through the interface the map view uses, so the calls take the same virtual path.
    IMapCoordinator& asked = Coordinator();
    log.clear();
    EXPECT_FALSE(asked.RulerIsVisible());
    asked.ShowRuler();
    asked.ShowRuler();
    asked.SelectTextTab(1);
    EXPECT_EQ(log, (std::vector<std::string>{"toggle ruler", "text tab 1"}));
    EXPECT_TRUE(asked.RulerIsVisible());
}

TEST_F(CoordinatorTest, TheTextPaneGetsOnlyNotesTheDocumentStillHolds) {
    Show(container);
    Node* doomed = Make("doomed", container);
    // Keeps the pointer to the doomed note past its deletion, as a caller with an outdated list
    // would.
    NodeVector const notes{child, doomed};
    NodeDeleter(doomed).Delete();
    log.clear();
    map->Selector().SetSelection({child});
    Coordinator().UpdateTextPane(notes);
    // The deleted note has dropped out of the line. Only the last line counts, because setting the
    // selection may write to the log too.
    EXPECT_EQ(log.back(), "text for child");
}

TEST_F(CoordinatorTest, ANewContainerReachesTheBackdropAndTheBreadcrumbs) {
    PlxMapCoordinator::WindowParts parts;
    parts.viewState = [](PlxMapCoordinator* c) {
        return std::make_unique<PlxMapCoordinatorViewState>(c);
    };
    windowed->coordinator = std::make_unique<PlxMapCoordinator>(std::move(parts));
    windowed->coordinator->ForMapController(windowed.get());
    // SetUp gave the backdrop to the coordinator just replaced, so the new one needs it again. The
    // hint view and text tabs are left unset here.
    Coordinator().SetBackdrop(backdrop.get());
    auto* bar = new BreadcrumbView(QRectF(0, 0, 600, 0), window.get());
    bar->SetMapView(map);
    Coordinator().SetBreadcrumbView(bar);
    Show(grandchild);
    log.clear();
    Coordinator().ViewStateHelper()->DidSetParent(grandchild);
    EXPECT_TRUE(Logged(log, "backdrop set grandchild"));
    // The path runs from the root down to the new container, both ends included. The bar starts
    // with height 0 and takes its full height once it has a path to show.
    EXPECT_EQ(bar->Nodes(), (NodeVector{root, container, child, grandchild}));
    EXPECT_EQ(bar->Frame().height(), BreadcrumbView::kHeight);
}

// --- Hover ---

TEST_F(CoordinatorTest, HoverRequestsReachTheControllerForTheirOwnNoteOnly) {
    Show(container);
    child->Set("HoverExpression", "");  // no hover text: nothing waits
    PlxMapCoordinatorHover& hover = *Coordinator().Hover();
    hover.InstallHoverView(*map);
    EXPECT_EQ(map->Subviews().back(), hover.GetHoverView());
    EXPECT_TRUE(hover.GetHoverView()->isHidden());
    LayoutInfo* info = map->InfoFor(child, CanCreate::kYes);
    info->SetFrame(SRect(10, 10, 60, 40));
    // Started by hand, so there is a wait to cancel. The exit from other must leave it running,
    // and the exit from child, through its own info, ends it.
    hover.GetHoverController()->StartTimerFor(child);
    hover.HideHoverExpressionFor(map->InfoFor(other, CanCreate::kYes));
    EXPECT_TRUE(hover.GetHoverController()->IsWaiting()) << "another note's exit";
    hover.HideHoverExpressionFor(info);
    EXPECT_FALSE(hover.GetHoverController()->IsWaiting());
    hover.RemoveHoverView();
    // Removing only detaches the view: the hover part still returns it, now without a parent.
    EXPECT_EQ(hover.GetHoverView()->parentWidget(), nullptr);
}

// --- Printing ---

class PrintingTest : public CoordinatorTest {};

TEST_F(PrintingTest, TheMapPrintsAsAValidPdf) {
    Show(container);
    map->SetFrame(QRectF(0, 0, 2400, 1800));
    // Declared before the printer and so destroyed after it, which keeps the folder in place while
    // the printer may still use the file.
    test::TempFolder temp("plx-print");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    std::string const path = temp.Path("map.pdf");
    printer.setOutputFileName(QString::fromStdString(path));
    EXPECT_EQ(Coordinator().Printing()->ViewForPrinting(), map);
    // Stops the test on failure, since there would be no file for qpdf to check.
    ASSERT_TRUE(Coordinator().Printing()->Print(printer));
    test::ToolRun const check = test::RunTool({"qpdf", "--check", path});
    // Comes after the print itself, so a machine without qpdf has still tested that printing
    // reports success.
    if (!check.ran) GTEST_SKIP() << "qpdf is not installed";
    // qpdf exits with 0 only if it finds neither errors nor warnings, so a mere warning fails the
    // test as well.
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(PrintingTest, APrinterThatCannotBeDrawnOnReportsFailure) {
    Show(container);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder doesn't exist and QPrinter does not create it, so painting can't begin and Print
    // has to return false.
    printer.setOutputFileName("/nonexistent-folder/for/sure/map.pdf");
    EXPECT_FALSE(Coordinator().Printing()->Print(printer));
}

TEST_F(PrintingTest, AFocusedTextViewIsPrintedInsteadOfTheMap) {
    auto* text = new QTextEdit(window.get());
    text->setPlainText("words");
    text->setFocus();
    // The same question is answered with the map in the PDF test, where no text view has been
    // given the focus.
    EXPECT_EQ(Coordinator().Printing()->ViewForPrinting(), text);
}

}  // namespace
}  // namespace plx
