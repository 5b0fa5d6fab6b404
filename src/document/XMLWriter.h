#pragma once

// Writes XML text straight into a string stream, in the lexical form that every file of the
// program shares: "<name " then attributes as name="value" each followed by a blank, then
// " />" for an empty element or ">" and the content and "</name>"; a line feed after the
// header, after start tags whose content goes on its own lines, after end tags and closings.
//
// What it writes always reads back: text is repaired to valid UTF-8 (U+FFFD for bad bytes),
// characters XML cannot hold are dropped, and characters the parser would otherwise normalise
// (carriage returns anywhere; tabs and line feeds in attribute values) are written as character
// references so they come back unchanged. Numbers never depend on the process locale.
//
// Element and attribute names are written as given; callers pass fixed, valid names.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class XMLItem;

class XMLWriter {
public:
    // Writes into a stream of its own.
    XMLWriter();
    // Writes into the caller's stream, which outlives the writer.
    explicit XMLWriter(std::ostringstream& stream);
    XMLWriter(const XMLWriter&) = delete;
    XMLWriter& operator=(const XMLWriter&) = delete;
    virtual ~XMLWriter();

    // Drops the stream of its own, if any, and writes into the caller's stream from now on.
    virtual void Using(std::ostringstream& stream);
    virtual std::ostringstream& OutputStream() { return *stream_; }

    // The declaration line: <?xml version="1.0" encoding="UTF-8" ?>
    virtual void XMLHeader();
    // "<", the name and a blank; the name is remembered as the open tag.
    virtual void Open(std::ostream& out, std::string_view name);
    virtual void Open(std::string_view name) { Open(*stream_, name); }
    // ">" and, unless text follows on the same line, a line end.
    virtual void EndTag(std::ostream& out, bool inlineText);
    virtual void EndTag(bool inlineText) { EndTag(*stream_, inlineText); }
    // "</name>" and a line end.
    virtual void Close(std::ostream& out, std::string_view name);
    virtual void Close(std::string_view name) { Close(*stream_, name); }
    // " />" and a line end: the end of an empty element.
    virtual void Close(std::ostream& out);
    virtual void Close() { Close(*stream_); }

    virtual std::string Result() const { return stream_->str(); }
    // Writes the text as it stands, without escaping.
    virtual void Put(std::string_view text);

    // Attributes: name="value" and a blank.
    virtual void Put(std::ostream& out, std::string_view name, std::string_view value);
    virtual void Put(std::string_view name, std::string_view value) { Put(*stream_, name, value); }
    virtual void Put(std::ostream& out, std::string_view name, int32_t number);
    virtual void Put(std::string_view name, int32_t number) { Put(*stream_, name, number); }
    // Unsigned numbers (note IDs) are written as such; with this beside the int form, a long or
    // a double handed to Put no longer converts silently but asks the caller to choose.
    void Put(std::ostream& out, std::string_view name, uint32_t number) {
        PutUnsigned(out, name, number);
    }
    void Put(std::string_view name, uint32_t number) { PutUnsigned(*stream_, name, number); }
    virtual void PutUnsigned(std::ostream& out, std::string_view name, uint32_t number);
    virtual void PutUnsigned(std::string_view name, uint32_t number) {
        PutUnsigned(*stream_, name, number);
    }
    // Six significant digits, as a stream writes by default: 100, 0.5, 1.23457e+06.
    virtual void PutDouble(std::ostream& out, std::string_view name, double number);
    virtual void PutDouble(std::string_view name, double number) {
        PutDouble(*stream_, name, number);
    }
    virtual void PutBoolean(std::ostream& out, std::string_view name, bool flag);
    virtual void PutBoolean(std::string_view name, bool flag) { PutBoolean(*stream_, name, flag); }
    // A rectangle in its text form, "Rect[ left top right bottom]".
    virtual void PutRect(std::ostream& out, std::string_view name, const SRect& rect);
    virtual void PutRect(std::string_view name, const SRect& rect) {
        PutRect(*stream_, name, rect);
    }
    virtual void Put(std::ostream& out, std::string_view name, const SRect& rect) {
        PutRect(out, name, rect);
    }
    virtual void Put(std::string_view name, const SRect& rect) { PutRect(*stream_, name, rect); }
    // A colour as "#rrggbb" from the upper byte of each channel; opacity is not kept.
    virtual void Put(std::ostream& out, std::string_view name, const RGBColor& colour);
    virtual void Put(std::string_view name, const RGBColor& colour) { Put(*stream_, name, colour); }

    // An element tree laid out as the program's files are: attributes in name order, an element
    // with children on lines of its own (its own text is taken as layout and not written), an
    // element with text written inline, an element with neither as an empty element. Elements
    // are written by their local names; attributes in a namespace (named "uri*local" by the
    // reader) are left out, as they cannot be written without their declarations.
    void Write(const XMLItem& item);

    // Escapes text for element content: & < > ' and (unless kept) " become entities, a carriage
    // return becomes &#13;, other control characters but tab and line feed are dropped, bad UTF-8
    // becomes U+FFFD. Text that needs none of this comes back unchanged.
    static std::string ToXML(std::string_view text, bool keepDoubleQuotes = false);
    // The same for attribute values, where tabs and line feeds are written as references too.
    static std::string ToXMLAttribute(std::string_view text);
    // A double as PutDouble writes it.
    static std::string DoubleText(double number);

    const std::string& OpenTag() const { return openTag_; }

private:
    static constexpr char kLineEnd = '\n';

    std::string openTag_;
    // The stream written to: its own (owned_) or one the caller lent.
    std::unique_ptr<std::ostringstream> owned_;
    std::ostringstream* stream_;
};

}  // namespace plx
