#pragma once

// STAND-IN: replaced by HypertextError
// Where importers report a problem for the document's error list: one message per call, kept
// with the document it concerns. Any thread.

#include <string>
#include <vector>

namespace plx {

class Hypertext;

class ImportErrors {
public:
    struct Report {
        Hypertext const* document;
        std::string message;
    };
    static void Add(Hypertext const* document, std::string const& message);
    // The reports so far, oldest first; Clear empties the record.
    static std::vector<Report> Reports();
    static void Clear();
};

}  // namespace plx
