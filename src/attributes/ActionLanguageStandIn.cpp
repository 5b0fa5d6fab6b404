/*
 * Holds one compiler and one expression parser for the whole process; Install replaces both, and
 * the two lookups call whichever is set.
 */
#include "attributes/ActionLanguageStandIn.h"

namespace plx {
namespace {

ActionLanguageStandIn::Compiler& InstalledCompiler() {
    static ActionLanguageStandIn::Compiler compiler;
    return compiler;
}

ActionLanguageStandIn::ExpressionParser& InstalledParser() {
    static ActionLanguageStandIn::ExpressionParser parser;
    return parser;
}

}  // namespace

void ActionLanguageStandIn::Install(Compiler compiler, ExpressionParser parser) {
    InstalledCompiler() = std::move(compiler);
    InstalledParser() = std::move(parser);
}

bool ActionLanguageStandIn::Compile(std::string const& text, std::unique_ptr<Action>& out) {
    auto const& compile = InstalledCompiler();
    // False means no compiler is installed, and out keeps its content. True with a null out means
    // the compiler ran and returned nothing.
    if (!compile) return false;
    out.reset(compile(text));
    return true;
}

bool ActionLanguageStandIn::ParseInstalled(std::string const& text, std::unique_ptr<AAValue>& out) {
    auto const& parse = InstalledParser();
    if (!parse) return false;
    // Takes ownership of the returned pointer and deletes what out held.
    out.reset(parse(text));
    return true;
}

}  // namespace plx
