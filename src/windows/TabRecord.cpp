/*
 * Turns one tab's view state into the attributes of a flat XML element and back. Writing lists the
 * attributes by hand in a fixed order; reading builds a new state and fills it through its
 * setters, taking the plain texts from a table. Notes travel as ID numbers and are looked up again
 * in the document, so the document's notes must be in place before a tab is read. Numbers and
 * colours are checked on the way in, since the views draw with them.
 */
#include "windows/TabRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "graphics/PColor.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "model/NodeID.h"

namespace plx {

namespace {

constexpr double kDefaultSplitRatio = 0.5;

// The plain text settings, each read as written.
struct TextAttribute {
    std::string_view name;
    std::string ViewState::Texts::*field;
};
// ReadTab walks this table, while WriteTab names each attribute itself, so a new text setting has
// to be added in both places under the same name. The treemap's border expression is missing here
// because it is set through its own setter.
constexpr TextAttribute kTextAttributes[] = {
    {"columnString", &ViewState::Texts::columnString},
    {"attribute", &ViewState::Texts::attribute},
    {"sortAttribute", &ViewState::Texts::sortAttribute},
    {"container", &ViewState::Texts::container},
    {"query", &ViewState::Texts::query},
    {"queryLabel", &ViewState::Texts::queryLabel},
    {"action", &ViewState::Texts::action},
    {"actionLabel", &ViewState::Texts::actionLabel},
    {"summaryAttribute", &ViewState::Texts::summaryAttribute},
    {"summaryMethod", &ViewState::Texts::summaryMethod},
    {"treemapExpression", &ViewState::Texts::treemapExpression},
    {"treemapColorExpression", &ViewState::Texts::treemapColorExpression},
};

// The number of the attribute; the default when it is missing, unreadable or not finite.
double FiniteDouble(XMLItem const& item, std::string_view name, double otherwise) {
    // Absence is tested first because the default depends on the caller: a missing split ratio
    // must become 0.5, not 0.
    if (!item.Has(name)) return otherwise;
    double const value = item.GetDouble(name);
    return std::isfinite(value) ? value : otherwise;
}

// The colour's text form when the attribute reads as a colour.
bool ColourText(XMLItem const& item, std::string_view name, std::string& out) {
    // On failure the output string is left as it was, and the caller then skips its setter, which
    // keeps the state's default colour.
    if (!item.Has(name)) return false;
    PColor colour;
    if (!PColor::FromRGBAString(item.Get(name), colour)) return false;
    out = colour.ToRGBAString();
    return true;
}

// Brings a colour to the one form PColor writes. Text that is no colour goes out unchanged instead
// of being lost; ReadTab will then not accept it and keeps the default.
std::string ColourOut(std::string const& text) {
    PColor colour;
    if (PColor::FromRGBAString(text, colour)) return colour.ToRGBAString();
    return text;
}

}  // namespace

std::shared_ptr<ViewState> CopyOf(ViewState const& state) {
    return std::static_pointer_cast<ViewState>(state.Copy());
}

// Null entries are skipped. Notes 12 and 7 give "12 7 " with the closing blank, and an empty list
// gives an empty string.
std::string NoteListString(NodeVector const& notes) {
    std::string text;
    for (Node const* note : notes) {
        if (!note) continue;
        text += std::to_string(note->GetID().GetID());
        text += ' ';
    }
    return text;
}

// Keeps the order and any repeated IDs of the text. With "12 7 x 9" it looks up 12 and 7, stops at
// the x and never reaches the 9. Without a document the list is empty, as there is nothing to look
// IDs up in.
NodeVector NotesFromString(std::string_view text, Hypertext const* document) {
    NodeVector notes;
    if (!document) return notes;
    NodeFinder const finder(document);
    std::size_t at = 0;
    while (true) {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
        if (at >= text.size()) break;
        uint32_t id = 0;
        auto const [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), id);
        // Also ends the list at a number too large for 32 bits or at a minus sign, since the ID is
        // unsigned.
        if (error != std::errc()) break;
        // A successful parse has used at least one digit, so the position moves forward each round
        // and the loop ends.
        at = static_cast<std::size_t>(end - text.data());
        if (Node* note = finder.Find(id)) notes.push_back(note);
    }
    return notes;
}

void WriteTab(XMLWriter& writer, ViewState const* given, bool selected) {
    // Stands in when no state is given, so the element has the same attributes either way. It must
    // outlive the reference bound below.
    ViewState const fresh;
    ViewState const& state = given ? *given : fresh;
    auto const& texts = state.Settings();
    writer.Open("tab");
    writer.PutBoolean("selected", selected);
    writer.Put("viewType", state.ViewTypeCode());
    writer.PutBoolean("usingCheckboxes", state.UsingCheckboxes());
    writer.PutBoolean("showColumns", state.ShowColumns());
    writer.Put("columnString", texts.columnString);
    writer.PutDouble("scale", state.Scale());
    // A tab without a container is written with ID 0.
    writer.PutUnsigned("ID", state.Parent() ? state.Parent()->GetID().GetID() : 0u);
    writer.PutDouble("scrollX", state.ScrollPos().x);
    writer.PutDouble("scrollY", state.ScrollPos().y);
    writer.Put("selection", NoteListString(state.Selection()));
    writer.Put("expanded", NoteListString(state.ExpandedNotes()));
    writer.Put("textTab", static_cast<int32_t>(state.TextTab()));
    writer.Put("attribute", texts.attribute);
    writer.Put("sortAttribute", texts.sortAttribute);
    writer.Put("container", texts.container);
    writer.Put("query", texts.query);
    writer.Put("queryLabel", texts.queryLabel);
    writer.Put("action", texts.action);
    writer.Put("actionLabel", texts.actionLabel);
    writer.Put("summaryAttribute", texts.summaryAttribute);
    writer.Put("summaryMethod", texts.summaryMethod);
    writer.PutDouble("splitRatio", state.SplitRatio());
    writer.Put("treemapExpression", texts.treemapExpression);
    writer.Put("treemapColorExpression", texts.treemapColorExpression);
    writer.Put("treemapBorderColorExpression", state.BorderExpression());
    writer.Put("treemapColorStart", ColourOut(state.TreemapColorStart()));
    writer.Put("treemapColorEnd", ColourOut(state.TreemapColorEnd()));
    writer.Close();
}

TabRecord ReadTab(XMLItem const& tab, Hypertext const* document,
                  std::shared_ptr<ViewState::PolicyTable const> table) {
    TabRecord record;
    record.state = std::make_shared<ViewState>(std::move(table));
    ViewState& state = *record.state;
    auto& texts = state.Settings();
    state.SetViewTypeCode(tab.GetLong("viewType"));
    Node* parent = nullptr;
    // Without a document, or when the ID is not found, the container is null and the tab is still
    // read.
    if (document) parent = NodeFinder(document).Find(tab.GetUnsignedLong("ID"));
    state.SetParent(parent);
    state.UseCheckbox(tab.GetBoolean("usingCheckboxes"));
    state.SetShowColumns(tab.GetBoolean("showColumns"));
    for (auto const& [name, field] : kTextAttributes) texts.*field = tab.Get(name);
    state.SetBorderExpression(tab.Get("treemapBorderColorExpression"));
    std::string colour;
    if (ColourText(tab, "treemapColorStart", colour)) state.SetTreemapColorStart(colour);
    if (ColourText(tab, "treemapColorEnd", colour)) state.SetTreemapColorEnd(colour);
    double const scale = FiniteDouble(tab, "scale", 0.0);
    // A stored -2 becomes 0, while 1.5 stays 1.5.
    state.SetScale(scale > 0.0 ? scale : 0.0);
    state.SetScrollPos(
        SPoint{FiniteDouble(tab, "scrollX", 0.0), FiniteDouble(tab, "scrollY", 0.0)});
    state.SetTextTab(tab.GetLong("textTab"));
    // The finite check has to come before the clamp, because std::clamp hands NaN through
    // unchanged. A stored 1.7 becomes 1.0.
    state.SetSplitRatio(std::clamp(FiniteDouble(tab, "splitRatio", kDefaultSplitRatio), 0.0, 1.0));
    record.selected = tab.GetBoolean("selected");
    state.SetSelection(NotesFromString(tab.Get("selection"), document));
    state.Expanded(NotesFromString(tab.Get("expanded"), document));
    return record;
}

}  // namespace plx
