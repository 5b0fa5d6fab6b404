#pragma once

// The panels an export asks through: a folder to export into, a file to write one page or table
// to. The interface gives each export from a map one that shows panels on the main thread (the
// map's services); tests give their own.

#include <optional>
#include <string>

#include "foundation/SFile.h"

namespace plx {

class ExportChooser {
public:
    virtual ~ExportChooser() = default;
    // A folder (folders may be made in the panel); nothing when cancelled.
    virtual std::optional<SFile> ChooseFolder(std::string const& title, std::string const& prompt,
                                              SFile const& startFolder) = 0;
    // A file to save to, the proposed name filled in; nothing when cancelled.
    virtual std::optional<SFile> ChooseFile(std::string const& title, std::string const& prompt,
                                            std::string const& proposedName,
                                            SFile const& startFolder) = 0;
};

}  // namespace plx
