#pragma once

// What the HTML preview asks of the view that shows a page. The view on this system is a
// read-only text browser (TextBrowserWebView); tests give a recording one.

#include <string>

namespace plx {

class IWebView {
public:
    virtual ~IWebView() = default;
    // Shows the page; relative addresses resolve against the base file's folder (none: an
    // empty base, nothing loads from files).
    virtual void LoadHTML(std::string const& html, std::string const& baseFile) = 0;
};

}  // namespace plx
