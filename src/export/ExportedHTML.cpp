/*
 * Gathers a page's text as coloured pieces: CollectPage runs the exporter with a
 * CollectingHTMLView, whose Add colours each element's text and appends it here, until RenderTo
 * hands the pieces over.
 */
#include "export/ExportedHTML.h"

#include <ostream>

#include "export/ExportElement.h"
#include "export/HTMLExporter.h"

namespace plx {

void ExportedHTML::Add(std::string const& text, PColor const& colour) {
    pieces_.push_back({colour, text});
}

void ExportedHTML::RenderTo(HTMLRenderTarget& target) {
    // The target must not add or clear pieces from Render, since that would invalidate this loop.
    for (RenderedHTMLElement const& piece : pieces_) target.Render(piece);
    pieces_.clear();
}

// Appends to the pieces already held, so a page not yet rendered or cleared stays in front.
void ExportedHTML::CollectPage(HTMLExporter& exporter, Node const* note) {
    exporter.IsExporting(note);
    CollectingHTMLView view(*this);
    // A stream without a buffer takes every write and keeps nothing: the pieces are the page.
    std::ostream nowhere(nullptr);
    exporter.ExportOne(nowhere, note, &view);
}

PColor ExportedHTML::ColorFor(ExportElement const* element) {
    if (!element) return PColor::Black();
    switch (element->Type()) {
        case ExportElement::Kind::kNoteText: return PColor(0, 0, 52428);
        case ExportElement::Kind::kIncludeChildren: return PColor(32768, 0, 0);
        case ExportElement::Kind::kInclude: return PColor(12288, 24576, 36864);
        case ExportElement::Kind::kLiteral: return PColor(24576, 24576, 24576);
        case ExportElement::Kind::kCode: break;
    }
    return PColor::Black();
}

void CollectingHTMLView::Add(ExportElement const* element, std::string const& text) {
    pieces_.Add(text, ExportedHTML::ColorFor(element));
}

}  // namespace plx
