#pragma once

// File lists' "files" element and folders' manifests in the XML layer: XMLWriter writes, the
// expat-based XMLReader reads (external entities and entity expansion refused, as for every
// outside text). Installed for FileList and DirectoryList at start-up.

#include "foundation/FileListFormat.h"

namespace plx {

class XMLFileListFormat : public FileListFormat {
public:
    std::string WriteFiles(std::vector<std::string> const& paths) const override;
    std::vector<std::string> ReadFiles(std::string const& xml) const override;
    Tree ReadTree(std::string const& xml) const override;
};

}  // namespace plx
