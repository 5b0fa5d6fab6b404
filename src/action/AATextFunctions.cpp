#include "action/AATextFunctions.h"

#include "foundation/ISBN.h"
#include "model/Transformer.h"

#include "attributes/AttributeType.h"

namespace plx {
namespace {

constexpr int kDotPriority = 5;

}  // namespace

AATextFunction::AATextFunction(std::string name, std::unique_ptr<AAValue> argument, Binding binding)
    : AAUnaryOperator(std::move(name), std::move(argument)), binding_(binding) {}

int AATextFunction::ResultType(Node*, MatchList&) const { return AttributeType::kString; }

int AATextFunction::Priority() const {
    return binding_ == Binding::kDotOperator ? kDotPriority : kDefaultPriority;
}

std::string AATextFunction::ArgumentText(Node* note, MatchList& context) {
    return GetArgument() ? GetArgument()->Value(note, context) : kFalse;
}

std::string AATextFunction::Transformed(Node* note, MatchList& context,
                                        Transformer const& transformer) {
    std::string const text = ArgumentText(note, context);
    return text.empty() ? text : transformer(text);
}

AAUppercase::AAUppercase(std::unique_ptr<AAValue> argument)
    : AATextFunction("uppercase", std::move(argument), Binding::kDotOperator) {}

std::string AAUppercase::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerUpperCase());
}

AALowercase::AALowercase(std::unique_ptr<AAValue> argument)
    : AATextFunction("lowercase", std::move(argument), Binding::kDotOperator) {}

std::string AALowercase::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerLowerCase());
}

AACapitalize::AACapitalize(std::unique_ptr<AAValue> argument)
    : AATextFunction("capitalize", std::move(argument), Binding::kDotOperator) {}

std::string AACapitalize::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerCapitalize());
}

AAFirstWord::AAFirstWord(std::unique_ptr<AAValue> argument)
    : AATextFunction("firstword", std::move(argument), Binding::kDotOperator) {}

std::string AAFirstWord::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerFirstWord());
}

AALastWord::AALastWord(std::unique_ptr<AAValue> argument)
    : AATextFunction("lastword", std::move(argument), Binding::kDotOperator) {}

std::string AALastWord::Value(Node* note, MatchList& context) {
    return Transformed(note, context, TransformerLastWord());
}

AAUTF8::AAUTF8(std::unique_ptr<AAValue> argument) : AATextFunction("utf8", std::move(argument)) {}

std::string AAUTF8::Value(Node* note, MatchList& context) { return ArgumentText(note, context); }

AAISBN10::AAISBN10(std::unique_ptr<AAValue> argument)
    : AATextFunction("isbn10", std::move(argument), Binding::kDotOperator) {}

std::string AAISBN10::Value(Node* note, MatchList& context) {
    return GetArgument() ? ISBN(ArgumentText(note, context)).Isbn10() : kFalse;
}

AAISBN13::AAISBN13(std::unique_ptr<AAValue> argument)
    : AATextFunction("isbn13", std::move(argument), Binding::kDotOperator) {}

std::string AAISBN13::Value(Node* note, MatchList& context) {
    return GetArgument() ? ISBN(ArgumentText(note, context)).Isbn13() : kFalse;
}

}  // namespace plx
