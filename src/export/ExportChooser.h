#pragma once

// The panels an export asks through: a folder to export into, a file to write one page or table
// to. The interface installs one that shows panels on the main thread; tests install their own.
// With none installed every question is answered "cancelled".

#include <memory>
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

    // Install before exports run; null uninstalls.
    static void Install(std::shared_ptr<ExportChooser> chooser);
    static std::shared_ptr<ExportChooser> Installed();
};

}  // namespace plx
