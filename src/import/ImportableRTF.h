#pragma once

// Pasted rich text: the RTF becomes the target's text; when its plain text reads as a
// tab-indented outline, the outline's notes are made under the target too, which keeps its RTF.
// valid.

#include <string>

#include "import/Importable.h"

namespace plx {

class ImportableRTF : public Importable {
public:
    explicit ImportableRTF(std::string rtf);

    std::string const& RTF() const { return rtf_; }

protected:
    void ImportSelf(ImportManager& manager) override;

private:
    std::string rtf_;
};

}  // namespace plx
