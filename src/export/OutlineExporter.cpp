/*
 * Builds an outline as styled text, one line per exported note. The constructor switches the model
 * to outline form, and ExportedString then joins the titles. Each title is assembled from tabs,
 * the marker of the note's level and the name, and one style covers the whole line.
 */
#include "export/OutlineExporter.h"

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"

namespace plx {

OutlineExporter::OutlineExporter(Hypertext* document) : TextExporter(document) {
    PlxExportModel model;
    model.outline = true;
    SetModel(model);
}

OutlineExporter::~OutlineExporter() = default;

void OutlineExporter::ExportDocument() {
    // No OPML path: every kind writes the outline's styled text (RTF unless "text").
    ExportText();
}

platform::AttributedString OutlineExporter::ExportedString() {
    platform::AttributedString result;
    for (Node* note : ExportedNodes()) {
        IsExporting(note);
        result.Append(TitleString(note));
        // Added even after an empty title, so such a note leaves a blank line.
        result.Append(LineBreak());
    }
    return result;
}

std::vector<TextList> OutlineExporter::TextListFor(int64_t depth) const {
    std::vector<TextList> lists;
    for (int64_t level = 0; level < depth; ++level) lists.push_back(Model().TextListFor(level));
    return lists;
}

std::string OutlineExporter::Indents(Node const* note) const {
    std::string tabs;
    // The climb stops at the root, which adds no tab: a note directly below it gets one, its child
    // two.
    for (Node const* at = note; at && at->IsValid() && !NodeFacade(at).IsRoot(); at = at->Father())
        tabs += '\t';
    return tabs;
}

platform::TextAttributes OutlineExporter::StyleFor(Node const* note) const {
    platform::TextAttributes style;
    if (Model().Format() == ExportFormat::kText) return style;
    for (int i = 0; i < kTabStops; ++i)
        style.paragraph.tabStops.push_back({i * kTabInterval, platform::TabStop::Kind::Left});
    NodeLook const look(note);
    style.fontName = look.NameFont();
    style.fontSize = look.OutlineTextSize(kBaseSize);
    style.italic = note->IsAlias();
    style.bold = note->GetBoolean("NameBold");
    style.strikethrough = note->GetBoolean("NameStrike");
    return style;
}

platform::AttributedString OutlineExporter::TitleString(Node const* note) const {
    platform::AttributedString const name = TextExporter::TitleString(note);
    // A named note whose inherited title is empty gets no tabs or marker either; a note without a
    // name still gets both.
    if (name.Empty() && !NodeText(note).DisplayName().empty()) return {};
    int64_t const depth = note->GetLong("OutlineDepth");
    int64_t const order = int64_t(NodePosition(note).SiblingOrder());
    std::string marker;
    std::vector<TextList> const lists = TextListFor(depth);
    // Only the deepest list supplies the marker: at depth 3 that is level 2. Depth 0 has no lists
    // and so no marker.
    if (!lists.empty()) marker = lists.back().MarkerForItemNumber(order);
    return platform::AttributedString(Indents(note) + marker + name.String(), StyleFor(note));
}

}  // namespace plx
