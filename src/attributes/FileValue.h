#pragma once

// A reference to a file or folder by its path text, kept unchanged from what the value was made
// from. A path of 32,769 bytes or more is written to the document file as the empty text. A clone
// is a file value again.
//
// STAND-IN: until SFile (foundation/SFile.h) exists, the value holds only the path text; AsFile and
// a file-made maker arrive with it, and Path will then answer the file's own path when it exists.

#include <string>

#include "attributes/Value.h"

namespace plx {

class FileValue : public Value {
public:
    explicit FileValue(std::string path) : path_(std::move(path)) {}

    Value* Clone() const override { return new FileValue(path_); }
    // The path of the file.
    virtual std::string Path() const { return path_; }
    std::string AsString() const override { return path_; }
    std::string AsShortString() const override { return path_; }
    std::string AsFormattedString(std::string const&) const override { return path_; }
    std::string AsXML() const override;
    std::string AsExportString(std::string const&, Hypertext*) const override { return AsXML(); }

    static constexpr size_t kLongestWrittenPath = 32768;

private:
    std::string const path_;
};

}  // namespace plx
