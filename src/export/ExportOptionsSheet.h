#pragma once

// Where a text or outline export asks for its options: the interface shows its sheet over the
// document window and, when the user confirms, hands the exporter the sheet's model
// (TextExporter::FinishPreparation). The map's export commands give each exporter one; without
// one an export asks nothing and does not start.

#include <memory>

namespace plx {

class TextExporter;

class ExportOptionsSheet {
public:
    virtual ~ExportOptionsSheet() = default;
    // Shows the sheet for the exporter without waiting for the answer.
    virtual void Show(std::shared_ptr<TextExporter> const& exporter) = 0;
};

}  // namespace plx
