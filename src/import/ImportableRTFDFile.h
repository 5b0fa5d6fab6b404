#pragma once

// An RTFD package: the folder's "TXT.rtf" read by our RTF reader, its pictures taken from the
// package by the plain names the RTF gives them (a name with a "/", ".." or a link reaches
// nothing). A file holding our own flat RTFD data is read too. When the text reads it becomes the
// note's RTFD, then the file's name, path and date, and valid; otherwise nothing changes.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableRTFDFile : public Importable {
public:
    explicit ImportableRTFDFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
