#pragma once

// The encoders: each takes its whole argument text (commas included), trimmed and unquoted, with
// its codes expanded for the note, and makes it safe for one context. "encode" writes HTML text
// of HTML text (entities, then quotes, then every ampersand once more); "urlencode" percent-
// escapes; "idencode" makes an identifier; "backslashencode" escapes quotes and backslashes;
// "opmlencode" makes an XML attribute value. Empty parentheses write nothing.

#include <string>

#include "export/MarkupExportElement.h"

namespace plx {

class MarkupEncode : public MarkupExportElement {
public:
    MarkupEncode(std::string name, std::string argumentText);
    ~MarkupEncode() override;

    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    // White space trimmed, then one pair of enclosing quotes when something is left.
    std::string TrimQuotes(std::string const& text) const override;

protected:
    // The source text expanded for the note; empty with empty parentheses.
    std::string Source(Node const* note, ExportTemplate const* exportTemplate) const;

private:
    std::string source_;
};

class MarkupURLEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    ~MarkupURLEncode() override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

class MarkupIDEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    ~MarkupIDEncode() override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

class MarkupBackslashEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    ~MarkupBackslashEncode() override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

class MarkupOPMLEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    ~MarkupOPMLEncode() override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx
