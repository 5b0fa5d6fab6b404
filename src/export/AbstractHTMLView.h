#pragma once

// What an export may be given to watch it: told each exported element with the text it wrote,
// in order, on the export's thread. The HTML pane implements it.

#include <string>

namespace plx {

class ExportElement;

class AbstractHTMLView {
public:
    virtual ~AbstractHTMLView() = default;
    virtual void Add(ExportElement const* element, std::string const& text) = 0;
};

}  // namespace plx
