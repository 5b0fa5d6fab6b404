#pragma once

// The pieces of one note's exported page, in export order, each coloured by the kind of template
// element that wrote it (literal markup grey, note text blue, children dark red, includes slate
// blue, other codes black). Filled on the export's thread, rendered on the main thread; each
// export has its own.

#include <vector>

#include "export/AbstractHTMLView.h"
#include "export/RenderedHTMLElement.h"

namespace plx {

class ExportElement;
class HTMLExporter;
class Node;

// Where the pieces are written.
class HTMLRenderTarget {
public:
    virtual ~HTMLRenderTarget() = default;
    virtual void Render(RenderedHTMLElement const& piece) = 0;
};

class ExportedHTML {
public:
    virtual ~ExportedHTML() = default;

    virtual void Add(std::string const& text, PColor const& colour);
    // Each piece in order to the target, then none are left.
    virtual void RenderTo(HTMLRenderTarget& target);
    virtual void Clear() { pieces_.clear(); }
    // The note's page as the HTML pane shows it: exported by the exporter with the note as the
    // exporting note, each piece added here. Only the pieces are kept (the page itself is not
    // written anywhere). Under the model lock.
    void CollectPage(HTMLExporter& exporter, Node const* note);

    std::vector<RenderedHTMLElement> const& Pieces() const { return pieces_; }
    // The colour of the element's kind (black for none or any other kind).
    static PColor ColorFor(ExportElement const* element);

private:
    std::vector<RenderedHTMLElement> pieces_;
};

// An export's view that adds every exported element's text to the pieces.
class CollectingHTMLView : public AbstractHTMLView {
public:
    explicit CollectingHTMLView(ExportedHTML& pieces) : pieces_(pieces) {}
    void Add(ExportElement const* element, std::string const& text) override;

private:
    ExportedHTML& pieces_;
};

}  // namespace plx
