/*
 * Builds the element tree by recursive descent over one shared stream. DoParse peeks at a byte and
 * either starts a literal or reads a code; an "if" hands the same stream to an IfParser, which
 * calls DoParse in turn, so nested conditionals recurse and each parser resumes where the last one
 * stopped. The parsers share the stream's state flags as well as its position, which is why some
 * steps clear flags before going on.
 */
#include "export/ExportElementParser.h"

#include "export/ExportElement.h"
#include "export/LiteralElement.h"
#include "export/MarkupExportElement.h"
#include "foundation/ParenParser.h"
#include "platform/core/Ascii.h"

namespace plx {
namespace {

constexpr char kCaret = '^';
// Kept per thread rather than in a parser, because each nested "if" makes a new IfParser, whose
// own count would start again from zero.
thread_local int parseNesting = 0;

}  // namespace

bool ExportElementParser::IsBlank(int c) {
    // The range test comes before the cast, so the end marker and bytes of multi-byte UTF-8
    // characters never reach the ASCII test.
    return c >= 0 && c < 128 && ascii::IsSpace(static_cast<char>(c));
}

ExportElementParser::StNesting::StNesting() { ++parseNesting; }
ExportElementParser::StNesting::~StNesting() { --parseNesting; }
// The count includes the object asking, so the hundredth level is still parsed and the next one is
// refused.
bool ExportElementParser::StNesting::TooDeep() const { return parseNesting > kMaxNesting; }

ExportElementParser::ExportElementParser(std::istream& stream) : Parser(stream), stream_(stream) {}

bool ExportElementParser::AtEnd() {
    return !stream_.good() || stream_.peek() == std::char_traits<char>::eof();
}

std::unique_ptr<ExportElement> ExportElementParser::Parse() {
    if (!stream_.good()) return nullptr;
    auto root = std::make_unique<ExportElement>();
    Parse2(root.get());
    return root;
}

void ExportElementParser::Parse2(ExportElement* container) {
    while (!AtEnd()) DoParse(container);
}

void ExportElementParser::DoParse(ExportElement* container) {
    if (AtEnd()) return;
    if (stream_.peek() == kCaret)
        ParseMarkupElement(container);
    else
        AddLiteralElementTo(container);
}

void ExportElementParser::AddLiteralElementTo(ExportElement* container) {
    if (AtEnd()) return;
    container->Add(std::make_unique<LiteralElement>(stream_));
}

void ExportElementParser::ParseMarkupElement(ExportElement* container) {
    stream_.get();  // the caret
    int const next = stream_.peek();
    if (next == kCaret) {
        // Puts the first caret back so that the literal reader sees the pair and can turn it into
        // one.
        stream_.unget();
        AddLiteralElementTo(container);
    } else if (next != std::char_traits<char>::eof() && IsBlank(next)) {
        stream_.get();
        AddLiteralElementTo(container);
    } else {
        // A caret that ends the text still becomes a code, with an empty name and no arguments.
        if (next == std::char_traits<char>::eof()) stream_.clear(stream_.rdstate() & ~std::ios::eofbit);
        AddExportElementTo(container);
    }
}

std::string ExportElementParser::ParentheticalExpression() {
    ParenParser parser(stream_);
    return parser.Token();
}

std::unique_ptr<ExportElement> ExportElementParser::Create(std::string const& name,
                                                           std::string const& arguments) {
    return MarkupExportElement::Create(name, arguments, stream_);
}

std::unique_ptr<ExportElement> ExportElementParser::CreateExportElement() {
    return AddExportElementTo(nullptr);
}

std::unique_ptr<ExportElement> ExportElementParser::AddExportElementTo(ExportElement* container) {
    std::string const name = ExportElementNameParser(stream_).Token();
    std::string arguments;
    if (stream_.good() && stream_.peek() == '(') arguments = ParentheticalExpression();
    // Drops failbit alone. At the end of the text eofbit stays set, so AtEnd still stops the
    // loops; otherwise parsing goes on after the code. A bad stream is left as it is.
    if (!stream_.good() && !stream_.bad()) stream_.clear(stream_.rdstate() & ~std::ios::failbit);
    std::unique_ptr<ExportElement> element = Create(name, arguments);
    if (name == "if") {
        StNesting nesting;
        // Fills the element before it joins the container. Create must not answer null for "if",
        // since IfParser calls the element without a check.
        if (!nesting.TooDeep()) IfParser(stream_).Parse(element.get());
    }
    if (!container) return element;
    container->Add(std::move(element));
    return nullptr;
}

std::unique_ptr<ExportElement> IfParser::Parse() {
    auto clause = std::make_unique<ExportElement>();
    while (!AtEnd()) {
        DoParse(clause.get());
        int const count = clause->Count();
        if (count > 0) {
            ExportElement const* last = clause->at(count - 1);
            // A nested "if" has already consumed its own else and endif inside DoParse, so a
            // marker seen here belongs to this clause. It stays as the clause's last child, where
            // HasElse looks for it.
            if (last->IsElse() || last->IsEndif()) break;
        }
    }
    return clause;
}

void IfParser::Parse(ExportElement* ifElement) {
    std::unique_ptr<ExportElement> clause = Parse();
    // Must be asked before the move below, which gives the clause away.
    bool const hasElse = clause->HasElse();
    ifElement->AddTrueClause(std::move(clause));
    // Reading resumes just after the else: for "a^else^b^endif^" the true clause holds "a" and the
    // else, the false clause "b" and the endif.
    if (hasElse) ifElement->AddFalseClause(Parse());
}

std::string LiteralElementParser::Token() {
    std::string text;
    constexpr int kEnd = std::char_traits<char>::eof();
    while (in_.good()) {
        int const c = in_.peek();
        if (c == kEnd) break;
        if (c != kCaret) {
            text += static_cast<char>(in_.get());
            continue;
        }
        in_.get();
        int const next = in_.peek();
        if (next == kCaret) {
            in_.get();
            text += kCaret;
        } else if (next != kEnd && ExportElementParser::IsBlank(next)) {
            // Both the caret and the blank vanish and the run goes on, so "a^ b" reads as "ab".
            in_.get();
        } else {
            // A single caret opens a code (a caret at the very end too).
            in_.clear(in_.rdstate() & ~std::ios::eofbit);
            // The caret goes back so that the next DoParse finds it and takes the code branch.
            in_.unget();
            break;
        }
    }
    return text;
}

bool ExportElementNameParser::IsNameCharacter(int c) {
    return c >= 0 && c < 128 && (ascii::IsAlnum(static_cast<char>(c)) || c == '_');
}

std::string ExportElementNameParser::Token() {
    std::string name;
    while (in_.good()) {
        int const c = in_.peek();
        if (c == kCaret) {
            // Consuming the caret leaves the stream at what follows the name, so "^name^(3)" takes
            // its arguments just as "^name(3)" does.
            in_.get();
            break;
        }
        // Also ends the name at the end of the text, since the end marker is negative and no name
        // character.
        if (!IsNameCharacter(c)) break;
        // Lower-casing here is what lets "^IF" match the "if" test in AddExportElementTo.
        name += ascii::ToLower(static_cast<char>(in_.get()));
    }
    return name;
}

}  // namespace plx
