// The attribute widgets from bytes: colour strings through the colour menus' reading, candidate
// lists and prefixes (UTF-8 valid or not) through completion and the value menu, code texts and
// ranges (surrogates, ranges past the end) through code completion, attribute names through the
// name checker, and set texts through a value cell's toggling. Nothing may crash, hang or read
// out of bounds on what a document or the user types.
//
// Links plx_gui: the value cell and the menu button are widgets.

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "FuzzInterface.h"
#include "attributes/AttributeInfo.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/ColorWellModel.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "widgets/AttributeView.h"
#include "widgets/CandidateList.h"
#include "widgets/ColorMenus.h"
#include "widgets/MenuButton.h"
#include "widgets/PlxAttributeNameChecker.h"
#include "widgets/PlxCodeField.h"
#include "widgets/PlxCodeFieldData.h"
#include "widgets/ValueCellView.h"

namespace {

using namespace plx;

// The input as pieces cut at NUL bytes.
std::vector<std::string> Pieces(uint8_t const* data, size_t size) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size && pieces.size() < 16; ++i) {
        if (data[i] == 0)
            pieces.emplace_back();
        else
            pieces.back() += char(data[i]);
    }
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plx::fuzz::StartInterface<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    if (size > 4096) return 0;
    std::vector<std::string> const pieces = Pieces(data, size);
    std::string const& first = pieces.front();

    // Colours as a colour attribute holds them, shown in the pop-ups and read back.
    auto document = std::make_unique<Hypertext>();
    SMenu colors;
    SMenu modifiers;
    ColorMenus::BuildModifierMenu(modifiers);
    platform::ColorWellModel well;
    ColorMenus menus(document.get(), &colors, &modifiers, &well);
    menus.Initialize();
    menus.CanBeTransparent();
    menus.CanBeAutomatic();
    menus.Set(first);
    menus.Get();

    // Candidates and prefixes.
    std::set<std::string> candidates(pieces.begin(), pieces.end());
    CandidateList const list(candidates);
    for (std::string const& prefix : pieces) list.StringsWithPrefix(prefix);
    MenuButton button;
    button.SetValues(candidates, first);
    button.SetMenuLimit(long(size % 5));
    button.Menu();

    // Code texts as UTF-16 units, with ranges from the input.
    std::u16string text;
    for (size_t i = 0; i + 1 < size && text.size() < 512; i += 2)
        text += char16_t(data[i] | (data[i + 1] << 8));
    size_t const location = size ? data[0] : 0;
    size_t const length = size > 1 ? data[1] : 0;
    PlxCodeFieldData const around(text, location, length);
    around.WordUtf8();
    around.DotOperator();
    around.IsPrototypeCompare();
    around.IsPrototypeAssignment();

    Node* note = Node::Create("note", document->GetRoot(), nullptr, 0, 0, false);
    PlxCodeField field;
    field.SetHypertext(document.get());
    int selected = 0;
    field.Completions(text, platform::TextRange{location, length}, &selected);

    // Names and set texts.
    PlxAttributeNameChecker const checker(document.get());
    for (std::string const& name : pieces) checker.InvalidAttributeName(name, first);
    AttributeInfo(document.get())
        .CreateBasicAttribute("Flavours", "User", true, AttributeType::kSet);
    note->Set("Flavours", first);
    ValueCellView cell;
    cell.ShowAttribute("Flavours", note, 0, nullptr);
    for (std::string const& member : pieces) cell.ChangeSetValue(member);
    cell.Completions(first);

    document.reset();
    platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
