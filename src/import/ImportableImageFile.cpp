/*
 * Places a picture as an adornment on a map or as an attachment in the note's text, whichever the
 * manager allows. ReadImage decodes a file ahead of time, and the constructor takes the finished
 * image, so both ways of importing work from image_ and a picture without a file goes through the
 * same steps.
 */
#include "import/ImportableImageFile.h"

#include <utility>

#include "import/ImportManager.h"
#include "model/NodeDeleter.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"

namespace plx {

namespace {

// Files larger than this are not read to find out whether they are pictures.
constexpr std::int64_t kMaxImageFileBytes = 256ll * 1024 * 1024;
constexpr double kAdornmentHeight = 5.0;

}  // namespace

ImportableImageFile::ImportableImageFile(std::unique_ptr<SFile> file, platform::Image image)
    : Importable(std::move(file)), image_(std::move(image)) {}

platform::Image ImportableImageFile::ReadImage(SFile const& file) {
    // The size is checked before the read, so an oversized file never reaches memory. A folder, an
    // oversized file and a failed read all give the same empty image.
    if (file.IsDirectory() || file.FileSize() > kMaxImageFileBytes) return {};
    std::optional<std::string> bytes = file.ReadData();
    return bytes ? platform::Image::FromData(std::move(*bytes)) : platform::Image();
}

void ImportableImageFile::ImportSelf(ImportManager& manager) {
    if (file_) ImportFileInfo();
    if (manager.AllowAdornments()) {
        ImportPicture(manager);
    } else {
        platform::AttributedString text = platform::AttributedString::WithAttachment(
            platform::TextAttachment{"theImage.tiff", image_.TIFFData()});
        NodeText(target_).SetRTFD(&text);
    }
    valid_ = true;
}

void ImportableImageFile::ImportPicture(ImportManager& manager) {
    if (!target_ || !container_) return;
    // Read while target_ is still the placeholder, because the adornment takes over its place.
    SPoint const p = NodePosition(target_).GetPosition();
    Node* adornment = NodeMaker(container_).MakeAdornment(
        "", container_, NodeFacade(container_).YoungestSon(), p.x, p.y, true);
    if (!adornment) return;
    NodeFacade facade(adornment);
    facade.SetDouble("Height", kAdornmentHeight);
    // The width follows the picture's proportions: 400 by 200 pixels gives 5.0 * 400 / 200 = 10
    // units. A picture of height zero would mean a division by zero, so it becomes a 5 by 5
    // square.
    facade.SetDouble("Width", image_.Height() == 0
                                  ? kAdornmentHeight
                                  : kAdornmentHeight * image_.Width() / image_.Height());
    NodeDeleter(target_).Hide(true);
    manager.ReplaceTargetWith(adornment);
    NodeText(adornment).SetPicture(image_);
}

}  // namespace plx
