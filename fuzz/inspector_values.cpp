// Note values from bytes, as any document may carry them, read the way the inspector's panes read
// them: Pattern (fill patterns, plot texts and anything else) through the pattern table and the
// plot tab's readings and compositions, Border, BorderBevel and Opacity through the appearance
// tables, MapTextSize, LineSpacing and ParagraphSpacing through the text pane's readings,
// AgentPriority through the priority table, and a prototype chain of the input's length (its
// links possibly looping) through the inheritance explanation. Two notes with those values are
// selected and the inspector's appearance, text and actions panes refresh over them. Nothing may
// crash or hang.
//
// Links plx_gui: the panes are widgets.

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzInterface.h"
#include "inspectors/ActionInspectorController.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/AppearanceTables.h"
#include "inspectors/InspectorController.h"
#include "inspectors/InspectorQuickstampController.h"
#include "inspectors/NameInspectorController.h"
#include "mapdraw/PlxPlot.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "platform/core/MainQueue.h"

namespace {

using namespace plx;

using ValueBytes = fuzz::FuzzBytes;

std::string Pattern(ValueBytes& in) {
    static std::vector<char const*> const kKinds = {
        "plot", "bargraph", "xyplot", "pie", "ring", "bar", "vbar", "radial", "", "normal", "plain"};
    static std::vector<char const*> const kArguments = {"$Xpos", "0", "100", "-5", "nan", "",
                                                        "(1,2)", "\"a,b\"", "1e999"};
    if (in.Byte() % 4 == 0) return in.Text(48);
    std::string pattern = in.OneOf(kKinds);
    if (in.Byte() % 3 == 0) return pattern;
    pattern += "(";
    for (int n = in.Byte() % 7; n > 0; --n) {
        pattern += in.OneOf(kArguments);
        if (n > 1) pattern += ",";
    }
    if (in.Byte() % 8) pattern += ")";
    return pattern;
}

std::string Number(ValueBytes& in) {
    static std::vector<char const*> const kNumbers = {
        "-1", "0", "1", "2", "3", "4", "5", "50", "51", "100", "150", "nan", "inf", "-inf",
        "1e308", "-1e308", "99999999999999999999", "12.5", "4x", ""};
    return in.OneOf(kNumbers);
}

struct World {
    Hypertext document;
    std::unique_ptr<InspectorController> inspector = std::make_unique<InspectorController>();
    World() {
        inspector->SetTesting(true);
        inspector->ForHypertext(&document);
        inspector->Inspect();
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static std::vector<char const*> const kBevels = {"", "normal", "plain", "raised", "none",
                                                     "inherited"};
    static std::vector<char const*> const kSpacings = {"normal", "150", "150%", "%", "", "x"};
    ValueBytes in(data, size);
    World& world = fuzz::TheWorld<World>();
    Node* root = world.document.GetRoot();
    Node* a = Node::Create("a", root, nullptr, 0, 0, false);
    Node* b = Node::Create("b", root, nullptr, 0, 0, false);
    for (Node* note : {a, b}) {
        NodeFacade facade(note);
        facade.Set("Pattern", Pattern(in));
        facade.Set("Border", Number(in));
        facade.Set("BorderBevel", in.OneOf(kBevels));
        facade.Set("Opacity", Number(in));
        facade.Set("MapTextSize", Number(in));
        facade.Set("LineSpacing", in.OneOf(kSpacings));
        facade.Set("ParagraphSpacing", Number(in));
        facade.Set("AgentPriority", Number(in));
    }
    // A prototype chain, its last link maybe back into itself.
    std::vector<Node*> chain;
    for (int n = in.Byte() % 24; n > 0; --n) {
        Node* prototype = Node::Create("p", root, nullptr, 0, 0, false);
        NodeFacade(prototype).Set("IsPrototype", "true");
        if (!chain.empty()) chain.back()->SetPrototype(prototype, false);
        chain.push_back(prototype);
    }
    if (!chain.empty()) {
        a->SetPrototype(chain.front(), false);
        if (in.Byte() % 2) NodeFacade(chain.back()).Set("Prototype", "p");
        if (in.Byte() % 3 == 0) NodeFacade(chain[in.Byte() % chain.size()]).Set("Subtitle", "x");
    }

    std::string const pattern = NodeFacade(a).GetString("Pattern");
    (void)appearance::PatternMenuFor(pattern);
    (void)appearance::BorderWidthEntry(NodeFacade(a).GetLong("Border"));
    (void)appearance::BorderStyleShown(NodeFacade(a).GetString("BorderBevel"));
    PlxPlot const plot(pattern);
    appearance::PlotFields const fields = appearance::Apply({}, appearance::ReadPlot(plot));
    (void)appearance::ComposeBar(plot.Name(), fields);
    (void)appearance::ComposePlot(plot.Name(), fields);
    (void)NameInspectorController::SizePercentage(in.Text(4), in.Byte() % 30);
    (void)NameInspectorController::LineSpacingTitle(NodeFacade(a).GetString("LineSpacing"));
    (void)ActionInspectorController::PriorityShown(NodeFacade(a).GetLong("AgentPriority"));
    (void)InspectorQuickstampController::InheritanceOf(a, "Subtitle");

    NodeSelection(a).Select(false);
    if (in.Byte() % 2) NodeSelection(b).Select(true);
    InspectorController& inspector = *world.inspector;
    for (InspectorSegment segment :
         {InspectorSegment::kAppearance, InspectorSegment::kText, InspectorSegment::kActions,
          InspectorSegment::kProperties})
        inspector.UseInspector(segment);
    NodeSelection(a).Deselect();
    NodeSelection(b).Deselect();
    inspector.Update();
    platform::MainQueue::Get().RunUntilIdle();
    delete a;
    delete b;
    for (Node* prototype : chain) delete prototype;
    return 0;
}
