#pragma once

#include <string>

#include "export/HTMLExporter.h"

namespace plx {

// Writes one note's page to a file the user picks.
class SingleNoteExporter : public HTMLExporter {
public:
    using HTMLExporter::HTMLExporter;
    ~SingleNoteExporter() override;

    bool Prepare(bool ask) override;
    void ExportDocument() override;
    virtual std::string Extension() const;
};

}  // namespace plx
