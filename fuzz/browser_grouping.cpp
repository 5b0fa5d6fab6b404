// The attribute browser's grouping from bytes: notes whose values are numbers (not a number,
// infinities and huge spreads among them), dates, sets with empty items or any text; the grouping
// attribute's type, the direction, the summary method, the column string and a dragged row's text
// chosen by the bytes. The notes are picked, sorted and grouped, and every row question, every
// summary and the export text are asked. Every note row holds a note, the row count is the groups
// plus their notes, numeric and plain grouping give each picked note exactly one row, and no
// grouping adds ranges for ever.
//
// Links plx_gui: the browser's model lives with the interface.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "FuzzBytes.h"
#include "FuzzWorld.h"
#include "attributes/AttributeType.h"
#include "attributes/Props.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "foundation/STime.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"
#include "windows/ViewState.h"

namespace {

using namespace plx;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::string Text(fuzz::FuzzBytes& bytes) {
    static char const* const kPieces[] = {"a", "b", "B", ";", ";;", " ", "New York", "\xC3\xA9",
                                          "(", ")", "1", "-2.5", "nan", "inf", "$Score>1", "\""};
    constexpr int kCount = int(sizeof kPieces / sizeof kPieces[0]);
    std::string text;
    for (int n = bytes.Byte() % 6; n > 0; --n) {
        uint8_t const b = bytes.Byte();
        text += b % 8 == 7 ? std::string(1, char(bytes.Byte())) : kPieces[b % kCount];
    }
    return text;
}

// One document for many inputs: making one takes far longer than browsing it. Each input's notes
// are hidden afterwards, and a fresh document replaces the one whose hidden notes have piled up.
class World {
public:
    World() { Renew(); }
    void Used() {
        if (++inputs_ % 500 == 0) Renew();
    }
    std::unique_ptr<Hypertext> document;

private:
    void Renew() {
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        // Only the attributes the browser reads are declared.
        document = std::make_unique<Hypertext>(/*propertiesLater=*/true);
        Props* props = document->GetProps();
        for (auto const& [name, type] :
             {std::pair{"Name", AttributeType::kString}, {"DisplayName", AttributeType::kString},
              {"NameStrike", AttributeType::kBoolean}, {"Color", AttributeType::kColor},
              {"Score", AttributeType::kNumber}, {"Topics", AttributeType::kSet},
              {"Due", AttributeType::kDate}, {"Kind", AttributeType::kString}})
            props->CreateBasicAttribute(name, props->Root(), true, type);
    }
    long inputs_ = 0;
};

void Browse(uint8_t const* data, size_t size) {
    fuzz::FuzzBytes bytes(data, size);
    World& world = fuzz::TheWorld<World>();
    Node* box = Node::Create("box", world.document->GetRoot(), nullptr, 0, 0, false);

    static char const* const kAttributes[] = {"Score", "Topics", "Due", "Kind", "Undeclared"};
    std::string const attribute = kAttributes[bytes.Byte() % 5];
    bool const numeric = attribute == "Score";
    bool const plain = attribute == "Kind" || attribute == "Undeclared";
    int const count = bytes.Byte() % 40;
    for (int i = 0; i < count; ++i) {
        Node* note = Node::Create(("n" + std::to_string(i)).c_str(), box, box->YoungestSon(), 0, 0,
                                  false);
        NodeFacade facade(note);
        switch (bytes.Byte() % 4) {
            case 0: {
                double const huge = bytes.Byte() % 2 ? 1e20 : 0.0;
                facade.SetDouble("Score", huge + bytes.Number(65536 / 64.0));
                break;
            }
            case 1:
                facade.Set("Topics", Text(bytes));
                break;
            case 2:
                facade.SetTime("Due", STime(1 + bytes.Byte() % 12, 1 + bytes.Byte() % 28,
                                            1990 + bytes.Byte() % 40, bytes.Byte() % 24, 0, 0));
                break;
            default:
                facade.Set(bytes.Byte() % 2 ? "Kind" : "Undeclared", Text(bytes));
                break;
        }
    }

    ViewState state;
    state.SetParent(box);
    state.SetBrowserSetting(BrowserText::kAttribute, attribute);
    state.SetSortDirection(bytes.Byte() % 2);
    static char const* const kMethods[] = {"", "none", "Count", "Total", "Mean", "Minimum",
                                           "Maximum", "mean"};
    state.SetBrowserSetting(BrowserText::kSummaryMethod, kMethods[bytes.Byte() % 8]);
    state.SetBrowserSetting(BrowserText::kSummaryAttribute, kAttributes[bytes.Byte() % 5]);
    state.SetColumnString(Text(bytes));
    if (bytes.Byte() % 4 == 0) state.SetBrowserSetting(BrowserText::kQuery, "$Score>0");

    auto model = std::make_shared<PlxAttributeBrowserModel>();
    model->For(state);
    model->Update();

    PlxAttributeBrowserCategories const& engine = model->Categories();
    long const rows = model->Rows();
    Check(rows == engine.NodeCount() + engine.CategoryCount());
    long noteRows = 0;
    for (long row = -2; row < rows + 2; ++row) {
        Node* note = model->NodeForRow(row);
        Check(model->IsGroupRow(row) == (note == nullptr));
        Check((row >= 0 && row < rows) || note == nullptr);
        if (note) {
            ++noteRows;
            long const first = model->RowForNode(note);
            Check(first >= 0 && first <= row && model->NodeForRow(first) == note);
        }
        (void)model->TextForRow(row);
        (void)model->TextForRow(row, attribute);
        (void)model->GroupInfoForRow(row);
        (void)model->StrikeThroughForRow(row);
        (void)model->ColorForRow(row, "Color");
        (void)engine.CategoryForRow(row);
    }
    Check(noteRows == engine.NodeCount());
    if (numeric || plain) Check(noteRows == static_cast<long>(engine.GetNodes().size()));
    if (numeric) Check(engine.CategoryCount() <= 22);

    // A dragged row's text names a row only when it is one of the table's.
    std::string const dragged = Text(bytes);
    if (std::optional<long long> const row = number_text::ParseInt(dragged)) {
        if (*row >= 0 && *row < rows) (void)model->NodeForRow(static_cast<long>(*row));
    }
    (void)model->ExportString();

    model.reset();
    box->Hide(true);
    platform::MainQueue::Get().RunUntilIdle();
    world.Used();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    Browse(data, size);
    return 0;
}
