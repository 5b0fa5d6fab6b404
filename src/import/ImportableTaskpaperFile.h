#pragma once

// A Taskpaper file: the same steps as a text file with an ImportableTaskpaper inside, so only
// the Taskpaper reader is tried.

#include <memory>

#include "import/ImportableTextFile.h"

namespace plx {

class ImportableTaskpaperFile : public ImportableTextFile {
public:
    explicit ImportableTaskpaperFile(std::unique_ptr<SFile> file);

protected:
    std::unique_ptr<Importable> MakeInner() const override;
};

}  // namespace plx
