#pragma once

// The stream parsers that turn template text into a tree of elements.
//
// Grammar (bytes of UTF-8; the caret is 0x5E): literal text runs to the next single caret; "^^"
// is one literal caret; a caret and one white-space character vanish; any other caret opens a
// code: a name of ASCII letters, digits and "_" (lower-cased) ended by a caret (consumed) or by
// any other character (left), then, when "(" follows, an argument list read by ParenParser (a
// caret right after its ")" is consumed). "if" reads its clauses up to the matching "else" and
// "endif". Malformed text still yields a tree.
//
// A parser lives for one parse and owns nothing it returns. Conditionals and arguments nest at
// most kMaxNesting deep: a template is outside input, and deeper nesting would exhaust the stack;
// past the bound an "if" takes no clauses and an argument is kept as literal text.

#include <istream>
#include <memory>
#include <string>

#include "foundation/Parser.h"

namespace plx {

class ExportElement;

class ExportElementParser : public Parser {
public:
    static constexpr int kMaxNesting = 100;

    explicit ExportElementParser(std::istream& stream);

    // The root container; null when the stream is already failed or ended.
    virtual std::unique_ptr<ExportElement> Parse();
    // One code at the stream's position (the caret already read).
    virtual std::unique_ptr<ExportElement> CreateExportElement();
    // The argument list at "(".
    virtual std::string ParentheticalExpression();
    // Adds one element to the container.
    virtual void DoParse(ExportElement* container);
    // Parses the rest of the stream into the container.
    virtual void Parse2(ExportElement* container);
    virtual std::unique_ptr<ExportElement> Create(std::string const& name,
                                                  std::string const& arguments);
    virtual void AddLiteralElementTo(ExportElement* container);
    // Reads one code; adds it to the container when one is given, and answers it otherwise.
    virtual std::unique_ptr<ExportElement> AddExportElementTo(ExportElement* container);
    virtual void ParseMarkupElement(ExportElement* container);

    // The C-locale space class; never the end of the stream.
    static bool IsBlank(int c);

    // How deep conditionals and code arguments are being parsed on this thread.
    class StNesting {
    public:
        StNesting();
        ~StNesting();
        StNesting(StNesting const&) = delete;
        StNesting& operator=(StNesting const&) = delete;
        bool TooDeep() const;
    };

protected:
    std::istream& In() { return stream_; }
    bool AtEnd();

private:
    std::istream& stream_;
};

// Reads the clauses of a conditional.
class IfParser : public ExportElementParser {
public:
    explicit IfParser(std::istream& stream) : ExportElementParser(stream) {}

    // One clause, up to and including an else or endif code, or to the end.
    std::unique_ptr<ExportElement> Parse() override;
    // The true clause, and the false clause when the first ends with else.
    virtual void Parse(ExportElement* ifElement);
};

// One literal run.
class LiteralElementParser : public Parser {
public:
    explicit LiteralElementParser(std::istream& stream) : Parser(stream), in_(stream) {}
    virtual std::string Parse() { return Token(); }
    virtual std::string Token();

private:
    std::istream& in_;
};

// One code name, lower-cased; a closing caret is consumed.
class ExportElementNameParser : public Parser {
public:
    explicit ExportElementNameParser(std::istream& stream) : Parser(stream), in_(stream) {}
    virtual std::string Token();
    static bool IsNameCharacter(int c);

private:
    std::istream& in_;
};

}  // namespace plx
