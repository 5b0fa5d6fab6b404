#pragma once

// A picture to import: a file platform::Image reads (PNG, JPEG), or a pasted image without a
// file. On a map (the manager allows adornments) it becomes an adornment 5 units high, as wide
// as its proportions ask, where the placeholder note stood; the placeholder is hidden and the
// adornment becomes the manager's target. Elsewhere it becomes the note's text: one attachment
// "theImage.tiff", the picture as LZW-compressed TIFF. valid.

#include <memory>

#include "import/Importable.h"
#include "platform/core/Image.h"

namespace plx {

class ImportableImageFile : public Importable {
public:
    // `file` may be null for a pasted image.
    ImportableImageFile(std::unique_ptr<SFile> file, platform::Image image);

    // The file's picture; "no image" when it is none platform::Image reads.
    static platform::Image ReadImage(SFile const& file);

    virtual void ImportPicture(ImportManager& manager);

protected:
    void ImportSelf(ImportManager& manager) override;

private:
    platform::Image image_;
};

}  // namespace plx
