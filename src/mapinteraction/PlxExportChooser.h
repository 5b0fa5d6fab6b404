#pragma once

// The export panels on Qt's file dialog: a folder to export into, a file to save one page or
// table to. Asked on the main thread while an export prepares; the dialog is modal and a
// cancelled one answers nothing.
//
// Main thread only.

#include "export/ExportChooser.h"

namespace plx {

class PlxExportChooser : public ExportChooser {
public:
    std::optional<SFile> ChooseFolder(std::string const& title, std::string const& prompt,
                                      SFile const& startFolder) override;
    std::optional<SFile> ChooseFile(std::string const& title, std::string const& prompt,
                                    std::string const& proposedName,
                                    SFile const& startFolder) override;
};

}  // namespace plx
