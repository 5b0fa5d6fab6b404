#pragma once

// A reference to a file or folder: the path text it was made from, kept unchanged, and the file
// reference made of it. A path of 32,769 bytes or more is written to the document file as the
// empty text. A clone is a file value again.

#include <string>

#include "attributes/Value.h"
#include "foundation/SFile.h"

namespace plx {

class FileValue : public Value {
public:
    // The file of the path; the empty text gives the null file.
    explicit FileValue(std::string path);
    // The path text is the file's path.
    explicit FileValue(SFile const& file);

    ValueRef Clone() const override { return ValueRef::Adopt(new FileValue(path_, file_)); }
    // The file's path when the file exists, otherwise the path text.
    virtual std::string Path() const;
    std::string AsString() const override { return path_; }
    std::string AsShortString() const override { return path_; }
    std::string AsFormattedString(std::string const&) const override { return path_; }
    std::string AsXML() const override;
    std::string AsExportString(std::string const&, Hypertext*) const override { return AsXML(); }
    // Writes the file into out; whether it exists.
    bool AsFile(SFile& out) const override;
    // The file when it is valid, else a file of the path text, else the null file.
    SFile AsFile() const override;

    static constexpr size_t kLongestWrittenPath = 32768;

private:
    FileValue(std::string path, SFile const& file) : path_(std::move(path)), file_(file) {}

    std::string const path_;
    SFile const file_;
};

}  // namespace plx
