/*
 * Splits and parses the declarations once, at construction, into names and trees held at matching
 * indexes; each Apply then evaluates the trees afresh and binds the results in the context.
 */
#include "action/AAVars.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/MatchList.h"
#include "attributes/AttributeType.h"
#include "foundation/Parser.h"

namespace plx {

AAVars::AAVars(std::string const& declarations) : declarations_(declarations, ',') {
    for (std::string const& declaration : declarations_) {
        size_t const open = declaration.find('(');
        std::string initial;
        if (open == std::string::npos) {
            names_.push_back(declaration);
        } else {
            names_.push_back(declaration.substr(0, open));
            // Trimming comes first so that the last character is the parenthesis: "n(5) " leaves
            // "5) ", then "5)", then "5".
            initial = Parser::Trim(declaration.substr(open + 1));
            if (!initial.empty()) initial.pop_back();  // the closing parenthesis
        }
        // Pushed for a bare name too, which keeps both vectors the same length.
        initialValues_.push_back(Action::ParseExpression(initial, false));
    }
}

AAVars::~AAVars() = default;

void AAVars::Apply(Node* note, MatchList& context) {
    for (size_t i = 0; i < names_.size(); ++i) {
        AAValue* const initial = initialValues_[i].get();
        if (!initial) {
            context.Bind(names_[i], {}, AttributeType::kString);
            continue;
        }
        int const type = initial->ResultType(note, context);
        context.Bind(names_[i], initial->Value(note, context), type);
    }
}

}  // namespace plx
