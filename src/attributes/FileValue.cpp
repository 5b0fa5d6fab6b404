/*
 * Keeps a path text beside the file reference made from it, and chooses between the two by whether
 * the file exists or is valid.
 */
#include "attributes/FileValue.h"

namespace plx {
namespace {

SFile FileOf(std::string const& path) {
    if (path.empty()) return NotAFile();
    return SFile(path);
}

}  // namespace

// file_ is built from the stored path_, which must stay declared first, as the parameter has been
// moved from.
FileValue::FileValue(std::string path) : path_(std::move(path)), file_(FileOf(path_)) {}

FileValue::FileValue(SFile const& file) : path_(file.UnixPath()), file_(file) {}

std::string FileValue::Path() const { return file_.Exists() ? file_.UnixPath() : path_; }

std::string FileValue::AsXML() const {
    if (path_.size() > kLongestWrittenPath) return {};
    return Path();
}

bool FileValue::AsFile(SFile& out) const {
    out = file_;
    return file_.Exists();
}

SFile FileValue::AsFile() const {
    if (file_.IsValid()) return file_;
    if (!path_.empty()) return SFile(path_);
    return NotAFile();
}

}  // namespace plx
