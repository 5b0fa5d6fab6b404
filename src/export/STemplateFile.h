#pragma once

#include <string>

#include "foundation/SFile.h"

namespace plx {

class Hypertext;

// The application's built-in template files.
class STemplateFile : public SFile {
public:
    STemplateFile() = default;
    STemplateFile& operator=(SFile const& file) {
        SFile::operator=(file);
        return *this;
    }

    // A name beginning with "/" is that file; else the built-in template of that name when it
    // exists (a name that would leave the template folder names none), else the null file.
    static SFile BuiltInTemplate(Hypertext* document, std::string const& name);
};

}  // namespace plx
