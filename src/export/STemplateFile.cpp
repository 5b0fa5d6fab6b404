/*
 * Resolves a template name to a file; a built-in must exist, while a "/" path is returned
 * unchecked.
 */
#include "export/STemplateFile.h"

namespace plx {

SFile STemplateFile::BuiltInTemplate(Hypertext*, std::string const& name) {
    if (!name.empty() && name.front() == '/') return SFile(name);
    SFile const file = SFile::BuiltInTemplateFile(name);
    if (file.IsValid() && file.Exists()) return file;
    return SFile::NoFile();
}

}  // namespace plx
