/*
 * Encodes a piece of text for use inside another syntax, such as a URL, an identifier or a quoted
 * string. Each class gets its text from Source, which evaluates the argument for the note, and
 * encodes only the result, so codes inside the argument are expanded before anything is escaped.
 */
#include "export/MarkupEncode.h"

#include "action/AAEncoders.h"
#include "foundation/HTMLEscape.h"
#include "foundation/Parser.h"

namespace plx {

// The base class is initialised before source_, so it has to receive a copy; moving the text into
// it would leave nothing for source_.
MarkupEncode::MarkupEncode(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), argumentText), source_(std::move(argumentText)) {}

MarkupEncode::~MarkupEncode() = default;

std::string MarkupEncode::TrimQuotes(std::string const& text) const {
    // White space goes first so that quotes behind it stand at the ends, where they can be
    // trimmed.
    std::string trimmed = Parser::Trim(text);
    return trimmed.empty() ? trimmed : Parser::TrimQuotes(trimmed);
}

std::string MarkupEncode::Source(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Arguments().empty()) return {};
    return EvaluateArgument(TrimQuotes(source_), note, exportTemplate);
}

std::string MarkupEncode::ExportValue(Node const* note,
                                      ExportTemplate const* exportTemplate) const {
    std::string const text = Source(note, exportTemplate);
    if (!UsingEntities(exportTemplate)) return text;
    // Text of text: the entity-filtered form is itself encoded once more.
    return HTMLEscape::EncodeAmpersands(HTMLEscape::Text(text));
}

MarkupURLEncode::~MarkupURLEncode() = default;

std::string MarkupURLEncode::ExportValue(Node const* note,
                                         ExportTemplate const* exportTemplate) const {
    return AAURLEncode::Encode(Source(note, exportTemplate));
}

MarkupIDEncode::~MarkupIDEncode() = default;

std::string MarkupIDEncode::ExportValue(Node const* note,
                                        ExportTemplate const* exportTemplate) const {
    return AAIDEncode::Encode(Source(note, exportTemplate));
}

MarkupBackslashEncode::~MarkupBackslashEncode() = default;

std::string MarkupBackslashEncode::ExportValue(Node const* note,
                                               ExportTemplate const* exportTemplate) const {
    std::string const text = Source(note, exportTemplate);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // One pass handles all three characters, so an added backslash is not escaped again: it's
        // becomes it\'s, and a single backslash becomes two.
        if (c == '"' || c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

MarkupOPMLEncode::~MarkupOPMLEncode() = default;

std::string MarkupOPMLEncode::ExportValue(Node const* note,
                                          ExportTemplate const* exportTemplate) const {
    return AAAttributeEncode::Encode(Source(note, exportTemplate));
}

}  // namespace plx
