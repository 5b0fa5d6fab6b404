/*
 * Each function evaluates its argument and passes the text on: the case and word functions through
 * Transformed with a transformer made for that call, the book-number functions through ISBN, and
 * utf8 with nothing in between. The node codes given to the constructors serve to look up the
 * parser's priority. No result is kept, so every call evaluates the argument again.
 */
#include "action/AATextFunctions.h"

#include "action/ActionCatalogue.h"
#include "attributes/AttributeType.h"
#include "foundation/ISBN.h"
#include "model/Transformer.h"

namespace plx {

AATextFunction::AATextFunction(std::string name, int code, std::unique_ptr<AAValue> argument)
    : AAUnaryOperator(std::move(name), std::move(argument), catalogue::PriorityOf(code)) {}

// Book numbers are text as well: a ten-digit form can begin with 0 or end in X, which a number
// would lose.
int AATextFunction::ResultType(Node*, MatchList&) const { return AttributeType::kString; }

std::string AATextFunction::ArgumentText(Node* note, MatchList& context) {
    return GetArgument() ? GetArgument()->Value(note, context) : kFalse;
}

std::string AATextFunction::Transformed(Node* note, MatchList& context,
                                        Transformer const& transformer) {
    // The argument is evaluated once, and the same text serves both the test and the transformer.
    std::string const text = ArgumentText(note, context);
    return text.empty() ? text : transformer(text);
}

AAUppercase::AAUppercase(std::unique_ptr<AAValue> argument)
    : AATextFunction("uppercase", 30, std::move(argument)) {}

std::string AAUppercase::Value(Node* note, MatchList& context) {
    // The temporary transformer lives until this return expression is finished, so Transformed may
    // use the reference during the call but must not keep it.
    return Transformed(note, context, TransformerUpperCase());
}

AALowercase::AALowercase(std::unique_ptr<AAValue> argument)
    : AATextFunction("lowercase", 31, std::move(argument)) {}

std::string AALowercase::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerLowerCase());
}

AACapitalize::AACapitalize(std::unique_ptr<AAValue> argument)
    : AATextFunction("capitalize", 32, std::move(argument)) {}

std::string AACapitalize::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerCapitalize());
}

AAFirstWord::AAFirstWord(std::unique_ptr<AAValue> argument)
    : AATextFunction("firstword", 29, std::move(argument)) {}

std::string AAFirstWord::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerFirstWord());
}

AALastWord::AALastWord(std::unique_ptr<AAValue> argument)
    : AATextFunction("lastword", 28, std::move(argument)) {}

std::string AALastWord::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerLastWord());
}

AAUTF8::AAUTF8(std::unique_ptr<AAValue> argument)
    : AATextFunction("utf8", 26, std::move(argument)) {}

std::string AAUTF8::Value(Node* note, MatchList& context) { return ArgumentText(note, context); }

AAISBN10::AAISBN10(std::unique_ptr<AAValue> argument)
    : AATextFunction("isbn10", 85, std::move(argument)) {}

std::string AAISBN10::Value(Node* note, MatchList& context) {
    // The argument is tested here although ArgumentText tests it too: without one the false text
    // is returned directly and no ISBN is built from it.
    return GetArgument() ? ISBN(ArgumentText(note, context)).isbn10() : kFalse;
}

AAISBN13::AAISBN13(std::unique_ptr<AAValue> argument)
    : AATextFunction("isbn13", 86, std::move(argument)) {}

std::string AAISBN13::Value(Node* note, MatchList& context) {
    return GetArgument() ? ISBN(ArgumentText(note, context)).isbn13() : kFalse;
}

}  // namespace plx
